// What every carrier shares: the carrying rule, the side push, and the two ways of being steered by
// the markers. A carrier runs them in its end step, after the hero has moved and landed; its origin
// is its top-left corner, and `width` is the strip over which it carries.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::carrier {

// Does the hero's box overlap the rectangle (room pixels, edges included)?
bool hero_in(const rt::Instance& hero, double left, double top, double right, double bottom);

// The rider test: the hero stands (on his feet) over the carrier's top strip, above it, not beside.
bool rides(const rt::Instance& self, const rt::Instance& hero, int width);

// The carrying rule: a rider moves with the carrier's horizontal speed unless a solid stands right
// beside him on that side, and stands on its top. True when he rode.
bool carry(const rt::Instance& self, rt::Instance& hero, int width);
// Only the second half: a rider is set on the top.
void set_on_top(const rt::Instance& self, rt::Instance& hero);

// A carrier that runs into the hero from the side pushes him ahead; `bottom` is the lowest row of
// the carrier's side (y + 15 for a 16-pixel carrier).
void side_push(const rt::Instance& self, rt::Instance& hero, int width, double bottom);

// ---- marker steering: `type` 0 steered by the direction markers, 1 clockwise, 2 counter-clockwise
enum Turning : int { free_moving = 0, clockwise = 1, counterclockwise = 2 };

// At creation: on a circle marker it moves at speed 1 from the marker's start direction and turns.
// Otherwise it keeps whatever speed it has (none, unless the level data gives one). Its `type`.
int start_on_circle(rt::Instance& self);
// Every end step: a turning carrier turns; a free one gains speed toward every direction marker it
// overlaps in the rectangle (its own box when none is given).
void steer(rt::Instance& self, int type);
void steer_in(rt::Instance& self, int type, double left, double top, double right, double bottom);

// ---- track steering: `type` 0 right, 1 up, 2 down, 3 left, 4 stopped for good
inline constexpr int kStopped = 4;

// At creation: the heading of the direction marker under it.
int track_type(const rt::Instance& self);
// The start: speed 1 the way of its `type` (while it stands still and has not stopped for good).
void track_start(rt::Instance& self, int type);
// Every step: direction markers turn it while it moves on its track, a speed marker sets its speed, and a stop
// marker stops it for good. True in the step in which it stopped.
bool track_step(rt::Instance& self, int& type);

// Is the point within the band around the view that things sound and act in (16 pixels beyond its
// left and top, 336 and 256 from them), with the top reaching `above` further up?
bool near_view(double x, double y, double above = 0);

}  // namespace velto::carrier
