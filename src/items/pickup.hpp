// The pick-up rule: what taking an item does to the hero's form and to the reserve slot, and the
// short safety that follows every pick-up.
#pragma once

#include "player/hero.hpp"

namespace velto {

struct FormAndReserve {
    int form = 0;     // a Form, as its number
    int reserve = 0;  // an item code, 0 empty
};

// The form and reserve after taking the item of `code` (1 the growth item, 2 to 14 a form item).
FormAndReserve pickup_rule(FormAndReserve now, int code);

// Applies the rule to the game-wide `state` and `reserveitem`.
void take_item(int code);

// 60 frames of blinking safety.
void pickup_safety(rt::Instance& hero);

// Everything a form item does when the hero touches it: 100 points at the item, the rule, the
// safety and the item's two sounds; the caller removes the item.
void pick_up(const rt::Instance& item, int code, rt::Instance& hero);

}  // namespace velto
