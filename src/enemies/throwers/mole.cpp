// The wrench mole `stubbowrench`: it sinks into its hole, waits, and rises to throw a `wrench` at
// the hero, but only while he is not right over it. Its hole hides it while it is down: it is
// drawn behind the terrain. Its own corpse stands upright.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

constexpr double kSink = 0.75;
constexpr int kMoveFrames = 46;  // 34.5 pixels each way
constexpr int kWaitFrames = 100;
constexpr int kRestFrames = 60;
constexpr double kTooClose = 32;
constexpr double kDepth = 10;  // behind the ground it hides in
constexpr int kWhite = 0xffffff;

const rt::SpriteRef spr_stubbowrench{"spr_stubbowrench"};
const rt::SpriteRef spr_stubbowrench_dead{"spr_stubbowrench_dead"};
const rt::ClassRef cls_wrench{"wrench"};

struct Mole : ContactEnemy {
    static constexpr int sinktimer = 0;
    static constexpr int waittimer = 1;
    static constexpr int risetimer = 2;
    static constexpr int resttimer = 3;

    double starty = 0;

    void create() {
        sprite = spr_stubbowrench;
        depth = kDepth;
        anim_speed = 0;
        direct = -1;
        starty = y;
        vspeed = kSink;
        alarm[sinktimer] = kMoveFrames;
    }
    void sunk() {
        vspeed = 0;
        alarm[waittimer] = kWaitFrames;
    }
    // Up only with the hero at least 32 pixels to one side; asked again every frame till then.
    void rise() {
        rt::Instance* v = hero::find();
        if (!v || (v->x > x - kTooClose && v->x < x + kTooClose)) {
            alarm[waittimer] = 1;
            return;
        }
        vspeed = -kSink;
        direct = v->x > x ? 1 : -1;
        alarm[risetimer] = kMoveFrames;
    }
    void throw_wrench() {
        vspeed = 0;
        y = starty;
        anim_speed = 0.15;
        if (rt::Instance* w = rt::create(cls_wrench, x, y)) w->hspeed = direct;
        alarm[resttimer] = kRestFrames;
    }
    void thrown() {
        anim_speed = 0;
        frame = 0;
    }
    void sink() {
        vspeed = kSink;
        alarm[sinktimer] = kMoveFrames;
    }
    void leave_corpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            c->sprite = spr_stubbowrench_dead;
            c->xscale = 1;
        }
    }
    void draw() {
        const double rx = std::round(double(x));
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
    }
};

// The plain stomp window, without its own speed; a block bumped under it does nothing.
Contact mole_contact() {
    Contact c;
    c.stomp.cls = "enemy_stomped";
    c.stomp.at = {0, 16};
    c.stomp.look = spr_stubbowrench_dead;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Mole> reg_mole("stubbowrench", mole_contact(), [](auto& c) {
    c.field("direct", static_cast<int Mole::*>(&Mole::direct));
    c.field("starty", &Mole::starty);
    c.on_create(&Mole::create);
    c.on_alarm(Mole::sinktimer, &Mole::sunk);
    c.on_alarm(Mole::waittimer, &Mole::rise);
    c.on_alarm(Mole::risetimer, &Mole::throw_wrench);
    c.on_alarm(Mole::resttimer, &Mole::sink);
    c.on_animation_end(&Mole::thrown);
    c.on_user(Enemy::leavecorpse_event, &Mole::leave_corpse);
    c.on_draw(&Mole::draw);
});

}  // namespace
}  // namespace velto
