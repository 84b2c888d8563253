// The explosion: it hurts the hero, bumps blocks and kills the enemies it touches (they react in
// their own handlers), paying by its own score ladder.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct Explosion : rt::Instance {
    int hitpoint = 0;  // its victims, for the score ladder

    void create();
    void touch_block(rt::Instance& block);
    void touch_hero(rt::Instance& hero);
};

}  // namespace velto
