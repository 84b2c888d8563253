// The hero on land: one frame of ground and air movement (`landstep`), the two landing handlers
// and ducking. h and v below are his horizontal and vertical speeds; the box is his mask's
// inclusive pixel box. Wall and ceiling probes look for `solid` precisely, so the slanted side of
// an upside-down slope stops him; ground probes look for `solidtop` by box and for slopes
// precisely.
#include <cmath>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/velto.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_jump{"snd_jump"};
const rt::SoundRef snd_spin{"snd_spin"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SpriteRef spr_splash{"spr_splash"};
const rt::ClassRef cls_puller = rt::ClassRef::pending("puller");
const rt::ClassRef cls_statue = rt::ClassRef::pending("statue");
const rt::ClassRef cls_wallrunner = rt::ClassRef::pending("wallrunner");
const rt::ClassRef cls_smoke{"smoke"};

// Forms with movement rules of their own (`formcode`).
constexpr int kSmall = 0, kFrog = 6, kCarrot = 10, kNinja = 11, kBee = 12;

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
constexpr double kLandingLift = 27;  // y above the top's y minus this: feet less than 5 px in
constexpr double kHeroHeight = 32;

// At full speed the run cap is 2.5 (2.56 at most in the air), so `isrun` is set a little below
// it: the run meter, the running poses and the running jump all follow full-speed running.
constexpr double kRunThreshold = 2.4;

// The push-outs move one pixel at a time; a hero buried deeper than this in terrain stays put
// rather than loop on.
constexpr int kMaxPush = 64;

// h moved `d` toward 0, and 0 once its magnitude is below `d`.
double toward_zero(double h, double d) {
    if (h > 0) h -= d;
    else if (h < 0) h += d;
    return std::fabs(h) < d ? 0 : h;
}

double thousandths(double v) { return rt::round_half_up(v * 1000) / 1000; }

bool solid_in(int l, int t, int r, int b) { return rt::collision_rect(l, t, r, b, cls::solid, true) != nullptr; }

bool ground_in(int l, int t, int r, int b, bool slopes_precise) {
    return rt::collision_rect(l, t, r, b, cls::solidtop, false) ||
           rt::collision_rect(l, t, r, b, cls::slopeparent, slopes_precise);
}

bool move_locked() { return rt::exists(cls_puller) || rt::exists(cls_statue); }

void set_dismount() {
    const rt::ClassRef* ride = global.drubo == 1 ? &cls::drubo : global.drubo == 2 ? &cls::tumbelshoe : nullptr;
    if (!ride) return;
    if (rt::Instance* m = rt::first(*ride)) m->alarm[Velto::mount_dismounttimer] = 1;
}
}  // namespace

