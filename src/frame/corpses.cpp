// Corpses: the enemy knocked out of the level, the one stomped off its feet, the corpse of several
// parts and the flattened walker.

#include "frame/effects.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_stomped{"spr_stomped"};

constexpr double kCorpseGravity = 0.2;
constexpr double kCorpseFall = 4;

// How a corpse given one of these looks stands one frame after its creation. The looks come with
// their enemies' art.
struct Righting {
    rt::SpriteRef look;
    double rise;        // pixels moved up
    double anim_speed;  // 0: left still
};
const Righting kDeadRighting[] = {
    {"spr_thornet_dead", 16, 0},
    {"spr_stubbowrench_dead", 0, 0.15},
    {"spr_bolmer_jump", 0, 0.15},
    {"spr_tissa_jump", 0, 0.15},
};
const Righting kStompedRighting[] = {
    {"spr_stubbowrench_dead", 0, 0.15},
};

struct Corpse : rt::Instance {
    static constexpr int righting_timer = 0;

    void create_dead() {
        start();
        vspeed = -6;
        gravity = kCorpseGravity;
    }
    void create_stomped() {
        start();
        gravity = kCorpseGravity;
    }
    void right_dead() { right(kDeadRighting); }
    void right_stomped() { right(kStompedRighting); }

    void step() {
        if (vspeed > kCorpseFall) {
            vspeed = kCorpseFall;
            gravity = 0;
        }
    }
    void leave_room() {
        if (below_room(*this)) destroy();
    }

private:
    void start() {
        yscale = -1;  // upside down
        anim_speed = 0;
        alarm[righting_timer] = 1;  // the creator sets the look by then
    }
    template <size_t N>
    void right(const Righting (&table)[N]) {
        for (const Righting& r : table)
            if (r.look.found() && sprite == r.look.id()) {
                yscale = 1;
                y -= r.rise;
                if (r.anim_speed != 0) anim_speed = r.anim_speed;
                return;
            }
    }
};


}  // namespace

void Stomped::create() {
    sprite = spr_stomped;
    gravity = motion::kGravity;
}

// In the ground it rises a pixel a frame; the first touch stops its fall and starts its rest.
void Stomped::end_step() {
    if (!rt::world().place_meeting(*this, x, y, cls::solidtop) &&
        !rt::world().place_meeting(*this, x, y, cls::slopeparent))
        return;
    y -= 1;
    if (!landed) {
        landed = true;
        vspeed = 0;
        alarm[rest_timer] = kRestFrames;
    }
    gravity = 0;
}

void EnemyMultiDead::create() {
    yscale = -1;
    alarm[0] = 1;
    alarm[1] = 8;
}

void EnemyMultiDead::take_look() {
    sprite = killsprite;
    xscale = killxscale;
}

void EnemyMultiDead::release() {
    if (rt::Instance* c = rt::create(cls::enemy_dead, x, y)) {
        c->sprite = killsprite;
        c->xscale = killxscale;
    }
    count -= 1;
    if (count > 0) alarm[1] = 8;
    else destroy();
}

namespace {
rt::Registration<Corpse> reg_dead("enemy_dead", "", [](auto& c) {
    c.on_create(&Corpse::create_dead);
    c.on_alarm(Corpse::righting_timer, &Corpse::right_dead);
    c.on_step(&Corpse::step);
    c.on_outside_room(&Corpse::leave_room);
});
rt::Registration<Corpse> reg_stomped_corpse("enemy_stomped", "", [](auto& c) {
    c.on_create(&Corpse::create_stomped);
    c.on_alarm(Corpse::righting_timer, &Corpse::right_stomped);
    c.on_step(&Corpse::step);
    c.on_outside_room(&Corpse::leave_room);
});
rt::Registration<EnemyMultiDead> reg_multidead("enemy_multidead", "", [](auto& c) {
    c.field("killsprite", &EnemyMultiDead::killsprite);
    c.field("killxscale", &EnemyMultiDead::killxscale);
    c.field("count", &EnemyMultiDead::count);
    c.on_create(&EnemyMultiDead::create);
    c.on_alarm(0, &EnemyMultiDead::take_look);
    c.on_alarm(1, &EnemyMultiDead::release);
});
rt::Registration<Stomped> reg_flat("stomped", "", [](auto& c) {
    c.on_create(&Stomped::create);
    c.on_end_step(&Stomped::end_step);
    c.on_alarm(Stomped::rest_timer, &Stomped::rested);
    c.on_outside_room(&Stomped::leave_room);
});
}  // namespace
}  // namespace velto
