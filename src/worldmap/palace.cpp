// The big switch of a palace: a falling hero presses it, once; three frames later its colour's
// flag is set for good and the stage ends with a clear behind the closing freeze.
#include "frame/globals.hpp"
#include "frame/overlay.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_switch_red{"spr_switch_red"};
const rt::SpriteRef spr_switch_blue{"spr_switch_blue"};
const rt::SpriteRef spr_switch_yellow{"spr_switch_yellow"};
const rt::SpriteRef spr_switch_green{"spr_switch_green"};
const rt::SoundRef snd_crunge{"snd_crunge"};
const rt::SoundRef snd_palacemusic{"snd_palacemusic"};
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::SoundRef snd_flagsong{"snd_flagsong"};
const rt::ClassRef cls_sleeper{"sleeper"};

constexpr int kPressFrames = 3;
constexpr int kFreezeFrames = 390;

// The flag each look sets.
struct SwitchColour {
    const rt::SpriteRef* look;
    int Globals::*flag;
};
const SwitchColour kColours[] = {
    {&spr_switch_red, &Globals::palacered},
    {&spr_switch_blue, &Globals::palaceblue},
    {&spr_switch_yellow, &Globals::palaceyellow},
    {&spr_switch_green, &Globals::palacegreen},
};

struct PalaceSwitch : rt::Instance {
    static constexpr int press_timer = 0;

    int pressed = 0;

    void create() {
        sprite = spr_switch_red;
        anim_speed = 0;
        frame = 0;
    }
    // Any side will do, as long as he is falling.
    void touch_hero(rt::Instance& hero) {
        if (!(hero.vspeed > 0) || pressed != 0) return;
        pressed = 1;
        rt::audio().play(snd_crunge);
        anim_speed = 1;
        alarm[press_timer] = kPressFrames;
    }
    void press() {
        rt::audio().stop(snd_palacemusic);
        rt::audio().stop(snd_switchsong);
        rt::audio().play(snd_flagsong, 1, false);
        for (const SwitchColour& c : kColours)
            if (sprite == *c.look) global.*c.flag = 1;
        global.clear = 1;
        if (rt::Instance* s = rt::create(cls_sleeper, 0, 0)) s->alarm[Sleeper::sleeptimer] = kFreezeFrames;
    }
    // Held on its last frame once pressed.
    void animation_end() {
        anim_speed = 0;
        if (const rt::SpriteDef* d = rt::sprite_def(sprite)) frame = d->frame_count - 1;
    }
};

rt::Registration<PalaceSwitch> reg("switch", "", [](auto& c) {
    c.field("pressed", &PalaceSwitch::pressed);
    c.on_create(&PalaceSwitch::create);
    c.on_collision("velto", &PalaceSwitch::touch_hero);
    c.on_alarm(PalaceSwitch::press_timer, &PalaceSwitch::press);
    c.on_animation_end(&PalaceSwitch::animation_end);
});
}  // namespace

}  // namespace velto
