// What the springs, the timed switches and the key share as things held in front: the pick-up,
// keeping hold when the hands empty some other way, letting go with the run key, the landing and
// the carry into the next room. `holdparent` (items/carryparents.hpp) gives them following the
// holder and their loose physics.
#pragma once

#include "items/carryparents.hpp"

namespace velto {

struct HeldGadget : Held {
    // The hero takes it up when it is free, his hands are empty, he is not spin-jumping, holds the
    // run key, neither ducks nor climbs and no statue or slide exists. With `from_beside` also
    // only when he is not on top of it (more than 27 pixels above it): a landing presses or
    // bounces instead. True when it was taken up.
    bool pick_up(rt::Instance& hero, bool from_beside = true);

    // Follows the holder; hands emptied some other way are filled again while the run key is held,
    // else it is let go. Then the loose physics, and it shows again once the hero is back.
    void end_step();

    // The run key let go while the hero holds it: a small toss forward, away from a wall.
    void key_released(rt::Key k);

    // On a `solidtop` from above: stands on it, 16 pixels tall.
    void land(rt::Instance& top);

    // Held at the room's end: the next room's camera gives it back, unless it stays behind.
    void room_end();
    bool travels = true;

    // Gone while held: the hero's hands are empty.
    void free_hands();

protected:
    void let_go(rt::Instance& hero);
};

// The hero lands on `thing` from above, falling: his top more than 27 pixels above its top.
bool lands_on(const rt::Instance& hero, const rt::Instance& thing);

// The handlers every such thing takes, over its own type `T`.
template <class T>
void held_gadget_handlers(rt::ClassBuilder<T>& c) {
    c.on_end_step(&T::end_step);
    c.on_key_released(&T::key_released);
    c.on_room_end(&T::room_end);
    c.on_collision("solidtop", &T::land);
}

}  // namespace velto
