// The hero as the rest of the game meets him. Find him with hero::find(); a collision handler for
// `velto` gets him as its partner. His position, speeds, box, sprite and visibility are an
// instance's like any other's; for everything else use the operations here: no class outside the
// hero's own files writes his fields or sets his timers. Given anything that is not the hero, an
// operation does nothing and a question answers no (empty hands, facing right).
//
// His form and his mount are game-wide values, since they outlast his instance from room to room:
// `global.state` (a Form) and `global.drubo` (a Mount), with `global.ycolor` the mount's colour.
#pragma once

#include "frame/codes.hpp"
#include "runtime/runtime.hpp"

namespace velto {

// The hero's `state`.
enum class HeroState : int { standing, walking, in_air, climbing, clinging };

// The hero's `jumpnow`: he may jump, he rises with the jump key held, or the rise was cut or ended.
enum class Jump : int { ready, rising, over };

namespace hero {

// The hero in the room (a stand-in such as the pipe traveller is not he), or null.
rt::Instance* find();

// ---- contact ----
// A hit, unless he is invincible. What it costs (the mount, the form, the life) is his own rule.
void hurt(rt::Instance& h);
// The spring off a stomped thing.
void bounce(rt::Instance& h);
// In a spin jump: a stomp breaks what it lands on.
bool spinning(const rt::Instance& h);
bool invincible(const rt::Instance& h);
// The punch while climbing (`kk`): 2 frames a punch.
bool punching(const rt::Instance& h);
// Invincible for `frames`, blinking meanwhile (after a power-up, after a hit).
void make_safe(rt::Instance& h, int frames);

// ---- hands ----
Holding holding(const rt::Instance& h);
bool hands_empty(const rt::Instance& h);
void take_into_hands(rt::Instance& h, Holding how);
void empty_hands(rt::Instance& h);
// Empty from the next frame on: a throw lets go while this frame still sees the hands full.
void empty_hands_next_frame(rt::Instance& h);
// The kick pose, for 10 frames.
void kick(rt::Instance& h);

// ---- movement, as others read and start it ----
int facing(const rt::Instance& h);     // 1 right, -1 left
bool on_feet(const rt::Instance& h);   // standing or walking
bool climbing(const rt::Instance& h);  // on a vine or a net, or clinging to a wall
bool jumping(const rt::Instance& h);   // in the air, as his last end step saw him
bool ducking(const rt::Instance& h);
bool running(const rt::Instance& h);   // at full running speed
// A jump starts here: he rises at `rise` (negative), as if the jump key had just been pressed.
void start_jump(rt::Instance& h, double rise);
// Sent off at these speeds by a spring, a bouncy block, a pad or a spinning thing: his jump counts
// as over, so the jump key neither lengthens nor cuts the rise. The first form keeps his
// horizontal speed.
void launch(rt::Instance& h, double rise);
void launch(rt::Instance& h, double hspeed, double vspeed);
// He holds on to a vine from here: no gravity, climbing.
void start_climbing(rt::Instance& h);

// ---- riding the mount or the shoe, as they see him (riding_hero.cpp) ----
HeroState state(const rt::Instance& h);
int blend_colour(const rt::Instance& h);  // his `color` (the star's tints)
bool swimming(const rt::Instance& h);
// Hidden on the mount's back, hands taken by it.
void seat_on_mount(rt::Instance& h);
// The same in the shoe, where every stomp is a spin stomp.
void seat_in_shoe(rt::Instance& h);
// Off the mount or out of the shoe by a spin jump: visible again, the jump a spin.
void spin_off_mount(rt::Instance& h);

}  // namespace hero
}  // namespace velto
