// What the shelled family shares with the members that live in other files: the shell knocked
// over (`flipover`) and the shell corpse (`leavecorpse`), both placed from the walker's centre,
// and the chargers' run at the hero.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::shelled {

// A `cls` (a `shell` for most) at (x - 8, y - 2) leaping up at 3 with `look` (none: its own).
rt::Instance* knock_over(const rt::Instance& walker, rt::ClassId cls, rt::SpriteRef look);
// An `enemy_dead` at (x - 8, y + 16) with `look`, first frame and unmirrored.
rt::Instance* shell_corpse(const rt::Instance& walker, rt::SpriteRef look);

// The chargers' run: 0.05 a frame toward the hero's side (none at his very x), facing him, up to
// 1.5 either way.
inline constexpr double kChargeTop = 1.5;
inline constexpr double kChargePush = 0.05;
void charge_sideways(rt::Instance& walker, int& direct, const rt::Instance& hero);

}  // namespace velto::shelled
