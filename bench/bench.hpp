// What the bench files share: the fastest time of each run by name, and summaries that print the
// figures against their targets after every benchmark has run. Targets are printed, never enforced.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

namespace bench {

// Microseconds a frame (an iteration) of each run, by its full name ("BM_Runtime/1000").
using Times = std::map<std::string, double>;

// A summary prints its figures after the runs (and nothing when its runs did not take place).
struct Summary {
    Summary(std::function<void(const Times&)> print);
};

// Runs before any benchmark, after the command line is read: for benchmarks registered from data.
struct Setup {
    Setup(std::function<void()> run);
};

// The fastest time of a run, 0 when it did not run.
inline double time_of(const Times& t, const std::string& name) {
    auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
}

inline const char* verdict(bool met) { return met ? "" : "   [MISSED]"; }

// `velto_bench --launch-game ROOM [FRAMES]`: starts the game once for the start-up bench
// (startup_bench.cpp), for one frame unless told.
int launch_game(const char* room, int frames);

// `velto_bench --walker-frames WALKERS FRAMES [plain]`: the walkers' room settles for 30 frames,
// then runs FRAMES more inside `bench::counted_frames`, for callgrind to count (docs/bench.md).
int walker_frames(int walkers, int frames, bool plain);

// Every allocation the process has made so far (the bench counts them itself).
unsigned long long allocations();

// Runs the frames of a benchmark's loop and reports the allocations a frame.
template <class Frame>
void run_frames(benchmark::State& state, Frame&& frame) {
    unsigned long long before = allocations();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = static_cast<double>(allocations() - before) / static_cast<double>(state.iterations());
}

}  // namespace bench
