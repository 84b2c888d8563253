// Text files in the player's data folder (the save folder). Names are plain file names: no
// folders, no leading dot; anything else is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

void set_data_folder(const std::string& dir);
const std::string& data_folder();
bool valid_file_name(const std::string& name);

bool file_exists(const std::string& name);
bool file_delete(const std::string& name);
// Writes a temporary file beside the target and renames it over the target, so the old file
// stays whole if anything fails. Returns false (and leaves the old file) on any failure.
bool file_write_lines(const std::string& name, const std::vector<std::string>& lines);
// The same for a text written exactly as given (no line break is added at its end).
bool file_write_text(const std::string& name, const std::string& text);
// Reads at most `max_bytes`; nullopt when missing, unreadable or larger.
std::optional<std::vector<std::string>> file_read_lines(const std::string& name, size_t max_bytes = 1 << 20);

// The default data folder: $XDG_DATA_HOME/velto, else ~/.local/share/velto.
std::string default_data_folder();

// ---- files named by path: the game's data, and the command line's inputs and outputs ----

// The most any one data or input file may hold: far more than any room, art, sound or input file
// needs, and little enough that an endless file (a device, a pipe) is refused quickly.
inline constexpr size_t kMaxTextFile = 4u << 20;

// Reads a whole regular file of at most `max_bytes` into `out`. Returns "" or the reason it was not
// read ("cannot be opened", "is a folder, not a file", "is larger than 4 MiB", ...).
std::string read_text_file(const std::string& path, std::string& out, size_t max_bytes = kMaxTextFile);

// Writes `data` to the path as it stands (a screenshot, a dump); "" or the reason it failed, a
// full disk included.
std::string write_whole_file(const std::string& path, const std::string& data);

// Whether the text is well-formed UTF-8 (what the dump and the screen can show).
bool is_utf8(const std::string& text);

// White space between the words of a data file's line (what isspace gives in the "C" locale).
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Calls each(k) for every k below `count`, on up to eight threads when there are at least
// `per_thread` items for each; returns when all are done. Each call must touch only its own item.
void on_worker_threads(size_t count, size_t per_thread, const std::function<void(size_t)>& each);

// A piece of bad input fit to quote in a message: at most `max` characters, anything but printable
// ASCII shown as '?', "..." when cut.
std::string clipped(const std::string& text, size_t max = 40);

}  // namespace rt
