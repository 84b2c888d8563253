// Frames per second of a busy view drawn headless by the software renderer, logic included:
// 300 moving sprites over a tiled background, a foreground layer and a few lines of text, the
// view stretched onto the 960 by 640 screen. The target (1,000 frames a second) is printed,
// never enforced. The same room without pixels shows what the drawing costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench.hpp"
#include "runtime/platform.hpp"
#include "runtime/runtime.hpp"

namespace {

// Builds its own art, classes and room in memory, then times frames of that room with and without
// a renderer. The registrations bind the classes to names, the room text places them by those
// names, and run_busy_view finalizes the classes, defines the art and parses the room, in that
// order. Both benchmarks go through the same function, so they differ only in the renderer, the
// label and its cost.
constexpr int kSprites = 300;

rt::Image pattern(int w, int h, int seed) {
    rt::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Masked to a byte so the gradient wraps: x 10 with seed 3 gives 160 + 120 = 280,
            // stored as 24.
            p[0] = static_cast<uint8_t>((x * 16 + seed * 40) & 255);
            p[1] = static_cast<uint8_t>((y * 16 + seed * 90) & 255);
            p[2] = static_cast<uint8_t>(edge ? 0 : 200);
            p[3] = static_cast<uint8_t>(((x + y) % 5 == 0) ? 0 : 255);  // a few holes, so it blends
        }
    return img;
}

// The library may call a benchmark function several times while it settles the iteration count,
// and both benchmarks share the art, so the definitions are made once a process.
void define_art() {
    static bool done = false;
    if (done) return;
    done = true;
    rt::SpriteDef s;
    s.name = "db_sprite";
    s.width = s.height = 16;
    s.xorigin = s.yorigin = 8;
    for (int f = 0; f < 4; ++f) s.frames.push_back(pattern(16, 16, f));
    // Needs the frames in place, and must come before the move hands the sprite over.
    rt::compute_masks(s);
    rt::define_sprite(std::move(s));
    rt::define_background({"db_back", pattern(32, 32, 7)});
    rt::define_background({"db_front", pattern(64, 16, 3)});
    rt::SpriteDef g;
    g.name = "db_glyphs";
    g.width = 6;
    g.height = 9;
    // With the first character at 32, 95 glyphs reach 126, the printable ASCII range.
    for (int c = 0; c < 95; ++c) g.frames.push_back(pattern(6, 9, c));
    rt::define_sprite(std::move(g));
    rt::FontDef f;
    f.name = "db_font";
    f.glyphs = rt::find_sprite("db_glyphs");
    f.first_char = 32;
    f.proportional = true;
    f.spacing = -1;
    rt::define_font(f);
}

// A sprite that drifts about the view and bounces off its edges.
struct Drifter : rt::Instance {
    void create() {
        sprite = rt::find_sprite("db_sprite");
        anim_speed = 0.25;
        // Spreads speed and look by id, the same on every run: an id of 100 gives k = 3, so hspeed
        // 1.06 and vspeed 0.5375. Those with k above 48 are translucent, and those above 80 are
        // mirrored as well.
        double k = static_cast<double>(id().value % 97);
        hspeed = 1 + k / 50;
        vspeed = 0.5 + k / 80;
        alpha = k > 48 ? 0.7 : 1;
        xscale = k > 80 ? -1 : 1;
    }
    void step() {
        // The margin of 8 is half the sprite, whose origin is its centre. The speed keeps its
        // size, so a step back undoes the step that crossed the limit.
        if (x < 8 || x > 312) hspeed = -hspeed;
        if (y < 8 || y > 232) vspeed = -vspeed;
    }
};

struct Captions : rt::Instance {
    void draw() {
        rt::draw_set_font(rt::find_font("db_font"));
        rt::draw_text(8, 8, "SCORE 0012345   TIME 321#WORLD 1-1   COINS 42");
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_text(160, 120, "A busy view with three hundred sprites");
        rt::draw_set_halign(rt::HAlign::Left);
    }
    // This position lies outside the 320 by 240 room: it is meant for the 960 by 640 screen.
    void draw_gui() { rt::draw_text(700, 620, "overlay text"); }
};

rt::Registration<Drifter> reg_drifter("db_drifter", "", [](auto& c) {
    c.on_create(&Drifter::create);
    c.on_step(&Drifter::step);
});
rt::Registration<Captions> reg_captions("db_captions", "", [](auto& c) {
    c.on_draw(&Captions::draw);
    c.on_draw_gui(&Captions::draw_gui);
});

// Scatters the sprites without random numbers: i = 10 lands at 8 + 370 % 304 = 74 and 8 + 530 %
// 224 = 90. Every start falls within 8 to 311 and 8 to 231, inside the limits where Drifter turns
// round.
std::string busy_room() {
    std::string room = "room rmDrawBench\nsize 320 240\ncolor #203040\n"
                       "background 0 db_back\nbackground 1 db_front y 224 foreground\n";
    for (int i = 0; i < kSprites; ++i)
        room += "place " + std::to_string(i + 1) + " db_drifter " + std::to_string(8 + (i * 37) % 304) + " " +
                std::to_string(8 + (i * 53) % 224) + "\n";
    room += "place " + std::to_string(kSprites + 1) + " db_captions 0 0 depth=-1\n";
    return room;
}

void run_busy_view(benchmark::State& state, bool pixels) {
    if (std::string e = rt::finalize_classes(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    define_art();
    rt::World w;
    w.make_current();
    rt::RoomResult r = rt::parse_room(busy_room(), "bench.room");
    if (!r.room) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    w.add_room(std::move(*r.room));
    w.start(0);
    std::unique_ptr<rt::Renderer> renderer;
    if (pixels) {
        renderer = rt::make_offscreen_renderer();
        w.set_renderer(renderer.get());
    }
    // One frame runs untimed, so the work of the first frame stays out of the figures and the
    // allocation count.
    w.run_frame();
    bench::run_frames(state, [&] { w.run_frame(); });
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (pixels) state.SetLabel("target: at least 1000 fps");
    // The renderer is declared after the world and so destroyed before it; detaching it keeps the
    // world from holding a dead pointer.
    w.set_renderer(nullptr);
}

void BM_DrawBusyView(benchmark::State& state) { run_busy_view(state, true); }
void BM_DrawBusyViewLogicOnly(benchmark::State& state) { run_busy_view(state, false); }

BENCHMARK(BM_DrawBusyView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBusyViewLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
