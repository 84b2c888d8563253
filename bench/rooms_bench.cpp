// Logic and drawing of every room of the room list as the window runs it: the game's own data and
// classes, the controller the game starts with, and the software renderer that the window and the
// screenshots share. Each room is built and left to settle for 30 frames, then its frames are
// timed with no input. Target: at least 2,000 frames a second in every room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench.hpp"
#include "frame/globals.hpp"
#include "runtime/platform.hpp"
#include "runtime/runtime.hpp"

namespace {

std::string data_folder() {
    const char* dir = std::getenv("VELTO_DATA");
    return dir && *dir ? dir : VELTO_DATA_DIR;
}

struct GameData {
    std::vector<rt::RoomDef> rooms;
    std::string error;
};

// Loaded when the first room runs, not before: the start-up bench reads the game's peak memory
// from the operating system, which counts this process's own towards a child it starts.
const GameData& game_data() {
    static const GameData data = [] {
        GameData d;
        d.error = rt::finalize_classes();
        std::string folder = data_folder();
        if (d.error.empty()) d.error = rt::load_resources(folder);
        if (d.error.empty()) {
            rt::RoomListResult list = rt::load_room_list(folder + "/rooms");
            d.error = list.error;
            d.rooms = std::move(list.rooms);
        }
        // Nothing the rooms save lands among the player's own files.
        auto saves = std::filesystem::temp_directory_path() / "velto_bench_saves";
        std::filesystem::create_directories(saves);
        rt::set_data_folder(saves.string());
        return d;
    }();
    return data;
}

void BM_Room(benchmark::State& state, int number) {
    const GameData& data = game_data();
    if (!data.error.empty() || number >= static_cast<int>(data.rooms.size())) {
        state.SkipWithError(data.error.empty() ? "the room list changed" : data.error.c_str());
        return;
    }
    rt::World w;
    w.make_current();
    velto::reset_globals();
    w.set_room_list(data.rooms);
    w.create(rt::find_class("persistent"), 0, 0);  // as the game's start-up does
    w.start(number);
    std::unique_ptr<rt::Renderer> renderer = rt::make_offscreen_renderer();
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    w.set_renderer(renderer.get());
    for (int f = 0; f < 31; ++f) w.run_frame();
    bench::run_frames(state, [&] { w.run_frame(); });
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (w.room() != number) state.SetLabel("went on to " + w.room_name());
    w.set_renderer(nullptr);
}

// How long each room is timed: VELTO_ROOM_SECONDS, or a quarter of a second.
double room_seconds() {
    const char* s = std::getenv("VELTO_ROOM_SECONDS");
    double v = s ? std::atof(s) : 0;
    return v > 0 ? v : 0.25;
}

// One benchmark a line of the room list.
bench::Setup register_rooms([] {
    std::ifstream list(data_folder() + "/rooms/list.txt");
    int number = 0;
    for (std::string name; std::getline(list, name); ++number) {
        if (!name.empty() && name.back() == '\r') name.pop_back();
        benchmark::RegisterBenchmark(("BM_Room/" + name).c_str(), BM_Room, number)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(room_seconds());
    }
});

void summary(const bench::Times& times) {
    std::vector<std::pair<double, std::string>> fps;
    for (const auto& [name, us] : times)
        if (name.rfind("BM_Room/", 0) == 0) fps.push_back({1e6 / us, name.substr(8)});
    if (fps.empty()) return;
    std::sort(fps.begin(), fps.end());
    size_t below = std::count_if(fps.begin(), fps.end(), [](const auto& f) { return f.first < 2000; });
    std::printf("\nRooms of the room list, logic and drawing (target: at least 2000 fps in every room)\n");
    std::printf("  %zu rooms timed, %zu below 2000 fps%s\n", fps.size(), below, bench::verdict(below == 0));
    std::printf("  slowest:");
    for (size_t i = 0; i < std::min<size_t>(6, fps.size()); ++i) std::printf(" %s %.0f;", fps[i].second.c_str(), fps[i].first);
    std::printf("\n");
    for (const char* room : {"rmTitleScreen", "rmIntro", "rmGameOver", "rmLevel1", "rmMapScreen"})
        if (double us = bench::time_of(times, std::string("BM_Room/") + room); us > 0)
            std::printf("  %-14s %6.0f fps\n", room, 1e6 / us);
}

bench::Summary rooms_summary(summary);

}  // namespace
