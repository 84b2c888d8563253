// Start-up and memory of the game as a player starts it headless: the whole process from launch to
// the end of the first frame of a room (`velto --headless --room NAME --frames 1`), and its peak
// resident memory. Targets: at most 60 ms to the first frame of a level, at most 32 MiB resident.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.hpp"

extern char** environ;

namespace {

double g_peak_mib[3] = {};
const char* const kRooms[] = {"rmLevel1", "rmMapScreen", "rmTitleScreen"};

// Runs the game once; false when it could not be run or failed. The peak memory the system
// reports for the child is never below this process's own at the time (the child begins as a
// copy of it): the bench keeps itself small until these runs are done.
bool start_once(const char* room, double& peak_mib) {
    std::vector<std::string> args = {VELTO_BINARY, "--headless", "--room", room, "--frames", "1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, VELTO_BINARY, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return false;
    peak_mib = static_cast<double>(use.ru_maxrss) / 1024;  // kilobytes on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartUp(benchmark::State& state) {
    int which = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        double p = 0;
        if (!start_once(kRooms[which], p)) {
            state.SkipWithError("the game did not run");
            return;
        }
        peak = std::max(peak, p);
    }
    g_peak_mib[which] = peak;
    state.counters["peak_MiB"] = peak;
    state.SetLabel(kRooms[which]);
}

BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1);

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
            std::printf("  %-14s %6.1f MiB resident at most (target: at most 32)%s\n", kRooms[i], g_peak_mib[i],
                        bench::verdict(g_peak_mib[i] <= 32));
}

bench::Summary startup_summary(summary);

}  // namespace
