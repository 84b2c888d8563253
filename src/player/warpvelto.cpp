/*
 * Moves the hero through pipes as a traveller that stands in for him until it creates him again
 * and removes itself. Marker collisions steer it while `cannon` is 0, and each step then sets its
 * pose, speed and visibility. Touching a cannon stops it and sets `cannon` to 1 or 2, which shuts
 * that steering off and starts the alarm that launches it. It ends in the open, at a `down` marker
 * after the upward launch, or when the diagonal flight starts to fall.
 */
#include "player/warpvelto.hpp"

#include <cmath>

#include "frame/refs.hpp"
#include "items/star.hpp"
#include "player/poses.hpp"
#include "stage/arrival.hpp"
#include "stage/markers.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_warp{"snd_warp"};
const rt::SoundRef snd_skid{"snd_skid"};
const rt::SoundRef snd_explode{"snd_explode"};
const rt::ClassRef cls_down{"down"};

constexpr int kWhite = 16777215;
// The star tint, in the order it cycles: blue, red, green, yellow, magenta, orange.
constexpr int kStarTints[] = {16711680, 255, 32768, 65535, 16711935, 4235519};
constexpr int kStarTintCount = static_cast<int>(sizeof kStarTints / sizeof kStarTints[0]);
constexpr int kStarFrames = 4;

constexpr double kSpeed = 1;
constexpr double kBuriedSpeed = 3;
constexpr double kLaunch = 4;
constexpr double kDiagonalGravity = 0.25;
constexpr double kGrid = 8;

// Nearest multiple of 8, halves going up: 43 gives 40, 44 gives 48.
double snapped(double v) { return rt::round_half_up(v / kGrid) * kGrid; }

// Compares around the circle, so 270 and -90 match; the second test catches a difference a hair
// under 360.
bool same_heading(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d < 1e-9 || d > 360 - 1e-9;
}
}  // namespace

void WarpVelto::create() {
    depth = 11;
    alarm[entrysound_timer] = 1;
    ready = 0;
    // For the first 10 frames the step can't turn him back into the hero, even with nothing solid
    // around.
    alarm[ready_timer] = 10;
    speed = kSpeed;
    cannon = 0;
    rt::audio().stop(snd_skid);
    anim_speed = 0.15;
    myitem = rt::SpriteId();
    direct = 0;
    color = kWhite;
    alpha = 1;
    mycolor = 0;
    if (rt::exists(cls::invincibility)) alarm[tint_timer] = kStarFrames;
}

// The speeds are set once the hero exists, so he carries on the traveller's motion: after the
// diagonal launch he still moves 4 px a frame to the right.
void WarpVelto::become_hero() {
    if (rt::Instance* v = rt::create(cls::velto, x, y)) {
        v->hspeed = raw_hspeed();
        v->vspeed = raw_vspeed();
    }
    destroy();
}

// True only when all four corners of the box lie in something solid; one free corner, or no box at
// all, makes it false.
bool WarpVelto::buried() const {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return false;
    const double corners[4][2] = {{double(l), double(t)}, {double(r), double(t)}, {double(l), double(b)},
                                  {double(r), double(b)}};
    for (const auto& c : corners)
        if (!rt::collision_point(c[0], c[1], cls::solid, true)) return false;
    return true;
}

void WarpVelto::step() {
    // Out of the pipe: nothing solid where the hero's body would be.
    if (cannon == 0 && ready == 1 && !rt::collision_rect(x - 9, y, x + 8, y + 31, cls::solid, false)) {
        rt::audio().play(snd_warp, 0, false);
        become_hero();
        // The traveller is already removed here, so the posing and speed below must not run.
        return;
    }
    if (vspeed == 0) {
        if (hspeed > 0) direct = 1;
        else if (hspeed < 0) direct = -1;
        anim_speed = 0.15;
        if (cannon == 0) myitem ? veltohold(*this) : veltowalk(*this);
    } else {
        direct = 1;
        frame = 0;
        anim_speed = 0;
        if (cannon == 0) veltowarp(*this);
    }
    if (cannon == 0) {
        bool deep = buried();
        // Fully inside solids he is hidden and runs at 3; as soon as a corner shows he is drawn
        // and slows to 1.
        speed = deep ? kBuriedSpeed : kSpeed;
        visible = !deep;
    }
    // Gravity of 0.25 brings the launch speed from -4 to 0 in 16 frames, and the hero takes over
    // on the next, at 0.25.
    if (cannon == 2 && vspeed > 0) become_hero();
}

