// The star aura, and the star item that gives it; their phases, tune, bounce and kill counter are
// completed with the star itself.
#include "items/star.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_star{"spr_star"};

struct Star : rt::Instance {
    void create() { sprite = spr_star; }
};

rt::Registration<Invincibility> reg("invincibility", "", [](auto& c) {
    c.field("newstar", &Invincibility::newstar);
    c.field("hitpoint", &Invincibility::hitpoint);
});
rt::Registration<Star> reg_star("star", "", [](auto& c) { c.on_create(&Star::create); });
}  // namespace
}  // namespace velto
