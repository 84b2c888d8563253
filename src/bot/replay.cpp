/*
 * Turns the key sets of a run into an input script and plays such a script back to judge it.
 * `replay_options` builds the starting point for both the search and the check, so the same keys
 * meet the same game in both. `check_replay` takes the level and length from the header, feeds the
 * script to a new world frame by frame, and then looks at where the run ended. The functions that
 * return a string give an error text, or an empty one for success, except `replay_text`, which
 * returns the script itself.
 */
#include "bot/replay.hpp"

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <sstream>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "worldmap/mapspots.hpp"

namespace velto::bot {

// The order is part of the format: bit i of a KeySet stands for entry i, and the key constants in
// search.cpp (left 1 up to run 32) count on it.
const std::vector<rt::Key> kBotKeys = {rt::Key::Left, rt::Key::Right, rt::Key::Up,
                                       rt::Key::Down, jumpkey,        runkey};

namespace {

constexpr const char* kMapRoom = "rmMapScreen";
// The map gives level N's panel the id 20100 + N.
constexpr long long kPanelIds = 20100;

const rt::ClassRef cls_deadvelto{"deadvelto"};

}  // namespace

std::string replay_text(int level, const std::vector<KeySet>& held, const rt::Options& o) {
    std::ostringstream out;
    out << "# The level bot's run through level " << level << ", from its panel on the map back to the\n"
        << "# map with the panel beaten. `velto_bot --check FILE` checks it; the game plays it with\n"
        << "#   velto --headless --room " << o.room;
    for (const std::string& set : o.sets) out << " --set '" << set << "'";
    // `read_replay` finds the level and the length by the exact start of these two lines, so their
    // wording must match there.
    out << " --frames " << held.size() << " --input FILE\n"
        << "# level " << level << "\n"
        << "# frames " << held.size() << "\n";
    // Starting from no keys makes those held in frame 0 come out as presses. The sets 2, 34, 32
    // give a press of right at frame 0, a press of run at 1 and a release of right at 2. Idle
    // frames at the end write nothing; only the header's frame count keeps them.
    KeySet before = 0;
    for (size_t f = 0; f < held.size(); ++f) {
        KeySet now = held[f];
        for (size_t k = 0; k < kBotKeys.size(); ++k) {
            unsigned bit = 1u << k;
            if ((now & bit) != (before & bit))
                out << f << ((now & bit) ? " press " : " release ") << rt::key_name(kBotKeys[k]) << "\n";
        }
        before = now;
    }
    return out.str();
}

std::string read_replay(const std::string& path, Replay& out) {
    std::string text;
    if (std::string why = rt::read_text_file(path, text); !why.empty()) return path + ": " + why;
    std::istringstream in(text);
    std::string line;
    out = Replay{};
    while (std::getline(in, line)) {
        // The offsets 8 and 9 are the lengths of the two prefixes. If a line occurs twice, the
        // last one wins.
        if (line.rfind("# level ", 0) == 0) out.level = std::atoi(line.c_str() + 8);
        if (line.rfind("# frames ", 0) == 0) out.frames = std::atoll(line.c_str() + 9);
    }
    // A missing or unreadable number leaves 0 and is refused here too.
    if (out.level <= 0 || out.frames <= 0) return path + ": the header must name the level and the frames";
    out.input_text = text;
    return {};
}

bool find_panel(int level, const std::string& data_dir, PanelSpot& out) {
    // Reads the room file directly, so no world has to be running. `out` is left alone when
    // nothing is found.
    rt::RoomResult map = rt::load_room_file(data_dir + "/rooms/" + kMapRoom + ".room");
    if (!map.room) return false;
    for (const rt::PlacedInstance& p : map.room->instances)
        if (p.id == kPanelIds + level) {
            out = {p.id, p.x, p.y};
            return true;
        }
    return false;
}

std::string replay_options(int level, const std::string& data_dir, const std::string& save_dir,
                           rt::Options& out) {
    PanelSpot panel;
    if (!find_panel(level, data_dir, panel)) return "level " + std::to_string(level) + " has no panel on the map";
    out = rt::Options{};
    out.headless = true;
    out.room = kMapRoom;
    out.data_dir = data_dir;
    out.save_dir = save_dir;
    std::ostringstream set;
    // The map position and the return position are both the panel's own, so a panel at 320,192
    // puts 320 in mapx and returnx and 192 in mapy and returny.
    set << "mapscreen={\"mapx\":" << panel.x << ",\"mapy\":" << panel.y << ",\"returnx\":" << panel.x
        << ",\"returny\":" << panel.y << ",\"from\":0}";
    out.sets.push_back(set.str());
    return {};
}

// The caller resets the globals first; this function does not.
std::string check_replay(const std::string& path, const std::string& data_dir) {
    Replay replay;
    if (std::string err = read_replay(path, replay); !err.empty()) return err;
    rt::ScriptResult script = rt::parse_input_script(replay.input_text, path);
    if (!script.error.empty()) return script.error;

    namespace fs = std::filesystem;
    fs::path saves = fs::temp_directory_path() / ("velto_replay_" + std::to_string(::getpid()));
    fs::remove_all(saves);
    rt::Options o;
    if (std::string err = replay_options(replay.level, data_dir, saves.string(), o); !err.empty()) return err;
    if (rt::load_game(o) != 0) return "the game's data did not load";
    rt::World w;
    if (rt::start_world(o, w) != 0) return "the world did not start";

    long long died_at = -1, grew_at = -1;
    size_t next = 0;
    for (long long f = 0; f < replay.frames && !w.ended(); ++f) {
        // Events go in before the frame runs, matching the search, which sets the keys of a frame
        // and then runs it.
        rt::feed_script(w, script, next, f);
        w.run_frame();
        // Watched in every frame, because the end state alone need not show a death or a power-up
        // on the way. Only the first frame of each is kept.
        if (died_at < 0 && rt::exists(cls_deadvelto)) died_at = f;
        if (grew_at < 0 && global.state != Form::small) grew_at = f;
    }
    fs::remove_all(saves);

    std::string where = path + ": level " + std::to_string(replay.level) + ": ";
    // Death is tested first, since it can also be the reason for the wrong room or an unbeaten
    // panel.
    if (died_at >= 0) return where + "the hero died in frame " + std::to_string(died_at);
    if (grew_at >= 0) return where + "the hero took a power-up in frame " + std::to_string(grew_at) + " (a level must be finished small)";
    if (w.room_name() != kMapRoom) return where + "the run ends in " + w.room_name() + ", not on the map";
    // For level 7 this looks up instance 20107; an instance of another type gives null as well.
    auto* panel = dynamic_cast<PanelParent*>(w.get(rt::InstanceId(kPanelIds + replay.level)));
    if (!panel) return where + "the map has no panel for the level";
    if (panel->beaten != 1) return where + "the level's panel is not beaten";
    return {};
}

}  // namespace velto::bot
