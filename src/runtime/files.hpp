// Text files in the player's data folder (the save folder). Names are plain file names: no
// folders, no leading dot; anything else is refused.
#pragma once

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

}  // namespace rt