void Velto::landstep() {
    const int form = global.state;
    const bool run_held = rt::key_held(runkey);
    const bool jump_pressed = rt::key_pressed(jumpkey);
    const bool up_held = rt::key_held(rt::Key::Up);
    const bool right_held = rt::key_held(rt::Key::Right);
    const bool left_held = rt::key_held(rt::Key::Left);

    // 1. Ground: the box's bottom row and the row below it. Slopes are tested precisely, so the
    // empty corner of a slope's box is no ground.
    Box b = box();
    if (ground_in(b.left, b.bottom, b.right, b.bottom + 1, true)) {
        state = hspeed == 0 ? 0 : 1;
        if (vspeed < 0) state = 2;
    } else {
        state = 2;
    }
    isslip = rt::collision_rect(b.left, b.bottom, b.right, b.bottom + 1, cls::slippery, false) ? 1 : 0;

    // 2. Fall cap (the frame's gravity comes after the step).
    if (vspeed > kFallCap) vspeed = kFallCap;

    // 3. Speed cap.
    if (run_held) {
        hspeedmax = form == kFrog && !mounted() ? kFrogRunCap : kRunCap;
        if (form == kBee && isfloating == 1) hspeedmax = kBeeFloatCap;
    } else {
        hspeedmax = kWalkCap;
    }

    // 4. Jump.
    auto jump_speed = [&](bool frog_rule) {
        if (isrun == 1) return kJumpRunning;
        if (frog_rule && form == kFrog && !mounted()) return kJumpRunning;
        return std::fabs(hspeed) <= 1 ? kJumpStanding : kJumpMoving;
    };
    auto spin = [&] {
        stompstyle = 1;
        rt::audio().play(snd_spin);
        alarm[spinshot_timer] = kSpinShotDelay;
    };
    bool jumped = false;
    if (jump_pressed && jumpnow == 0 && vspeed <= 0 && !move_locked() && !rt::exists(cls::slider) &&
        !rt::exists(cls_wallrunner) && isjump == 0) {
        vspeed = jump_speed(true);
        if (up_held && isduck == 0 && holding == 0) {
            spin();
        } else if (up_held && isduck == 0 && mounted()) {
            spin();
            set_dismount();
        } else {
            rt::audio().play(snd_jump);
        }
        jumpnow = 1;
        jumped = true;
    }

    // 5. A spin jump off the mount or shoe at any other time, in the air too.
    if (!jumped && jump_pressed && up_held && isduck == 0 && mounted()) {
        spin();
        set_dismount();
        vspeed = jump_speed(false);
        jumpnow = 1;
    }

    // 6. Letting go of the jump key ends the high jump.
    if (rt::key_released(jumpkey) && jumpnow == 1) jumpnow = 2;

    // 7. Ducking on the ground slows him down and blocks steering.
    if (isduck == 1 && isjump == 0) {
        hspeed = toward_zero(hspeed, kDuckSlowdown);
        canturn = 1;
    } else {
        canturn = 0;
    }

    // 8. Steering. In the air the ninja keeps his facing.
    if (canturn == 0) {
        const bool keep_facing = form == kNinja && !mounted() && isjump == 1;
        const double accel = isslip == 1 ? kIceAccel : kAccel;
        const double turn = isslip == 1 ? 0 : kTurnExtra;
        if (right_held && !left_held && !move_locked()) {
            if (hspeed < hspeedmax) {
                if (hspeed < 0) hspeed += turn;
                hspeed += accel;
            }
            if (!keep_facing) direct = 1;
        } else if (left_held && !right_held && !move_locked()) {
            if (hspeed > -hspeedmax) {
                if (hspeed > 0) hspeed -= turn;
                hspeed -= accel;
            }
            if (!keep_facing) direct = -1;
        } else if (isjump == 0) {
            hspeed = toward_zero(hspeed, isslip == 1 ? kIceFriction : kFriction);
        }
        if (isjump == 0 && std::fabs(hspeed) > hspeedmax) hspeed = toward_zero(hspeed, kOverCapSlowdown);
    }

    // 9. Gravity in the air: low while rising fast with the key held.
    if (state == 2) {
        if (vspeed > kRiseLimit || jumpnow != 1) {
            gravity = kAirGravity;
            if (jumpnow == 1) jumpnow = 2;
        } else {
            gravity = kLowGravity;
        }
    }

    // 10. Rising with the side of the body (below the top 8 rows) in a solid: out sideways.
    if (vspeed < 0) {
        b = box();
        for (int n = 0; n < kMaxPush && solid_in(b.right, b.top + 8, b.right, b.bottom - 1); ++n) {
            hspeed = 0;
            x -= 1;
            b = box();
        }
        for (int n = 0; n < kMaxPush && solid_in(b.left, b.top + 8, b.left, b.bottom - 1); ++n) {
            hspeed = 0;
            x += 1;
            b = box();
        }
    }

    // 11. Ceiling. With his feet still in ground he is bumped without being pushed down.
    b = box();
    if (vspeed < 0 && solid_in(b.left, b.top, b.right, b.top)) {
        if (!rt::collision_rect(b.left, b.bottom - 1, b.right, b.bottom, cls::solidtop, false) &&
            !rt::collision_rect(b.left, b.bottom - 1, b.right, b.bottom, cls::slopeparent, true)) {
            for (int n = 0; n < kMaxPush && solid_in(b.left, b.top + 1, b.right, b.top + 1); ++n) {
                y += 1;
                b = box();
            }
        }
        rt::audio().play(snd_bump);
        vspeed = kCeilingRebound;
        jumpnow = 2;
        beefly = kBeeLimit;
    }

    // 12. Walls: stop, and back out while his centre (4 rows below the box's top) is free.
    b = box();
    if (hspeed > 0 && solid_in(b.right, b.top + 4, b.right + 1, b.bottom - 1)) {
        hspeed = 0;
        for (int n = 0; n < kMaxPush && solid_in(b.right, b.top + 4, b.right, b.bottom - 1) &&
                        !rt::collision_point(x, b.top + 4, cls::solid, false);
             ++n) {
            x -= 1;
            b = box();
        }
    }
    if (hspeed < 0 && solid_in(b.left - 1, b.top + 4, b.left, b.bottom - 1)) {
        hspeed = 0;
        for (int n = 0; n < kMaxPush && solid_in(b.left, b.top + 4, b.left, b.bottom - 1) &&
                        !rt::collision_point(x, b.top + 4, cls::solid, false);
             ++n) {
            x += 1;
            b = box();
        }
    }

    // 13. Inside a slope: up one pixel at a time (walking uphill, settling after a landing).
    for (int n = 0; n < kMaxPush && place_meeting(x, y, cls::slopeparent); ++n) y -= 1;

    // 14. Running.
    isrun = std::fabs(hspeed) > kRunThreshold ? 1 : 0;
    if (stompstyle != 0) isrun = 0;

    // 15. Water: from the next frame he swims.
    b = box();
    if (rt::collision_rect(b.left, b.top, b.right, b.bottom, cls::swim, false)) {
        isswim = 1;
        if (vspeed > 0) vspeed = 0;
        if (rt::collision_point(x, y + 33, cls::swim, false) && !rt::collision_point(x, y, cls::swim, false))
            if (rt::Instance* s = rt::create(cls_smoke, x - 8, y + 17)) s->sprite = spr_splash;
        isfloating = 0;
    }

    // 16. The duck ends on the ground once Down is let go.
    if (isduck == 1 && !rt::key_held(rt::Key::Down) && isjump == 0) isduck = 0;

    // 17. The spin ends on the ground, or as soon as he holds something.
    if (stompstyle != 0 && isjump == 0 && jumpnow == 0) stompstyle = 0;
    if (stompstyle != 0 && holding != 0) stompstyle = 0;

    // 18. The carrot floats and the bee flies while the jump key is held in the air.
    const bool floater = form == kCarrot || (form == kBee && beefly < kBeeLimit);
    if (floater && isjump == 1 && stompstyle == 0 && isduck == 0 && !mounted() && rt::key_held(jumpkey)) {
        if (vspeed > 0) {
            vspeed = kCarrotFall;
            isfloating = 1;
            b = box();
            if (form == kBee && !solid_in(b.left, b.top, b.right, b.top)) {
                vspeed = kBeeRise;
                beefly += kBeeStart;
            }
        } else if (form == kBee && isfloating == 1) {
            vspeed = kBeeRise;
            beefly += kBeeClimb;
            if (hspeed > 1) hspeed -= kBeeTrim;
            else if (hspeed < -1) hspeed += kBeeTrim;
        } else {
            isfloating = 0;
        }
    } else {
        isfloating = 0;
    }
    if (isfloating == 1 && floatnow == 0) {
        floatnow = 1;
        rt::audio().play(snd_spin, 0, true);
    } else if (isfloating == 0 && floatnow == 1) {
        rt::audio().stop(snd_spin);
        floatnow = 0;
    }

    // 19. The ninja clings to a wall he faces and presses toward while falling.
    if (form == kNinja && vspeed > 0 && isjump == 1 && isduck == 0 && holding == 0) {
        b = box();
        const bool right_wall = right_held && direct == 1 && solid_in(b.right, b.top + 4, b.right + 1, b.bottom - 1);
        const bool left_wall = left_held && direct == -1 && solid_in(b.left - 1, b.top + 4, b.left, b.bottom - 1);
        if (right_wall || left_wall) {
            state = 4;
            vspeed = 0;
            gravity = 0;
        }
    }

    // 20. The shoe always stomps with the spin rules.
    if (global.drubo == 2) stompstyle = 1;

    // 21.
    hspeed = thousandths(hspeed);
    x = thousandths(x);
}

// Lands when his feet are less than 5 px below the top's upper edge while falling; from the side,
// from below or sunk deeper he passes a one-way ledge (solids stop him in `landstep`).
void Velto::land_on_top(rt::Instance& top) {
    if (y < top.y - kLandingLift && vspeed > 0) {
        y = top.y - kHeroHeight;
        vspeed = 0;
        gravity = 0;
        state = hspeed == 0 ? 0 : 1;
        if (jumpnow == 2) jumpnow = 0;
        hitpoint = 0;
        beefly = 0;
    }
}

// Touching a slope stops a fall where he is; `landstep` lifts him out of it.
void Velto::land_on_slope(rt::Instance&) {
    if (vspeed > 0) {
        vspeed = 0;
        gravity = 0;
        state = hspeed == 0 ? 0 : 1;
        if (jumpnow == 2) jumpnow = 0;
        hitpoint = 0;
        beefly = 0;
    }
}

// Down held. The small and frog forms never duck.
void Velto::duck() {
    const int form = global.state;
    if (form != kSmall && form != kFrog && state < 2 && isduck == 0 && holding == 0 && stompstyle == 0) {
        isduck = 1;
        skidnow = 0;
    }
}

}  // namespace velto
