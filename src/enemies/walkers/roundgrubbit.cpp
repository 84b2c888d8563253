// The round walker `roundgrubbit`, knocked senseless into a body (`roundgrubbit_hold`) instead of
// dying; the parachute carrier that sinks from the sky and walks on as one; and the shoe walker
// `shoegrubbit`, which waits, winds up and hops at the hero in its shoe.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/fields.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

// Defines three enemies as structs of callbacks, which registrations tie to alarms, collisions and
// steps, next to a contact record for stomps, spins and bumped blocks. The parachutist and the
// walker change form by creating another object: the first becomes a walker a few frames after
// landing, the second becomes a body when knocked over. The shoe walker stays one object and
// cycles instead: wait, wind-up, pause, hop, and a landing that starts the wait again. Its alarms
// and the end of its animation drive that cycle, while `ready` and `amjump` tell the shared event
// handlers which stage it is in.
const rt::SpriteRef spr_roundgrubbit{"spr_roundgrubbit"};
const rt::SpriteRef spr_roundgrubbit_parachute{"spr_roundgrubbit_parachute"};
const rt::SpriteRef spr_tumbelhead{"spr_tumbelhead"};
const rt::SpriteRef spr_tumbelshoe{"spr_tumbelshoe"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::ClassRef cls_roundgrubbit{"roundgrubbit"};
const rt::ClassRef cls_roundgrubbit_hold{"roundgrubbit_hold"};
const rt::ClassRef cls_getshoe{"getshoe"};
const rt::ClassRef cls_100pts{"100pts"};

constexpr int kWhite = 0xffffff;
constexpr double kAnimSpeed = 0.15;
// The walker's x is its middle but the body's x is its left edge, so a walker at x 100 leaves its
// body at 92.
constexpr Offset kLeftOfCentre{-8, 0};

// `direct` doubles as the horizontal scale, -1 mirroring the sprite, and at 0 nothing is drawn.
void draw_facing(rt::SpriteId look, double frame, int direct, double x, double y) {
    if (direct == 0) return;
    rt::draw_sprite_ext(look, frame, x, y, direct, 1, 0, kWhite, 1);
}

// ---------------------------------------------------------------- the round walker

struct Roundgrubbit : ContactEnemy {
    static constexpr double kPopUp = -3;

    void create() {
        sprite = spr_roundgrubbit;
        gravity = motion::kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
    }
    void step() { walkerstep({.facing = true}); }

    // Knocked over by the tail spin or a bumped block: the body pops up and falls.
    void flipover() {
        // The body starts 2 pixels higher than the walker stood and rises at 3. The walker is not
        // destroyed here.
        if (rt::Instance* body = rt::create(cls_roundgrubbit_hold, x - 8, y - 2)) {
            // The field is set by name, so the string must match the one the body's class
            // registers.
            set_number_field(*body, "direct", direct);
            body->vspeed = kPopUp;
        }
    }
    void draw() { draw_facing(sprite, frame, direct, std::round(double(x)), y); }
};

Contact roundgrubbit_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp.cls = cls_roundgrubbit_hold;
    c.stomp.at = kLeftOfCentre;
    c.stomp.direct = true;
    // Both knockouts go through `flipover`, which makes the body leap, while a stomp places it at
    // the walker's own height.
    c.spin = Knockout::Flip;
    c.bump = Knockout::Flip;
    return c;
}

EnemyRegistration<Roundgrubbit> reg_roundgrubbit("roundgrubbit", roundgrubbit_contact(), [](auto& c) {
    // `direct` is inherited, so the plain member pointer has the base class's type; the cast turns
    // it into one of this class.
    c.field("direct", static_cast<int Roundgrubbit::*>(&Roundgrubbit::direct));
    c.on_create(&Roundgrubbit::create);
    c.on_alarm(ContactEnemy::facetimer, &Roundgrubbit::face_always);
    c.on_step(&Roundgrubbit::step);
    c.on_collision("solidtop", &Roundgrubbit::land16);
    c.on_user(ContactEnemy::flipover_event, &Roundgrubbit::flipover);
    c.on_draw(&Roundgrubbit::draw);
});

// ---------------------------------------------------------------- the parachute carrier

struct RoundgrubbitParachute : ContactEnemy {
    // An alarm slot, not a duration; it must differ from `facetimer`, which this object arms too.
    static constexpr int landtimer = 1;
    static constexpr double kSink = 0.5;
    static constexpr int kLandFrames = 8;

    int ready = 0;  // 0 sinking, 1 landed

    void create() {
        sprite = spr_roundgrubbit_parachute;
        anim_speed = 0.1;
        xscale = 1;
        // The facing alarm's slot is reused here to start the descent, so it hangs still for two
        // frames first.
        alarm[facetimer] = 2;
    }
    // `create` sets no gravity, so the sinking speed stays constant: 16 pixels take 32 frames.
    void start_sinking() { vspeed = kSink; }

