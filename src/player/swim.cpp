// The hero in water: one frame of `swimstep`. Most forms swim in strokes: they sink slowly and every
// press of the jump key strokes upward. The frog and the penguin with empty hands swim freely in
// eight directions at a steady speed and stop dead when no arrow is held. Both share the ceiling,
// the walls and the slopes of the land step, and the way out of the water, where the jump key
// throws him out of the surface.
#include <algorithm>
#include <cmath>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/stepmath.hpp"
#include "player/velto.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_swim{"snd_swim"};
const rt::SoundRef snd_spin{"snd_spin"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SpriteRef spr_splash{"spr_splash"};
const rt::ClassRef cls_puller{"puller"};
const rt::ClassRef cls_statue{"statue"};
const rt::ClassRef cls_smoke{"smoke"};

constexpr double kStrokeUp = -3.5;    // Up held
constexpr double kStroke = -2.5;
constexpr double kStrokeDown = -1;    // Down held, not ducking
constexpr double kSinkCap = 1.5;      // capped in the step; the frame's gravity comes after
constexpr double kWaterGravity = 0.125;
constexpr double kAccel = 0.06;
constexpr double kTurnExtra = 0.075;
constexpr double kFriction = 0.05;
constexpr double kSwimCap = 1.5;      // off the bottom
constexpr double kBottomCap = 0.5;    // walking on the bottom
constexpr double kFreeStep = 0.5;     // the frog and penguin, a frame per held arrow
constexpr double kFreeCap = 1.5;
constexpr double kCeilingRebound = 1;
constexpr double kSurfaceJump = -3.85;
constexpr int kSurfaceRows = 2;       // the water within this many rows under his feet


using motion::ground_in;
using motion::solid_in;
using Box = Velto::Box;

struct SwimStep {
    Velto& v;
    const Form form = global.state.get();
    const bool free = (form == Form::frog || form == Form::penguin) && v.holding == Holding::empty;
    const bool up_held = rt::key_held(rt::Key::Up);
    const bool down_held = rt::key_held(rt::Key::Down);
    const bool left_held = rt::key_held(rt::Key::Left);
    const bool right_held = rt::key_held(rt::Key::Right);
    // What carried him here in the frame's motion: at a stroke's speed he may cross the surface
    // and more in one frame.
    const double came = std::fabs(v.vspeed);

    void spin_and_float() {
        if (global.drubo != Mount::shoe) v.stompstyle = 0;
        if (v.floatnow == 1) {
            rt::audio().stop(snd_spin);
            v.floatnow = 0;
        }
    }

    // ---- strokes ----

    void bottom() {
        const Box b = v.box();
        if (ground_in(b.left, b.bottom, b.right, b.bottom + 1))
            v.state = v.hspeed == 0 ? HeroState::standing : HeroState::walking;
        else
            v.state = HeroState::in_air;
    }

    void stroke() {
        motion::cap_fall(v, kSinkCap);
        if (!rt::key_pressed(jumpkey) || rt::exists(cls_puller) || rt::exists(cls_statue) || rt::exists(cls::slider))
            return;
        v.vspeed = up_held ? kStrokeUp : down_held && v.isduck == 0 ? kStrokeDown : kStroke;
        rt::audio().play(snd_swim);
        v.jumpnow = Jump::rising;
    }

    void steer() {
        v.canturn = v.isduck == 1 && v.isjump == 0 ? 1 : 0;
        const bool may = v.canturn == 0 && !rt::exists(cls_puller) && !rt::exists(cls_statue);
        if (may && right_held && !left_held) {
            if (v.hspeed < 0) v.hspeed += kTurnExtra;
            v.hspeed += kAccel;
            v.direct = 1;
        } else if (may && left_held && !right_held) {
            if (v.hspeed > 0) v.hspeed -= kTurnExtra;
            v.hspeed -= kAccel;
            v.direct = -1;
        } else {
            v.hspeed = toward_zero(v.hspeed, kFriction);
        }
        if (v.state == HeroState::in_air) {
            v.hspeed = std::clamp<double>(v.hspeed, -kSwimCap, kSwimCap);
            v.gravity = kWaterGravity;
        } else {
            v.hspeed = std::clamp<double>(v.hspeed, -kBottomCap, kBottomCap);
        }
    }

    void quiet() {
        if (v.noisy == 0) return;
        v.noisy = 0;
        rt::audio().stop(snd_swim);
    }

    // ---- free swimming ----

    void swim_freely() {
        if (up_held) {
            v.vspeed -= kFreeStep;
            v.swimtype = 1;
        } else if (down_held) {
            v.vspeed += kFreeStep;
            v.swimtype = 2;
        } else {
            v.vspeed = 0;
        }
        if (left_held) {
            v.hspeed -= kFreeStep;
            v.swimtype = 0;
            v.direct = -1;
        } else if (right_held) {
            v.hspeed += kFreeStep;
            v.swimtype = 0;
            v.direct = 1;
        } else {
            v.hspeed = 0;
        }
        if ((up_held || down_held || left_held || right_held) && v.noisy == 0) {
            v.noisy = 1;
            rt::audio().play(snd_swim, 0, true);
        }
        if (v.speed == 0 && v.noisy == 1) quiet();
        v.hspeed = std::clamp<double>(v.hspeed, -kFreeCap, kFreeCap);
        v.vspeed = std::clamp<double>(v.vspeed, -kFreeCap, kFreeCap);
        v.gravity = 0;
        if (v.state == HeroState::standing || v.state == HeroState::in_air) v.state = HeroState::walking;
        v.isduck = 0;
    }

    // ---- shared with the land ----

    // A ceiling pushes him down out of it unless he stands on something; a stroke swimmer bumps
    // and sinks, a free swimmer goes on silently.
    void ceiling() {
        const Box b = v.box();
        if (!(v.vspeed < 0 && solid_in(b.left, b.top, b.right, b.top))) return;
        if (!ground_in(b.left, b.bottom - 1, b.right, b.bottom)) {
            motion::push_out(v, 0, 1, [this] {
                const Box now = v.box();
                return solid_in(now.left, now.top + 1, now.right, now.top + 1);
            });
        }
        if (!free) {
            rt::audio().play(snd_bump);
            v.vspeed = kCeilingRebound;
        }
        v.jumpnow = Jump::over;
    }

    // Out of the water. Through the surface (water just under his feet, as far below as the
    // frame's rise could have carried him) he splashes, and with the jump key held jumps out.
    void leave() {
        const Box b = v.box();
        if (rt::collision_rect(b.left, b.top, b.right, b.bottom, cls::swim, false)) return;
        v.isswim = 0;
        const double reach = kSurfaceRows + came;
        if (rt::collision_rect(v.x, v.y + 32, v.x, v.y + 31 + reach, cls::swim, true)) {
            if (rt::Instance* s = rt::create(cls_smoke, v.x - 8, v.y + 17)) s->sprite = spr_splash;
            if (rt::key_held(jumpkey)) {
                v.vspeed = kSurfaceJump;
                v.jumpnow = Jump::rising;
            }
        }
        if (!rt::collision_rect(b.left, b.bottom, b.right, b.bottom + reach, cls::swim, false)) v.jumpnow = Jump::ready;
        if (form == Form::frog || form == Form::penguin) {
            if (rt::audio().is_playing(snd_swim)) rt::audio().stop(snd_swim);
            v.noisy = 0;
        }
        v.beefly = 0;
    }

    void end_duck() {
        if (v.isduck == 1 && !down_held && v.isjump == 0) v.isduck = 0;
    }

    void trim() { trim_to_thousandths(v); }
};
}  // namespace

void Velto::swimstep() {
    SwimStep s{*this};
    s.spin_and_float();
    if (s.free) {
        s.swim_freely();
    } else {
        s.bottom();
        s.stroke();
        s.steer();
        s.quiet();
    }
    rise_clear_of_sides();
    s.ceiling();
    stop_at_walls();
    motion::climb_out_of_slopes(*this);
    isrun = 0;
    s.leave();
    s.end_duck();
    s.trim();
}

}  // namespace velto
