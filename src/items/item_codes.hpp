// The item codes 1 to 14: each names the form it gives, one item class and one look. Everything
// that shows or re-creates an item from its code reads this table.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct ItemCode {
    const char* cls;
    const char* look;
    // How a stored item's icon animates: with its holder's frame, with the camera's slow
    // counter `weird`, or fixed at a frame.
    enum class Icon { Current, Weird, Fixed } icon;
    int fixed_frame;
};

inline constexpr ItemCode kItemCodes[15] = {
    {"", "", ItemCode::Icon::Current, 0},
    {"mushroom", "spr_mushroom", ItemCode::Icon::Current, 0},
    {"fireflower", "spr_fireflower", ItemCode::Icon::Weird, 0},
    {"hammersuit", "spr_hammersuit", ItemCode::Icon::Current, 0},
    {"leaf", "spr_leaf", ItemCode::Icon::Fixed, 2},
    {"ruffkosuit", "spr_ruffkosuit", ItemCode::Icon::Current, 0},
    {"frogsuit", "spr_frogsuit", ItemCode::Icon::Current, 0},
    {"bombshroom", "spr_bombshroom", ItemCode::Icon::Current, 0},
    {"iceflower", "spr_iceflower", ItemCode::Icon::Weird, 0},
    {"superflower", "spr_superflower", ItemCode::Icon::Weird, 0},
    {"carrot", "spr_carrot", ItemCode::Icon::Current, 0},
    {"ninjasuit", "spr_ninjasuit", ItemCode::Icon::Current, 0},
    {"beeshroom", "spr_beeshroom", ItemCode::Icon::Current, 0},
    {"blueshell", "spr_blueshell", ItemCode::Icon::Current, 0},
    {"penguinsuit", "spr_penguinsuit", ItemCode::Icon::Current, 0},
};

// The entry for a code, or null for 0 and anything out of range.
inline const ItemCode* item_code(int code) { return (code >= 1 && code <= 14) ? &kItemCodes[code] : nullptr; }

inline rt::SpriteId item_look(int code) {
    const ItemCode* c = item_code(code);
    return c ? rt::find_sprite(c->look) : rt::SpriteId();
}

}  // namespace velto
