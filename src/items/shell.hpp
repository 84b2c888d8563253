// The shell a shelled walker leaves: it rests, is held in front or slides along at 3 pixels a frame,
// turning at walls and killing the enemies it meets by its own chain. `shell_cave` and the snail's
// `slimak_shell` are kinds of `shell`, so whatever reacts to a shell reacts to them.
#pragma once

#include "items/carryparents.hpp"

namespace velto {

struct Shell : Held {
    static constexpr int shellcorpse_event = 0;  // in the place of `loosephysics`
    static constexpr int flipover_event = 2;
    static constexpr int shelllaunch = 0;  // timer: it sets off toward the hero

    static constexpr double kSlide = 3;
    static constexpr double kSpin = 0.15;  // animation speed while it slides

    int thrownow = 0;   // 1 once kicked or launched
    int harmvelto = 0;  // 1 once a kicked shell has left the hero's box: it moves and harms
    int bam = 0;        // 1 once it may be kicked
    int spinny = 1;     // 1 until no tail spin is left from the one that may have made it
    int hitpoint = 0;   // its own kill chain

    void create();
    void removed();
    void end_step();
    void land(rt::Instance& top);
    void touch_hero(rt::Instance& hero);
    void key_released(rt::Key k);
    void room_end();

    // Its death, run by the hitter: a falling corpse with its look, and it is gone.
    void shellcorpse();
    // Knocked over: a fresh shell upside down jumps up from here, and this one is gone.
    void flipover();
    void launch();

    // The hitter pays by its chain, and the shell dies.
    void killed_by(rt::Instance& hitter);
};

}  // namespace velto
