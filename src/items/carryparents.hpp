// The parents of the things the hero carries overhead (`parcarry`) and holds in front
// (`holdparent`). A member registers with the parent's name and a C++ type derived from its struct.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {
// ---- `parcarry`: things carried overhead ----
struct Carried : rt::Instance {
    int held = 0;  // 0 carried overhead, 1 thrown
    int hitpoint = 0;

    void end_step();
    void key_pressed(rt::Key k);
    void room_end();
    void leave_room();
};

// ---- `holdparent`: things held in front ----
// Members run `followholder` in their end step while held and `loosephysics` while free. Members
// that are weapons (shells, the grab brick, the stunned walkers) put their own hit reaction in
// the place of `loosephysics`, and hitters run it through that event.
struct Held : rt::Instance {
    static constexpr int loosephysics_event = 0;
    static constexpr int followholder_event = 1;
    static constexpr int hit_event = loosephysics_event;

    int held = 0;  // 1 held in front, 0 free

    void followholder();
    void loosephysics();
    void leave_room();
};

}  // namespace velto
