// How items reach the hero. Five short-lived carriers show an item's look, move in their own way
// and then turn into the real thing, or apply it: the sprout `powerupsprout` out of a bumped
// block, the falling reserve item `reserveitem`, the grass launch `grasspowerup`, the note-block
// drop `notepowerup` and the chest prize `getpowerup`. Each decides what to become by its look,
// which its creator sets right after creating it.
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "items/inventory.hpp"
#include "items/item_codes.hpp"
#include "items/pickup.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_1up{"1up"};
const rt::ClassRef cls_star{"star"};
const rt::ClassRef cls_inventoryprev{"inventoryprev"};
const rt::SpriteRef spr_mushroom{"spr_mushroom"};
const rt::SpriteRef spr_leaf{"spr_leaf"};
const rt::SpriteRef spr_1up{"spr_1up"};
const rt::SoundRef snd_sprout{"snd_sprout"};
const rt::SoundRef snd_reserve{"snd_reserve"};
const rt::SoundRef snd_retrieve{"snd_retrieve"};
const rt::SoundRef snd_jwin{"snd_jwin"};
const rt::SoundRef snd_gotcha{"snd_gotcha"};
const rt::SoundRef snd_chest{"snd_chest"};

constexpr double kAnimSpeed = 0.15;
constexpr int kStoredLeafFrame = 2;

using motion::solid_in;

// A stored item's look: the flowers animate, the leaf shows its still frame, the rest stand.
void show_stored(rt::Instance& self) {
    if (is_flower_look(self.sprite)) {
        self.anim_speed = kAnimSpeed;
    } else if (self.sprite.get() == spr_leaf.id()) {
        self.frame = kStoredLeafFrame;
        self.anim_speed = 0;
    }
}

// ---- the sprout ----
// It leaves its block by the free side: up, unless the cell above is solid; then sideways away
// from a solid neighbour, toward the hero when both sides are free, and down when neither is.
struct Sprout : rt::Instance {
    static constexpr int announce_timer = 0;
    static constexpr int emerge_timer = 1;
    static constexpr double kSpeed = 0.5;

    void create() {
        anim_speed = 0;
        depth = 1;  // behind the block it comes out of
        auto inside = [](double px, double py) { return rt::collision_point(px, py, cls::solid, true) != nullptr; };
        if (!inside(x + 8, y - 8)) {
            vspeed = -kSpeed;
        } else {
            const bool left = inside(x - 8, y + 8), right = inside(x + 24, y + 8);
            if (left && right) vspeed = kSpeed;
            else if (left) hspeed = kSpeed;
            else if (right) hspeed = -kSpeed;
            else {
                rt::Instance* v = hero::find();
                hspeed = v && x > v->x ? -kSpeed : kSpeed;
            }
        }
        alarm[announce_timer] = 1;
        alarm[emerge_timer] = 32;
    }
    // Without a look it carries nothing and goes silently.
    void announce() {
        if (!sprite.get()) destroy();
        else rt::audio().play(snd_sprout, 0, false);
    }
    void emerge() {
        deliver(sprite, kBySprout, x, y);
        destroy();
    }
};

// ---- the reserve item ----
// Dropped from the top of the view, it falls through everything, blinking, until the hero takes
// it or it leaves the room.
struct ReserveItem : rt::Instance {
    static constexpr int look_timer = 0;
    static constexpr int blink_timer = 1;
    static constexpr int kBlinkFrames = 4;

    void create() {
        rt::audio().play(snd_reserve, 0, false);
        vspeed = 1;
        anim_speed = 0;
        alarm[look_timer] = 1;
        alarm[blink_timer] = kBlinkFrames;
    }
    // A reserve that named no item (a damaged save) drops nothing to take.
    void set_up_look() {
        if (item_code_of_look(sprite) == 0) destroy();
        else show_stored(*this);
    }
    void blink() {
        alpha = alpha == 1 ? 0.4 : 1;
        alarm[blink_timer] = kBlinkFrames;
    }
    // The pick-up rule again, without the points.
    void touch_hero(rt::Instance& other) {
        const int code = item_code_of_look(sprite);
        if (code == 0) return;
        take_item(code);
        rt::audio().play(code == kGrowthItem ? snd_jwin : snd_gotcha, 0, false);
        rt::audio().play(snd_retrieve, 0, false);
        pickup_safety(other);
        destroy();
    }
    void leave_room() { destroy(); }
};

