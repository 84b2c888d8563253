// Small classes the frame scenarios place: a room changer and an ordinary enemy.
#pragma once

#include "enemies/parents.hpp"
#include "runtime/runtime.hpp"

namespace testing_game {

// Goes to room `target` when its alarm 0 fires (set it from the room: alarm[0]=N).
struct RoomGoer : rt::Instance {
    int target = 1;
    void go() { rt::goto_room(target); }
};

// An ordinary 16 by 16 enemy that does nothing of its own.
struct IdleEnemy : velto::Enemy {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};

}  // namespace testing_game
