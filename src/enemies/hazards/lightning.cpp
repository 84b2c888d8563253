// The storm's bolt and the ground flames it lights. The bolt falls at 4 through everything until
// it meets a top, lies there as a puff and lights five flames in three waves, 16 pixels apart:
// the middle one at once, the inner pair 15 frames later, the outer pair 30 frames later, and is
// gone. A flame sinks until it stands on a top (or climbs out of a slope) and burns out with its
// animation. Both hurt at any touch; the star aura and the hero's weapons leave them alone. A bolt
// that misses every top is gone once it has fallen below the room.
#include "enemies/walkers/contract.hpp"

namespace velto {

namespace {

const rt::SoundRef snd_flames{"snd_flames"};
const rt::SpriteRef spr_lightning{"spr_lightning"};
const rt::SpriteRef spr_sumoflame{"spr_sumoflame"};
const rt::SpriteRef spr_smoke{"spr_smoke"};
const rt::ClassRef cls_sumoflame{"sumoflame"};

constexpr int kWave = 15;     // frames between the waves of flames
constexpr double kStep = 16;  // between neighbouring flames

Contact burning() {
    Contact c;
    c.rule = ContactRule::TouchHurt;
    c.star_check = false;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

struct Lightning : ContactEnemy {
    static constexpr int innertimer = 0;
    static constexpr int outertimer = 1;

    int struck = 0;  // 1 once it lies on a top: it strikes once

    void create() {
        sprite = spr_lightning;
        anim_speed = 0;
        vspeed = 4;
    }
    void strike(rt::Instance& top) {
        if (struck != 0) return;
        struck = 1;
        y = top.y - 16;
        vspeed = 0;
        sprite = spr_smoke;  // held on its first frame
        frame = 0;
        rt::audio().play(snd_flames, 0, false);
        flames(0);
        alarm[innertimer] = kWave;
    }
    void flames(double apart) {
        rt::create(cls_sumoflame, x + apart, y - 16);
        if (apart != 0) rt::create(cls_sumoflame, x - apart, y - 16);
    }
    void inner() {
        flames(kStep);
        alarm[outertimer] = kWave;
    }
    void outer() {
        flames(2 * kStep);
        destroy();
    }
};

EnemyRegistration<Lightning> reg_lightning("lightning", burning(), [](auto& c) {
    c.field("struck", &Lightning::struck);
    c.on_create(&Lightning::create);
    c.on_collision("solidtop", &Lightning::strike);
    c.on_alarm(Lightning::innertimer, &Lightning::inner);
    c.on_alarm(Lightning::outertimer, &Lightning::outer);
    c.on_outside_room([](Lightning& self) {
        if (self.y > rt::room_height()) self.destroy();
    });
});

struct Sumoflame : ContactEnemy {
    int settled = 0;

    void create() {
        sprite = spr_sumoflame;
        anim_speed = 0.25;
        vspeed = 1;
    }
    void stand(rt::Instance& top) {
        if (settled != 0) return;
        y = top.y - 32;
        settle();
    }
    void climb(rt::Instance&) {
        if (settled != 0) return;
        motion::climb_out_of_slopes(*this);
        settle();
    }
    void settle() {
        vspeed = 0;
        settled = 1;
    }
};

EnemyRegistration<Sumoflame> reg_sumoflame("sumoflame", burning(), [](auto& c) {
    c.field("settled", &Sumoflame::settled);
    c.on_create(&Sumoflame::create);
    c.on_collision("solidtop", &Sumoflame::stand);
    c.on_collision("slopeparent", &Sumoflame::climb);
    c.on_animation_end([](Sumoflame& self) { self.destroy(); });
});

}  // namespace
}  // namespace velto