// ---- the grass launch ----
// Hops out of a pulled tuft and, at the top of the hop, becomes its item moving the same way.
struct GrassLaunch : rt::Instance {
    void create() {
        sprite = spr_mushroom;
        anim_speed = kAnimSpeed;
        vspeed = -4;
        gravity = 0.125;
    }
    void step() {
        if (vspeed > 0) {
            if (rt::Instance* item = deliver(sprite, kByGrass, x, y)) {
                item->hspeed = hspeed;
                if (item->is(cls_star)) item->vspeed = 0;  // it starts falling from rest
            }
            destroy();
            return;
        }
        if (hspeed > 0 && solid_in(x + hspeed + 16, y, x + hspeed + 16, y + 15)) hspeed = -1;
        if (hspeed < 0 && solid_in(x + hspeed - 1, y, x + hspeed - 1, y + 15)) hspeed = 1;
        // Against a ceiling it turns back down, and so into its item in the next step.
        if (vspeed < 0 && solid_in(x, y - 1, x + 15, y - 1)) vspeed = 1;
    }
};

// ---- the note-block drop ----
// Falls out of the note block it starts in and turns into its item one frame after it lands.
struct NoteDrop : rt::Instance {
    static constexpr int look_timer = 0;
    static constexpr int turn_timer = 1;

    void create() {
        anim_speed = 0;
        gravity = motion::kGravity;
        alarm[look_timer] = 1;
    }
    void set_up_look() {
        if (is_flower_look(sprite)) anim_speed = kAnimSpeed;
    }
    void land(rt::Instance& top) {
        if (motion::land_on_top(*this, top, 16)) alarm[turn_timer] = 1;
    }
    void land_on_slope(rt::Instance&) {
        if (motion::settle_on_slope(*this)) alarm[turn_timer] = 1;
    }
    void turn() {
        deliver(sprite, kByNote, x, y);
        destroy();
    }
    void leave_room() { destroy(); }
};

// ---- the chest prize ----
// Rises out of an item-house chest or a battle prize; 100 frames later the side room counts as
// done and the prize is the hero's: an extra life at once, or an item into the inventory.
struct ChestPrize : rt::Instance {
    static constexpr int look_timer = 0;
    static constexpr int award_timer = 1;

    void create() {
        rt::audio().play(snd_chest, 0, false);
        anim_speed = kAnimSpeed;
        vspeed = -0.5;
        alarm[look_timer] = 1;
        alarm[award_timer] = 100;
    }
    void set_up_look() {
        if (sprite.get() == spr_leaf.id()) {
            frame = kStoredLeafFrame;
            anim_speed = 0;
        }
    }
    void award() {
        global.clear = 1;
        rt::create(cls::smoke, x, y);
        if (sprite.get() == spr_1up.id()) {
            // Made on the hero, who takes it at once.
            if (rt::Instance* v = hero::find()) rt::create(cls_1up, v->x - 8, v->y + 16);
        } else if (inventory_add(item_code_of_look(sprite)) > 0) {
            rt::create(cls_inventoryprev, 0, 0);
        }
        destroy();
    }
};

rt::Registration<Sprout> reg_sprout("powerupsprout", "", [](auto& c) {
    c.on_create(&Sprout::create);
    c.on_alarm(Sprout::announce_timer, &Sprout::announce);
    c.on_alarm(Sprout::emerge_timer, &Sprout::emerge);
});

rt::Registration<ReserveItem> reg_reserveitem("reserveitem", "", [](auto& c) {
    c.on_create(&ReserveItem::create);
    c.on_alarm(ReserveItem::look_timer, &ReserveItem::set_up_look);
    c.on_alarm(ReserveItem::blink_timer, &ReserveItem::blink);
    c.on_collision("velto", &ReserveItem::touch_hero);
    c.on_outside_room(&ReserveItem::leave_room);
});

rt::Registration<GrassLaunch> reg_grasspowerup("grasspowerup", "", [](auto& c) {
    c.on_create(&GrassLaunch::create);
    c.on_step(&GrassLaunch::step);
});

rt::Registration<NoteDrop> reg_notepowerup("notepowerup", "", [](auto& c) {
    c.on_create(&NoteDrop::create);
    c.on_alarm(NoteDrop::look_timer, &NoteDrop::set_up_look);
    c.on_alarm(NoteDrop::turn_timer, &NoteDrop::turn);
    c.on_collision("solidtop", &NoteDrop::land);
    c.on_collision("slopeparent", &NoteDrop::land_on_slope);
    c.on_outside_room(&NoteDrop::leave_room);
});

rt::Registration<ChestPrize> reg_getpowerup("getpowerup", "", [](auto& c) {
    c.on_create(&ChestPrize::create);
    c.on_alarm(ChestPrize::look_timer, &ChestPrize::set_up_look);
    c.on_alarm(ChestPrize::award_timer, &ChestPrize::award);
});
}  // namespace

}  // namespace velto
