// What the scenarios of the ways in and out of a level share: their sounds, the map and
// game-over rooms a level leaves for, and the hero's keys.
#pragma once

#include <string>

#include "frame/keys.hpp"
#include "stage/terrain_fixture.hpp"

namespace testing_passage {

using testing_terrain::floor_room;
using testing_terrain::kFloor;
using testing_terrain::kStandY;

inline void ensure_passage_sounds() {
    for (const char* s : {"snd_warp", "snd_explode", "snd_door", "snd_break", "snd_kick", "snd_chest", "snd_key",
                          "snd_flagpole", "snd_yahoo", "snd_count", "snd_countend", "snd_1up", "snd_pause",
                          "snd_move", "snd_correct", "snd_kick3"})
        testing_game::ensure_sound(s, 5);
}

class Game : public testing_terrain::Game {
public:
    explicit Game(const std::vector<std::string>& rooms) : testing_terrain::Game(rooms) { ensure_passage_sounds(); }
    // Runs until the current room is `name`, at most `limit` frames; false if it never comes.
    bool run_until_room(const std::string& name, int limit) {
        for (int i = 0; i < limit && world.room_name() != name; ++i) world.run_frame();
        return world.room_name() == name;
    }
    template <class Pred>
    bool run_until(Pred done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) world.run_frame();
        return done();
    }
    int count(const char* cls) { return world.count(rt::find_class(cls)); }
};

inline std::string plain_room(const std::string& name, const std::string& extra = "") {
    return "room " + name + "\nsize 320 240\n" + extra;
}

}  // namespace testing_passage