    void touch_down() {
        vspeed = 0;
        alarm[landtimer] = kLandFrames;
        ready = 1;
        sprite = spr_roundgrubbit;
        anim_speed = 0;
        rt::Instance* v = hero::find();
        // The scale chosen here also becomes the walking direction in `walk_on`. Without a hero it
        // is left; with the hero exactly level in x it is right.
        xscale = !v || v->x < x ? -1 : 1;
    }
    void land_on_top(rt::Instance& top) {
        // The collision can repeat while it stands there; without this check each contact would
        // rearm `landtimer` and `walk_on` would never come.
        if (ready != 0) return;
        y = top.y - 16;
        touch_down();
    }
    void land_on_slope(rt::Instance&) {
        if (ready == 0) touch_down();  // on a slope it keeps its height
    }
    void walk_on() {
        // The speed is set once the new walker's `create` has run: a scale of -1 gives -0.5, half
        // a pixel a frame to the left.
        if (rt::Instance* w = rt::create(cls_roundgrubbit, x, y)) w->hspeed = double(xscale) / 2;
        destroy();
    }
};

Contact parachute_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.stomp = knocked_off(true);
    // No `flipover` is registered for this class, so neither spin nor bump is given the flip.
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<RoundgrubbitParachute> reg_parachute("roundgrubbit_parachute", parachute_contact(), [](auto& c) {
    c.field("ready", &RoundgrubbitParachute::ready);
    c.on_create(&RoundgrubbitParachute::create);
    c.on_alarm(ContactEnemy::facetimer, &RoundgrubbitParachute::start_sinking);
    c.on_alarm(RoundgrubbitParachute::landtimer, &RoundgrubbitParachute::walk_on);
    c.on_collision("solidtop", &RoundgrubbitParachute::land_on_top);
    c.on_collision("slopeparent", &RoundgrubbitParachute::land_on_slope);
});

// ---------------------------------------------------------------- the shoe walker

struct Shoegrubbit : ContactEnemy {
    static constexpr int waittimer = 1;
    static constexpr int shoetimer = 2;
    static constexpr int hoptimer = 3;
    static constexpr double kGravity = 0.3;
    // Against a gravity of 0.3 the rise lasts 25 frames (7.5 / 0.3) and climbs roughly 90 pixels;
    // the fall is slower, capped at 4 in `step`.
    static constexpr double kHopRise = -7.5;
    static constexpr double kHopSpeed = 1.375;
    static constexpr int kWait = 50;
    static constexpr int kShoeFrames = 7;
    static constexpr int kBeforeHop = 10;

    int amjump = 0;  // 1 while a hop is in the air
    int ready = 0;   // 1 during the wind-up
    // The shoe's own frame counter, since `frame` belongs to the head and stands still outside the
    // wind-up.
    int secanim = 0;

    void create() {
        // The instance's sprite is the head, so the animation end that closes the wind-up is the
        // head's; `draw` adds the shoe by itself.
        sprite = spr_tumbelhead;
        gravity = kGravity;
        anim_speed = 0;
        alarm[waittimer] = kWait;
        alarm[shoetimer] = kShoeFrames;
        alarm[facetimer] = 2;
    }
    // Without a hero it faces left.
    void first_facing() {
        rt::Instance* v = hero::find();
        if (!v) direct = -1;
        else if (v->x > x) direct = 1;
        else if (v->x < x) direct = -1;
    }
    // Rearms itself, so the shoe moves on one frame every 7 whatever stage the walker is in.
    void next_shoe_frame() {
        ++secanim;
        alarm[shoetimer] = kShoeFrames;
    }
    void wind_up() {
        anim_speed = 0.3;
        frame = 0;
        ready = 1;
    }
    void wound_up() {
        // Only a wind-up may lead to a hop; an animation end at another time is ignored.
        if (ready != 1) return;
        ready = 0;
        anim_speed = 0;
        frame = 0;
        alarm[hoptimer] = kBeforeHop;
    }
    void hop() {
        rt::Instance* v = hero::find();
        vspeed = kHopRise;
        // The direction is fixed at take-off. With no hero, or one exactly level in x, it hops
        // left.
        hspeed = v && v->x > x ? kHopSpeed : -kHopSpeed;
        amjump = 1;
    }

