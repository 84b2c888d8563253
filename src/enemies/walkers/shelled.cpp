// The shelled walkers: they walk at 0.5, face the way they go, turn at walls and at other enemies
// and leave a shell. A plain stomp leaves a still shell at their feet; the tail spin or a block
// bumped up under one knocks it over into an upside-down shell that pops up (`flipover`); any
// other kill drops a corpse drawn with its shell. Placed by their centre: x is the middle, y is
// 16 pixels above the line they stand on, and what they leave stands 8 pixels to the left.
//
// One row per class: the path walkers, the ledge-aware ones that stay on their ledge, the snails,
// the fireproof beetle, the spiked `thornet` that only a shoe can stomp, and the charger
// `turtak_hyper`, which runs at the hero instead of walking.
#include <algorithm>
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "enemies/walkers/shelled.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "levels/level_paths.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr double kPathSpeed = 0.5;
constexpr double kPopUp = -3;  // the knocked-over shell's leap
constexpr Offset kAtItsFeet{-8, 0};
constexpr Offset kFlipped{-8, -2};
constexpr Offset kCorpse{-8, 16};
constexpr int kWhite = 0xffffff;

const rt::ClassRef cls_shell{"shell"};
const rt::ClassRef cls_shell_cave{"shell_cave"};
// The snail's shell: a kind of `shell` with the snail's look.
const rt::ClassRef cls_slimak_shell{"slimak_shell"};

const rt::SpriteRef spr_shell{"spr_shell"};
const rt::SpriteRef spr_shell_down{"spr_shell_down"};
const rt::SpriteRef spr_shell_red{"spr_shell_red"};
const rt::SpriteRef spr_shell_red_down{"spr_shell_red_down"};
const rt::SpriteRef spr_shell_hyper{"spr_shell_hyper"};
const rt::SpriteRef spr_shell_hyper_down{"spr_shell_hyper_down"};
const rt::SpriteRef spr_shell_hardle{"spr_shell_hardle"};
const rt::SpriteRef spr_shell_hardle_down{"spr_shell_hardle_down"};
const rt::SpriteRef spr_thornet_dead{"spr_thornet_dead"};

const rt::SpriteRef spr_turtak{"spr_turtak"};
const rt::SpriteRef spr_turtak_red{"spr_turtak_red"};
const rt::SpriteRef spr_turtak_hyper{"spr_turtak_hyper"};
const rt::SpriteRef spr_slimak{"spr_slimak"};
const rt::SpriteRef spr_hardlebeetle{"spr_hardlebeetle"};
const rt::SpriteRef spr_thornet{"spr_thornet"};

// The facing timer's two forms.
enum class Start { WhenStanding, Always };

struct ShelledKind {
    const char* cls = nullptr;
    rt::SpriteRef look{};         // walking
    rt::ClassRef left{};          // what a plain stomp leaves at its feet
    rt::SpriteRef left_look{};    // given to it; empty keeps the look it has of its own
    rt::SpriteRef flip_look{};    // the knocked-over shell
    rt::SpriteRef corpse_look{};
    const rt::PathRef* path = nullptr;
    bool ledge = false;           // turns back where its middle would leave the top it walks on
    Start start = Start::WhenStanding;
    bool fireproof = false;       // a shot fizzles on it
    ContactRule rule = ContactRule::Stompable;
};

// The green walker and those with its shell.
ShelledKind green(const char* cls, rt::SpriteRef look, rt::ClassRef left, const rt::PathRef* path = nullptr) {
    return {.cls = cls, .look = look, .left = left, .flip_look = spr_shell_down, .corpse_look = spr_shell, .path = path};
}

const ShelledKind kWalkers[] = {
    green("turtak", spr_turtak, cls_shell),
    green("turtak_prawo_piec", spr_turtak, cls_shell, &paths::prawo_piec),
    green("turtak_lewo_piec", spr_turtak, cls_shell, &paths::lewo_piec),
    {.cls = "turtak_niespadnij",
     .look = spr_turtak,
     .left = cls_shell,
     .left_look = spr_shell,
     .flip_look = spr_shell_down,
     .corpse_look = spr_shell,
     .ledge = true,
     .start = Start::Always},
    green("slimak", spr_slimak, cls_slimak_shell),
    green("slimak_lewo_piec", spr_slimak, cls_slimak_shell, &paths::lewo_piec),
    green("slimak_prawo_piec", spr_slimak, cls_slimak_shell, &paths::prawo_piec),
    {.cls = "turtak_niespadnij_cave",
     .look = spr_turtak_red,
     .left = cls_shell,
     .left_look = spr_shell_red,
     .flip_look = spr_shell_red_down,
     .corpse_look = spr_shell_red,
     .ledge = true,
     .start = Start::Always},
    {.cls = "turtak_nieuzywaj",
     .look = spr_turtak_red,
     .left = cls_shell_cave,
     .flip_look = spr_shell_red_down,
     .corpse_look = spr_shell_red},
    // The red walker a red winged one leaves when stomped.
    {.cls = "turtak_red",
     .look = spr_turtak_red,
     .left = cls_shell,
     .left_look = spr_shell_red,
     .flip_look = spr_shell_red_down,
     .corpse_look = spr_shell_red},
    {.cls = "hardlebeetle",
     .look = spr_hardlebeetle,
     .left = cls_shell,
     .left_look = spr_shell_hardle,
     .flip_look = spr_shell_hardle_down,
     .corpse_look = spr_shell_hardle,
     .start = Start::Always,
     .fireproof = true},
    // Its spikes take every stomp but the shoe's, which is a spin kill: a stomp never leaves anything.
    {.cls = "thornet",
     .look = spr_thornet,
     .flip_look = spr_thornet_dead,
     .corpse_look = spr_thornet_dead,
     .rule = ContactRule::SpikyShoe},
};

