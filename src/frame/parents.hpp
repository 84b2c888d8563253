// The parent classes whose shared behaviour the game's enemies, bosses, carried and held things,
// bumpable blocks and the hero's shots inherit. A member registers with the parent's name and a
// C++ type derived from the parent's struct below (the parent's fields and handlers act on it);
// it replaces a shared reaction by registering its own handler for the same partner or event.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// ---- `parenemy`, `parenemy2`, `parenemyactive` ----
// The same reactions to the hero's weapons in all three. `parenemy` and `parenemy2` members are
// put to sleep off view by the camera and removed below the room; `parenemyactive` members are
// neither. Only `parenemy` offers the ride-and-pluck operations.
struct Enemy : rt::Instance {
    static constexpr int leavecorpse_event = 0;
    static constexpr int rideandpluck_event = 1;
    static constexpr int rideandpluckwide_event = 2;
    // Armed by ride-and-pluck; what the pluck gives when it fires is the member's own.
    static constexpr int pluck_timer = 11;

    // An `enemy_dead` at (x, y + 16) with this enemy's sprite, frame and facing; the caller
    // removes the enemy.
    void leavecorpse();
    void rideandpluck();
    void rideandpluckwide();

    // The kill of the shared reactions: the member's own corpse, the ladder on the hitter,
    // removal.
    void kill(rt::Instance& hitter);

    void touch_killer(rt::Instance& blast);  // explosion, quake blast, star aura
    void touch_redbrick(rt::Instance& brick);
    void touch_thrownbrick(rt::Instance& brick);
    void touch_shell(rt::Instance& shell);
    void touch_body(rt::Instance& body);  // the thrown stunned walker
    void touch_projectile(rt::Instance& shot);
    void touch_carried(rt::Instance& item);
    void leave_room();

private:
    void corpse_and_points(rt::Instance& hitter);
    void ride(int halfwidth, rt::SoundId cry, int pluck_frames);
};

// ---- `parboss` ----
// A member with a removal handler of its own runs `removed()` from it.
struct Boss : rt::Instance {
    // Every member's wake-up countdown, which the boss door sets.
    static constexpr int bosswake = 0;
    void removed();
    void touch_iceball(rt::Instance& ball);
};

// The show countdown of the end-of-boss goal `endboss`, which a boss's removal arms.
inline constexpr int endboss_show_timer = 0;

// ---- `parcarry`: things carried overhead ----
struct Carried : rt::Instance {
    int held = 0;  // 0 carried overhead, 1 thrown
    int hitpoint = 0;

    void end_step();
    void key_pressed(rt::Key k);
    void room_end();
    void leave_room();
};

// ---- `holdparent`: things held in front ----
// Members run `followholder` in their end step while held and `loosephysics` while free. Members
// that are weapons (shells, the grab brick, the stunned walkers) put their own hit reaction in
// the place of `loosephysics`, and hitters run it through that event.
struct Held : rt::Instance {
    static constexpr int loosephysics_event = 0;
    static constexpr int followholder_event = 1;
    static constexpr int hit_event = loosephysics_event;

    int held = 0;  // 1 held in front, 0 free

    void followholder();
    void loosephysics();
    void leave_room();
};

// ---- `parblock`: bumpable blocks ----
// A member with a removal handler of its own runs `removed()` from it.
struct Block : rt::Instance {
    static constexpr int bumptimer = 0;
    static constexpr int bumpfall = 1;
    static constexpr int bumpcoin = 2;
    static constexpr double kBumpSpeed = 2;
    static constexpr int kBumpFrames = 4;

    rt::InstanceId mysolid;  // the `solid` the block made for itself
    int ready = 0;           // 0 idle, 1 busy with a bump

    // Starts the bump: `ready` 1, rising at 2 pixels a frame until `bumptimer` runs out 4 frames
    // later (what it does then is the member's).
    void start_bump();
    void removed();
    void lift_held(rt::Instance& thing);
    void lift_hero(rt::Instance& hero);
};

// The bump from the side that the tail spin, the explosion and the block bumper carry out on a
// touching `parblock`: an idle block starts its bump (true); a busy one is left alone (false).
// With `sound`, `snd_bump`, and `snd_crunge` as well for the large block.
bool sidebump(rt::Instance& block, bool sound);

// ---- `parprojectile`: the hero's shots ----
struct Projectile : rt::Instance {
    static constexpr int fizzle_event = 0;
    // `snd_bump`, a puff 8 pixels to the left, and the shot is gone.
    void fizzle();
};

}  // namespace velto
