// What the castles' fire hazards share with the bosses that breathe their fire.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// On screen: inside the view widened by 16 pixels on every side.
bool on_screen(const rt::Instance& self);

}  // namespace velto
