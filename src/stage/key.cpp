// The key, held in front like a shell or a spring, and the keyhole. Carried to a locked door the
// key opens it; held against the keyhole it opens the level's secret exit.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/overlay.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/held_gadget.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_key{"spr_key"};
const rt::SpriteRef spr_keyhole{"spr_keyhole"};
const rt::SoundRef snd_chest{"snd_chest"};
const rt::SoundRef snd_key{"snd_key"};
const rt::ClassRef cls_vigilo = rt::ClassRef::pending("vigilo");
const rt::ClassRef cls_door{"door"};
const rt::ClassRef cls_door_hidden{"door_hidden"};

constexpr int kFreezeFrames = 120;
constexpr int kSecretExit = 2;  // clearkind

struct DoorKey : HeldGadget {
    void create() {
        sprite = spr_key;
        anim_speed = 0;
        frame = 0;
        gravity = motion::kGravity;
        held = 0;
    }

    void end_step() {
        if (rt::Instance* v = hero::find(); v && held == 1) frame = hero::facing(*v) == 1 ? 0 : 1;
        HeldGadget::end_step();
    }

    // Taken up from on top as well as from beside: nothing happens to a key landed on.
    void take(rt::Instance& hero) {
        if (!pick_up(hero, false)) return;
        if (rt::Instance* guard = rt::first(cls_vigilo)) {
            guard->visible = true;
            rt::create(cls::smoke, guard->x, guard->y);
        }
    }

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
    held_gadget_handlers(c);
    c.on_collision("velto", &DoorKey::take);
    c.on_collision("door_locked", &DoorKey::unlock);
    c.on_collision("door_hidden_locked", &DoorKey::unlock_hidden);
});
rt::Registration<KeyHole> reg_keyhole("keyhole", "", [](auto& c) {
    c.on_create(&KeyHole::create);
    c.on_collision("key", &KeyHole::touch_key);
});
}  // namespace
}  // namespace velto
