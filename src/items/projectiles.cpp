// The hero's shots. So far only their place in the class tree and `fizzle`; how each flies, and
// the ice ball's freezing, come with the shots themselves.
#include "items/projectile.hpp"

namespace velto {
namespace {
rt::Registration<Projectile> reg_fireball("fireball", "parprojectile");
rt::Registration<Projectile> reg_hammer("hammer", "parprojectile");
rt::Registration<Projectile> reg_superball("superball", "parprojectile");
rt::Registration<Projectile> reg_shuriken("shuriken", "parprojectile");
// Not a `parprojectile`: nothing that reacts to the hero's shots reacts to it; its own `fizzle`
// has the same effect.
rt::Registration<Projectile> reg_iceball("iceball", "", [](auto& c) {
    c.on_user(Projectile::fizzle_event, &Projectile::fizzle);
});
}  // namespace
}  // namespace velto
