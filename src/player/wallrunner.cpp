// The wall run: a hero who runs fast into a floor ramp of a wall-run room runs up the wall, along
// the ceiling and down the far wall, as long as he keeps the run key and the direction key held
// and keeps his speed. The runner carries him (hidden, at its own place) and draws him turned to
// the surface he runs on. Its speeds are its own: 3 at most either way. It reaches 16 px to either
// side of his centre line (`spr_wallrunmask`), so that it meets a ceiling corner before its look
// ahead along the ceiling finds the corner's slanted solid.
//
// `ready` is the side of the run: 0 from a right-hand wall (started by `walltriangle_r`, running
// right), 1 from a left-hand wall (`walltriangle_l`, running left, which sets it). `mydir` is the
// leg: 0 up the first wall, 1 along the ceiling, 2 down the far wall. The ceiling corners turn the
// run and the far floor ramp ends it.
//
// Each test that ends the run shows the hero with the speeds it names and removes the runner; the
// tests after it in the same frame still run, and a later one that applies sets his speeds again.
#include <utility>
#include <vector>

#include "frame/keys.hpp"
#include "player/poses.hpp"
#include "player/stepmath.hpp"
#include "player/velto.hpp"
#include "stage/motion.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_wallrunmask{"spr_wallrunmask"};
const rt::SoundRef snd_jump{"snd_jump"};

constexpr double kStartRise = -3;
constexpr double kTopSpeed = 3;
constexpr double kHoldGain = 0.1;
constexpr double kLetGoLoss = 0.05;
constexpr double kTooSlow = 1.6;
constexpr double kJumpOff = 3;
constexpr double kRunAnim = 0.3;
constexpr int kWhite = 16777215;

// A speed held to the top speed either way.
inline double capped(double v) { return v > kTopSpeed ? kTopSpeed : v < -kTopSpeed ? -kTopSpeed : v; }

using motion::solid_in;

struct WallRunner : rt::Instance {
    int ready = 0;
    int mydir = 0;

    void create() {
        anim_speed = kRunAnim;
        vspeed = kStartRise;
        if (Velto* v = the_hero()) v->visible = false;
        veltorun(*this);
        mask = spr_wallrunmask;
        mydir = 0;
        ready = 0;
    }

    // He leaves the wall with these speeds (his facing turned when `flip`); the runner goes.
    void let_go(Velto& v, double h, double vs, bool flip) {
        v.visible = true;
        v.hspeed = h;
        v.vspeed = vs;
        if (flip) v.direct = -v.direct;
        destroy();
    }

    // The side's hold key keeps the speed up: the leg's speed gains `gain` a frame toward its way
    // with it held, and loses 0.05 without.
    double change(bool hold, double gain_sign) const {
        return hold ? gain_sign * kHoldGain : -gain_sign * kLetGoLoss;
    }

    void step() {
        Velto* v = the_hero();
        if (!v) return destroy();
        if (v->invincible == 1) veltorun(*this);  // his form may have changed
        v->hspeed = 0;
        v->vspeed = 0;
        v->x = x;
        v->y = y;

        const bool right = ready == 0;
        const bool hold = rt::key_held(right ? rt::Key::Right : rt::Key::Left);
        const bool jump = rt::key_pressed(jumpkey);
        auto jump_off = [&](double h, double vs, bool flip) {
            rt::audio().play(snd_jump, 0, false);
            let_go(*v, h, vs, flip);
        };
        // The wall is on his right on the way up from a right-hand wall, and on the way down from a
        // left-hand one.
        auto wall_on_right = [&] { return solid_in(x + 16, y, x + 20, y + 32); };
        auto wall_on_left = [&] { return solid_in(x - 21, y, x - 17, y + 32); };
        auto ceiling = [&] { return solid_in(x - 15, y - 5, x + 14, y - 1); };

        // The leg's own tests and its speed.
        if (mydir == 0) {
            if (!(right ? wall_on_right() : wall_on_left()))  // over the top, forward
                let_go(*v, right ? -double(vspeed) : double(vspeed), 0, false);
            if (jump) jump_off(right ? -kJumpOff : kJumpOff, vspeed, true);
            vspeed = thousandths(vspeed + change(hold, -1));
        } else if (mydir == 1) {
            if (!ceiling()) let_go(*v, hspeed, 0, true);
            if (jump) jump_off(hspeed, kJumpOff, true);
            hspeed = thousandths(hspeed + change(hold, right ? -1 : 1));
        } else {
            if (!(right ? wall_on_left() : wall_on_right())) let_go(*v, 0, vspeed, false);
            if (jump) jump_off(right ? kJumpOff : -kJumpOff, vspeed, false);
            vspeed = thousandths(vspeed + change(hold, 1));
        }

        // Let go of the run key, too slow, or blocked ahead.
        const bool run_off = rt::key_released(runkey);
        if (mydir == 0) {
            if (run_off || vspeed > -kTooSlow || solid_in(x - 15, y, x + 14, y)) let_go(*v, 0, vspeed, false);
        } else if (mydir == 1) {
            const bool slow = right ? hspeed > -kTooSlow : hspeed < kTooSlow;
            const bool blocked = right ? solid_in(x - 16, y + 2, x - 16, y + 30) : solid_in(x + 15, y + 2, x + 15, y + 30);
            if (run_off || slow || blocked) let_go(*v, hspeed, 0, true);
        } else {
            if (run_off || vspeed < kTooSlow || solid_in(x - 15, y + 32, x + 14, y + 32)) let_go(*v, 0, vspeed, false);
        }

        hspeed = capped(hspeed);
        vspeed = capped(vspeed);
    }

