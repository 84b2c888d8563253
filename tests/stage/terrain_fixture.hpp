// What the hero and terrain scenarios share: the game with its data (the terrain's and the hero's
// shapes come from data/sprites), the sounds they listen for, and a floor to stand on.
#pragma once

#include <string>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "player/velto.hpp"

namespace testing_terrain {

// The sounds the scenarios listen for, made when the data lacks them.
inline void ensure_terrain_sounds() {
    for (const char* s : {"snd_jump", "snd_spin", "snd_bump", "snd_skid", "snd_swim"}) testing_game::ensure_sound(s);
}

// A game whose sounds are ready.
class Game : public testing_game::Game {
public:
    explicit Game(const std::vector<std::string>& rooms) : testing_game::Game(prepared(rooms)) {}
    velto::Velto* hero() { return find<velto::Velto>("velto"); }

private:
    static const std::vector<std::string>& prepared(const std::vector<std::string>& rooms) {
        testing_game::load_game_data_once();
        ensure_terrain_sounds();
        return rooms;
    }
};

// A 640 by 240 room with a floor of solids whose top is at y 192, and whatever else is given.
inline std::string floor_room(const std::string& extra, const std::string& name = "rmFloorTest") {
    return "room " + name + "\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(40, '#') +
           "\nrow " + std::string(40, '#') + "\n" + extra;
}

constexpr double kFloor = 192;
constexpr double kStandY = kFloor - 32;

}  // namespace testing_terrain
