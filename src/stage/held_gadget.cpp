/*
 * Takes a thing from free to held and back, with `held` at 0 while free and 1 in the hero's hands.
 * pick_up() stops its own motion and end_step() then keeps it with the holder, until
 * key_released() tosses it, or let_go() does when his hands were emptied elsewhere. His hands are
 * separate state from `held`, so picking up and tossing must change both.
 */
#include "stage/held_gadget.hpp"

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_kick{"snd_kick"};
const rt::ClassRef cls_statue{"statue"};

constexpr double kToss = 1.5;
constexpr double kOnTop = 27;  // the hero's top this far above its top: he is on it
constexpr int kHeight = 16;

// Away from him by his facing, on top of his own speed.
double tossed(const rt::Instance& hero) { return hero.hspeed + (hero::facing(hero) == 1 ? kToss : -kToss); }
}  // namespace

bool lands_on(const rt::Instance& hero, const rt::Instance& thing) { return hero.y < thing.y - kOnTop && hero.vspeed > 0; }

bool HeldGadget::pick_up(rt::Instance& hero, bool from_beside) {
    if (held != 0 || !hero::hands_empty(hero) || hero::spinning(hero) || !rt::key_held(runkey) ||
        hero::ducking(hero) || hero::climbing(hero) || rt::exists(cls_statue) || rt::exists(cls::slider))
        return false;
    // With the thing at y 100, a hero at y 72 counts as on top and is refused, while one at y 73
    // can still take it.
    if (from_beside && hero.y < y - kOnTop) return false;
    hero::take_into_hands(hero, Holding::in_front);
    held = 1;
    gravity = 0;
    speed = 0;
    return true;
}

void HeldGadget::end_step() {
    if (held == 1) {
        followholder();
        // A hero just out of a pipe or a door starts with empty hands: the run key keeps it.
        if (rt::Instance* v = hero::find(); v && held == 1 && hero::hands_empty(*v)) {
            if (rt::key_held(runkey)) hero::take_into_hands(*v, Holding::in_front);
            else let_go(*v);
        }
    }
    loosephysics();
    if (!visible && hero::find()) visible = true;
}

void HeldGadget::let_go(rt::Instance& hero) {
    rt::audio().play(snd_kick, 0, false);
    hero::empty_hands(hero);
    held = 0;
    // A hero at hspeed 2 with facing 1 gives 3.5, and with the other facing 0.5.
    hspeed = tossed(hero);
    vspeed = -1;
}

void HeldGadget::key_released(rt::Key k) {
    rt::Instance* v = hero::find();
    if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
    rt::audio().play(snd_kick, 0, false);
    hero::kick(*v);
    hero::empty_hands(*v);
    held = 0;
    hspeed = tossed(*v);
    int l, t, r, b;
    // Both side columns stop short of the lowest rows, so the floor under it does not count as a
    // wall.
    if (bbox(l, t, r, b) && (rt::collision_rect(l - 1, t, l - 1, b - 2, cls::solid, false, this) ||
                             rt::collision_rect(r + 1, t, r + 1, b - 2, cls::solid, false, this)))
        hspeed = -hspeed;
    vspeed = -1;
}

void HeldGadget::land(rt::Instance& top) { motion::land_on_top(*this, top, kHeight); }

void HeldGadget::room_end() {
    if (held == 1 && travels) global.carrieditem = class_id();
}

// `held` stays 1, so this is for a thing about to go: if it lived on, its next end_step() would
// fill the hands again or let it go.
void HeldGadget::free_hands() {
    if (held != 1) return;
    if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
}

}  // namespace velto
