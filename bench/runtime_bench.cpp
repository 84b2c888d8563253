// Frames per second of a busy room: static 16 by 16 solid terrain and walkers that probe the
// ground under them and the wall ahead, and turn away from each other on contact. The same work
// is also written as a plain struct-of-arrays loop over a simple uniform grid, to show what the
// runtime's generality costs. Targets are printed, never enforced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.hpp"
#include "runtime/runtime.hpp"

namespace {

// ---------------------------------------------------------------- the room

constexpr int kTile = 16;
constexpr int kFloorHeight = 64;   // one floor every 64 pixels
constexpr int kWalkersPerFloor = 100;
constexpr int kFloorTiles = 204;   // 3264 pixels
constexpr int kPillarStep = 384;   // a pillar every 384 pixels, off the walkers' 32-pixel beat

struct Layout {
    std::vector<std::pair<int, int>> tiles;    // top-left corners
    std::vector<std::pair<int, int>> walkers;  // top-left corners; they start left, right, left ...
    int width = kFloorTiles * kTile, height = 0;
};

Layout make_layout(int walkers) {
    Layout l;
    int floors = walkers / kWalkersPerFloor;
    l.height = floors * kFloorHeight;
    for (int f = 0; f < floors; ++f) {
        int top = f * kFloorHeight;
        for (int c = 0; c < kFloorTiles; ++c) l.tiles.push_back({c * kTile, top + 48});
        l.tiles.push_back({0, top + 32});
        l.tiles.push_back({(kFloorTiles - 2) * kTile, top + 32});
        for (int p = 16 + kPillarStep; p < (kFloorTiles - 2) * kTile; p += kPillarStep) l.tiles.push_back({p, top + 32});
        for (int k = 0; k < kWalkersPerFloor; ++k) l.walkers.push_back({32 + 32 * k, top + 32});
    }
    return l;
}

// The walker's rules, shared by both versions: fall unless there is ground, turn at a wall, and
// turn away from another walker it touches.
double fall(double vspeed, bool ground) { return ground ? (vspeed > 0 ? 0 : vspeed) : std::min(vspeed + 0.25, 4.0); }
double turn_away(double hspeed, double x, double other_x) {
    return (other_x > x) == (hspeed > 0) ? -hspeed : hspeed;
}

// ---------------------------------------------------------------- the runtime version

rt::ClassRef kSolid{"bn_solid"};
rt::ClassRef kWalker{"bn_walker"};

struct Solid : rt::Instance {
    void create() {
        sprite = rt::find_sprite("bn_tile");
        visible = false;
    }
};
rt::Registration<Solid> reg_solid("bn_solid", "", [](auto& c) { c.on_create(&Solid::create); });

struct Walker : rt::Instance {
    void create() { sprite = rt::find_sprite("bn_walker"); }
    void step() {
        int l, t, r, b;
        bbox(l, t, r, b);
        bool ground = rt::collision_rect(l, b + 1, r, b + 1, kSolid, false) != nullptr;
        vspeed = fall(vspeed, ground);
        if (place_meeting(x + hspeed, y, kSolid)) hspeed = -hspeed;
    }
    void touch(rt::Instance& o) { hspeed = turn_away(hspeed, x, o.x); }
};
rt::Registration<Walker> reg_walker("bn_walker", "", [](auto& c) {
    c.on_create(&Walker::create);
    c.on_step(&Walker::step);
    c.on_collision("bn_walker", &Walker::touch);
});

struct RuntimeRoom {
    rt::World world;
    explicit RuntimeRoom(int walkers) {
        rt::finalize_classes();
        rt::define_box_sprite("bn_tile", kTile, kTile);
        rt::define_box_sprite("bn_walker", 16, 16);
        Layout l = make_layout(walkers);
        rt::RoomDef d;
        d.name = "rmBench";
        d.width = l.width;
        d.height = l.height;
        for (auto [x, y] : l.tiles) d.tiles.push_back({.cls = kSolid, .x = double(x), .y = double(y)});
        for (auto [x, y] : l.walkers) d.tiles.push_back({.cls = kWalker, .x = double(x), .y = double(y)});
        world.make_current();
        world.add_room(std::move(d));
        world.start(0);
        world.run_frame();  // the build
        bool right = false;
        for (rt::Instance* w : world.all(kWalker)) w->hspeed = (right = !right) ? 1 : -1;
    }
};

// A long level's worth of tiles: 6,400 by 480 pixels in five bands of 96, each band two rows of
// ceiling, a row of 200 walkers between two end walls, and three rows of ground, all 16-pixel
// tiles (10,010 of them). The walkers move and meet each other; the tiles only stand.
struct TileRoom {
    rt::World world;
    static constexpr int kWidth = 6400, kBands = 5, kBand = 96, kPerBand = 200;
    TileRoom() {
        rt::finalize_classes();
        rt::define_box_sprite("bn_tile", kTile, kTile);
        rt::define_box_sprite("bn_walker", 16, 16);
        rt::RoomDef d;
        d.name = "rmBenchTiles";
        d.width = kWidth;
        d.height = kBands * kBand;
        auto tile = [&](int x, int y) { d.tiles.push_back({.cls = kSolid, .x = double(x), .y = double(y)}); };
        for (int b = 0; b < kBands; ++b) {
            int top = b * kBand;
            tile(0, top + 32);
            tile(kWidth - kTile, top + 32);
            for (int row : {0, 1, 3, 4, 5})
                for (int c = 0; c < kWidth / kTile; ++c) tile(c * kTile, top + row * kTile);
        }
        for (int b = 0; b < kBands; ++b)
            for (int k = 0; k < kPerBand; ++k) d.tiles.push_back({.cls = kWalker, .x = double(24 + 31 * k), .y = double(b * kBand + 32)});
        world.make_current();
        world.add_room(std::move(d));
        world.start(0);
        world.run_frame();
        bool right = false;
        for (rt::Instance* w : world.all(kWalker)) w->hspeed = (right = !right) ? 1 : -1;
    }
};

void BM_TileRoom(benchmark::State& state) {
    TileRoom room;
    bench::run_frames(state, [&] { room.world.run_frame(); });
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("target: at least 3000 fps");
}

void BM_Runtime(benchmark::State& state) {
    RuntimeRoom room(static_cast<int>(state.range(0)));
    bench::run_frames(state, [&] { room.world.run_frame(); });
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// ---------------------------------------------------------------- the plain version

constexpr int kCell = 64;

int pixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }
bool overlap(int al, int at, int ar, int ab, int bl, int bt, int br, int bb) {
    return al <= br && bl <= ar && at <= bb && bt <= ab;
}

// A uniform grid of boxes: each box is listed in every cell it covers.
struct Grid {
    int cols = 0, rows = 0;
    std::vector<std::vector<int>> cells;
    void reset(int w, int h) {
        cols = (w + kCell - 1) / kCell;
        rows = (h + kCell - 1) / kCell;
        cells.assign(size_t(cols) * rows, {});
    }
    int cx(int v) const { return std::clamp(v / kCell, 0, cols - 1); }
    int cy(int v) const { return std::clamp(v / kCell, 0, rows - 1); }
    void clear() {
        for (auto& c : cells) c.clear();
    }
    void insert(int i, int l, int t, int r, int b) {
        for (int y = cy(t); y <= cy(b); ++y)
            for (int x = cx(l); x <= cx(r); ++x) cells[size_t(y) * cols + x].push_back(i);
    }
    template <class F>
    bool any(int l, int t, int r, int b, F&& hit) const {
        for (int y = cy(t); y <= cy(b); ++y)
            for (int x = cx(l); x <= cx(r); ++x)
                for (int i : cells[size_t(y) * cols + x])
                    if (hit(i)) return true;
        return false;
    }
};

struct PlainRoom {
    std::vector<int> tl, tt;               // tiles
    std::vector<double> x, y, hs, vs;      // walkers
    std::vector<int> wl, wt;               // walkers' boxes this frame
    std::vector<uint32_t> seen;
    uint32_t stamp = 0;
    std::vector<std::pair<int, int>> pairs;  // contacts of this frame: (walker, the one it touches)
    Grid tiles, walkers;

