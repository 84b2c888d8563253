// Short-lived things that show a result: corpses, puffs, debris and breath bubbles. Each is created by its user, who may
// set its look or motion right after, and removes itself.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// The flattened walker: falls, climbs out of the ground it lands in, rests 20 frames. Walkers
// with a flattened look of their own are kinds of it that set that look after its create.
struct Stomped : rt::Instance {
    static constexpr int rest_timer = 0;
    static constexpr int kRestFrames = 20;

    bool landed = false;  // it has met the ground, and its rest has begun

    void create();
    void end_step();
    void rested() { destroy(); }
    void leave_room() { destroy(); }
};

// A corpse of several parts: releases `count` falling corpses, one every 8 frames.
struct EnemyMultiDead : rt::Instance {
    rt::SpriteId killsprite;
    double killxscale = 1;
    int count = 0;

    void create();
    void take_look();
    void release();
};

// The puff of a spin-jump stomp, with four stars flying out of it.
struct SpinSmoke : rt::Instance {
    double starx = 0, stary = 0;
    int starstop = 0;

    void create();
    void spread();
    void stop_stars();
    void draw();
};

// The usual burst of a breaking block: four pieces of `piece` at speed 3, at 45 and 60 degrees
// from (x + 8, y) and at 120 and 135 degrees from (x, y).
void shard_burst(rt::ClassId piece, double x, double y);

}  // namespace velto
