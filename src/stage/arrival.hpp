// The re-entry position: how a room change inside a level tells the next room where the hero
// arrives and as which figure, and how a figure standing for the hero at a room start takes it.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// `posttype`, an arrivalkind.
inline constexpr int kArriveStanding = 0;
inline constexpr int kArriveFromPipe = 1;

// Asks the next room to put the hero at (x, y) as the figure of `posttype`.
void store_arrival(double x, double y, int posttype);

// The room start of `warpvelto`, `jumpspawn` and `vinespawn`: a `camera` at the figure's
// position when there is none; then, with an arrival pending, the figure moves to the point when
// it already is the arriving figure (`velto` standing, `warpvelto` from a pipe), or that figure
// is put there in its place. The request is cleared either way; an unknown kind moves nothing.
// Then the camera goes to the figure, so the view is built where the room's first picture shows.
void arrive(rt::Instance& self);

}  // namespace velto
