// A level's replay: the input the level bot played it with, as an input file (docs/cli.md) whose
// comment lines say which level it plays and for how many frames. A replay starts on the world
// map with the map hero standing on the level's panel; it must end back on the map with the
// panel beaten, the hero never having died nor taken a power-up (every level can be finished by
// the small hero).
#pragma once

#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace velto::bot {

// The keys held in one frame, as a bit set over `kBotKeys`.
using KeySet = unsigned;
extern const std::vector<rt::Key> kBotKeys;  // left, right, up, down, jump, run

struct Replay {
    int level = 0;
    long long frames = 0;
    std::vector<KeySet> held;  // per frame, as the bot played it (empty when read from a file)
    std::string input_text;    // the events, as the input file holds them
};

// The input file text of a played run: a header naming the level, the frames and the game's
// command line that plays it (`o`, as `replay_options` made it), then one event per change of a key.
std::string replay_text(int level, const std::vector<KeySet>& held, const rt::Options& o);

// Reads the header of a replay file; error text or "".
std::string read_replay(const std::string& path, Replay& out);

// The options a replay of `level` runs with: headless, from the map, the map hero on the level's
// panel (found in the room list of `data_dir`), saves into `save_dir`. Error text or "".
std::string replay_options(int level, const std::string& data_dir, const std::string& save_dir,
                           rt::Options& out);

// The panel of a level on the map room of the list: its id and place. False when there is none.
struct PanelSpot {
    long long id = 0;
    double x = 0, y = 0;
};
bool find_panel(int level, const std::string& data_dir, PanelSpot& out);

// Runs a replay file in this process and checks its outcome; "" when it finished the level.
std::string check_replay(const std::string& path, const std::string& data_dir);

}  // namespace velto::bot
