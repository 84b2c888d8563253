// What the throwers throw: the hammer `vakhammer`, the bouncing fireball `vakfire`, the `boomerang`
// and the mole's `wrench`. The thrower sets their speed (and the fireball's facing) once it has
// made them. Each hurts the hero on touch and lives on until it leaves the view's box; the
// fireball also ends at walls and melts the ice coin it meets.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/coins.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

constexpr int kWhite = 0xffffff;

const rt::SpriteRef spr_vakhammer{"spr_vakhammer"};
const rt::SpriteRef spr_vakfire{"spr_vakfire"};
const rt::SpriteRef spr_boomerang{"spr_boomerang"};
const rt::SpriteRef spr_wrench{"spr_wrench"};
const rt::SoundRef snd_fireball{"snd_fireball"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::ClassRef cls_icecoin{"icecoin"};  // the ice plant is a kind of it

// The view widened by 16 pixels on every side; `above` also counts the band over the view.
bool outside_view_box(const rt::Instance& shot, bool above) {
    const rt::View& v = rt::view();
    return shot.x < v.x - 16 || shot.x > v.x + 336 || shot.y > v.y + 256 || (above && shot.y < v.y - 16);
}

// Up and over through everything, mirrored while it flies left.
struct VakHammer : ContactEnemy {
    void create() {
        sprite = spr_vakhammer;
        vspeed = -8;
        gravity = 0.4;
        anim_speed = 0.15;
    }
    void step() {
        xscale = hspeed < 0 ? -1 : 1;
        if (outside_view_box(*this, false)) destroy();
    }
};

// Bounces along the ground, off slopes, down from ceilings; a wall puts it out in a puff.
struct VakFire : ContactEnemy {
    void create() {
        sprite = spr_vakfire;
        direct = -1;
        gravity = motion::kGravity;
        anim_speed = 0.15;
        rt::audio().play(snd_fireball, 0, false);
    }
    bool top_row(double row) const {
        return rt::collision_rect(x, row, x + 15, row, cls::solidtop, false, this) != nullptr;
    }
    void step() {
        if (hspeed != 0 && motion::solid_in(x + hspeed, y + 4, x + hspeed, y + 11)) {
            rt::audio().play(snd_bump, 0, false);
            rt::create(cls::smoke, x - 8, y);
            destroy();
            return;
        }
        if (top_row(y + 16)) {
            gravity = 0;
            vspeed = -3;
        } else {
            gravity = motion::kGravity;
        }
        motion::cap_fall(*this, 3);
        motion::push_out(*this, 0, -1, [this] {
            if (!place_meeting(x, y, cls::slopeparent)) return false;
            vspeed = -3;
            return true;
        });
        if (vspeed < 0 && motion::solid_in(x, y, x + 15, y)) vspeed = 1;
        if (outside_view_box(*this, false)) {
            destroy();
            return;
        }
        if (rt::Instance* ice = rt::collision_rect(x - 12, y + 2, x + 11, y + 15, cls_icecoin, false)) {
            rt::user_event(ice, IceCoin::melt_event);
            destroy();
        }
    }
    // It bounces off ice by the ground row alone, never snapped onto it.
    void land(rt::Instance& top) {
        if (top.is(cls_icecoin)) return;
        if (vspeed > 0 && y < top.y - 9) {
            y = top.y - 16;
            vspeed = -3;
            gravity = 0;
        }
    }
    void draw() {
        const double rx = std::round(double(x));
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
    }
};

// Climbs 24 pixels, flies level, dips and turns, and comes back at the height it left from.
struct Boomerang : ContactEnemy {
    static constexpr int climbtimer = 0;
    static constexpr int leveltimer = 1;
    static constexpr int diptimer = 2;
    static constexpr int backtimer = 3;

    double starty = 0;

    void create() {
        sprite = spr_boomerang;
        anim_speed = 0.3;
        vspeed = -1;
        starty = y;
        alarm[climbtimer] = 24;
    }
    void level_off() {
        vspeed = 0;
        alarm[leveltimer] = 80;
    }
    void dip() {
        vspeed = 1;
        alarm[diptimer] = 12;
    }
    void turn() {
        hspeed = -hspeed;
        alarm[backtimer] = 12;
    }
    void home() {
        vspeed = 0;
        y = starty;
    }
    void step() {
        if (outside_view_box(*this, false)) destroy();
    }
};

// Drifts up out of the mole's hands and slowly sinks again.
struct Wrench : ContactEnemy {
    void create() {
        sprite = spr_wrench;
        vspeed = -1;
        gravity = 0.01;
        anim_speed = 0.5;
    }
    void step() {
        if (outside_view_box(*this, true)) destroy();
    }
};

// Every shot hurts by touch alone; the hero's own safety decides.
Contact shot_contact() { return hurts_by_touch(); }

EnemyRegistration<VakHammer> reg_vakhammer("vakhammer", shot_contact(), [](auto& c) {
    c.on_create(&VakHammer::create);
    c.on_step(&VakHammer::step);
});

EnemyRegistration<VakFire> reg_vakfire("vakfire", shot_contact(), [](auto& c) {
    c.field("direct", static_cast<int VakFire::*>(&VakFire::direct));
    c.on_create(&VakFire::create);
    c.on_step(&VakFire::step);
    c.on_collision("solidtop", &VakFire::land);
    c.on_draw(&VakFire::draw);
});

EnemyRegistration<Boomerang> reg_boomerang("boomerang", shot_contact(), [](auto& c) {
    c.field("starty", &Boomerang::starty);
    c.on_create(&Boomerang::create);
    c.on_alarm(Boomerang::climbtimer, &Boomerang::level_off);
    c.on_alarm(Boomerang::leveltimer, &Boomerang::dip);
    c.on_alarm(Boomerang::diptimer, &Boomerang::turn);
    c.on_alarm(Boomerang::backtimer, &Boomerang::home);
    c.on_step(&Boomerang::step);
});

EnemyRegistration<Wrench> reg_wrench("wrench", shot_contact(), [](auto& c) {
    c.on_create(&Wrench::create);
    c.on_step(&Wrench::step);
    c.on_outside_room([](Wrench& w) { w.destroy(); });
});

}  // namespace
}  // namespace velto
