// The tail spin of the leaf and ruffko forms: the hero hides and the spinner turns once in his
// place, following him. Enemies it touches die by their own handlers and pay through its own
// chain (`hitpoint`); a block beside him is bumped from the side. Its reach is its own look's
// box whatever the form shows, so both tails hit alike.
#include "frame/globals.hpp"
#include "player/velto.hpp"
#include "stage/blockparent.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_spinner{"spr_spinner"};
const rt::SpriteRef spr_velto_ruffko_spin{"spr_velto_ruffko_spin"};
const rt::SoundRef snd_spin{"snd_spin"};

constexpr double kSpinSpeed = 0.3;

bool tail_form() { return global.state == Form::leaf || global.state == Form::ruffko; }

struct Spinner : rt::Instance {
    int hitpoint = 0;

    void create() {
        rt::audio().play(snd_spin, 0, false);
        sprite = global.state == Form::ruffko ? spr_velto_ruffko_spin : spr_spinner;
        mask = spr_spinner;
        anim_speed = kSpinSpeed;
        hitpoint = 0;
        if (Velto* v = the_hero()) v->visible = false;
    }
    void step() {
        Velto* v = the_hero();
        if (!v || !tail_form()) return destroy();
        x = v->x;
        y = v->y;
        alpha = v->alpha;
        blend = v->color;
    }
    void touch_block(rt::Instance& block) { sidebump(block, true); }
    void removed() {
        if (Velto* v = the_hero()) v->visible = true;
    }
};

rt::Registration<Spinner> reg("spinner", "", [](auto& c) {
    c.field("hitpoint", &Spinner::hitpoint);
    c.on_create(&Spinner::create);
    c.on_step(&Spinner::step);
    c.on_collision("parblock", &Spinner::touch_block);
    c.on_animation_end(&Spinner::destroy);
    c.on_destroy(&Spinner::removed);
});
}  // namespace
}  // namespace velto