    explicit PlainRoom(int n) {
        Layout l = make_layout(n);
        tiles.reset(l.width, l.height);
        walkers.reset(l.width, l.height);
        for (auto [px, py] : l.tiles) {
            tiles.insert(int(tl.size()), px, py, px + kTile - 1, py + kTile - 1);
            tl.push_back(px);
            tt.push_back(py);
        }
        bool right = false;
        for (auto [px, py] : l.walkers) {
            x.push_back(px);
            y.push_back(py);
            hs.push_back((right = !right) ? 1 : -1);
            vs.push_back(0);
        }
        wl.resize(x.size());
        wt.resize(x.size());
        seen.resize(x.size());
    }
    bool solid_at(int l, int t, int r, int b) const {
        return tiles.any(l, t, r, b, [&](int i) { return overlap(l, t, r, b, tl[i], tt[i], tl[i] + kTile - 1, tt[i] + kTile - 1); });
    }
    void frame() {
        size_t n = x.size();
        for (size_t i = 0; i < n; ++i) {
            int l = pixel(x[i]), t = pixel(y[i]);
            vs[i] = fall(vs[i], solid_at(l, t + 16, l + 15, t + 16));
            int al = pixel(x[i] + hs[i]);
            if (solid_at(al, t, al + 15, t + 15)) hs[i] = -hs[i];
        }
        walkers.clear();
        for (size_t i = 0; i < n; ++i) {
            x[i] += hs[i];
            y[i] += vs[i];
            wl[i] = pixel(x[i]);
            wt[i] = pixel(y[i]);
            walkers.insert(int(i), wl[i], wt[i], wl[i] + 15, wt[i] + 15);
        }
        // Contacts are gathered first, then handled, as the runtime does.
        pairs.clear();
        for (size_t a = 0; a < n; ++a) {
            ++stamp;
            int l = wl[a], t = wt[a];
            walkers.any(l, t, l + 15, t + 15, [&](int b) {
                if (size_t(b) == a || seen[b] == stamp) return false;
                seen[b] = stamp;
                if (overlap(l, t, l + 15, t + 15, wl[b], wt[b], wl[b] + 15, wt[b] + 15)) pairs.push_back({int(a), b});
                return false;
            });
        }
        std::sort(pairs.begin(), pairs.end());  // creation order, both sides
        for (auto [a, b] : pairs) hs[a] = turn_away(hs[a], x[a], x[b]);
    }
};

void BM_Plain(benchmark::State& state) {
    PlainRoom room(static_cast<int>(state.range(0)));
    for (auto _ : state) room.frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Runtime)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plain)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileRoom)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the summary

