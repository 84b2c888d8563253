// The timed switch's effect, as the switches start it and the things it changes answer it. The
// camera runs it (src/frame/camera_switch.cpp): for 800 frames bricks and coins trade places, the
// switch coins, blue springs and hidden doors show, the switch platforms turn solid and the switch
// tune plays; the conveyors stop by themselves while the camera's `switchon` is 1.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::switch_effect {

constexpr int kFrames = 800;  // one press
constexpr int kCarriedMin = 30;  // what a room change leaves, at least

// The switch platform's operations, which the effect runs on every one of them.
constexpr int platformon_event = 0;
constexpr int platformoff_event = 1;

// A press: the effect starts (or only its tune restarts, when it runs) and lasts 800 frames from now.
void press();

}  // namespace velto::switch_effect
