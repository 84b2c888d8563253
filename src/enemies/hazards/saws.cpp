// The saws: the ground saw, which walks toward the hero and off ledges, and the track saw, which
// only the direction markers steer. Both are spiky; the hero's shots break on them, the ice shot
// freezes them, and the tail spin and the heavier weapons kill them as enemies.
#include "enemies/walkers/contract.hpp"
#include "items/projectile.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_grinder{"spr_grinder"};
const rt::SpriteRef spr_linegrinder{"spr_linegrinder"};
const rt::SoundRef snd_engine{"snd_engine"};

constexpr double kGrinderSpeed = 1.5;
constexpr double kSawAnim = 0.15;
constexpr int kEngineFrames = 15;
constexpr double kMarkerPull = 0.0324;  // speed a frame on a marker, toward its way

void fizzle(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

Contact saw_contact(Knockout bump) {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.bump = bump;  // its flat 100 stands at its own position
    return c;
}

// Walks like a walker at 1.5 and never looks for a ledge; drawn the same whichever way it goes.
struct Grinder : ContactEnemy {
    static constexpr int enginetimer = 0;
    static constexpr int starttimer = 10;

    void create() {
        sprite = spr_grinder;
        anim_speed = kSawAnim;
        gravity = motion::kGravity;
        alarm[starttimer] = 2;
        alarm[enginetimer] = kEngineFrames;
    }
    void start() { hspeed = toward_hero(kGrinderSpeed); }
    void engine() {
        rt::audio().play(snd_engine, 0, false);
        alarm[enginetimer] = kEngineFrames;
    }
    void step() { walkerstep({.turn = kGrinderSpeed}); }
};

// Still until a marker or the room gives it a speed; nothing else slows or steers it.
struct Linegrinder : ContactEnemy {
    static constexpr int enginetimer = 0;

    void create() {
        sprite = spr_linegrinder;
        anim_speed = kSawAnim;
        alarm[enginetimer] = kEngineFrames;
    }
    // Heard only on screen, and started again each time.
    void engine() {
        const rt::View& v = rt::view();
        if (x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 && y <= v.y + 256) {
            rt::audio().stop(snd_engine);
            rt::audio().play(snd_engine, 0, false);
        }
        alarm[enginetimer] = kEngineFrames;
    }
    template <int Dx, int Dy>
    void pulled(rt::Instance&) {
        if (Dx != 0) hspeed = hspeed + Dx * kMarkerPull;
        if (Dy != 0) vspeed = vspeed + Dy * kMarkerPull;
    }
};

template <class T>
void saw(rt::ClassBuilder<T>& c) {
    c.on_create(&T::create);
    c.on_alarm(T::enginetimer, &T::engine);
    c.on_collision("parprojectile", [](T&, rt::Instance& shot) { fizzle(shot); });
}

EnemyRegistration<Grinder> reg_grinder("grinder", saw_contact(Knockout::Corpse), [](auto& c) {
    saw(c);
    c.on_alarm(Grinder::starttimer, &Grinder::start);
    c.on_step(&Grinder::step);
    c.on_collision("solidtop", &Grinder::land16);
});
EnemyRegistration<Linegrinder> reg_linegrinder("linegrinder", saw_contact(Knockout::Absent), [](auto& c) {
    saw(c);
    c.on_collision("right", &Linegrinder::pulled<1, 0>);
    c.on_collision("left", &Linegrinder::pulled<-1, 0>);
    c.on_collision("down", &Linegrinder::pulled<0, 1>);
    c.on_collision("up", &Linegrinder::pulled<0, -1>);
});

}  // namespace
}  // namespace velto
