// The red mount's flames, `drubofire`: three fly straight out of its mouth, burning the enemies
// they meet as a blast does and flying on; an enemy that shrugs off the hero's shots puts a flame
// out. Nothing else stops them: they go once well out of view.
#include "enemies/parents.hpp"
#include "frame/refs.hpp"
#include "runtime/runtime.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_drubofire{"spr_drubofire"};
const rt::SoundRef snd_bump{"snd_bump"};

constexpr double kLeftMargin = 16, kRightReach = 336, kDownReach = 256;

// A member whose own class (below the enemy parents) answers the hero's shots itself.
bool shrugs_off_shots(const rt::Instance& e) {
    for (const rt::ClassDef* d = &e.def(); d; d = d->parent) {
        if (d->id == cls::parenemy.id() || d->id == cls::parenemy2.id() || d->id == cls::parenemyactive.id())
            return false;
        for (const auto& [partner, handler] : d->own_collisions_named)
            if (partner == "parprojectile" || partner == "fireball") return true;
    }
    return false;
}

struct Flame : rt::Instance {
    static constexpr int facetimer = 0;
    int hitpoint = 0;

    void create() {
        sprite = spr_drubofire;
        anim_speed = 0.3;
        hitpoint = 0;
        alarm[facetimer] = 1;
    }
    void face() {
        if (hspeed < 0) xscale = -1;
    }
    void step() {
        const rt::View& v = rt::view();
        if (x < v.x - kLeftMargin || x > v.x + kRightReach || y > v.y + kDownReach) destroy();
    }
    void burn(rt::Instance& e) {
        if (shrugs_off_shots(e)) {
            rt::audio().play(snd_bump, 0, false);
            rt::create(cls::smoke, x - 8, y);
            destroy();
            return;
        }
        static_cast<Enemy&>(e).kill(*this);
    }
};

rt::Registration<Flame> reg("drubofire", "", [](auto& c) {
    c.field("hitpoint", &Flame::hitpoint);
    c.on_create(&Flame::create);
    c.on_alarm(Flame::facetimer, &Flame::face);
    c.on_step(&Flame::step);
    for (const char* enemy : {"parenemy", "parenemy2", "parenemyactive"}) c.on_collision(enemy, &Flame::burn);
});
}  // namespace

}  // namespace velto
