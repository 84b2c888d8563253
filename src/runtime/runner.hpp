// Starting the runtime: the command line's options, loading the data, and the frame loop, in a
// window or headless with scripted input, screenshots and JSON dumps (docs/cli.md).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classes.hpp"
#include "input.hpp"

namespace rt {

class World;

struct Options {
    bool headless = false;
    std::string room;        // start room by name
    std::string room_file;   // or a room file of one's own
    long long frames = -1;   // headless: how many frames to run (default 1)
    std::string input_file;  // scripted input
    uint64_t seed = 1;
    std::string save_dir;
    std::string dump_file;
    std::vector<long long> dump_at;
    std::string shot_file;
    std::string data_dir;
    bool fullscreen = false;
};

// Returns an error text for a bad command line, empty on success; `help` is set for --help.
std::string parse_options(const std::vector<std::string>& args, Options& out, bool& help);
std::string usage_text();

// One scripted input event.
struct ScriptEvent {
    long long frame = 0;
    enum class Type { Press, Release, Touch, Untouch } type = Type::Press;
    Key key = Key::None;
    int64_t touch_id = 0;
    double x = 0, y = 0;
};
struct ScriptResult {
    std::vector<ScriptEvent> events;  // sorted by frame, file order within a frame
    std::string error;
};
ScriptResult parse_input_script(const std::string& text, const std::string& file);

// Game-wide values the dump prints besides score and lives; the game registers its own.
void register_game_value(const std::string& name, std::function<FieldValue()> get);

// Called once the data and rooms are loaded, before the first frame (the game may set up
// shared resources here).
void set_boot_hook(std::function<void(World&)> hook);

// The data folder: --data-dir, else $VELTO_DATA, else the one the build names.
std::string resolve_data_dir(const Options& o);

// Loads sprites, backgrounds, fonts, sounds and the settings from the data folder; error text or "".
std::string load_resources(const std::string& data_dir);

// A value of data/settings.txt ("" when the file or the name is absent).
const std::string& setting(const std::string& name);
void set_setting(const std::string& name, const std::string& value);  // tests

// Runs the game as the options say; returns the process exit code.
int run(const Options& o);

// The dump of the world as it stands now, as JSON text (one snapshot).
std::string dump_snapshot(World& w);

}  // namespace rt
