// What the side rooms off the map hand out: the look a prize code shows as it rises out of a
// chest or the battle prize, and the checks on the codes the map's spots carry.
#pragma once

#include <cstdio>
#include <string>

#include "items/item_codes.hpp"
#include "runtime/runtime.hpp"

namespace velto {

inline constexpr int kExtraLife = 15;  // the prize code of an extra life

// The look of a prize code: the item looks for 1 to 14, the extra life's for 15, none otherwise.
inline rt::SpriteId prize_look(int code) {
    static const rt::SpriteRef spr_1up{"spr_1up"};
    if (code == kExtraLife) return spr_1up.id();
    return item_look(code);
}

// A spot whose map data is out of range is left off the map, with a line on the error stream:
// the house, the battle and the pipe would otherwise open their rooms with nothing sensible to
// give. False (and the spot removed) when `value` lies outside `lo` to `hi`.
inline bool spot_value_ok(rt::Instance& spot, const char* field, double value, double lo, double hi) {
    if (value >= lo && value <= hi) return true;
    std::fprintf(stderr, "map spot %s %lld: %s=%g is out of range (%g to %g); the spot is left off the map\n",
                 spot.class_name().c_str(), static_cast<long long>(spot.id().value), field, value, lo, hi);
    spot.destroy();
    return false;
}

}  // namespace velto
