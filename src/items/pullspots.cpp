// What grows in the ground: grass tufts the hero plucks with the pull key while he touches them
// (vegetables, a bomb, coins, a power-up, a boomerang, a shell), and the blocks he lifts or digs
// while he stands on them (the quake block, the mushroom block, sand). Every one is a pull: the
// hero hides behind his pull pose for a short or a long countdown, then the product comes out and
// the spot is gone. If the hero is gone by then, the spot stays for another try.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "player/puller.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_yah{"snd_yah"};
const rt::SoundRef snd_break{"snd_break"};
const rt::SpriteRef spr_digsand{"spr_digsand"};
const rt::SpriteRef spr_bombshroom{"spr_bombshroom"};
const rt::SpriteRef spr_beeshroom{"spr_beeshroom"};
const rt::SpriteRef spr_1up{"spr_1up"};
const rt::SpriteRef spr_poison{"spr_poison"};
const rt::SpriteRef spr_star{"spr_star"};
const rt::ClassRef cls_shard{"shard"};
const rt::ClassRef cls_veggiecoin{"veggiecoin"};
const rt::ClassRef cls_grasspowerup{"grasspowerup"};
const rt::ClassRef cls_mushroom{"mushroom"};
// The carried things and the spray of coins come with the thrown things.
const rt::ClassRef cls_vegetable_small{"vegetable_small"};
const rt::ClassRef cls_vegetable_large{"vegetable_large"};
const rt::ClassRef cls_multiveggiecoin{"multiveggiecoin"};
const rt::ClassRef cls_grassbomb{"grassbomb"};
const rt::ClassRef cls_bmangup{"bmangup"};
const rt::ClassRef cls_zeb2shellup{"zeb2shellup"};
const rt::ClassRef cls_pow{"pow"};
const rt::ClassRef cls_mblockup{"mblockup"};

constexpr double kAnimSpeed = 0.15;

// What a sprout tuft grows; any other number grows a mushroom.
enum class GrassCode : int { mushroom, bombshroom, beeshroom, oneup, poison, star };

// A spot's pull and its product. `carried` products take the hero's hands themselves; after any
// other the hands are empty again.
struct PullSpot {
    const char* cls;
    bool long_pull = false;
    bool carried = false;
    void (*grow)(rt::Instance& spot, rt::Instance& hero) = nullptr;
};

// A carried product that could not be made leaves the hands empty rather than full of nothing.
void carried(const rt::ClassRef& cls, double x, double y, rt::Instance& hero) {
    if (!rt::create(cls, x, y)) hero::empty_hands(hero);
}
void overhead(const rt::ClassRef& cls, rt::Instance& hero) { carried(cls, hero.x - 8, hero.y - 5, hero); }
void lifted(const rt::ClassRef& cls, rt::Instance& hero) { carried(cls, hero.x, hero.y + 11, hero); }

// The tuft bursts: two pieces fly up right from `right_x`, two up left from the spot.
void burst(const rt::Instance& spot, double right_x) {
    struct Piece {
        double dx, dir;
    } pieces[] = {{right_x, 45}, {right_x, 60}, {0, 120}, {0, 135}};
    for (const Piece& p : pieces)
        if (rt::Instance* s = rt::create(cls_shard, spot.x + p.dx, spot.y)) {
            s->speed = 3;
            s->direction = p.dir;
        }
}

rt::SpriteId sprout_look(int code) {
    switch (GrassCode(code)) {
        case GrassCode::bombshroom: return spr_bombshroom;
        case GrassCode::beeshroom: return spr_beeshroom;
        case GrassCode::oneup: return spr_1up;
        case GrassCode::poison: return spr_poison;
        case GrassCode::star: return spr_star;
        default: return rt::SpriteId();
    }
}

// The pull, the same for tufts and blocks.
struct Pull {
    static constexpr int pulltimer = 0;

    static bool pulling(const rt::Instance& spot) { return spot.alarm[pulltimer] > 0; }
    static void begin(rt::Instance& spot) {
        if (pulling(spot)) return;
        if (spot.row<PullSpot>().long_pull) pull::start_long(spot, pulltimer);
        else pull::start_short(spot, pulltimer);
    }
    static void end(rt::Instance& spot) {
        rt::Instance* v = pull::finish();
        if (!v) return;
        const PullSpot& row = spot.row<PullSpot>();
        if (row.long_pull) {
            rt::audio().play(snd_yah, 0, false);
            rt::audio().play(snd_break, 0, false);
        }
        if (!row.carried) hero::empty_hands(*v);
        if (row.grow) row.grow(spot, *v);
        spot.destroy();
    }
};

