// The hero's side of riding the shoe: what the shoe reads of him and how it seats him and lets
// him out. His own step keeps every stomp a spin stomp while he rides (landstep.cpp).
#include "player/hero.hpp"

#include "frame/refs.hpp"
#include "player/velto.hpp"

namespace velto::hero {

namespace {
Velto* as_velto(rt::Instance& i) { return i.is(cls::velto) ? static_cast<Velto*>(&i) : nullptr; }
const Velto* as_velto(const rt::Instance& i) { return i.is(cls::velto) ? static_cast<const Velto*>(&i) : nullptr; }
}  // namespace

ShoeRider shoe_rider(const rt::Instance& h) {
    ShoeRider r;
    const Velto* v = as_velto(h);
    if (!v) return r;
    r.state = v->state.get();
    r.swimming = v->isswim != 0;
    r.color = v->color;
    return r;
}

void seat_in_shoe(rt::Instance& h) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->visible = false;
    v->holding = Holding::riding;
    v->stompstyle = 1;
}

void step_out_of_shoe(rt::Instance& h) {
    Velto* v = as_velto(h);
    if (!v) return;
    v->visible = true;
    v->stompstyle = 1;
}

}  // namespace velto::hero
