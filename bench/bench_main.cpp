// The bench's main: Google Benchmark's runs, then each file's summary of its figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench.hpp"

// Counts every allocation, so that a bench can tell how many a frame makes.
namespace {
// Replaces the global allocation functions with counting ones and drives the whole run. Static
// Setup and Summary objects fill two lists before main starts; main then runs the setups, lets
// Recorder collect times while the benchmarks print, and passes those times to the summaries. The
// two launch modes return before any of this.
unsigned long long g_allocations = 0;
void* counted(std::size_t n) {
    ++g_allocations;
    // A request for 0 bytes asks for 1, since malloc(0) may return null and that would be taken
    // for running out of memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

unsigned long long bench::allocations() { return g_allocations; }

namespace bench {

namespace {

// Built on first use, so a static Summary in another file can register whatever order the files
// are initialized in.
std::vector<std::function<void(const Times&)>>& summaries() {
    static std::vector<std::function<void(const Times&)>> s;
    return s;
}

std::vector<std::function<void()>>& setups() {
    static std::vector<std::function<void()>> s;
    return s;
}

// Keeps each run's time per iteration (microseconds) for the summaries.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the fastest repetition counts.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // Leaves out the library's suffixes such as the minimum time, so a summary can look up
            // plain "BM_StartUp/0".
            std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            // The adjusted time is in the run's own unit: 2.5 ms becomes 2.5 * 1e6 / 1e3 = 2500
            // microseconds.
            double t = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto it = times.find(name);
            if (it == times.end() || t < it->second) times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Times times;
};

}  // namespace

Summary::Summary(std::function<void(const Times&)> print) { summaries().push_back(std::move(print)); }
Setup::Setup(std::function<void()> run) { setups().push_back(std::move(run)); }

}  // namespace bench

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--launch-game")
        return bench::launch_game(argv[2], argc == 4 ? std::atoi(argv[3]) : 1);
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--walker-frames")
        return bench::walker_frames(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5 && std::string(argv[4]) == "plain");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Setups may register benchmarks, so they must come before the run.
    for (auto& s : bench::setups()) s();
    bench::Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    for (auto& s : bench::summaries()) s(rec.times);
    benchmark::Shutdown();
    return 0;
}
