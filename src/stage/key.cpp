// The key, held in front like a shell or a spring, and the keyhole. Carried to a locked door the
// key opens it; held against the keyhole it opens the level's secret exit.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/overlay.hpp"
#include "items/carryparents.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_key{"spr_key"};
const rt::SpriteRef spr_keyhole{"spr_keyhole"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_chest{"snd_chest"};
const rt::SoundRef snd_key{"snd_key"};
const rt::ClassRef cls_statue = rt::ClassRef{"statue"};
const rt::ClassRef cls_vigilo = rt::ClassRef::pending("vigilo");
const rt::ClassRef cls_door{"door"};
const rt::ClassRef cls_door_hidden{"door_hidden"};

constexpr double kToss = 1.5;
constexpr int kFreezeFrames = 120;
constexpr int kSecretExit = 2;  // clearkind

// Away from him by his facing, on top of his own speed.
double tossed(const rt::Instance& hero) { return hero.hspeed + (hero::facing(hero) == 1 ? kToss : -kToss); }

struct DoorKey : Held {
    void create() {
        sprite = spr_key;
        anim_speed = 0;
        frame = 0;
        gravity = motion::kGravity;
        held = 0;
    }

    void end_step() {
        rt::Instance* v = hero::find();
        if (held == 1) {
            followholder();
            if (v) {
                frame = hero::facing(*v) == 1 ? 0 : 1;
                // A hero just out of a pipe or a door starts with empty hands: the run key keeps it.
                if (hero::hands_empty(*v)) {
                    if (rt::key_held(runkey)) hero::take_into_hands(*v, Holding::in_front);
                    else drop(*v);
                }
            }
        }
        loosephysics();
        if (!visible && v) visible = true;
    }

    void drop(rt::Instance& hero) {
        rt::audio().play(snd_kick, 0, false);
        hero::empty_hands(hero);
        held = 0;
        hspeed = tossed(hero);
        vspeed = -1;
    }

    void pick_up(rt::Instance& hero) {
        if (held != 0 || !hero::hands_empty(hero) || hero::spinning(hero) || !rt::key_held(runkey) ||
            hero::ducking(hero) || hero::climbing(hero) || rt::exists(cls_statue) || rt::exists(cls::slider))
            return;
        hero::take_into_hands(hero, Holding::in_front);
        held = 1;
        gravity = 0;
        speed = 0;
        if (rt::Instance* guard = rt::first(cls_vigilo)) {
            guard->visible = true;
            rt::create(cls::smoke, guard->x, guard->y);
        }
    }

    // Let go of the run key: a kick forward, away from a wall it already touches.
    void key_released(rt::Key k) {
        rt::Instance* v = hero::find();
        if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
        rt::audio().play(snd_kick, 0, false);
        hero::kick(*v);
        hero::empty_hands(*v);
        held = 0;
        hspeed = tossed(*v);
        int l, t, r, b;
        if (bbox(l, t, r, b) && (rt::collision_rect(l - 1, t, l - 1, b - 2, cls::solid, false, this) ||
                                 rt::collision_rect(r + 1, t, r + 1, b - 2, cls::solid, false, this)))
            hspeed = -hspeed;
        vspeed = -1;
    }

    void land(rt::Instance& top) { motion::land_on_top(*this, top, 16); }

    void open(rt::Instance& door, rt::ClassId open_kind) {
        if (rt::Instance* opened = rt::create(open_kind, door.x, door.y)) opened->visible = true;
        rt::create(cls::smoke, door.x, door.y);
        door.destroy();
        rt::audio().play(snd_chest, 0, false);
        if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
        destroy();
    }
    void unlock(rt::Instance& door) { open(door, cls_door); }
    // Only while the timed switch shows it.
    void unlock_hidden(rt::Instance& door) {
        if (door.visible) open(door, cls_door_hidden);
    }

    void room_end() {
        if (held == 1) global.carrieditem = class_id();
    }
};

struct KeyHole : rt::Instance {
    void create() { sprite = spr_keyhole; }
    // Only a held key: the game freezes on this frame and goes to the world map.
    void touch_key(rt::Instance& key) {
        if (static_cast<DoorKey&>(key).held != 1) return;
        rt::audio().stop_all();
        rt::audio().play(snd_key, 0, false);
        global.clear = kSecretExit;
        if (rt::Instance* s = rt::create(cls::sleeper, x, y)) s->alarm[Sleeper::sleeptimer] = kFreezeFrames;
    }
};

rt::Registration<DoorKey> reg_key("key", "holdparent", [](auto& c) {
    c.on_create(&DoorKey::create);
    c.on_end_step(&DoorKey::end_step);
    c.on_key_released(&DoorKey::key_released);
    c.on_room_end(&DoorKey::room_end);
    c.on_collision("velto", &DoorKey::pick_up);
    c.on_collision("solidtop", &DoorKey::land);
    c.on_collision("door_locked", &DoorKey::unlock);
    c.on_collision("door_hidden_locked", &DoorKey::unlock_hidden);
});
rt::Registration<KeyHole> reg_keyhole("keyhole", "", [](auto& c) {
    c.on_create(&KeyHole::create);
    c.on_collision("key", &KeyHole::touch_key);
});
}  // namespace
}  // namespace velto
