// The death sequence: `deadvelto` stands in for the hero while he dies.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct DeadVelto : rt::Instance {
    static constexpr int hop_timer = 0;
    static constexpr int leave_timer = 1;

    void create();
    void step();
    void hop();
    void leave();
};

// The hero (or a stand-in for him) dies where he is: a `deadvelto` takes his place, unless he is
// already dying, and the figure is removed.
void kill_hero(rt::Instance& figure);

}  // namespace velto