// The charger runs at the hero; its shell is the charger's own.
const ShelledKind kCharger{.cls = "turtak_hyper",
                           .look = spr_turtak_hyper,
                           .left = cls_shell,
                           .left_look = spr_shell_hyper,
                           .flip_look = spr_shell_hyper_down,
                           .corpse_look = spr_shell_hyper};

struct Shelled : ContactEnemy {
    const ShelledKind& kind() const { return row<ShelledKind>(); }

    void create() {
        const ShelledKind& k = kind();
        sprite = k.look;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
        if (k.path) path_start(*k.path, kPathSpeed, rt::PathEnd::Reverse, false);
    }

    void step() { walkerstep({.facing = true, .ledge = kind().ledge}); }

    // Knocked over: the shell pops up upside down from where it stood; the caller removes it.
    void flipover() { shelled::knock_over(*this, cls_shell, kind().flip_look); }

    // Its shell falls out of the level, first frame and unmirrored.
    void leavecorpse() { shelled::shell_corpse(*this, kind().corpse_look); }

    // Nothing shows until it first moves.
    void draw() {
        if (direct == 0) return;
        rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1);
    }

    // The beetle's shell is proof against the hero's shots.
    void shrug_off(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }
};

// The charger has no walking speed: once started it speeds toward the hero by 0.05 a frame, up to
// 1.5 either way, overshoots and brakes back; walls and enemies throw it back at 1.5.
struct Charger : Shelled {
    int chargenow = 0;

    void start_charging() { chargenow = 1; }

    void step() {
        walkerstep({.turn = shelled::kChargeTop});
        rt::Instance* v = hero::find();
        if (chargenow == 1 && v) shelled::charge_sideways(*this, direct, *v);
        anim_speed = double(speed) / 3;
    }
};

Contact shelled_contact(const ShelledKind& k) {
    Contact c;
    c.rule = k.rule;
    c.puff = kAtItsFeet;
    c.popup = kAtItsFeet;
    c.stomp.cls = k.left;
    c.stomp.at = kAtItsFeet;
    c.stomp.look = k.left_look;
    c.spin = Knockout::Flip;
    c.bump = Knockout::Flip;
    return c;
}

// What every member has, the charger too.
template <class T>
void shelled_handlers(rt::ClassBuilder<T>& c, const ShelledKind& k) {
    join_contract(c, shelled_contact(k));
    c.field("direct", static_cast<int T::*>(&T::direct));
    c.on_create(&T::create);
    c.on_step(&T::step);
    c.on_collision("solidtop", &T::land16);
    c.on_user(ContactEnemy::leavecorpse_event, &T::leavecorpse);
    c.on_user(ContactEnemy::flipover_event, &T::flipover);
    c.on_draw(&T::draw);
    if (k.fireproof) c.on_collision("parprojectile", &T::shrug_off);
}

rt::TableRegistration<Shelled> registrations(kWalkers, enemy_parent, [](auto& c, const ShelledKind& k) {
    shelled_handlers(c, k);
    c.on_alarm(ContactEnemy::facetimer,
               k.start == Start::Always ? &Shelled::face_always : &Shelled::face_when_standing);
});

rt::Registration<Charger> reg_charger(kCharger.cls, std::string(enemy_parent(kCharger.cls)), [](auto& c) {
    c.row(kCharger);
    shelled_handlers(c, kCharger);
    c.field("chargenow", &Charger::chargenow);
    c.on_alarm(ContactEnemy::facetimer, &Charger::start_charging);
});

}  // namespace

rt::Instance* shelled::knock_over(const rt::Instance& w, rt::ClassId cls, rt::SpriteRef look) {
    rt::Instance* shell = rt::create(cls, w.x + kFlipped.dx, w.y + kFlipped.dy);
    if (!shell) return nullptr;
    shell->vspeed = kPopUp;
    if (look.found()) shell->sprite = look;
    return shell;
}

void shelled::charge_sideways(rt::Instance& w, int& direct, const rt::Instance& hero) {
    if (hero.x > w.x) {
        w.hspeed += kChargePush;
        direct = 1;
    } else if (hero.x < w.x) {
        w.hspeed -= kChargePush;
        direct = -1;
    }
    w.hspeed = std::clamp(double(w.hspeed), -kChargeTop, kChargeTop);
}

rt::Instance* shelled::shell_corpse(const rt::Instance& w, rt::SpriteRef look) {
    rt::Instance* corpse = rt::create(cls::enemy_dead, w.x + kCorpse.dx, w.y + kCorpse.dy);
    if (corpse && look.found()) corpse->sprite = look;
    return corpse;
}

}  // namespace velto
