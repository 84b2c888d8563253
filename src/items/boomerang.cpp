// The boomerang thrown from a pulled-up pick-up: it rises, flies level, dips, turns and comes back
// level at the height it started from. The hero can catch it once it has turned. To the enemies
// it is one of his shots.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"

namespace velto {

namespace {
constexpr double kFlightSpeed = 1.5;
// It is made during the key events and first moves the frame after; that frame's alarms already
// count, so the first timer runs one longer to give it its 24 frames of rise.
constexpr int kRise = 24;   // frames going up
constexpr int kLevel = 60;  // frames flying level
constexpr int kDip = 12;    // frames going down, once before the turn and once after

struct Boomerang : Projectile {
    static constexpr int flighttimer = 0;

    int catchable = 0;
    int leg = 0;  // 0 rising, 1 level, 2 dipping out, 3 dipping back, 4 home level

    void create() {
        take_own_look(*this);
        anim_speed = 0.3;
        hspeed = kFlightSpeed * shot_facing();
        vspeed = -1;
        alarm[flighttimer] = kRise + 1;
    }
    void next_leg() {
        ++leg;
        switch (leg) {
            case 1:
                vspeed = 0;
                alarm[flighttimer] = kLevel;
                break;
            case 2:
                vspeed = 1;
                alarm[flighttimer] = kDip;
                break;
            case 3:
                hspeed = -double(hspeed);
                catchable = 1;
                alarm[flighttimer] = kDip;
                break;
            default:
                vspeed = 0;
                y = ystart;
                break;
        }
    }
    void step() {
        if (left_view(*this)) destroy();
    }
    void caught(rt::Instance&) {
        if (catchable == 0) return;
        rt::create(cls::smoke, x, y);
        destroy();
    }
};

rt::Registration<Boomerang> reg_boomerang_b("boomerang_b", "parprojectile", [](auto& c) {
    named_look(c);
    c.field("catchable", &Boomerang::catchable);
    c.on_create(&Boomerang::create);
    c.on_alarm(Boomerang::flighttimer, &Boomerang::next_leg);
    c.on_step(&Boomerang::step);
    c.on_collision("velto", &Boomerang::caught);
});
}  // namespace
}  // namespace velto
