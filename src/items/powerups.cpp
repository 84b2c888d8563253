// The power-up items, in three kinds by how they move: the walking `1up` with its children
// `mushroom`, `poison`, `bombshroom` and `beeshroom`; the standing `fireflower` with its nine
// children; and the drifting `leaf`. Each acts once when the hero touches it and is gone.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/item_codes.hpp"
#include "items/pickup.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_1uppts{"1uppts"};
const rt::ClassRef cls_spinner{"spinner"};
const rt::ClassRef cls_statue = rt::ClassRef{"statue"};
const rt::ClassRef cls_largeblock_1ups{"largeblock_1ups"};
const rt::ClassRef kStandingPopBlocks[] = {rt::ClassRef{"largeblock_hammer"},
                                           rt::ClassRef{"largeblock_ruffko"},
                                           rt::ClassRef{"largeblock_frog"}};
const rt::SpriteRef spr_leaf{"spr_leaf"};

constexpr double kAnimSpeed = 0.15;
constexpr double kWalkSpeed = 1;
constexpr double kHop = -4;       // off a block bumped under it
constexpr double kPop = -3;       // out of a large block
constexpr int kHeight = 16;

// A form item's look is its code's; the two others have their own.
void take_item_look(rt::Instance& item) {
    if (const ItemCode* c = item_code(item_code_of_class(item.class_id()))) item.sprite = c->look;
    else item.sprite = item.row<OwnLook>().sprite;
    item.anim_speed = kAnimSpeed;
}

// A form item touched by the hero (the partner of every item's contact handler): the pick-up
// rule, and it is gone.
void picked_up(rt::Instance& item, rt::Instance& hero) {
    pick_up(item, item_code_of_class(item.class_id()), hero);
    item.destroy();
}

// ---- the walking kind ----
struct WalkingItem : rt::Instance {
    void create() {
        take_item_look(*this);
        gravity = motion::kGravity;
        rt::Instance* v = hero::find();
        hspeed = v && v->x < x ? -kWalkSpeed : kWalkSpeed;
    }
    // The extra life also pops out of a large block of lives.
    void create_1up() {
        create();
        if (rt::collision_point(x + 8, y + 24, cls_largeblock_1ups, false)) {
            y -= 1;
            vspeed = kPop;
        }
    }

    void step() {
        using motion::solid_in;
        // 1. Walls turn it at walking speed, whatever speed its creator gave it.
        if (hspeed > 0 && solid_in(x + hspeed + 15, y, x + hspeed + 15, y + 13)) hspeed = -kWalkSpeed;
        if (hspeed < 0 && solid_in(x + hspeed - 1, y, x + hspeed - 1, y + 13)) hspeed = kWalkSpeed;
        // 2. Ground under it.
        rt::Instance* top = rt::collision_rect(x, y + 16, x + 15, y + 16, cls::solidtop, false);
        if (top || rt::collision_rect(x, y + 16, x + 15, y + 16, cls::slopeparent, true)) {
            gravity = 0;
            vspeed = 0;
            if (top) y = top->y - kHeight;
        } else {
            gravity = motion::kGravity;
        }
        // 3. and 4.
        motion::cap_fall(*this);
        motion::climb_out_of_slopes(*this);
        // 5. A block bumped under it makes it hop.
        if (rt::collision_rect(x, y + 4, x + 15, y + 13, cls::parblock, false)) vspeed = kHop;
        // 6. Rising into a ceiling.
        if (vspeed < 0 && solid_in(x, y - 1, x + 15, y - 1)) vspeed = 1;
    }

    // Walking and standing items land on a top only when falling from well above it.
    void land(rt::Instance& top) { motion::land_on_top(*this, top, kHeight); }
    void leave_room() {
        if (below_room(*this)) destroy();
    }

    void touch_1up(rt::Instance&) {
        rt::create(cls_1uppts, x, y);
        destroy();
    }
    void touch_form_item(rt::Instance& hero) { picked_up(*this, hero); }
    // The tail spin swats it away harmlessly; a statue is not hurt and leaves it standing.
    void touch_poison(rt::Instance& hero) {
        if (rt::exists(cls_spinner)) rt::create(cls::smoke, x, y);
        else hero::hurt(hero);
        if (!rt::exists(cls_statue)) destroy();
    }
};

