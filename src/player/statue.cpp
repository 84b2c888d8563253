// The ruffko's stone statue: while the run key and Down stay held, for up to 120 frames, the hero
// hides behind a statue that follows him and cannot be hurt. It shows after 8 frames of smoke and
// blinks from frame 90. Its end makes him hurtable again, whatever safety he had before, unless a star
// aura still holds him.
#include "frame/keys.hpp"
#include "items/star.hpp"
#include "player/velto.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_statue{"spr_statue"};
const rt::ClassRef cls_statuesmoke{"statuesmoke"};
const rt::SoundRef snd_magic{"snd_magic"};

constexpr int kShowFrames = 8;
constexpr int kBlinkFrom = 90;
constexpr int kEndFrames = 120;
constexpr int kBlinkFrames = 2;
constexpr double kBlinkAlpha = 0.4;
constexpr double kSmokeBelow = 8;

struct Statue : rt::Instance {
    static constexpr int show_timer = 0;
    static constexpr int blink_timer = 1;
    static constexpr int end_timer = 2;

    void puff() {
        rt::audio().play(snd_magic, 0, false);
        rt::create(cls_statuesmoke, x, y + kSmokeBelow);
    }
    void create() {
        sprite = spr_statue;
        visible = false;
        puff();
        if (Velto* v = the_hero()) {
            v->invincible = 1;
            v->visible = false;
            v->speed = 0;
        }
        alarm[show_timer] = kShowFrames;
        alarm[blink_timer] = kBlinkFrom;
        alarm[end_timer] = kEndFrames;
    }
    void step() {
        Velto* v = the_hero();
        if (!v) return destroy();
        x = v->x;
        y = v->y;
        v->invincible = 1;
        if (!rt::key_held(runkey) || !rt::key_held(rt::Key::Down)) destroy();
    }
    void show() { visible = true; }
    void blink() {
        alpha = alpha == 1 ? kBlinkAlpha : 1;
        alarm[blink_timer] = kBlinkFrames;
    }
    void removed() {
        puff();
        if (Velto* v = the_hero()) {
            // A star aura's spell outlasts the statue's.
            if (!aura_holds_invincibility()) v->invincible = 0;
            v->visible = true;
        }
    }
};

rt::Registration<Statue> reg("statue", "", [](auto& c) {
    c.on_create(&Statue::create);
    c.on_step(&Statue::step);
    c.on_alarm(Statue::show_timer, &Statue::show);
    c.on_alarm(Statue::blink_timer, &Statue::blink);
    c.on_alarm(Statue::end_timer, &Statue::destroy);
    c.on_destroy(&Statue::removed);
});
}  // namespace
}  // namespace velto
