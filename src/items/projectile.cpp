// The hero's shots' parent (`parprojectile`) and its `fizzle`.
#include "items/projectile.hpp"

#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_bump{"snd_bump"};
}  // namespace

void Projectile::fizzle() {
    rt::audio().play(snd_bump, 0, false);
    rt::create(cls::smoke, x - 8, y);
    destroy();
}

namespace {
rt::Registration<Projectile> reg_parprojectile("parprojectile", "", [](auto& c) {
    c.on_user(Projectile::fizzle_event, &Projectile::fizzle);
});

}  // namespace

}  // namespace velto
