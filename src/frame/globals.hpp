// The game-wide values. `score` and `lives` are the runtime's own game-wide numbers
// (rt::score(), rt::lives()); everything else lives here, read and written as global.NAME.
#pragma once

#include <array>

#include "frame/codes.hpp"
#include "runtime/runtime.hpp"

namespace velto {

struct Globals {
    // Reset by newgamereset.
    double time = 0;
    int world = 1;
    int coins = 0;
    int clear = 0;           // a clearkind
    Code<Form> state;        // the hero's power form
    int midwaypoint = 0;
    int reserveitem = 0;     // an item code 1 to 14, 0 empty
    int palacered = 0, palaceblue = 0, palaceyellow = 0, palacegreen = 0;
    int postchange = 0;
    double postx = 0, posty = 0;
    int posttype = 0;        // an arrivalkind
    Code<Mount> drubo;
    Code<MountColor> ycolor;
    int died = 0;
    double cardscore = 80000;
    double pswitch = 0;
    double star = 0;
    int onoffblock = 0;
    std::array<int, 16> inventory{};

    // Left alone by newgamereset.
    rt::ClassId carrieditem;
    rt::SpriteId carriedsprite;
    Code<Holding> shallihold;  // what the hero's hands hold when he next appears
    int levelmusic = 17;     // a tunenumber no room uses, so the first level starts its tune
    rt::StrMap mapscreen;
    rt::StrMap acecoins;
    rt::FontId messagefont, font, wdigits, gdigits;
    int veltostart = 1;      // 0: the next level room shows the level-start card

    // Belong to the world map and front end; a new game leaves them.
    int file = 0;
    int pipetype = 0;
    std::array<int, 3> powerup{};
    int sounds = 0;          // 0 sound on, 1 muted
};

extern Globals global;

// The new-game values (score and lives included).
void new_game_values();

// Everything back to the start-up values: for tests and a fresh run.
void reset_globals();

// Table lookups bounded, since these values can come from save files.
int bounded_reserveitem();
int bounded_world();

}  // namespace velto
