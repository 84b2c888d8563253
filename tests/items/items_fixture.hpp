// What the item and item-block scenarios share: the sounds they listen for and a few helpers on
// top of the hero-and-floor fixture.
#pragma once

#include <string>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "stage/terrain_fixture.hpp"

namespace testing_items {

using testing_terrain::floor_room;
using testing_terrain::kFloor;
using testing_terrain::kStandY;

inline void ensure_item_sounds() {
    for (const char* s : {"snd_powerup", "snd_jwin", "snd_gotcha", "snd_magic", "snd_sprout", "snd_reserve",
                          "snd_retrieve", "snd_chest", "snd_coin", "snd_1up", "snd_lucky", "snd_warp", "snd_ow",
                          "snd_kick"})
        testing_game::ensure_sound(s, 5);
}

class Game : public testing_terrain::Game {
public:
    explicit Game(const std::vector<std::string>& rooms) : testing_terrain::Game(rooms) { ensure_item_sounds(); }

    rt::Instance* make(const char* cls, double x, double y) { return rt::create(rt::find_class(cls), x, y); }
    // Awake instances of the class and its kinds, or of the class alone.
    int count(const char* cls) { return world.count(rt::find_class(cls)); }
    int count_exact(const char* cls) {
        int n = 0;
        for (rt::Instance* i : world.all(rt::find_class(cls))) n += i->class_name() == cls;
        return n;
    }
};

inline std::string look_of(const rt::Instance* i) { return i ? rt::sprite_name(i->sprite) : "(none)"; }

}  // namespace testing_items
