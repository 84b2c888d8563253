// The parents of the enemies and bosses: the shared reactions to the hero's weapons, ride-and-pluck,
// sleep off view and the boss's removal. A member registers with the parent's name and a C++ type
// derived from the parent's struct below; it replaces a shared reaction by registering its own
// handler for the same partner or event.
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
    static constexpr int bosswake = 10;
    void removed();
    void touch_iceball(rt::Instance& ball);
};

// The show countdown of the end-of-boss goal `endboss`, which a boss's removal arms.
inline constexpr int endboss_show_timer = 0;

}  // namespace velto
