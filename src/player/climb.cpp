// The hero on vines and nets (`climbstep`), entered with Up held inside a climb area (`upheld`),
// and the ninja clinging to a wall (`clingstep`), which the land step starts when he falls against
// a wall he faces and presses toward. Both steer with the arrows at a slow fixed speed, with no
// gravity, and both end with a jump; the wall jump pushes him off the wall.
#include <algorithm>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/velto.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_jump{"snd_jump"};
const rt::SoundRef snd_spin{"snd_spin"};
const rt::SpriteRef spr_splash{"spr_splash"};
const rt::ClassRef cls_puller{"puller"};
const rt::ClassRef cls_statue{"statue"};
const rt::ClassRef cls_smoke{"smoke"};

constexpr double kClimbStep = 0.5;  // a frame per held arrow
constexpr double kClimbCap = 1;
constexpr double kClimbJump = -3.75;
constexpr double kWallJumpAway = 1.5;

using motion::solid_in;
using Box = Velto::Box;

bool in_climb_area(const Velto& v) {
    const Box b = v.box();
    return rt::collision_rect(b.left, b.top, b.right, b.bottom, cls::climb, false) != nullptr;
}

// A spin and a float end when he takes hold.
void take_hold(Velto& v) {
    v.stompstyle = 0;
    if (v.floatnow == 1) {
        rt::audio().stop(snd_spin);
        v.floatnow = 0;
    }
}

// Up before Down: holding both climbs up.
void climb_vertically(Velto& v) {
    if (rt::key_held(rt::Key::Up)) v.vspeed -= kClimbStep;
    else if (rt::key_held(rt::Key::Down)) v.vspeed += kClimbStep;
    else v.vspeed = 0;
    v.vspeed = std::clamp<double>(v.vspeed, -kClimbCap, kClimbCap);
}

void jump_off(Velto& v) {
    v.vspeed = kClimbJump;
    rt::audio().play(snd_jump);
    v.jumpnow = Jump::rising;
    v.state = HeroState::in_air;
}

// Rising into a solid just above his head stops the rise.
void ceiling(Velto& v) {
    const Box b = v.box();
    if (v.vspeed < 0 && solid_in(b.left, b.top - 1, b.right, b.top)) {
        v.vspeed = 0;
        v.jumpnow = Jump::over;
    }
}
}  // namespace

// Up held, before the step: inside a climb area with empty hands he takes hold.
void Velto::upheld() {
    if (!in_climb_area(*this) || holding != Holding::empty || state >= HeroState::climbing || isswim != 0 ||
        rt::exists(cls_statue))
        return;
    state = HeroState::climbing;
    gravity = 0;
    hspeed = 0;
    vspeed = 0;
    xscale = 1;
}

void Velto::climbstep() {
    isduck = 0;
    take_hold(*this);
    // Left before Right: holding both moves left.
    if (rt::key_held(rt::Key::Left)) hspeed -= kClimbStep;
    else if (rt::key_held(rt::Key::Right)) hspeed += kClimbStep;
    else hspeed = 0;
    hspeed = std::clamp<double>(hspeed, -kClimbCap, kClimbCap);
    climb_vertically(*this);
    if (rt::key_pressed(jumpkey)) jump_off(*this);
    // Off the area: the next land step finds where he stands.
    if (!in_climb_area(*this)) {
        state = HeroState::standing;
        jumpnow = Jump::ready;
    }
    if (!rt::exists(cls_puller)) {
        if (rt::key_held(rt::Key::Right)) direct = 1;
        if (rt::key_held(rt::Key::Left)) direct = -1;
    }
    ceiling(*this);
    stop_at_walls();
}

void Velto::clingstep() {
    if (global.state != Form::ninja) {
        state = HeroState::standing;
        jumpnow = Jump::ready;
        return;
    }
    take_hold(*this);
    climb_vertically(*this);
    if (rt::key_pressed(jumpkey)) {
        jump_off(*this);
        hspeed = -kWallJumpAway * direct;
        direct = -direct;
        return;
    }
    // The wall beside him, where the land step found it.
    const Box b = box();
    const bool wall = direct == 1 ? solid_in(b.right, b.top + 4, b.right + 1, b.bottom - 1)
                                  : solid_in(b.left - 1, b.top + 4, b.left, b.bottom - 1);
    if (!wall) {
        state = HeroState::in_air;
        jumpnow = Jump::ready;
    }
    ceiling(*this);
    // Slid down into water: he swims from the next frame.
    const Box now = box();
    if (rt::collision_rect(now.left, now.top, now.right, now.bottom, cls::swim, false)) {
        isswim = 1;
        state = HeroState::standing;
        if (rt::collision_point(x, y + 33, cls::swim, false) && !rt::collision_point(x, y, cls::swim, false))
            if (rt::Instance* s = rt::create(cls_smoke, x - 8, y + 17)) s->sprite = spr_splash;
    }
}

}  // namespace velto