    // ---- the corners ----

    // Onto the ceiling, or down the far wall; `h` and `vs` are the new speeds.
    void turn(double to_x, double to_y, double h, double vs, int leg) {
        x = to_x;
        y = to_y;
        hspeed = h;
        vspeed = vs;
        mydir = leg;
    }
    // Out of the far floor ramp, running on.
    void land(double h) {
        if (Velto* v = the_hero()) {
            v->visible = true;
            v->hspeed = h;
        }
        destroy();
    }
    void meet_ceiling_r(rt::Instance& t) {
        if (ready == 0 && mydir == 0) turn(t.x - 15, t.y, vspeed, 0, 1);
        else if (ready == 1 && mydir == 1) turn(t.x, t.y + 15, 0, hspeed, 2);
    }
    void meet_ceiling_l(rt::Instance& t) {
        if (ready == 0 && mydir == 1) turn(t.x + 15, t.y + 16, 0, -double(hspeed), 2);
        else if (ready == 1 && mydir == 0) turn(t.x + 32, t.y, -double(vspeed), 0, 1);
    }
    void meet_floor_l(rt::Instance&) {
        if (ready == 0 && mydir == 2) land(vspeed);
    }
    void meet_floor_r(rt::Instance&) {
        if (ready == 1 && mydir == 2) land(-double(vspeed));
    }

    // The ramps and corners it touches once it has moved: every one met as the test starts, each
    // as it still touches it after the turns before.
    // Turned to the surface: on the first wall he stands on it sideways, on the ceiling upside
    // down, on the far wall sideways the other way.
    void draw() {
        struct Pose {
            double dx, dy, angle;
        };
        static const Pose kRight[] = {{-16, 16, 90}, {0, 31, 180}, {16, 16, 270}};
        static const Pose kLeft[] = {{16, 16, 270}, {0, 31, 180}, {-16, 16, 90}};
        const Pose& p = (ready == 0 ? kRight : kLeft)[mydir < 0 ? 0 : mydir > 2 ? 2 : mydir];
        int color = kWhite;
        double a = 1;
        if (const Velto* v = the_hero()) {
            color = v->color;
            a = v->alpha;
        }
        // From a left-hand wall the figure is mirrored, so that he faces the way he runs.
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x) + p.dx, rt::round_half_up(y) + p.dy, ready == 0 ? 1 : -1,
                            1, p.angle, color, a);
    }
};

rt::Registration<WallRunner> reg("wallrunner", "", [](auto& c) {
    c.field("ready", &WallRunner::ready);
    c.field("mydir", &WallRunner::mydir);
    c.on_create(&WallRunner::create);
    c.on_step(&WallRunner::step);
    c.on_collision("walltriangle_r", &WallRunner::meet_floor_r);
    c.on_collision("walltriangle_l", &WallRunner::meet_floor_l);
    c.on_collision("walltriangle_ir", &WallRunner::meet_ceiling_r);
    c.on_collision("walltriangle_il", &WallRunner::meet_ceiling_l);
    c.on_draw(&WallRunner::draw);
});
}  // namespace
}  // namespace velto
