// The hero on the world map, and what the map's other objects use of him.
#pragma once

#include <string>

#include "runtime/runtime.hpp"

namespace velto {

struct MapVelto : rt::Instance {
    // Operations.
    enum Event : int { maplook_event = 0, leavemap_event = 1, reserveswap_event = 2, useslotitem_event = 3 };
    // Timers.
    static constexpr int stepend_timer = 0;
    static constexpr int sequenceend_timer = 1;
    static constexpr int marker_timer = 2;
    static constexpr int music_timer = 3;

    // `ready`: free, held by a sequence, the item bar or the save prompt, or walking back.
    enum Ready : int { kFree = 0, kBusy = 1, kWalkingBack = 2 };

    Ready ready = kFree;
    double returnx = 0, returny = 0;
    int from = 0;  // a fromcode: 0 up, 1 down, 2 left, 3 right

    void create();
    void maplook();
    void leavemap();
    void reserveswap();
    void useslotitem();
    void key_pressed(rt::Key k);
    void step();
    void end_of_step();
    void end_of_sequence();
    void place_marker();
    void start_music();
    void room_end();
    void draw();

    bool still() const { return speed == 0; }
    void store_progress();

private:
    void start_walk_back();
    void map_card_rule();
    void new_form_sounds();
};

// Sets the map panel's caption `mytext`, when the panel is there.
void set_caption(const std::string& text);

// The key of a spot's own entry in `global.mapscreen`: its id as decimal text.
std::string spot_key(const rt::Instance& spot);

}  // namespace velto

namespace velto::cls {
inline const rt::ClassRef mapvelto{"mapvelto"};
inline const rt::ClassRef panelparent{"panelparent"};
inline const rt::ClassRef levelpanel{"levelpanel"};
inline const rt::ClassRef levelcastle{"levelcastle"};
inline const rt::ClassRef saver{"saver"};
inline const rt::ClassRef start{"start"};
inline const rt::ClassRef lock{"lock"};
inline const rt::ClassRef mapborder{"mapborder"};
inline const rt::ClassRef opener{"opener"};
inline const rt::ClassRef opener2{"opener2"};
inline const rt::ClassRef mapcard{"mapcard"};
inline const rt::ClassRef mapboxdrawer{"mapboxdrawer"};
}  // namespace velto::cls
