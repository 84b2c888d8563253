// The hero. x is his horizontal centre, y the top of his 32-pixel figure.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct Velto : rt::Instance {
    // Operations.
    static constexpr int hurt_event = 0;
    static constexpr int bounce_event = 1;

    int state = 0;  // 0 standing, 1 walking, 2 in the air, 3 climbing, 4 wall cling
    int holding = 0;  // a holdingcode
    int stompstyle = 0;
    int invincible = 0;
    int direct = 1;
    int isduck = 0, isjump = 0, isswim = 0, isrun = 0;
    int kk = 0;
    int hitpoint = 0;
    int jumpnow = 0;
    int iamkicking = 0;
    int color = 16777215;
};

}  // namespace velto
