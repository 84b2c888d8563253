// The star aura `invincibility`: it follows the hero for the whole star, keeps him invincible,
// plays the star tune and is the partner that kills enemies on contact (its mask is the region
// around him that kills). Its existence is what contact handlers test; its `hitpoint` is the
// star's kill counter for the score ladder, never reset.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct Invincibility : rt::Instance {
    // Timers. The camera sets the first two for a star carried in from the last room.
    static constexpr int mainphase = 0;   // 1000 frames; its end starts the tail
    static constexpr int tunestart = 1;   // 2 frames: the star tune
    static constexpr int sparkle = 2;     // a sparkle every 8 frames
    static constexpr int tail = 3;        // 60 frames; its end finishes the star

    static constexpr int kMainFrames = 1000;
    static constexpr int kTailFrames = 60;

    int newstar = 0;   // 1 during the tail, when the hero is no longer tinted
    int ready = 0;     // 1 once the tail is over; while 0 the aura keeps the hero invincible
    int hitpoint = 0;

    void create();
    void step();
    void start_tune();
    void sparkle_once();
    void main_phase_end();
    void tail_end();
    void room_end();

    // Its writes on the hero, each only while he exists (src/player/star_hero.cpp).
    void light_up_hero();     // invincible, alpha 0.7, the colour cycle starts
    void keep_hero_lit();     // the same, if something else cleared his invincibility meanwhile
    void hero_blinks();       // the tail: he blinks
    void hero_goes_out();     // the end: no longer invincible, alpha 1
};

// Whether an aura still holds the hero's invincibility (one exists whose tail is not over). Whoever
// else ends a spell of invincibility leaves his `invincible` at 1 while this holds.
bool aura_holds_invincibility();

}  // namespace velto
