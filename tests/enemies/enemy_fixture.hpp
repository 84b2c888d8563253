// What the enemy scenarios share: the terrain game fixture, a way to make contract members for a
// test, and a hero set up in the air where the scenario wants him.
#pragma once

#include <string>

#include "enemies/walkers/contract.hpp"
#include "frame/globals.hpp"
#include "items/star.hpp"
#include "stage/terrain_fixture.hpp"

namespace testing_enemies {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::Velto;

inline void ensure_enemy_sounds() {
    for (const char* s : {"snd_kick", "snd_kick2", "snd_kick3", "snd_kick4", "snd_stomp", "snd_spinstomp", "snd_warp",
                          "snd_ow", "snd_magic"})
        testing_game::ensure_sound(s, 5);
}

// A 16 by 16 contract member of the test's own, placed by its top-left corner.
struct BoxMember : velto::ContactEnemy {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};

// Registers a test member with the given parent and contact parameters, plus `configure`.
template <class T = BoxMember>
struct TestMember {
    TestMember(const std::string& name, const std::string& parent, const velto::Contact& contact,
               std::function<void(rt::ClassBuilder<T>&)> configure = {})
        : reg(name, parent, [contact, configure](rt::ClassBuilder<T>& c) {
              velto::join_contract(c, contact);
              c.on_create(&T::create);
              if (configure) configure(c);
          }) {}
    rt::Registration<T> reg;
};

// Holds the hero where he is for the next frame: in the air, at rest after the frame's gravity.
inline void hold_in_air(Velto& v, double x, double y) {
    v.x = x;
    v.y = y;
    v.hspeed = 0;
    v.vspeed = -0.3;  // the air gravity of his step brings it to 0
    v.isjump = 1;     // airborne, so a spin jump lasts
}

inline rt::Instance* make(const char* cls, double x, double y) { return rt::create(rt::find_class(cls), x, y); }

inline int count_of(const char* cls) { return rt::count(rt::find_class(cls)); }

// A star aura that only exists: without its box and with its tail over it neither kills nor keeps
// the hero invincible (the safety its creation gave him is taken back), so what shows is a
// handler's own test for a star.
inline velto::Invincibility* idle_aura() {
    auto* aura = static_cast<velto::Invincibility*>(make("invincibility", 600, 0));
    aura->sprite = rt::SpriteId();
    aura->ready = 1;
    if (rt::Instance* v = rt::first(rt::find_class("velto"))) static_cast<Velto*>(v)->invincible = 0;
    return aura;
}

}  // namespace testing_enemies
