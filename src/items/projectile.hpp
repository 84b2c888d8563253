// The parent of the hero's shots (`parprojectile`).
#pragma once

#include "runtime/runtime.hpp"

namespace velto {
// ---- `parprojectile`: the hero's shots ----
struct Projectile : rt::Instance {
    static constexpr int fizzle_event = 0;
    // `snd_bump`, a puff 8 pixels to the left, and the shot is gone.
    void fizzle();
};

}  // namespace velto
