// The round walker's stunned body, held in front and thrown as a weapon. So far only what the
// enemy parents read and run; its pick-up, throw and free movement come with the round walker.
#include "items/carryparents.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_roundgrubbit = rt::SpriteRef::pending("spr_roundgrubbit");

struct RoundgrubbitHold : Held {
    int thrown = 0;  // 1 from its pick-up until it comes to rest: a weapon
    int direct = 1;
    int hitpoint = 0;

    // In the place of `loosephysics`: a corpse; the caller removes the body.
    void hit() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x + 8, y + 16)) {
            c->sprite = spr_roundgrubbit;
            c->frame = frame;
            c->xscale = 1;
        }
        if (held == 1)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
    }
};

rt::Registration<RoundgrubbitHold> reg("roundgrubbit_hold", "holdparent", [](auto& c) {
    c.field("thrown", &RoundgrubbitHold::thrown);
    c.field("direct", &RoundgrubbitHold::direct);
    c.field("hitpoint", &RoundgrubbitHold::hitpoint);
    c.on_user(Held::hit_event, &RoundgrubbitHold::hit);
});
}  // namespace
}  // namespace velto
