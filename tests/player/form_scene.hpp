// The hero standing at x 100 on an open floor (its top at y 192) in a form, the view settled: the
// scene of the attack key's and the move objects' scenarios.
#pragma once

#include <string>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "player/velto.hpp"
#include "stage/terrain_fixture.hpp"

namespace testing_player {

struct FormScene {
    testing_terrain::Game g;
    velto::Velto* v;

    explicit FormScene(velto::Form form, const std::string& extra = "")
        : g({testing_terrain::floor_room("place 1 velto 100 160\n" + extra)}) {
        velto::global.state = form;
        g.frames(5);
        v = g.hero();
    }
    // Pressed for one frame.
    void tap(rt::Key k) {
        g.press(k);
        g.frames(1);
        g.release(k);
    }
};

}  // namespace testing_player
