// The basic ground walkers `grubbit` and its look-alike snake `waz`, their path-following variants,
// and the snake's flattened body. They walk at 0.5, turn at walls and at other enemies, fall off
// ledges and are stomped flat; a variant also travels its level path, back and forth.
#include "enemies/walkers/contract.hpp"
#include "frame/effects.hpp"
#include "frame/refs.hpp"
#include "levels/level_paths.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr double kPathSpeed = 0.5;

// One row per class: each is a class of its own, none a kind of another.
struct WalkerKind {
    const char* cls;
    rt::SpriteRef look;
    const rt::PathRef* path;  // nullptr: no path
    rt::ClassRef flat;        // what a stomp leaves
};
const WalkerKind kWalkers[] = {
    {"grubbit", "spr_grubbit", nullptr, "stomped"},
    {"grubbit_prawo_piec", "spr_grubbit", &paths::prawo_piec, "stomped"},
    {"grubbit_lewo_piec", "spr_grubbit", &paths::lewo_piec, "stomped"},
    {"waz", "spr_waz", nullptr, "waz_stomped"},
    {"waz_prawo_piec", "spr_waz", &paths::prawo_piec, "waz_stomped"},
    {"waz_lewo_piec", "spr_waz", &paths::lewo_piec, "waz_stomped"},
};

// Placed by its left edge; no facing, so always drawn unmirrored.
struct Grubbit : ContactEnemy {
    void create() {
        const WalkerKind& k = row<WalkerKind>();
        sprite = k.look;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
        if (k.path) path_start(*k.path, kPathSpeed, rt::PathEnd::Reverse, false);
    }
    void step() { walkerstep(); }
};

Contact walker_contact(const WalkerKind& k) {
    Contact c;
    c.stomp.cls = k.flat;
    return c;
}

rt::TableRegistration<Grubbit> registrations(kWalkers, enemy_parent, [](auto& c, const WalkerKind& k) {
    join_contract(c, walker_contact(k));
    c.on_create(&Grubbit::create);
    c.on_alarm(ContactEnemy::facetimer, &Grubbit::face_when_standing);
    c.on_step(&Grubbit::step);
    c.on_collision("solidtop", &Grubbit::land16);
});

// The snake stomped flat: the flattened walker `stomped` with the snake's look.
const rt::SpriteRef spr_waz_stomped{"spr_waz_stomped"};

struct WazStomped : Stomped {
    void create() {
        Stomped::create();
        sprite = spr_waz_stomped;
    }
};
rt::Registration<WazStomped> reg_waz_stomped("waz_stomped", "stomped", [](auto& c) { c.on_create(&WazStomped::create); });

}  // namespace
}  // namespace velto
