// The parent of the hero's shots (`parprojectile`), and what the shots share: the side the hero
// faces when one is made, the view they live in, and the fire and ice balls' bouncing flight.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// ---- `parprojectile`: the hero's shots ----
struct Projectile : rt::Instance {
    static constexpr int fizzle_event = 0;
    // `snd_bump`, a puff 8 pixels to the left, and the shot is gone.
    void fizzle();
};

// 1 when the hero faces right (or there is no hero), -1 when he faces left.
int shot_facing();
// The hero's horizontal speed, 0 without a hero.
double shooter_speed();
// Past the view's left edge - 16, its left edge + 336 or its top edge + 256. A shot may leave by
// the top and come back.
bool left_view(const rt::Instance& shot);
// Every shot announces itself.
void shot_sound();

// The fire ball and the ice ball: they run along the ground in hops of 3 pixels, rest 12 pixels
// above what they bounce on and probe the columns x - 4 to x + 3.
struct BouncingShot : Projectile {
    // Speed by the hero's facing, mirrored when he faces left.
    void launch(double speed);
    // The flight of one step; false when the ball is gone (a wall, the view's edge).
    bool fly();
    // Coming down on a top within 4 pixels of it: a hop from its surface.
    void land(rt::Instance& top);

private:
    bool on_slope() const;  // box against box
};

}  // namespace velto
