// The item house: the host greets the hero, the first chest he opens with the run key lets its
// prize rise, and 200 frames later the house closes behind him.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "worldmap/prizes.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_mushmosk{"spr_mushmosk"};
const rt::SpriteRef spr_chest{"spr_chest"};
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::ClassRef cls_messagebox{"messagebox"};
const rt::ClassRef cls_getpowerup{"getpowerup"};
const rt::ClassRef cls_mushmosk{"mushmosk"};

const char* const kGreeting = "Pick one box, any box you like! Whatever is inside will help you on your way.";

// `ready` is shared with the chests: 0 while the choice is open, 1 once a chest has been opened.
// The `houseexit` alarm is not set here but by the chest that opens.
struct MushMosk : rt::Instance {
    static constexpr int greeting_timer = 0, houseexit = 1, music_timer = 2;
    static constexpr int kMusicFrames = 2, kGreetingFrames = 35;

    int ready = 0;

    void create() {
        sprite = spr_mushmosk;
        anim_speed = 0.15;
        ready = 0;
        alarm[music_timer] = kMusicFrames;
        alarm[greeting_timer] = kGreetingFrames;
    }
    void start_music() { rt::audio().play(snd_switchsong, 99, true); }
    // The text goes in through the message box's registered `varmsg` field, since the box is held
    // only as a plain instance. Without a box or that field the greeting is skipped.
    void greet() {
        rt::Instance* box = rt::create(cls_messagebox, 0, 0);
        const rt::FieldDef* f = box ? box->def().field("varmsg") : nullptr;
        if (!f) return;
        rt::ParamValue v;
        v.kind = rt::ParamValue::Kind::Text;
        v.text = kGreeting;
        f->set(*box, v, -1);
    }
    void leave() {
        rt::audio().stop(snd_switchsong);
        rt::goto_room("rmMapScreen");
    }
};

struct Chest : rt::Instance {
    static constexpr double kClosed = 0, kOpen = 1;
    static constexpr int kExitFrames = 200;
    static constexpr double kSide = 32;

    int type = 0;  // the entry of `global.powerup` it holds

    void create() {
        sprite = spr_chest;
        anim_speed = 0;
        frame = kClosed;
    }
    // A `type` outside 0 to 2 reads as 0, an empty chest, which `room_start` then removes.
    int code() const { return type >= 0 && type < 3 ? global.powerup[static_cast<size_t>(type)] : 0; }
    // A house with no second prize offers only its first chest; a chest with nothing in it goes.
    void room_start() {
        // The second prize decides for both later chests: with `powerup` at 5, 0, 7 the third
        // chest goes too, although its own code is 7.
        if ((type == 1 || type == 2) && global.powerup[1] == 0) destroy();
        else if (code() == 0) destroy();
    }
    void key_pressed(rt::Key k) {
        if (k != runkey) return;
        auto* host = static_cast<MushMosk*>(rt::first(cls_mushmosk));
        if (!host || host->ready != 0) return;
        // The far corner is 31 pixels on, so a chest at x 64 covers columns 64 to 95.
        if (!rt::collision_rect(x, y, x + kSide - 1, y + kSide - 1, cls::velto, true)) return;
        frame = kOpen;
        host->ready = 1;
        // Set before the prize is created, so the house still closes if `create` returns nothing.
        host->alarm[MushMosk::houseexit] = kExitFrames;
        // The prize rises from 8 pixels inside the chest's left edge, and its look is replaced to
        // match the chest's code.
        if (rt::Instance* p = rt::create(cls_getpowerup, x + 8, y)) p->sprite = prize_look(code());
    }
};

rt::Registration<MushMosk> reg_host("mushmosk", "", [](auto& c) {
    c.field("ready", &MushMosk::ready);
    c.on_create(&MushMosk::create);
    c.on_alarm(MushMosk::music_timer, &MushMosk::start_music);
    c.on_alarm(MushMosk::greeting_timer, &MushMosk::greet);
    c.on_alarm(MushMosk::houseexit, &MushMosk::leave);
});
rt::Registration<Chest> reg_chest("chest", "", [](auto& c) {
    c.field("type", &Chest::type);
    c.on_create(&Chest::create);
    c.on_room_start(&Chest::room_start);
    c.on_key_pressed(&Chest::key_pressed);
});
}  // namespace

}  // namespace velto
