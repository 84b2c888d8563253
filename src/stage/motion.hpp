// How things that walk, fall and land meet the terrain: the fall they share, the probes for solids
// and ground, the bounded push-outs, the climb out of a slope, and landing on a top. The hero, the
// walkers, the items, the corpses and the carried things all take these from here; a class that
// falls differently says so with its own numbers, not its own copy of the rule.
#pragma once

#include "stage/terrain.hpp"

namespace velto::motion {

// Everything that falls gains this much speed a frame, and most fall no faster than the cap.
inline constexpr double kGravity = 0.25;
inline constexpr double kFallCap = 4;

// A push-out moves a thing one pixel at a time; one buried deeper than this stays put rather than
// loop on.
inline constexpr int kMaxPush = 64;

// A falling thing lands on a `solidtop` while its bottom is less than this far below the top.
inline constexpr double kLandingDepth = 5;

// ---- probes (rectangles in room pixels, edges included) ----

// A `solid` in the rectangle, tested by the solids' masks (so an upside-down slope's slanted side
// counts only where it is), or by their boxes.
bool solid_in(double left, double top, double right, double bottom, bool precise = true);

// Ground in the rectangle: a `solidtop` by its box, or a slope, by its mask unless told otherwise.
bool ground_in(double left, double top, double right, double bottom, bool slopes_precise = true);

// ---- falling ----

void cap_fall(rt::Instance& self, double cap = kFallCap);

// Standing: no vertical speed and no gravity.
void stop_fall(rt::Instance& self);

// ---- push-outs ----

// Moves `self` by (dx, dy) while `blocked()` holds, at most kMaxPush times; the number of moves.
// `blocked` looks at `self` where it is now, so it sees every move.
template <class Blocked>
int push_out(rt::Instance& self, double dx, double dy, Blocked&& blocked) {
    int moved = 0;
    while (moved < kMaxPush && blocked()) {
        if (dx != 0) self.x += dx;
        if (dy != 0) self.y += dy;
        ++moved;
    }
    return moved;
}

// Up out of every slope its mask overlaps, a pixel at a time (walking uphill, settling after a
// landing); the number of pixels climbed.
int climb_out_of_slopes(rt::Instance& self);

// ---- landing ----

// A falling figure `height` pixels tall whose top is more than height - kLandingDepth above the
// top's upper edge stands with its bottom on it; true when it landed. From the side, from below
// or sunk deeper it passes a one-way ledge.
bool land_on_top(rt::Instance& self, const rt::Instance& top, int height);

// A falling thing that touches a slope climbs out of it and stands; true when it did.
bool settle_on_slope(rt::Instance& self);

}  // namespace velto::motion