    void step() {
        // A turn keeps the hop's speed; the wall column spans its whole height.
        turn_at_enemies(std::abs(double(hspeed)));
        int l, t, r, b;
        if (bbox(l, t, r, b)) {
            const double h = hspeed;
            // Tests where the leading edge will be after the next move, so the turn comes before
            // the wall is entered. `h` keeps the old speed, so one step cannot turn twice here.
            if (h > 0 && motion::solid_in(r + 0.5 + h, t, r + 0.5 + h, b, false)) hspeed = -h;
            else if (h < 0 && motion::solid_in(l - 0.5 + h, t, l - 0.5 + h, b, false)) hspeed = -h;
        }
        // At take-off the ground is still below, so without the `amjump` test the hop's upward
        // speed would be wiped out at once.
        if (amjump == 0 && ground_below()) {
            gravity = 0;
            vspeed = 0;
        } else {
            gravity = kGravity;  // in a hop too: it comes down again
        }
        motion::cap_fall(*this, 4);
        face();
        motion::climb_out_of_slopes(*this);
        // A ceiling ends the rise: the speed becomes a slow fall instead of pushing on into the
        // solid.
        if (vspeed < 0 && motion::solid_in(x, y, x + 15, y, true)) vspeed = 1;
    }

    void landed() {
        // Contact with the ground repeats while it waits; without this check the wait would
        // restart each time and never run out.
        if (amjump != 1) return;
        amjump = 0;
        hspeed = 0;
        alarm[waittimer] = kWait;
    }
    void land(rt::Instance& top) {
        if (land_on(top, 16)) landed();
    }
    // Only on the way down: a hop that starts on a slope leaves it.
    void touch_slope(rt::Instance&) {
        if (vspeed >= 0) landed();
    }

    void leavecorpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            c->sprite = spr_tumbelshoe;
            c->frame = frame;
            c->xscale = direct;
        }
    }
    // A block bumped under it knocks the walker out of its shoe, which jumps up to be taken.
    void touch_block(rt::Instance& block) {
        // Negative speed is upward, so a block at rest or sinking back does nothing.
        if (!(block.vspeed < 0)) return;
        rt::audio().play(snd_kick, 0, false);
        rt::create(cls_100pts, x, y);
        if (rt::Instance* shoe = rt::create(cls_getshoe, x, y - 6)) {
            shoe->vspeed = -5;
            set_number_field(*shoe, "direct", direct);
        }
        destroy();
    }

    void draw() {
        const double rx = std::round(double(x));
        // Mirroring flips the sprite about its left edge, so the left-facing shoe is drawn 16
        // pixels further right to cover the same place.
        if (direct == 1) rt::draw_sprite_ext(spr_tumbelshoe, secanim, rx, y, 1, 1, 0, kWhite, 1);
        else if (direct == -1) rt::draw_sprite_ext(spr_tumbelshoe, secanim, rx + 16, y, -1, 1, 0, kWhite, 1);
        // The head shows only during the wind-up, centred over the shoe and 8 pixels above it.
        if (ready == 1) rt::draw_sprite_ext(sprite, frame, rx + 8, y - 8, direct, 1, 0, kWhite, 1);
    }
};

Contact shoegrubbit_contact() {
    Contact c;
    c.moving = true;
    c.stomp.cls = "enemy_stomped";
    c.stomp.at = {0, 16};
    c.stomp.look = spr_tumbelshoe;
    c.bump = Knockout::Absent;  // its own: the shoe is left
    return c;
}

EnemyRegistration<Shoegrubbit> reg_shoegrubbit("shoegrubbit", shoegrubbit_contact(), [](auto& c) {
    c.field("amjump", &Shoegrubbit::amjump);
    c.field("ready", &Shoegrubbit::ready);
    c.field("secanim", &Shoegrubbit::secanim);
    c.field("direct", static_cast<int Shoegrubbit::*>(&Shoegrubbit::direct));
    c.on_create(&Shoegrubbit::create);
    c.on_alarm(ContactEnemy::facetimer, &Shoegrubbit::first_facing);
    c.on_alarm(Shoegrubbit::waittimer, &Shoegrubbit::wind_up);
    c.on_alarm(Shoegrubbit::shoetimer, &Shoegrubbit::next_shoe_frame);
    c.on_alarm(Shoegrubbit::hoptimer, &Shoegrubbit::hop);
    // `wind_up` sets no alarm for its own end; this event is what carries the cycle on to the hop.
    c.on_animation_end(&Shoegrubbit::wound_up);
    c.on_step(&Shoegrubbit::step);
    c.on_collision("solidtop", &Shoegrubbit::land);
    c.on_collision("slopeparent", &Shoegrubbit::touch_slope);
    c.on_collision("parblock", &Shoegrubbit::touch_block);
    c.on_user(ContactEnemy::leavecorpse_event, &Shoegrubbit::leavecorpse);
    c.on_draw(&Shoegrubbit::draw);
});

}  // namespace
}  // namespace velto