// Both versions must do the same work: after some frames every walker stands in the same place.
bool same_outcome(int walkers, int frames) {
    RuntimeRoom r(walkers);
    PlainRoom p(walkers);
    for (int f = 0; f < frames; ++f) {
        r.world.run_frame();
        p.frame();
    }
    std::vector<rt::Instance*> w = r.world.all(kWalker);
    if (w.size() != p.x.size()) return false;
    for (size_t i = 0; i < w.size(); ++i)
        if (double(w[i]->x) != p.x[i] || double(w[i]->y) != p.y[i] || double(w[i]->hspeed) != p.hs[i]) return false;
    return true;
}

void summary(const bench::Times& times) {
    auto time = [&](const char* which, int n) { return bench::time_of(times, std::string(which) + "/" + std::to_string(n)); };
    if (time("BM_Runtime", 1000) <= 0 && bench::time_of(times, "BM_TileRoom") <= 0) return;
    const int sizes[] = {1000, 2000, 4000};
    std::printf("\nRuntime room: frames per second (one core)\n");
    std::printf("  runtime and plain versions agree after 300 frames: %s\n", same_outcome(1000, 300) ? "yes" : "NO");
    for (int n : sizes) {
        double rt_us = time("BM_Runtime", n), plain_us = time("BM_Plain", n);
        if (rt_us <= 0 || plain_us <= 0) continue;
        std::printf("  %4d walkers: runtime %7.0f fps (%6.1f ns a walker)   plain %7.0f fps   runtime/plain %.2f\n", n,
                    1e6 / rt_us, rt_us * 1000 / n, 1e6 / plain_us, rt_us / plain_us);
    }
    double t1 = time("BM_Runtime", 1000), t4 = time("BM_Runtime", 4000);
    if (t1 > 0 && t4 > 0)
        std::printf("  cost growth 1000 -> 4000 walkers: %.2fx (linear: 4x; target: at most 4.3x)%s\n", t4 / t1,
                    t4 / t1 <= 4.3 ? "" : "   [MISSED]");
    // The target is for the room of 1,000; the larger rooms show how the two part as memory grows.
    if (double p1 = time("BM_Plain", 1000); t1 > 0 && p1 > 0)
        std::printf("  runtime/plain at 1000 walkers %.2f (target: at most 1.5)%s\n", t1 / p1, bench::verdict(t1 / p1 <= 1.5));
    if (double t = bench::time_of(times, "BM_TileRoom"); t > 0)
        std::printf("  6400 x 480 room of 10010 tiles and 1000 walkers: %.0f fps (target: at least 3000)%s\n", 1e6 / t,
                    bench::verdict(1e6 / t >= 3000));
}

bench::Summary runtime_summary(summary);

}  // namespace

namespace bench {

namespace {
void one_frame(PlainRoom& room) { room.frame(); }
void one_frame(RuntimeRoom& room) { room.world.run_frame(); }
}  // namespace

// Kept out of line, so that callgrind can count just these frames (--toggle-collect).
template <class Room>
[[gnu::noinline]] void counted_frames(Room& room, int frames) {
    for (int f = 0; f < frames; ++f) one_frame(room);
}

int walker_frames(int walkers, int frames, bool plain) {
    if (walkers < kWalkersPerFloor || frames < 1) {
        std::fprintf(stderr, "--walker-frames WALKERS FRAMES [plain]: at least %d walkers and 1 frame\n", kWalkersPerFloor);
        return 2;
    }
    auto run = [&](auto& room) {
        for (int f = 0; f < 30; ++f) one_frame(room);  // settling, not counted
        counted_frames(room, frames);
    };
    if (plain) {
        PlainRoom room(walkers);
        run(room);
    } else {
        RuntimeRoom room(walkers);
        run(room);
    }
    return 0;
}

}  // namespace bench