// ---- the grass tufts ----

struct Tuft : rt::Instance {
    int sprout = 0;  // the sprout tuft's GrassCode

    void create() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
    }
    void touch_hero(rt::Instance&) { Pull::begin(*this); }
    void end_pull() { Pull::end(*this); }
};

void grow_sprout(rt::Instance& spot, rt::Instance& hero) {
    rt::Instance* item = rt::create(cls_grasspowerup, spot.x, spot.y);
    if (!item) return;
    item->hspeed = hero::facing(hero);
    if (rt::SpriteId look = sprout_look(static_cast<Tuft&>(spot).sprout)) item->sprite = look;
}

void grow_multicoin(rt::Instance& spot, rt::Instance&) {
    burst(spot, 0);
    for (double h : {1.5, 0.75, -0.75, -1.5, 0.0})
        if (rt::Instance* c = rt::create(cls_multiveggiecoin, spot.x, spot.y)) c->hspeed = h;
}

const PullSpot kTufts[] = {
    {"veggie_small", false, true, [](rt::Instance&, rt::Instance& v) { overhead(cls_vegetable_small, v); }},
    {"veggie_large", true, true,
     [](rt::Instance& s, rt::Instance& v) {
         burst(s, 8);
         overhead(cls_vegetable_large, v);
     }},
    {"veggie_coin", false, false, [](rt::Instance& s, rt::Instance&) { rt::create(cls_veggiecoin, s.x, s.y); }},
    {"veggie_multicoin", true, false, grow_multicoin},
    {"veggie_sprout", false, false, grow_sprout},
    {"veggie_bomb", false, true, [](rt::Instance&, rt::Instance& v) { overhead(cls_grassbomb, v); }},
    {"veggie_boomerang", false, true, [](rt::Instance& s, rt::Instance& v) { carried(cls_bmangup, s.x, s.y, v); }},
    {"veggie_shell", false, true, [](rt::Instance& s, rt::Instance& v) { carried(cls_zeb2shellup, s.x, s.y, v); }},
};

// Nothing of its own: the hero's attack key tests for its members.
rt::Registration<rt::Instance> reg_parpull("parpull", "");

rt::TableRegistration<Tuft> reg_tufts(kTufts, "parpull", [](auto& c) {
    named_look(c);
    if (c.name() == "veggie_sprout") c.field("sprout", &Tuft::sprout);
    c.on_create(&Tuft::create);
    c.on_collision("velto", &Tuft::touch_hero);
    c.on_alarm(Pull::pulltimer, &Tuft::end_pull);
});

// ---- the blocks stood on ----
// Lifted or dug while the hero stands on the block: his shape in the strip from 1 to 14 pixels
// right of its x, from 4 pixels above its top down to its top. Never from the side.

struct GroundBlock : Piece {
    void create_animated() {
        Piece::create();
        anim_speed = kAnimSpeed;
    }
    void create_still() {
        Piece::create();
        anim_speed = 0;
    }
    void step() {
        rt::Instance* v = hero::find();
        if (!v || Pull::pulling(*this)) return;
        if (rt::collision_rect(x + 1, y - 4, x + 14, y, cls::velto, false) == v) Pull::begin(*this);
    }
    void end_pull() { Pull::end(*this); }
};

void grow_sand(rt::Instance& spot, rt::Instance&) {
    if (rt::Instance* s = rt::create(cls::smoke, spot.x, spot.y)) s->sprite = spr_digsand;
}

const PullSpot kBlocks[] = {
    {"powblock", false, true, [](rt::Instance&, rt::Instance& v) { lifted(cls_pow, v); }},
    {"mblock", false, true, [](rt::Instance&, rt::Instance& v) { lifted(cls_mblockup, v); }},
    {"digsand", false, false, grow_sand},
    {"pullmush", false, false, [](rt::Instance& s, rt::Instance&) { rt::create(cls_mushroom, s.x, s.y - 16); }},
};

const char* block_parent(std::string_view cls) {
    if (cls == "mblock") return "powblock";
    if (cls == "pullmush") return "digsand";
    return "solid";
}

rt::TableRegistration<GroundBlock> reg_blocks(kBlocks, block_parent, [](auto& c) {
    named_look(c);
    if (c.name() == "powblock" || c.name() == "mblock") c.on_create(&GroundBlock::create_animated);
    else c.on_create(&GroundBlock::create_still);
    c.on_step(&GroundBlock::step);
    c.on_alarm(Pull::pulltimer, &GroundBlock::end_pull);
});

}  // namespace
}  // namespace velto
