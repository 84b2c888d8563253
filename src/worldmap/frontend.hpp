// Small rules the front end's menus and touch buttons share.
#pragma once

#include <string>

#include "runtime/runtime.hpp"
#include "worldmap/mapvelto.hpp"

namespace velto {

// Menus show the chosen entry in lower case and every other entry in upper case.
std::string menu_caption(const std::string& text, bool chosen);

// A tap on the instance: a touch (or a mouse click) that began this frame on its shape. Touches
// are in screen pixels; the screen shows the view stretched over it.
bool tapped(const rt::Instance& inst);

// The map hero's `ready`, or -1 without a map hero.
int map_hero_ready();
// Sets the map hero's `ready` when he exists.
void set_map_hero_ready(MapVelto::Ready ready);

}  // namespace velto
