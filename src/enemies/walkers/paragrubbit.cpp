// The winged walker `paragrubbit`: it walks like a `grubbit` and hops in cycles of three, low,
// high and low, 100 frames apart; a stomp clips its wings and leaves a `grubbit` walking on.
#include "enemies/walkers/contract.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_paragrubbit{"spr_paragrubbit"};
const rt::SpriteRef spr_paragrubbit2{"spr_paragrubbit2"};

constexpr double kLowHop = -3;
constexpr double kHighHop = -5;
constexpr int kHopDelay = 100;

struct Paragrubbit : ContactEnemy {
    static constexpr int hoptimer = 1;

    int jumptype = 0;  // 0 walking, 1 to 3 the hop under way

    void create() {
        sprite = spr_paragrubbit;
        gravity = motion::kGravity;
        anim_speed = 0.15;
        alarm[facetimer] = 2;
    }

    void start_walking() {
        alarm[hoptimer] = kHopDelay;
        face_always();
    }

    void hop() {
        vspeed = kLowHop;
        sprite = spr_paragrubbit2;
        jumptype = 1;
    }

    // The walker step, except that ground stops the fall only between hops, so that a hop can
    // leave the ground; and a ceiling met on the way up pushes it down and back.
    void step() { walkerstep({.hopping = jumptype != 0, .ceiling = true}); }

    // One landing advances one phase: the phases are tested from the last to the first.
    void advance(bool on_top) {
        if (jumptype == 3) {
            jumptype = 0;
            sprite = spr_paragrubbit;
        }
        if (jumptype == 2) {
            vspeed = kLowHop;
            jumptype = 3;
            alarm[hoptimer] = kHopDelay;
        }
        if (jumptype == 1) {
            vspeed = kHighHop;
            jumptype = 2;
        }
        if (on_top && jumptype == 0) vspeed = 0;
    }

    void land(rt::Instance& top) {
        if (land_on(top, 16)) advance(true);
    }
    void touch_slope(rt::Instance&) { advance(false); }
};

Contact paragrubbit_contact() {
    Contact c;
    c.moving = true;
    c.stomp.cls = "grubbit";
    c.stomp.hspeed = 1;
    return c;
}

EnemyRegistration<Paragrubbit> reg("paragrubbit", paragrubbit_contact(), [](auto& c) {
    c.field("jumptype", &Paragrubbit::jumptype);
    c.on_create(&Paragrubbit::create);
    c.on_alarm(ContactEnemy::facetimer, &Paragrubbit::start_walking);
    c.on_alarm(Paragrubbit::hoptimer, &Paragrubbit::hop);
    c.on_step(&Paragrubbit::step);
    c.on_collision("solidtop", &Paragrubbit::land);
    c.on_collision("slopeparent", &Paragrubbit::touch_slope);
});

}  // namespace
}  // namespace velto
