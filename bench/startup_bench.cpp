// Start-up and memory of the game as a player starts it headless: the whole process from launch to
// the end of the first frame of a room (`velto --headless --room NAME --frames 1`), and its peak
// resident memory, the most it holds to the first frame and while it goes on to play for ten
// seconds. Targets: at most 60 ms to the first frame of a level, at most 32 MiB resident.
//
// The system counts a new process's peak memory from that of the one that started it, so the game
// is started by a fresh, small copy of this program (`velto_bench --launch-game ROOM`), which times
// it and reports both figures.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.hpp"

extern char** environ;

namespace {

const char* const kRooms[] = {"rmLevel1", "rmMapScreen", "rmTitleScreen"};
constexpr int kPlayedFrames = 600;  // ten seconds of play, for the memory the room settles at
double g_peak_mib[3] = {};

// Starts a program and waits for it; its exit status, or -1 when it could not start.
int run(std::vector<std::string> args, rusage* use, int out_fd = -1) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    pid_t pid;
    int e = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0) return -1;
    int status = 0;
    rusage none{};
    if (wait4(pid, &status, 0, use ? use : &none) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the game through a fresh copy of this program: false when it did not run.
bool launch(const char* room, int frames, double& seconds, double& mib) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    int code = run({"/proc/self/exe", "--launch-game", room, std::to_string(frames)}, nullptr, fds[1]);
    close(fds[1]);
    char buf[128] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    return code == 0 && n > 0 && std::sscanf(buf, "%lf %lf", &seconds, &mib) == 2;
}

void BM_StartUp(benchmark::State& state) {
    int which = static_cast<int>(state.range(0));
    double peak = 0, seconds = 0, mib = 0;
    for (auto _ : state) {
        if (!launch(kRooms[which], 1, seconds, mib)) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, mib);
    }
    if (!launch(kRooms[which], kPlayedFrames, seconds, mib)) {
        state.SkipWithError("the game did not run");
        return;
    }
    peak = std::max(peak, mib);
    g_peak_mib[which] = peak;
    state.counters["peak_MiB"] = peak;
    state.SetLabel(kRooms[which]);
}

BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

void summary(const bench::Times& times) {
    double level_us = bench::time_of(times, "BM_StartUp/0");
    if (level_us <= 0) return;
    std::printf("\nStart-up, headless, launch to the end of the first frame\n");
    std::printf("  %-14s %6.1f ms (target: at most 60)%s\n", kRooms[0], level_us / 1000, bench::verdict(level_us <= 60000));
    for (int i = 1; i < 3; ++i)
        if (double us = bench::time_of(times, "BM_StartUp/" + std::to_string(i)); us > 0)
            std::printf("  %-14s %6.1f ms\n", kRooms[i], us / 1000);
    for (int i = 0; i < 3; ++i)
        if (g_peak_mib[i] > 0)
            std::printf("  %-14s %6.1f MiB resident at most, to frame %d (target: at most 32)%s\n", kRooms[i],
                        g_peak_mib[i], kPlayedFrames, bench::verdict(g_peak_mib[i] <= 32));
}

bench::Summary startup_summary(summary);

}  // namespace

// The small copy's whole work: start the game once and print its time in seconds and its peak
// memory in MiB.
int bench::launch_game(const char* room, int frames) {
    rusage use{};
    auto start = std::chrono::steady_clock::now();
    int code = run({VELTO_BINARY, "--headless", "--room", room, "--frames", std::to_string(std::max(frames, 1))}, &use);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0) return 1;
    std::printf("%.6f %.3f\n", seconds, static_cast<double>(use.ru_maxrss) / 1024);  // kilobytes on Linux
    return 0;
}
