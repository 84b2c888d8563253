// The shell a shelled walker leaves: it rests, is held in front or slides along killing enemies.
#pragma once

#include "items/carryparents.hpp"

namespace velto {

// So far only what the enemy parents read and run; its movement, kick, pick-up and its own
// reactions come with the shell itself.
struct Shell : Held {
    static constexpr int shellcorpse_event = 0;  // in the place of `loosephysics`

    int thrownow = 0;
    int harmvelto = 0;  // 1 while it moves and harms
    int bam = 0;
    int spinny = 1;
    int hitpoint = 0;

    // Its death, run by the hitter: a falling corpse with its look, and it is gone.
    void shellcorpse();
};

}  // namespace velto
