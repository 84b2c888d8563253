// The hero's operations for other classes (hero.hpp), over his fields and timers.
#include "player/hero.hpp"

#include "frame/refs.hpp"
#include "player/velto.hpp"

namespace velto::hero {

namespace {
// Lets other classes question and steer the hero without touching his fields. Each function that
// takes an instance goes through as_velto, directly or by way of another one here, and on null
// does nothing or gives a fixed answer. Operations write fields that his own step and animation
// read, or set off an alarm or user event.
constexpr int kKickFrames = 10;

Velto* as_velto(rt::Instance& i) { return i.is(cls::velto) ? static_cast<Velto*>(&i) : nullptr; }
const Velto* as_velto(const rt::Instance& i) { return i.is(cls::velto) ? static_cast<const Velto*>(&i) : nullptr; }
}  // namespace

rt::Instance* find() { return rt::first(cls::velto); }

void hurt(rt::Instance& h) {
    Velto* v = as_velto(h);
    if (v && v->invincible == 0) rt::user_event(v, Velto::hurt_event);
}

void bounce(rt::Instance& h) {
    if (Velto* v = as_velto(h)) rt::user_event(v, Velto::bounce_event);
}

bool spinning(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->stompstyle == 1;
}

bool invincible(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->invincible != 0;
}

bool punching(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->kk == 1;
}

// A new call overwrites the time left instead of adding to it: 60 and then 20 leaves 20.
void make_safe(rt::Instance& h, int frames) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->invincible = 1;
    v->alarm[Velto::invincibletimer] = frames;
    v->alarm[Velto::blinkstart] = 1;
}

Holding holding(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v ? v->holding.get() : Holding::empty;
}

bool hands_empty(const rt::Instance& h) { return holding(h) == Holding::empty; }

void take_into_hands(rt::Instance& h, Holding how) {
    if (Velto* v = as_velto(h)) v->holding = how;
}

void empty_hands(rt::Instance& h) { take_into_hands(h, Holding::empty); }

void empty_hands_next_frame(rt::Instance& h) {
    if (Velto* v = as_velto(h)) v->alarm[Velto::releasehold] = 1;
}

void kick(rt::Instance& h) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->iamkicking = 1;
    v->alarm[Velto::kicktimer] = kKickFrames;
}

int facing(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v ? v->direct : 1;
}

// Relies on the order of HeroState, as climbing does: standing 0 and walking 1 lie below in_air 2,
// climbing 3 and clinging 4 above it.
bool on_feet(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->state < HeroState::in_air;
}

bool climbing(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->state >= HeroState::climbing;
}

bool jumping(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->isjump != 0;
}

bool ducking(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->isduck != 0;
}

bool running(const rt::Instance& h) {
    const Velto* v = as_velto(h);
    return v && v->isrun == 1;
}

// While jumpnow is rising, air_gravity uses 0.1 until vspeed passes -1, so a rise of -4 carries
// him higher than the same rise from launch.
void start_jump(rt::Instance& h, double rise) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->jumpnow = Jump::rising;
    v->vspeed = rise;
}

void launch(rt::Instance& h, double rise) { launch(h, h.hspeed, rise); }

// With the jump over, air_gravity uses 0.3 from the start; touch_down makes him ready to jump
// again.
void launch(rt::Instance& h, double hspeed, double vspeed) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->jumpnow = Jump::over;
    v->hspeed = hspeed;
    v->vspeed = vspeed;
}

void start_climbing(rt::Instance& h) {
    Velto* v = as_velto(h);
    if (!v) return;
    // air_gravity leaves gravity alone outside in_air, so without this the last 0.3 would go on
    // pulling him down.
    v->gravity = 0;
    v->state = HeroState::climbing;
}

}  // namespace velto::hero
