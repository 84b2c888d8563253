// Starting the runtime: the command line's options, loading the data, and the frame loop, in a
// window or headless with scripted input, screenshots and JSON dumps (docs/cli.md).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classes.hpp"
#include "input.hpp"
#include "mathutil.hpp"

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
    std::vector<std::string> sets;          // --set NAME=VALUE, in order
    std::vector<std::string> dump_classes;  // --dump-classes: only instances of these kinds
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

// The latest frame an input script or the command line may name (about 500 years of play).
inline constexpr long long kMaxFrame = 1000000000000LL;

// A game-wide value's setter for --set: the value as a number, a quoted text or a name, and the
// entry of an array (-1 for none); returns why it was refused, or "".
using GameValueSetter = std::function<std::string(const ParamValue& value, int index)>;

// Game-wide values the dump prints besides score and lives; the game registers its own, with a
// setter when --set may change it.
void register_game_value(const std::string& name, std::function<FieldValue()> get, GameValueSetter set = {});

// Sets a game-wide value as --set does, from "NAME=VALUE" or "NAME[INDEX]=VALUE": score, lives or
// a registered value. Returns "" or the reason it was refused.
std::string set_game_value(const std::string& assignment);

// The setters the game registers for its numbers: a whole-number variable takes only whole
// numbers in its range; an array takes an index.
template <class T>
std::string set_game_number(T& var, const ParamValue& v) {
    if (v.kind != ParamValue::Kind::Number) return "expected a number";
    if constexpr (std::is_integral_v<T>) {
        if (v.number != std::floor(v.number)) return "expected a whole number";
        if (!in_range_of<T>(v.number)) return "the number is out of range (" + range_of<T>() + ")";
    }
    var = static_cast<T>(v.number);
    return {};
}
template <class T>
    requires requires { typename T::Number; }
std::string set_game_number(T& var, const ParamValue& v) {
    typename T::Number n = var;
    std::string err = set_game_number(n, v);
    if (err.empty()) var = T(n);
    return err;
}
template <class T>
GameValueSetter number_setter(T& var) {
    return [&var](const ParamValue& v, int index) -> std::string {
        if (index != -1) return "not an array";
        return set_game_number(var, v);
    };
}
template <class T, size_t N>
GameValueSetter array_setter(std::array<T, N>& arr) {
    return [&arr](const ParamValue& v, int index) -> std::string {
        if (index < 0 || index >= static_cast<int>(N)) return "the index must be from 0 to " + std::to_string(N - 1);
        return set_game_number(arr[static_cast<size_t>(index)], v);
    };
}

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

// The two halves of `run`'s start, for a program that drives the frames itself (the level bot):
// `load_game` finalizes the classes and loads the data; `start_world` gives the world its seed,
// save folder, room list and start room, runs the boot hook and the --set values and builds the
// start room. Each returns 0, or the exit code once it has printed the message.
int load_game(const Options& o);
int start_world(const Options& o, World& w);

// Gives the world the events of a script for frame `f`, from `next` on (moved past them).
void feed_script(World& w, const ScriptResult& script, size_t& next, long long f);

// The dump of the world as it stands now, as JSON text (one snapshot); with `kinds`, only the
// instances of those kinds.
std::string dump_snapshot(World& w, const std::vector<ClassId>& kinds = {});

}  // namespace rt
