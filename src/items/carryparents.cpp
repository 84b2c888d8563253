// Things the hero carries overhead (`parcarry`) and holds in front (`holdparent`): how they follow
// him and the figures that stand in for him, the overhead throw, and the physics of a loose thing.
#include <algorithm>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "items/carryparents.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_hah{"snd_hah"};
const rt::SoundRef snd_throw{"snd_throw"};

// The stand-ins that carry things for the hero while they show him.
const rt::ClassRef* const kCarriers[] = {&cls::velto, &cls::warpvelto, &cls::doorvelto, &cls::warpnoteblock,
                                         &cls::jumpspawn};

// Overhead: 5 pixels below the top of a small hero, 5 above a big one.
double overhead_y(const rt::Instance& carrier) { return global.state == Form::small ? carrier.y + 5 : carrier.y - 5; }

// Hidden while a pipe or door figure shows the hero, its look handed to that figure.
void ride_with_figure(rt::Instance& thing, rt::Instance& figure, double x, double y) {
    thing.visible = false;
    set_sprite_field(figure, "myitem", thing.sprite);
    thing.x = x;
    thing.y = y;
}
}  // namespace

// ---- parcarry ----

void Carried::end_step() {
    if (held == 0) {
        bool carrier = std::any_of(std::begin(kCarriers), std::end(kCarriers),
                                   [](const rt::ClassRef* c) { return rt::exists(*c); });
        // With no carrier left in the room the thing would hang in the air, so it goes.
        if (!carrier) {
            destroy();
            return;
        }
        if (rt::Instance* v = hero::find()) {
            x = v->x - 8;
            y = overhead_y(*v);
            if (hero::hands_empty(*v)) hero::take_into_hands(*v, Holding::overhead);
        }
        if (rt::Instance* w = rt::first(cls::warpvelto)) ride_with_figure(*this, *w, w->x, w->y);
        if (rt::Instance* d = rt::first(cls::doorvelto)) ride_with_figure(*this, *d, d->x - 8, d->y + 16);
        // These two figures do not hide the thing; it stays visible above them and only tells them
        // their hands are full.
        for (const rt::ClassRef* c : {&cls::warpnoteblock, &cls::jumpspawn})
            if (rt::Instance* f = rt::first(*c)) {
                x = f->x - 8;
                y = overhead_y(*f);
                set_number_field(*f, "holding", to_int(StandInHolding::overhead));
            }
    }
    motion::cap_fall(*this);
    // Undoes the hiding done by a pipe or door figure once the hero himself is back.
    if (!visible && rt::exists(cls::velto)) visible = true;
}

void Carried::key_pressed(rt::Key k) {
    rt::Instance* v = hero::find();
    // A thing hidden inside a pipe or door figure cannot be thrown.
    if (k != runkey || held != 0 || !visible || !v) return;
    rt::audio().play(snd_hah, 0, false);
    rt::audio().play(snd_throw, 0, false);
    // From here `end_step` stops following the hero, so the speeds set below take effect.
    held = 1;
    hero::empty_hands_next_frame(*v);
    gravity = motion::kGravity;
    vspeed = -2;
    // The throw adds to the hero's own speed: running right at 1.5 and facing right gives 3.5,
    // facing left gives -0.5.
    hspeed = v->hspeed + (hero::facing(*v) == 1 ? 2 : -2);
}

// Only a thing still overhead is recorded for the next room; `FrozenPickup::create` takes its look
// back from `carriedsprite` and clears it.
void Carried::room_end() {
    if (held != 0) return;
    global.carrieditem = class_id();
    global.carriedsprite = sprite.get();
}

void Carried::leave_room() {
    if (below_room(*this)) destroy();
}

// ---- holdparent ----

void Held::followholder() {
    if (rt::exists(cls::deadvelto) || rt::exists(cls::goalvelto)) {
        held = 0;
        return;
    }
    if (rt::Instance* v = hero::find()) {
        // Mirrored about the hero's x for a thing 16 wide: with him at 100 it spans 102 to 118 or
        // 82 to 98.
        x = hero::facing(*v) == 1 ? v->x + 2 : v->x - 18;
        y = v->y + 15;
    }
    if (rt::Instance* w = rt::first(cls::warpvelto)) ride_with_figure(*this, *w, w->x, w->y);
    if (rt::Instance* d = rt::first(cls::doorvelto)) ride_with_figure(*this, *d, d->x - 8, d->y + 16);
    if (rt::Instance* n = rt::first(cls::warpnoteblock)) {
        x = number_field(*n, "direct", 1) == 1 ? n->x + 2 : n->x - 18;
        y = n->y + 15;
        set_number_field(*n, "holding", to_int(StandInHolding::in_front));
    }
    if (rt::Instance* j = rt::first(cls::jumpspawn)) {
        x = j->x + 2;
        y = j->y + 15;
        set_number_field(*j, "holding", to_int(StandInHolding::in_front));
    }
}

void Held::loosephysics() {
    if (held != 0) return;
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return;
    if (rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false, this)) vspeed = 0;
    else gravity = motion::kGravity;
    motion::climb_out_of_slopes(*this);
    // Climbing out of a slope may have moved the thing, so the box is read again before the probes
    // below.
    bbox(l, t, r, b);
    // A block bumped from below pops the thing up, unless a solid sits right on top of it.
    if (rt::collision_rect(l, t + 4, r, b - 2, cls::parblock, false, this) &&
        !rt::collision_rect(l, t, r, t + 3, cls::solid, false, this))
        vspeed = -4;
    // Comes after the block bump, so a ceiling directly above turns even a fresh -4 into a fall.
    if (vspeed < 0 && rt::collision_rect(x, t - 1, x + 15, t - 1, cls::solid, false, this)) vspeed = 1;
    motion::cap_fall(*this);
    double h = hspeed;
    h = h > 0 ? h - 0.075 : (h < 0 ? h + 0.075 : 0.0);
    // Stops the slowdown from swinging past zero: 0.3 goes to 0.225, 0.15, then 0.075, which
    // becomes 0.
    if (h > -0.125 && h < 0.125) h = 0;
    hspeed = h;
    // Only the side it moves toward is probed, so a thing just turned back is not turned again by
    // the same wall. Stopping at b - 2 keeps the floor from counting as a wall.
    bool wall_right = h > 0 && rt::collision_rect(r - 2, t, r + 1, b - 2, cls::solid, false, this);
    bool wall_left = h < 0 && rt::collision_rect(l - 1, t, l + 2, b - 2, cls::solid, false, this);
    if (wall_right || wall_left) hspeed = -h;
}

void Held::leave_room() {
    // A thing in the hero's hands is spared even below the room.
    if (held == 0 && below_room(*this)) destroy();
}

namespace {
rt::Registration<Carried> reg_parcarry("parcarry", "", [](auto& c) {
    c.field("held", &Carried::held);
    c.field("hitpoint", &Carried::hitpoint);
    c.on_end_step(&Carried::end_step);
    c.on_key_pressed(&Carried::key_pressed);
    c.on_room_end(&Carried::room_end);
    c.on_outside_room(&Carried::leave_room);
});

// No step is bound here, so a member has to raise the two user events itself.
rt::Registration<Held> reg_holdparent("holdparent", "", [](auto& c) {
    c.field("held", &Held::held);
    c.on_user(Held::loosephysics_event, &Held::loosephysics);
    c.on_user(Held::followholder_event, &Held::followholder);
    c.on_outside_room(&Held::leave_room);
});
}  // namespace
}  // namespace velto
