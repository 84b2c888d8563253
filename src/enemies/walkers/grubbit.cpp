// The basic ground walkers `grubbit` and its look-alike snake `waz`, their path-following variants,
// and the snake's flattened body. They walk at 0.5, turn at walls and at other enemies, fall off
// ledges and are stomped flat; a variant also travels its level path, back and forth.
#include <iterator>
#include <vector>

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
    const char* look;
    const char* path;  // nullptr: no path
    const char* flat;  // what a stomp leaves
};
const WalkerKind kWalkers[] = {
    {"grubbit", "spr_grubbit", nullptr, "stomped"},
    {"grubbit_prawo_piec", "spr_grubbit", "path_prawo_piec", "stomped"},
    {"grubbit_lewo_piec", "spr_grubbit", "path_lewo_piec", "stomped"},
    {"waz", "spr_waz", nullptr, "waz_stomped"},
    {"waz_prawo_piec", "spr_waz", "path_prawo_piec", "waz_stomped"},
    {"waz_lewo_piec", "spr_waz", "path_lewo_piec", "waz_stomped"},
};

const WalkerKind* kind_of(const rt::Instance& self) {
    for (const WalkerKind& k : kWalkers)
        if (self.class_name() == k.cls) return &k;
    return nullptr;
}

// Placed by its left edge; no facing, so always drawn unmirrored.
struct Grubbit : Walker {
    void create() {
        const WalkerKind* k = kind_of(*this);
        if (k) sprite = rt::find_sprite(k->look);
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
        if (k && k->path) path_start(level_path(k->path), kPathSpeed, rt::PathEnd::Reverse, false);
    }
    void step() { walkerstep(); }
};

Contact walker_contact(const WalkerKind& k) {
    Contact c;
    c.stomp.cls = k.flat;
    return c;
}

struct Registrations {
    std::vector<EnemyRegistration<Grubbit>> regs;
    Registrations() {
        regs.reserve(std::size(kWalkers));
        for (const WalkerKind& k : kWalkers)
            regs.emplace_back(k.cls, walker_contact(k), [](rt::ClassBuilder<Grubbit>& c) {
                c.on_create(&Grubbit::create);
                c.on_alarm(Walker::facetimer, &Grubbit::face_when_standing);
                c.on_step(&Grubbit::step);
                c.on_collision("solidtop", &Grubbit::land16);
            });
    }
} registrations;

// The snake stomped flat: the flattened walker `stomped` with the snake's look.
struct WazStomped : Stomped {
    void create() {
        Stomped::create();
        sprite = rt::find_sprite("spr_waz_stomped");
    }
};
rt::Registration<WazStomped> reg_waz_stomped("waz_stomped", "stomped", [](auto& c) { c.on_create(&WazStomped::create); });

}  // namespace
}  // namespace velto
