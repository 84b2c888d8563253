// What a hit costs the hero, the spring of a stomp, and falling out of the room: the handlers of
// his events `hurt` and `bounce`. Others call them as hero::hurt and hero::bounce (hero.hpp).
#pragma once

#include "player/velto.hpp"

namespace velto {

// Costs, in this order of protection: the mount or the shoe, a power form (down to big), the big
// form (down to small), the life. hero::hurt tests `invincible` first.
void hurt(Velto& v);
// Springs off a stomped thing: -6.5 with the jump key held, else -4; nothing during a slide.
void bounce(Velto& v);
// Run every frame in which his box lies wholly outside the room: below y 460 he dies.
void fall_out(Velto& v);

}  // namespace velto
