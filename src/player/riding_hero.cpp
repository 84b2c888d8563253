// The hero's side of riding the mount or the shoe: what they read of him and the seat they keep
// him in. His own step keeps every stomp a spin stomp while he rides the shoe (landstep.cpp).
#include "frame/refs.hpp"
#include "player/velto.hpp"

namespace velto::hero {

namespace {
Velto* as_hero(rt::Instance& h) { return h.is(cls::velto) ? static_cast<Velto*>(&h) : nullptr; }
const Velto* as_hero(const rt::Instance& h) { return h.is(cls::velto) ? static_cast<const Velto*>(&h) : nullptr; }
}  // namespace

HeroState state(const rt::Instance& h) {
    const Velto* v = as_hero(h);
    return v ? v->state.get() : HeroState::standing;
}

int blend_colour(const rt::Instance& h) {
    const Velto* v = as_hero(h);
    return v ? v->color : 16777215;
}

bool swimming(const rt::Instance& h) {
    const Velto* v = as_hero(h);
    return v && v->isswim != 0;
}

void seat_on_mount(rt::Instance& h) {
    if (Velto* v = as_hero(h)) {
        v->visible = false;
        v->holding = Holding::riding;
    }
}

void seat_in_shoe(rt::Instance& h) {
    seat_on_mount(h);
    if (Velto* v = as_hero(h)) v->stompstyle = 1;
}

void spin_off_mount(rt::Instance& h) {
    if (Velto* v = as_hero(h)) {
        v->visible = true;
        v->stompstyle = 1;
    }
}

}  // namespace velto::hero
