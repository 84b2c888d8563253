// velto_bot: plays levels from the map to their goal and writes the input it used as a replay,
// or checks replays (docs/bot.md).
//
//   velto_bot --level N [--out FILE] [--verbose]   play level N, write data/replays/levelNNN.input
//   velto_bot --check FILE...                       run each replay; exit 1 if one fails
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bot/replay.hpp"
#include "bot/search.hpp"
#include "frame/globals.hpp"
#include "runtime/runtime.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velto::bot;

// Turns the command line into one of two jobs, which share this process and the game's globals.
// The data directory is resolved and the game loaded before either begins. Checking hands each
// file to `check_replay`; playing writes the keys found by `play_level` as text, then puts that
// file through `check_replay` as well. The globals are reset before each check, because a run
// leaves its own values in them. The exit code is 0 for success, 1 for a failed load, run, write
// or check, and 2 for a bad command line.
int usage() {
    std::fprintf(stderr,
                 "usage: velto_bot --level N [--out FILE] [--verbose] [--data-dir DIR]\n"
                 "       velto_bot [--data-dir DIR] --check FILE...\n");
    return 2;
}

std::string default_replay(const std::string& data_dir, int level) {
    char name[32];
    // Level 7 gives level007.input; a longer number is written in full, and the buffer has room
    // for any int.
    std::snprintf(name, sizeof name, "level%03d.input", level);
    return data_dir + "/replays/" + name;
}

// Runs replays one after another in this process, each from the game's start-up values.
int check(const std::vector<std::string>& files, const std::string& data_dir) {
    int failed = 0;
    for (const std::string& f : files) {
        velto::reset_globals();
        auto t0 = std::chrono::steady_clock::now();
        std::string err = check_replay(f, data_dir);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (err.empty()) {
            std::printf("ok   %s (%.1f s)\n", f.c_str(), s);
        } else {
            std::printf("FAIL %s\n", err.c_str());
            ++failed;
        }
        // Flushed per file so that each result shows at once, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int level = 0;
    bool checking = false, verbose = false;
    std::string out, data_dir;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool has_value = i + 1 < args.size();
        if (a == "--level" && has_value) {
            // Text that is no number becomes 0, which the test after the loop treats as no level
            // given.
            level = std::atoi(args[++i].c_str());
        } else if (a == "--out" && has_value) {
            out = args[++i];
        } else if (a == "--data-dir" && has_value) {
            data_dir = args[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--check") {
            checking = true;
        } else if (checking && a.rfind("--", 0) != 0) {
            // File names count only after --check; other options may still stand between them.
            files.push_back(a);
        } else {
            return usage();
        }
    }
    // The first test is true when both jobs are asked for or neither is, so exactly one must be
    // chosen.
    if (checking == (level > 0) || (checking && files.empty())) return usage();

    rt::Options o;
    o.headless = true;
    o.data_dir = data_dir;
    data_dir = rt::resolve_data_dir(o);
    if (rt::load_game(o) != 0) return 1;
    if (checking) return check(files, data_dir);

    // The process id keeps bots that run at the same time out of each other's saves.
    fs::path saves = fs::temp_directory_path() / ("velto_bot_" + std::to_string(::getpid()));
    fs::remove_all(saves);
    BotSettings s;
    s.level = level;
    s.data_dir = data_dir;
    s.save_dir = saves.string();
    s.route = level_route(data_dir, level);
    s.verbose = verbose;
    auto t0 = std::chrono::steady_clock::now();
    BotResult r = play_level(s);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Removed before the error is looked at, so a failed search leaves no saves behind either.
    fs::remove_all(saves);
    if (!r.error.empty()) {
        std::fprintf(stderr, "velto_bot: level %d: %s\n", level, r.error.c_str());
        return 1;
    }
    if (out.empty()) out = default_replay(data_dir, level);
    // Only the room and the sets of these options reach the header, so the save folder stays
    // empty. The panel lookup already succeeded inside `play_level`.
    rt::Options shown;
    replay_options(level, data_dir, "", shown);
    std::string text = replay_text(level, r.held, shown);
    if (std::string err = rt::write_whole_file(out, text); !err.empty()) {
        std::fprintf(stderr, "velto_bot: %s: %s\n", out.c_str(), err.c_str());
        return 1;
    }
    std::printf("level %d: %zu frames, found in %.1f s, written to %s\n", level, r.held.size(), secs, out.c_str());
    // The replay must do the same on its own, from a fresh start.
    velto::reset_globals();
    std::string err = check_replay(out, data_dir);
    if (!err.empty()) {
        std::fprintf(stderr, "velto_bot: the written replay does not finish the level: %s\n", err.c_str());
        // The file stays on disk for inspection although the exit code reports failure.
        return 1;
    }
    return 0;
}
