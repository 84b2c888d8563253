// The parent of the bumpable blocks (`parblock`). A member registers with the parent's name and a
// C++ type derived from `Block`; one with a removal handler of its own runs `removed()` from it.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {
// ---- `parblock`: bumpable blocks ----
// A member with a removal handler of its own runs `removed()` from it.
struct Block : rt::Instance {
    static constexpr int bumptimer = 0;
    static constexpr int bumpfall = 1;
    static constexpr int bumpcoin = 2;
    static constexpr double kBumpSpeed = 2;
    static constexpr int kBumpFrames = 4;

    rt::InstanceId mysolid;  // the `solid` the block made for itself
    int ready = 0;           // 0 idle, 1 busy with a bump

    // Starts the bump: `ready` 1, rising at 2 pixels a frame until `bumptimer` runs out 4 frames
    // later (what it does then is the member's).
    void start_bump();
    void removed();
    void lift_held(rt::Instance& thing);
    void lift_hero(rt::Instance& hero);
};

// The bump from the side that the tail spin, the explosion and the block bumper carry out on a
// touching `parblock`: an idle block starts its bump (true); a busy one is left alone (false).
// With `sound`, `snd_bump`, and `snd_crunge` as well for the large block.
bool sidebump(rt::Instance& block, bool sound);

}  // namespace velto
