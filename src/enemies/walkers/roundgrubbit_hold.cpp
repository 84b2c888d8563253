// The round walker's stunned body. It lies where it fell until the hero picks it up with the run
// key; he holds it in front, may carry it into the next room and throws it by letting go. From the
// pick-up until it comes to rest it is a weapon: the first enemy it touches dies with it.
#include <cmath>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {
namespace {
// Moves a body between lying, carried and thrown, with `held` choosing who steers it: the hero
// while it is 1, `free_movement` while it is 0. `touch_hero` starts the carry, and `key_released`
// or `end_step` ends it with a throw. `thrown` spans both carry and flight, and is cleared only
// when free movement finds the body at rest. Holding is recorded on the hero's side too, so
// pick-up, throw and death have to change both.
const rt::SpriteRef spr_roundgrubbit{"spr_roundgrubbit_hold"};
const rt::SpriteRef spr_roundgrubbit_walker{"spr_roundgrubbit"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::ClassRef cls_statue{"statue"};

constexpr int kWhite = 0xffffff;
constexpr double kThrow = 1.5;
constexpr double kThrowRise = -1;
// Taken off the speed each frame. A throw at 1.5 with no wall in the way stops on the 19th frame,
// when 0.075 is left and falls under `kRest`.
constexpr double kFriction = 0.075;
constexpr double kRest = 0.125;
constexpr double kBlockPop = -4;

struct RoundgrubbitHold : Held {
    int thrown = 0;  // 1 from its pick-up until it comes to rest: a weapon
    int direct = 1;
    int hitpoint = 0;

    void create() {
        sprite = spr_roundgrubbit;
        gravity = motion::kGravity;
        anim_speed = 0.15;
    }

    // In the place of `loosephysics`: a corpse; the caller removes the body.
    void hit() {
        // Turns the left-edge position back into the walker's middle: a walker at x 100 left its
        // body at 92, and the corpse is at 100 again.
        if (rt::Instance* c = rt::create(cls::enemy_dead, x + 8, y + 16)) {
            c->sprite = spr_roundgrubbit_walker;
            c->frame = frame;
            c->xscale = 1;
        }
        if (held == 1)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
    }

    // Sent off the way he faces, at his speed and a little more.
    void throw_from(rt::Instance& v) {
        // A hero running right at 2 throws at 3.5, one standing still at 1.5.
        hspeed = v.hspeed + (hero::facing(v) == 1 ? kThrow : -kThrow);
    }

    void end_step() {
        rt::Instance* v = hero::find();
        if (held == 1) {
            followholder();
            if (v) {
                direct = hero::facing(*v) == 1 ? 1 : -1;
                // The body counts itself as held but the hero's hands are empty: with the run key
                // down he takes it again, otherwise it is thrown at once.
                if (hero::hands_empty(*v)) {
                    if (rt::key_held(runkey)) {
                        hero::take_into_hands(*v, Holding::in_front);
                    } else {
                        rt::audio().play(snd_kick, 0, false);
                        held = 0;
                        throw_from(*v);
                        vspeed = kThrowRise;
                    }
                }
            }
        }
        // Not an else: a body let go just above gets its first free movement in the same frame.
        if (held == 0) free_movement();
        if (!visible && v) visible = true;
    }

    void free_movement() {
        if (rt::collision_rect(x, y + 15, x + 15, y + 15, cls::solidtop, false, this)) vspeed = 0;
        else gravity = motion::kGravity;
        motion::push_out(*this, 0, -1, [this] { return place_meeting(x, y, cls::slopeparent); });
        // A block reaching into the body's lower part tosses it up, unless a solid overlaps its
        // top. This comes before the ceiling test, which can still cancel the toss.
        if (rt::collision_rect(x, y + 4, x + 15, y + 13, cls::parblock, false, this) &&
            !rt::collision_rect(x, y, x + 15, y + 4, cls::solid, false, this))
            vspeed = kBlockPop;
        if (vspeed < 0 && rt::collision_rect(x, y - 1, x + 15, y - 1, cls::solid, false, this)) vspeed = 1;
        motion::cap_fall(*this, 4);
        double h = hspeed;
        // Clamping at 0 keeps friction from reversing a slow body: 0.05 becomes 0, not -0.025.
        h = h > 0 ? std::max(0.0, h - kFriction) : std::min(0.0, h + kFriction);
        if (h > -kRest && h < kRest) h = 0;
        hspeed = h;
        // A carried body has no speed either, but this runs only when it is free, so carrying does
        // not disarm it.
        if (thrown == 1 && h == 0) thrown = 0;
        // Looks one move ahead with the slowed speed and turns back without further loss.
        if ((h > 0 && rt::collision_rect(x + 15 + h, y, x + 15 + h, y + 15, cls::solid, false, this)) ||
            (h < 0 && rt::collision_rect(x + h, y, x + h, y + 15, cls::solid, false, this)))
            hspeed = -h;
    }

    void touch_hero(rt::Instance& v) {
        // The hero must have empty hands, hold the run key and not be spinning, ducking or
        // climbing; a statue or slider anywhere also forbids the pick-up.
        if (held != 0 || !hero::hands_empty(v) || hero::spinning(v) || !rt::key_held(runkey) || hero::ducking(v) ||
            hero::climbing(v) || rt::exists(cls_statue) || rt::exists(cls::slider))
            return;
        hero::take_into_hands(v, Holding::in_front);
        thrown = 1;
        held = 1;
        // While it is held, `followholder` places it, so its own motion is stopped;
        // `free_movement` restores gravity after the release.
        gravity = 0;
        hspeed = 0;
        vspeed = 0;
    }

    void key_released(rt::Key k) {
        rt::Instance* v = hero::find();
        // Both sides must agree that it is held in front, so a body lying loose ignores the key.
        if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
        rt::audio().play(snd_kick, 0, false);
        hero::kick(*v);
        hero::empty_hands(*v);
        throw_from(*v);
        int l, t, r, b;
        if (bbox(l, t, r, b) && (rt::collision_rect(r, t, r + 1, b - 2, cls::solid, false, this) ||
                                 rt::collision_rect(l - 1, t, l, b - 2, cls::solid, false, this)))
            hspeed = -double(hspeed);
        vspeed = kThrowRise;
        held = 0;
    }

    void land(rt::Instance& top) { motion::land_on_top(*this, top, 16); }

    void room_end() {
        // Only the class is noted, not `thrown`, `direct` or the other fields.
        if (held == 1) global.carrieditem = class_id();
    }

    void draw() {
        const double rx = std::round(double(x));
        // The mirrored sprite extends left from its origin, hence the 16 pixels that keep it over
        // the same place.
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
    }
};

rt::Registration<RoundgrubbitHold> reg("roundgrubbit_hold", "holdparent", [](auto& c) {
    c.field("thrown", &RoundgrubbitHold::thrown);
    c.field("direct", &RoundgrubbitHold::direct);
    c.field("hitpoint", &RoundgrubbitHold::hitpoint);
    c.on_create(&RoundgrubbitHold::create);
    c.on_user(Held::hit_event, &RoundgrubbitHold::hit);
    c.on_end_step(&RoundgrubbitHold::end_step);
    c.on_collision("velto", &RoundgrubbitHold::touch_hero);
    c.on_collision("solidtop", &RoundgrubbitHold::land);
    c.on_key_released(&RoundgrubbitHold::key_released);
    c.on_room_end(&RoundgrubbitHold::room_end);
    c.on_draw(&RoundgrubbitHold::draw);
});
}  // namespace
}  // namespace velto
