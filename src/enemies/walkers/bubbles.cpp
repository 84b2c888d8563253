// The bubble walker `bubblegrubbit` and its path variants: a `grubbit` shut in a bubble. It waits
// outside the view aimed at the hero and, once the view reaches it, drifts in a straight line along
// that aim. Whatever touches the bubble pops it and lets the walker out; it never hurts anyone.
#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "levels/level_paths.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

const rt::SpriteRef spr_bubblegrubbit{"spr_bubblegrubbit"};
const rt::SoundRef snd_pop{"snd_pop"};
const rt::ClassRef cls_grubbit{"grubbit"};

constexpr double kDrift = 0.5;
constexpr double kWalk = 0.5;
constexpr double kPathSpeed = 0.5;
constexpr double kOverTop = 27;  // falling onto a ledge from higher than this pops it

struct BubbleKind {
    const char* cls;
    const rt::PathRef* path;
};
const BubbleKind kBubbles[] = {
    {"bubblegrubbit", nullptr},
    {"bubble_prawo_piec", &paths::prawo_piec},
    {"bubble_lewo_piec", &paths::lewo_piec},
    {"bubble_gora_piec", &paths::gora_piec},
    {"bubble_dol_piec", &paths::dol_piec},
};

struct BubbleGrubbit : ContactEnemy {
    double aim = 0;  // the direction it drifts in, kept while it stands still

    void create() {
        sprite = spr_bubblegrubbit;
        gravity = 0;
        alarm[facetimer] = 2;
        const BubbleKind& k = row<BubbleKind>();
        if (k.path) path_start(*k.path, kPathSpeed, rt::PathEnd::Reverse, false);
    }

    bool in_view_region() const {
        const rt::View& v = rt::view();
        return x > v.x - 32 && x < v.x + 336 && y > v.y - 32 && y < v.y + 256;
    }

    // The hero, or the pipe traveller standing in for him.
    rt::Instance* target() const {
        if (rt::Instance* w = rt::first(cls::warpvelto)) return w;
        return hero::find();
    }

    void drift() {
        hspeed = rt::lengthdir_x(kDrift, aim);
        vspeed = rt::lengthdir_y(kDrift, aim);
    }

    void first_aim() {
        if (!in_view_region()) return;
        if (rt::Instance* t = target()) aim = rt::point_direction(x, y, t->x, t->y);
        drift();
    }

    void step() {
        if (in_view_region()) {
            drift();
        } else if (rt::Instance* t = target()) {
            aim = rt::point_direction(x, y, t->x, t->y);
            hspeed = 0;
            vspeed = 0;
        }
    }

    void pop() {
        if (removed()) return;
        rt::audio().play(snd_pop, 0, false);
        if (rt::Instance* w = rt::create(cls_grubbit, x + 8, y + 8)) w->hspeed = hspeed < 0 ? -kWalk : kWalk;
        destroy();
    }
    void pop_by(rt::Instance&) { pop(); }
    void touch_carried(rt::Instance& item) {
        if (static_cast<Carried&>(item).held == 1) pop();
    }
    // A solid pops it from any side; a one-way ledge only when it comes down on it from above.
    void touch_top(rt::Instance& top) {
        if (top.is(cls::solid) || (vspeed > 0 && y < top.y - kOverTop)) pop();
    }
};

rt::TableRegistration<BubbleGrubbit> registrations(kBubbles, enemy_parent, [](auto& c) {
    Contact none;
    none.rule = ContactRule::None;
    none.spin = Knockout::Absent;
    none.bump = Knockout::Absent;
    join_contract(c, none);
    c.on_create(&BubbleGrubbit::create);
    c.on_alarm(ContactEnemy::facetimer, &BubbleGrubbit::first_aim);
    c.on_step(&BubbleGrubbit::step);
    for (const char* popper : {"velto", "explosion", "powkiller", "iceball", "parprojectile", "holdparent", "slopeparent", "tounge"})
        c.on_collision(popper, &BubbleGrubbit::pop_by);
    c.on_collision("parcarry", &BubbleGrubbit::touch_carried);
    c.on_collision("solidtop", &BubbleGrubbit::touch_top);
});

}  // namespace
}  // namespace velto