// ---- the standing kind ----
struct StandingItem : rt::Instance {
    void create() {
        take_item_look(*this);
        gravity = motion::kGravity;
        hspeed = 0;
        for (const rt::ClassRef& block : kStandingPopBlocks)
            if (rt::collision_point(x + 8, y + 24, block, false)) vspeed = kPop;
    }
    void land(rt::Instance& top) { motion::land_on_top(*this, top, kHeight); }
    void land_on_slope(rt::Instance&) { motion::settle_on_slope(*this); }
    void leave_room() { destroy(); }
    void touch_hero(rt::Instance& hero) { picked_up(*this, hero); }
};

// ---- the drifting kind ----
// A swaying drift downward, repeated from wherever the leaf has got to.
const rt::PathRef pth_leafpath{"pth_leafpath", [] {
    rt::PathDef d;
    d.points = {{0, 0}, {8, 5}, {16, 7}, {24, 7}, {32, 5}, {24, 10}, {16, 12}, {8, 12}, {0, 10}};
    return d;
}};

struct Leaf : rt::Instance {
    static constexpr int drift_timer = 0;

    int ready = 0;  // 0 rising out of its block, 1 drifting
    double xlast = 0, xbefore = 0;  // its x in the last two steps

    void create() {
        sprite = spr_leaf;
        vspeed = -3;
        frame = 1;
        anim_speed = 0;
        ready = 0;
        xlast = xbefore = x;
        alarm[drift_timer] = 16;
    }
    void drift() {
        vspeed = 0;
        depth = -1;
        path_start(pth_leafpath, 1, rt::PathEnd::Continue, false);
        ready = 1;
    }
    // It faces the way it sways.
    void step() {
        if (ready == 1) frame = x > xbefore ? 1 : 0;
        xbefore = xlast;
        xlast = x;
    }
    void leave_room() {
        if (below_room(*this)) destroy();
    }
    void touch_hero(rt::Instance& hero) { picked_up(*this, hero); }
};

auto walking_family = [](rt::ClassBuilder<WalkingItem>& c) {
    c.on_create(&WalkingItem::create);
    c.on_collision("velto", &WalkingItem::touch_form_item);
};

rt::Registration<WalkingItem> reg_1up("1up", "", [](auto& c) {
    c.row(OwnLook{"spr_1up"});
    c.on_create(&WalkingItem::create_1up);
    c.on_step(&WalkingItem::step);
    c.on_collision("solidtop", &WalkingItem::land);
    c.on_outside_room(&WalkingItem::leave_room);
    c.on_collision("velto", &WalkingItem::touch_1up);
});
rt::Registration<WalkingItem> reg_mushroom("mushroom", "1up", walking_family);
rt::Registration<WalkingItem> reg_bombshroom("bombshroom", "1up", walking_family);
rt::Registration<WalkingItem> reg_beeshroom("beeshroom", "1up", walking_family);
rt::Registration<WalkingItem> reg_poison("poison", "1up", [](auto& c) {
    c.row(OwnLook{"spr_poison"});
    c.on_create(&WalkingItem::create);
    c.on_collision("velto", &WalkingItem::touch_poison);
});

rt::Registration<StandingItem> reg_fireflower("fireflower", "", [](auto& c) {
    c.on_create(&StandingItem::create);
    c.on_collision("solidtop", &StandingItem::land);
    c.on_collision("slopeparent", &StandingItem::land_on_slope);
    c.on_outside_room(&StandingItem::leave_room);
    c.on_collision("velto", &StandingItem::touch_hero);
});
rt::Registration<StandingItem> reg_hammersuit("hammersuit", "fireflower");
rt::Registration<StandingItem> reg_ruffkosuit("ruffkosuit", "fireflower");
rt::Registration<StandingItem> reg_frogsuit("frogsuit", "fireflower");
rt::Registration<StandingItem> reg_iceflower("iceflower", "fireflower");
rt::Registration<StandingItem> reg_superflower("superflower", "fireflower");
rt::Registration<StandingItem> reg_carrot("carrot", "fireflower");
rt::Registration<StandingItem> reg_ninjasuit("ninjasuit", "fireflower");
rt::Registration<StandingItem> reg_blueshell("blueshell", "fireflower");
rt::Registration<StandingItem> reg_penguinsuit("penguinsuit", "fireflower");

rt::Registration<Leaf> reg_leaf("leaf", "", [](auto& c) {
    c.field("ready", &Leaf::ready);
    c.on_create(&Leaf::create);
    c.on_alarm(Leaf::drift_timer, &Leaf::drift);
    c.on_step(&Leaf::step);
    c.on_outside_room(&Leaf::leave_room);
    c.on_collision("velto", &Leaf::touch_hero);
});
}  // namespace

}  // namespace velto
