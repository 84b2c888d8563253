// The timed switches and the switch platforms. Landed on, a switch starts the camera's timed-switch
// effect for 800 frames: the blue `pswitch` once (it goes in a puff when its press has sunk), the
// `eswitch` again 800 frames after each press; both are held in front like a spring. The red
// `eswitch_red` stays where it is. A switch platform is an outline until the effect makes it solid.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "frame/switch_effect.hpp"
#include "player/hero.hpp"
#include "stage/held_gadget.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_pswitch{"spr_pswitch"};
const rt::SpriteRef spr_pswitch_press{"spr_pswitch_press"};
const rt::SpriteRef spr_pplatform{"spr_pplatform"};
const rt::SpriteRef spr_poutline{"spr_poutline"};
const rt::SoundRef snd_crunge{"snd_crunge"};

constexpr double kAnimSpeed = 0.15;
constexpr double kPressSpeed = 0.5;
constexpr int kReady = 0;
constexpr int kPressed = 1;

// ---------------------------------------------------------------- the one-use switch

struct PSwitch : HeldGadget {
    void create() {
        sprite = spr_pswitch;
        anim_speed = kAnimSpeed;
        held = 0;
        gravity = motion::kGravity;
    }
    bool ready() const { return sprite.get() == spr_pswitch.id(); }

    void touch_hero(rt::Instance& hero) {
        if (!ready()) return;  // sinking: it can be neither taken up nor pressed again
        if (pick_up(hero)) return;
        if (held != 0 || !lands_on(hero, *this)) return;
        sprite = spr_pswitch_press;
        frame = 0;
        anim_speed = kPressSpeed;
        rt::audio().play(snd_crunge, 0, false);
    }
    // The press has sunk: the effect starts and the switch goes.
    void pressed() {
        if (ready()) return;
        switch_effect::press();
        rt::create(cls::smoke, x, y);
        destroy();
    }
    void removed() { free_hands(); }
};

// ---------------------------------------------------------------- the reusable switches

template <class Base>
struct ReSwitch : Base {
    static constexpr int rearmtimer = 0;

    void create() {
        take_own_look(*this);
        this->anim_speed = 0;
        this->frame = kReady;
    }
    // Landed on while it shows ready.
    void press_by(rt::Instance& hero) {
        if (this->frame != kReady || !lands_on(hero, *this)) return;
        this->frame = kPressed;
        rt::audio().play(snd_crunge, 0, false);
        switch_effect::press();
        this->alarm[rearmtimer] = switch_effect::kFrames;
    }
    void rearm() { this->frame = kReady; }
};

struct ESwitch : ReSwitch<HeldGadget> {
    void create() {
        ReSwitch::create();
        held = 0;
        gravity = motion::kGravity;
    }
    void touch_hero(rt::Instance& hero) {
        if (pick_up(hero)) return;
        if (held == 0) press_by(hero);
    }
};

struct RedSwitch : ReSwitch<rt::Instance> {
    void touch_hero(rt::Instance& hero) { press_by(hero); }
};

// ---------------------------------------------------------------- the switch platform

struct PPlatform : rt::Instance {
    rt::InstanceId mysolid;

    void create() {
        sprite = spr_poutline;
        anim_speed = kAnimSpeed;
    }
    void platformon() {
        if (sprite.get() != spr_poutline.id()) return;
        sprite = spr_pplatform;
        if (rt::Instance* s = rt::create(cls::solid, x, y)) {
            s->visible = false;  // the platform draws itself
            mysolid = s->id();
        }
    }
    void platformoff() {
        sprite = spr_poutline;
        removed();
    }
    void removed() {
        if (rt::Instance* s = rt::get(mysolid)) s->destroy();
        mysolid = rt::InstanceId();
    }
};

rt::Registration<PSwitch> reg_pswitch("pswitch", "holdparent", [](auto& c) {
    c.on_create(&PSwitch::create);
    held_gadget_handlers(c);
    c.on_collision("velto", &PSwitch::touch_hero);
    c.on_animation_end(&PSwitch::pressed);
    c.on_destroy(&PSwitch::removed);
});
rt::Registration<ESwitch> reg_eswitch("eswitch", "holdparent", [](auto& c) {
    named_look(c);
    c.on_create(&ESwitch::create);
    held_gadget_handlers(c);
    c.on_collision("velto", &ESwitch::touch_hero);
    c.on_alarm(ESwitch::rearmtimer, &ESwitch::rearm);
});
rt::Registration<RedSwitch> reg_eswitch_red("eswitch_red", "", [](auto& c) {
    named_look(c);
    c.on_create(&RedSwitch::create);
    c.on_collision("velto", &RedSwitch::touch_hero);
    c.on_alarm(RedSwitch::rearmtimer, &RedSwitch::rearm);
});
rt::Registration<PPlatform> reg_pplatform("pplatform", "", [](auto& c) {
    c.field("mysolid", &PPlatform::mysolid);
    c.on_create(&PPlatform::create);
    c.on_destroy(&PPlatform::removed);
    c.on_user(switch_effect::platformon_event, &PPlatform::platformon);
    c.on_user(switch_effect::platformoff_event, &PPlatform::platformoff);
});
}  // namespace
}  // namespace velto
