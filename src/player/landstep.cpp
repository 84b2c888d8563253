// The hero on land: one frame of ground and air movement (`landstep`, in named phases), the two
// landing handlers and ducking. The box is his mask's inclusive pixel box. Wall and ceiling probes
// look for `solid` precisely, so the slanted side of an upside-down slope stops him; ground probes
// look for `solidtop` by box and for slopes precisely.
#include <cmath>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/stepmath.hpp"
#include "player/velto.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_jump{"snd_jump"};
const rt::SoundRef snd_spin{"snd_spin"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SpriteRef spr_splash{"spr_splash"};
const rt::ClassRef cls_puller{"puller"};
const rt::ClassRef cls_statue = rt::ClassRef{"statue"};
const rt::ClassRef cls_wallrunner{"wallrunner"};
const rt::ClassRef cls_smoke{"smoke"};

// Forms with movement rules of their own.

constexpr double kFallCap = 3;
constexpr double kWalkCap = 1.5;
constexpr double kRunCap = 2.5;
constexpr double kFrogRunCap = 1.5;
constexpr double kBeeFloatCap = 1;
constexpr double kAccel = 0.06;
constexpr double kTurnExtra = 0.075;  // added while still moving the other way
constexpr double kIceAccel = 0.04;    // on ice, with no extra for turning
constexpr double kFriction = 0.05;
constexpr double kIceFriction = 0.025;
constexpr double kOverCapSlowdown = 0.025;
constexpr double kDuckSlowdown = 0.05;
constexpr double kJumpStanding = -3.85;  // |h| of 1 or less
constexpr double kJumpMoving = -4.05;
constexpr double kJumpRunning = -4.5;    // running, and the frog on foot
constexpr double kLowGravity = 0.1;      // rising faster than 1 with the jump key held
constexpr double kAirGravity = 0.3;
constexpr double kRiseLimit = -1;
constexpr double kCeilingRebound = 1;
constexpr double kCarrotFall = 0.5;
constexpr double kBeeRise = -1.5;
constexpr double kBeeStart = 8;
constexpr double kBeeClimb = 1;
constexpr double kBeeLimit = 128;
constexpr double kBeeTrim = 0.1;
constexpr int kSpinShotDelay = 10;
constexpr int kHeroHeight = 32;

// At full speed the run cap is 2.5 (2.56 at most in the air), so `isrun` is set a little below
// it: the run meter, the running poses and the running jump all follow full-speed running.
constexpr double kRunThreshold = 2.4;


bool move_locked() { return rt::exists(cls_puller) || rt::exists(cls_statue); }

void set_dismount() {
    const rt::ClassRef* ride = global.drubo == Mount::drubo  ? &cls::drubo
                               : global.drubo == Mount::shoe ? &cls::tumbelshoe
                                                             : nullptr;
    if (!ride) return;
    if (rt::Instance* m = rt::first(*ride)) m->alarm[Velto::mount_dismounttimer] = 1;
}

// Standing again after a fall: his state by his speed, the high jump over, the stomp chain and
// the bee's flight begun anew.
void touch_down(Velto& v) {
    v.state = v.hspeed == 0 ? HeroState::standing : HeroState::walking;
    if (v.jumpnow == Jump::over) v.jumpnow = Jump::ready;
    v.hitpoint = 0;
    v.beefly = 0;
}

using motion::ground_in;
using motion::solid_in;
using Box = Velto::Box;

// One frame of `landstep`: the form and the keys, read once as it starts, and its phases, which
// `Velto::landstep` runs in this order. Each phase sees what the ones before it did.
struct LandStep {
    Velto& v;
    const Form form = global.state.get();
    const bool run_held = rt::key_held(runkey);
    const bool jump_pressed = rt::key_pressed(jumpkey);
    const bool up_held = rt::key_held(rt::Key::Up);
    const bool right_held = rt::key_held(rt::Key::Right);
    const bool left_held = rt::key_held(rt::Key::Left);

    bool frog_on_foot() const { return form == Form::frog && !v.mounted(); }

    // Ground: the box's bottom row and the row below it. Slopes are tested precisely, so the
    // empty corner of a slope's box is no ground.
    void ground() {
        const Box b = v.box();
        if (ground_in(b.left, b.bottom, b.right, b.bottom + 1)) {
            v.state = v.hspeed == 0 ? HeroState::standing : HeroState::walking;
            if (v.vspeed < 0) v.state = HeroState::in_air;
        } else {
            v.state = HeroState::in_air;
        }
        v.isslip = rt::collision_rect(b.left, b.bottom, b.right, b.bottom + 1, cls::slippery, false) ? 1 : 0;
    }

    // The fall cap (the frame's gravity comes after the step) and the speed cap.
    void caps() {
        motion::cap_fall(v, kFallCap);
        if (run_held) {
            v.hspeedmax = frog_on_foot() ? kFrogRunCap : kRunCap;
            if (form == Form::bee && v.isfloating == 1) v.hspeedmax = kBeeFloatCap;
        } else {
            v.hspeedmax = kWalkCap;
        }
    }

    double jump_speed(bool frog_rule) const {
        if (v.isrun == 1) return kJumpRunning;
        if (frog_rule && frog_on_foot()) return kJumpRunning;
        return std::fabs(v.hspeed) <= 1 ? kJumpStanding : kJumpMoving;
    }
    void spin() {
        v.stompstyle = 1;
        rt::audio().play(snd_spin);
        v.alarm[Velto::spinshot_timer] = kSpinShotDelay;
    }

    // The jump from the ground; a spin jump off the mount or shoe at any other time, in the air
    // too; and letting go of the jump key ends the high jump.
    void jump() {
        bool jumped = false;
        if (jump_pressed && v.jumpnow == Jump::ready && v.vspeed <= 0 && !move_locked() && !rt::exists(cls::slider) &&
            !rt::exists(cls_wallrunner) && v.isjump == 0) {
            v.vspeed = jump_speed(true);
            if (up_held && v.isduck == 0 && v.holding == Holding::empty) {
                spin();
            } else if (up_held && v.isduck == 0 && v.mounted()) {
                spin();
                set_dismount();
            } else {
                rt::audio().play(snd_jump);
            }
            v.jumpnow = Jump::rising;
            jumped = true;
        }
        if (!jumped && jump_pressed && up_held && v.isduck == 0 && v.mounted()) {
            spin();
            set_dismount();
            v.vspeed = jump_speed(false);
            v.jumpnow = Jump::rising;
        }
        if (rt::key_released(jumpkey) && v.jumpnow == Jump::rising) v.jumpnow = Jump::over;
    }

    // Ducking on the ground slows him down and blocks steering. Steering accelerates him toward
    // the key held; with neither he slows down on the ground. In the air the ninja keeps his
    // facing.
    void steer() {
        if (v.isduck == 1 && v.isjump == 0) {
            v.hspeed = toward_zero(v.hspeed, kDuckSlowdown);
            v.canturn = 1;
        } else {
            v.canturn = 0;
        }
        if (v.canturn != 0) return;
        const bool keep_facing = form == Form::ninja && !v.mounted() && v.isjump == 1;
        const double accel = v.isslip == 1 ? kIceAccel : kAccel;
        const double turn = v.isslip == 1 ? 0 : kTurnExtra;
        if (right_held && !left_held && !move_locked()) {
            if (v.hspeed < v.hspeedmax) {
                if (v.hspeed < 0) v.hspeed += turn;
                v.hspeed += accel;
            }
            if (!keep_facing) v.direct = 1;
        } else if (left_held && !right_held && !move_locked()) {
            if (v.hspeed > -v.hspeedmax) {
                if (v.hspeed > 0) v.hspeed -= turn;
                v.hspeed -= accel;
            }
            if (!keep_facing) v.direct = -1;
        } else if (v.isjump == 0) {
            v.hspeed = toward_zero(v.hspeed, v.isslip == 1 ? kIceFriction : kFriction);
        }
        if (v.isjump == 0 && std::fabs(v.hspeed) > v.hspeedmax) v.hspeed = toward_zero(v.hspeed, kOverCapSlowdown);
    }

    // Gravity in the air: low while rising fast with the key held.
    void air_gravity() {
        if (v.state != HeroState::in_air) return;
        if (v.vspeed > kRiseLimit || v.jumpnow != Jump::rising) {
            v.gravity = kAirGravity;
            if (v.jumpnow == Jump::rising) v.jumpnow = Jump::over;
        } else {
            v.gravity = kLowGravity;
        }
    }

    // Rising with the side of the body (below the top 8 rows) in a solid: out sideways.
    void rise_clear_of_sides() {
        if (!(v.vspeed < 0)) return;
        auto right_side_in = [this] {
            const Box b = v.box();
            return solid_in(b.right, b.top + 8, b.right, b.bottom - 1);
        };
        auto left_side_in = [this] {
            const Box b = v.box();
            return solid_in(b.left, b.top + 8, b.left, b.bottom - 1);
        };
        if (motion::push_out(v, -1, 0, right_side_in)) v.hspeed = 0;
        if (motion::push_out(v, 1, 0, left_side_in)) v.hspeed = 0;
    }

    // The ceiling bumps him back down. With his feet still in ground he is not pushed down.
    void ceiling() {
        const Box b = v.box();
        if (!(v.vspeed < 0 && solid_in(b.left, b.top, b.right, b.top))) return;
        if (!ground_in(b.left, b.bottom - 1, b.right, b.bottom)) {
            motion::push_out(v, 0, 1, [this] {
                const Box now = v.box();
                return solid_in(now.left, now.top + 1, now.right, now.top + 1);
            });
        }
        rt::audio().play(snd_bump);
        v.vspeed = kCeilingRebound;
        v.jumpnow = Jump::over;
        v.beefly = kBeeLimit;
    }

    // Walls: stop, and back out while his centre (4 rows below the box's top) is free.
    void walls() {
        auto centre_free = [this](const Box& b) { return !rt::collision_point(v.x, b.top + 4, cls::solid, false); };
        Box b = v.box();
        if (v.hspeed > 0 && solid_in(b.right, b.top + 4, b.right + 1, b.bottom - 1)) {
            v.hspeed = 0;
            motion::push_out(v, -1, 0, [&] {
                const Box now = v.box();
                return solid_in(now.right, now.top + 4, now.right, now.bottom - 1) && centre_free(now);
            });
        }
        b = v.box();
        if (v.hspeed < 0 && solid_in(b.left - 1, b.top + 4, b.left, b.bottom - 1)) {
            v.hspeed = 0;
            motion::push_out(v, 1, 0, [&] {
                const Box now = v.box();
                return solid_in(now.left, now.top + 4, now.left, now.bottom - 1) && centre_free(now);
            });
        }
    }

    // Inside a slope: up out of it (walking uphill, settling after a landing).
    void slopes() { motion::climb_out_of_slopes(v); }

    void running() {
        v.isrun = std::fabs(v.hspeed) > kRunThreshold ? 1 : 0;
        if (v.stompstyle != 0) v.isrun = 0;
    }

    // Water: from the next frame he swims.
    void water() {
        const Box b = v.box();
        if (!rt::collision_rect(b.left, b.top, b.right, b.bottom, cls::swim, false)) return;
        v.isswim = 1;
        if (v.vspeed > 0) v.vspeed = 0;
        if (rt::collision_point(v.x, v.y + 33, cls::swim, false) && !rt::collision_point(v.x, v.y, cls::swim, false))
            if (rt::Instance* s = rt::create(cls_smoke, v.x - 8, v.y + 17)) s->sprite = spr_splash;
        v.isfloating = 0;
    }

    // The duck ends on the ground once Down is let go; the spin ends on the ground, or as soon as
    // he holds something.
    void end_duck_and_spin() {
        if (v.isduck == 1 && !rt::key_held(rt::Key::Down) && v.isjump == 0) v.isduck = 0;
        if (v.stompstyle != 0 && v.isjump == 0 && v.jumpnow == Jump::ready) v.stompstyle = 0;
        if (v.stompstyle != 0 && v.holding != Holding::empty) v.stompstyle = 0;
    }

    // The carrot floats and the bee flies while the jump key is held in the air, to the float's
    // looped sound.
    void float_and_fly() {
        const bool floater = form == Form::carrot || (form == Form::bee && v.beefly < kBeeLimit);
        if (floater && v.isjump == 1 && v.stompstyle == 0 && v.isduck == 0 && !v.mounted() && rt::key_held(jumpkey)) {
            if (v.vspeed > 0) {
                v.vspeed = kCarrotFall;
                v.isfloating = 1;
                const Box b = v.box();
                if (form == Form::bee && !solid_in(b.left, b.top, b.right, b.top)) {
                    v.vspeed = kBeeRise;
                    v.beefly += kBeeStart;
                }
            } else if (form == Form::bee && v.isfloating == 1) {
                v.vspeed = kBeeRise;
                v.beefly += kBeeClimb;
                if (v.hspeed > 1) v.hspeed -= kBeeTrim;
                else if (v.hspeed < -1) v.hspeed += kBeeTrim;
            } else {
                v.isfloating = 0;
            }
        } else {
            v.isfloating = 0;
        }
        if (v.isfloating == 1 && v.floatnow == 0) {
            v.floatnow = 1;
            rt::audio().play(snd_spin, 0, true);
        } else if (v.isfloating == 0 && v.floatnow == 1) {
            rt::audio().stop(snd_spin);
            v.floatnow = 0;
        }
    }

    // The ninja clings to a wall he faces and presses toward while falling.
    void cling() {
        if (!(form == Form::ninja && v.vspeed > 0 && v.isjump == 1 && v.isduck == 0 && v.holding == Holding::empty)) return;
        const Box b = v.box();
        const bool right_wall = right_held && v.direct == 1 && solid_in(b.right, b.top + 4, b.right + 1, b.bottom - 1);
        const bool left_wall = left_held && v.direct == -1 && solid_in(b.left - 1, b.top + 4, b.left, b.bottom - 1);
        if (right_wall || left_wall) {
            v.state = HeroState::clinging;
            v.vspeed = 0;
            v.gravity = 0;
        }
    }

    // The shoe always stomps with the spin rules.
    void shoe() {
        if (global.drubo == Mount::shoe) v.stompstyle = 1;
    }

    void trim() { trim_to_thousandths(v); }
};
}  // namespace

