// The save slots: three plain text files of 29 lines. Line 1 is the map progress on one line,
// lines 2 to 29 one whole number each: coins, lives, score, form, reserve, the four palace flags,
// mount and its colour, the map-card threshold and the 16 inventory entries.
//
// A file is checked whole before anything of it is used: a damaged one is refused with a message
// and leaves every game-wide value as it was.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace velto {

inline constexpr int kSaveLines = 29;
inline constexpr int kSavedNumbers = kSaveLines - 1;

// "SaveA.sav", "SaveB.sav", and "SaveC.sav" for any other slot.
const char* save_file_name(int file);

struct SaveData {
    rt::StrMap mapscreen;
    std::array<long long, kSavedNumbers> numbers{};  // lines 2 to 29, in order
};

// What the game-wide values would write now.
SaveData save_data_from_globals();
// The file's 29 lines.
std::vector<std::string> save_lines(const SaveData& data);
// Sets the saved game-wide values (the map table replaced wholly); nothing else is touched.
void apply_save_data(const SaveData& data);

struct SaveCheck {
    std::optional<SaveData> data;
    std::string error;  // why the file was refused; empty when it was read
};
// Checks every line: 29 of them, the map text well formed, each number whole and in its range.
SaveCheck parse_save(const std::vector<std::string>& lines);

// Writes the slot file of `global.file` from the game-wide values, once the map hero and every
// level and castle panel have stored their entries as at room end; false (with a message on
// stderr) when it could not be written, in which case the old file stays as it was.
bool writesave();

// Reads and checks a slot file without using it; a refusal's reason names the file and is also
// printed on stderr.
SaveCheck load_save(int file);

// Reads the slot file of `global.file` into the game-wide values. Returns the reason when the
// file is missing, unreadable or damaged (also printed on stderr); then nothing is loaded.
std::string readsave();

}  // namespace velto
