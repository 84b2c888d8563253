// The inventory, the game-wide `inventory`: entry 0 is the count, entries 1 to 15 item codes in
// the order they were won. The count also comes from save files, so every use of it as an index
// goes through these two.
#pragma once

#include <algorithm>

#include "frame/globals.hpp"
#include "items/item_codes.hpp"

namespace velto {

inline constexpr int kInventorySlots = 15;

// The count, held to 0 .. 15.
inline int inventory_count() { return std::clamp(global.inventory[0], 0, kInventorySlots); }

// A won item goes into the next slot; with all 15 slots taken, it replaces the last. A code that
// names no item fills nothing. Returns the slot filled, 0 for none.
inline int inventory_add(int code) {
    if (!item_code(code)) return 0;
    const int slot = std::min(inventory_count() + 1, kInventorySlots);
    global.inventory[0] = slot;
    global.inventory[slot] = code;
    return slot;
}

}  // namespace velto
