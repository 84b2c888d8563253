// The star aura: it exists for the whole star, and its existence is what contact handlers test.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// Only what the hero's tint reads so far; the aura's phases and its kill counter come with the star.
struct Invincibility : rt::Instance {
    int newstar = 0;  // 1 during the closing phase, when the hero is no longer tinted
    int hitpoint = 0;
};

}  // namespace velto