// A marker turns the traveller and puts it on the 8-pixel grid, so it runs along the pipe's
// centre line. Only a marker that changes the way does so: snapping on every frame of overlap
// would hold a traveller moving 1 or 3 pixels a frame on the marker.
void WarpVelto::touch_path(rt::Instance& marker) {
    // Must come before the `cannon` test below, which would turn the marker away during the upward
    // flight.
    if (cannon == 1 && marker.is(cls_down)) {
        become_hero();
        return;
    }
    if (cannon != 0) return;
    std::optional<double> heading = marker_heading(marker);
    if (!heading || same_heading(direction, *heading)) return;
    direction = *heading;
    x = snapped(x);
    y = snapped(y);
}

void WarpVelto::touch_cannonup(rt::Instance&) {
    // He stays in touch with the cannon while he waits; without this test each frame of contact
    // would set the alarm back to 16.
    if (cannon != 0) return;
    cannon = 1;
    speed = 0;
    visible = true;
    veltowarp(*this);
    frame = 0;
    alarm[uplaunch_timer] = 16;
}

void WarpVelto::touch_cannondiag(rt::Instance&) {
    if (cannon != 0) return;
    cannon = 2;
    speed = 0;
    // He may have arrived hidden, and the step no longer updates `visible` once `cannon` is set.
    visible = true;
    myitem ? veltohold(*this) : veltorunjump(*this);
    frame = 0;
    alarm[diaglaunch_timer] = 30;
}

// Straight up through everything until a `down` marker.
void WarpVelto::launch_up() {
    rt::audio().play(snd_explode, 0, false);
    vspeed = -kLaunch;
}

void WarpVelto::launch_diagonal() {
    rt::audio().play(snd_explode, 0, false);
    hspeed = kLaunch;
    vspeed = -kLaunch;
    // Until this alarm he flies in a straight line, 4 px across and 4 px up a frame.
    alarm[diaggravity_timer] = 30;
}

void WarpVelto::diagonal_gravity() { gravity = kDiagonalGravity; }
void WarpVelto::become_ready() { ready = 1; }
void WarpVelto::entry_sound() { rt::audio().play(snd_warp, 0, false); }

void WarpVelto::star_tint() {
    auto* star = static_cast<Invincibility*>(rt::first(cls::invincibility));
    if (!star || star->newstar != 0) {
        color = kWhite;
        alpha = 1;
        // Leaving without setting the alarm again ends the colour cycle.
        return;
    }
    alarm[tint_timer] = kStarFrames;
    color = kStarTints[mycolor % kStarTintCount];
    mycolor = (mycolor + 1) % kStarTintCount;
    alpha = 0.7;
}

void WarpVelto::room_start() { arrive(*this); }

// What he carries goes behind him and ahead in a horizontal pipe, in front of him otherwise.
void WarpVelto::draw() {
    const bool sideways = hspeed != 0;
    if (myitem && sideways) rt::draw_sprite(myitem, 0, x - 8 + 10 * direct, y + 15);
    rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, color, alpha);
    if (myitem && !sideways) rt::draw_sprite(myitem, 0, x - 8, y + 16);
}

namespace {
rt::Registration<WarpVelto> reg("warpvelto", "", [](auto& c) {
    c.field("ready", &WarpVelto::ready);
    c.field("cannon", &WarpVelto::cannon);
    c.field("myitem", &WarpVelto::myitem);
    c.field("direct", &WarpVelto::direct);
    c.field("color", &WarpVelto::color);
    c.field("mycolor", &WarpVelto::mycolor);
    c.on_create(&WarpVelto::create);
    c.on_step(&WarpVelto::step);
    c.on_room_start(&WarpVelto::room_start);
    c.on_draw(&WarpVelto::draw);
    c.on_alarm(WarpVelto::ready_timer, &WarpVelto::become_ready);
    c.on_alarm(WarpVelto::entrysound_timer, &WarpVelto::entry_sound);
    c.on_alarm(WarpVelto::tint_timer, &WarpVelto::star_tint);
    c.on_alarm(WarpVelto::uplaunch_timer, &WarpVelto::launch_up);
    c.on_alarm(WarpVelto::diaglaunch_timer, &WarpVelto::launch_diagonal);
    c.on_alarm(WarpVelto::diaggravity_timer, &WarpVelto::diagonal_gravity);
    for (const char* m : {"up", "down", "left", "right"}) c.on_collision(m, &WarpVelto::touch_path);
    c.on_collision("cannonup", &WarpVelto::touch_cannonup);
    c.on_collision("cannondiag", &WarpVelto::touch_cannondiag);
});
}  // namespace
}  // namespace velto