void Velto::landstep() {
    LandStep s{*this};
    s.ground();
    s.caps();
    s.jump();
    s.steer();
    s.air_gravity();
    s.rise_clear_of_sides();
    s.ceiling();
    s.walls();
    s.slopes();
    s.running();
    s.water();
    s.end_duck_and_spin();
    s.float_and_fly();
    s.cling();
    s.shoe();
    s.trim();
}

void Velto::rise_clear_of_sides() { LandStep{*this}.rise_clear_of_sides(); }
void Velto::stop_at_walls() { LandStep{*this}.walls(); }

// Lands when his feet are less than 5 px below the top's upper edge while falling; from the side,
// from below or sunk deeper he passes a one-way ledge (solids stop him in `landstep`).
void Velto::land_on_top(rt::Instance& top) {
    if (motion::land_on_top(*this, top, kHeroHeight)) touch_down(*this);
}

// Touching a slope stops a fall where he is; `landstep` lifts him out of it.
void Velto::land_on_slope(rt::Instance&) {
    if (!(vspeed > 0)) return;
    motion::stop_fall(*this);
    touch_down(*this);
}

// Down held. The small and frog forms never duck.
void Velto::duck() {
    const Form form = global.state.get();
    if (form != Form::small && form != Form::frog && state < HeroState::in_air && isduck == 0 && holding == Holding::empty && stompstyle == 0) {
        isduck = 1;
        skidnow = 0;
    }
}

}  // namespace velto
