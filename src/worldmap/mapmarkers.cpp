// The clear markers the map hero drops after a level (`opener`, and `opener2` after a secret
// exit, which also opens the locks it reaches) and the pacing map card.
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "worldmap/mapvelto.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_openpath{"snd_openpath"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SpriteRef spr_opener{"spr_opener"};
const rt::SpriteRef spr_mapcard{"spr_mapcard"};

// Lives for one run of its animation; the spots it overlaps meanwhile record the result.
struct Opener : rt::Instance {
    void create() { sprite = spr_opener; }
    void animation_end() { destroy(); }
};

// A kind of `opener`, so that a level left by its secret exit is beaten as well: the map's
// locked shortcuts start at such panels, and the hero could not leave them otherwise.
struct Opener2 : Opener {
    void create() {
        sprite = spr_opener;
        rt::audio().play(snd_openpath);
    }
    void open_lock(rt::Instance& lock) {
        rt::audio().play(snd_magic);
        rt::create(cls::smoke, lock.x, lock.y);
        global.mapscreen.add(spot_key(lock), 1.0);
        lock.destroy();
    }
};

// Paces from 8 pixels left to 8 pixels right of where it was placed, in a 64-frame cycle.
struct MapCard : rt::Instance {
    static constexpr int turnleft_timer = 0, turnright_timer = 1;
    static constexpr double kReach = 8, kPace = 0.5;
    static constexpr int kLeg = 32;

    int ready = 0;
    double home = 0;

    void create() {
        sprite = spr_mapcard;
        anim_speed = 0.15;
        rt::audio().play(snd_magic);
        rt::create(cls::smoke, x, y);
        home = x;
        ready = 0;
        turn_right();
    }
    void turn_left() {
        hspeed = -kPace;
        alarm[turnright_timer] = kLeg;
    }
    void turn_right() {
        x = home - kReach;
        hspeed = kPace;
        alarm[turnleft_timer] = kLeg;
    }
};

rt::Registration<Opener> reg_opener("opener", "", [](auto& c) {
    c.on_create(&Opener::create);
    c.on_animation_end(&Opener::animation_end);
});
rt::Registration<Opener2> reg_opener2("opener2", "opener", [](auto& c) {
    c.on_create(&Opener2::create);
    c.on_collision("lock", &Opener2::open_lock);
});
rt::Registration<MapCard> reg_card("mapcard", "", [](auto& c) {
    c.field("ready", &MapCard::ready);
    c.on_create(&MapCard::create);
    c.on_alarm(MapCard::turnleft_timer, &MapCard::turn_left);
    c.on_alarm(MapCard::turnright_timer, &MapCard::turn_right);
});
}  // namespace

}  // namespace velto
