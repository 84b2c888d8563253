// The markers hidden in pipes and under doors that send the hero elsewhere: `warproom` (to room
// `myroom`), `warpnextroom` (to the next room in the room order) and `postchange` (a point in the
// same room). The pipe traveller acts on them when it touches them; a door acts on the one that
// stands at its position when it has finished opening.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// The re-entry x is the marker's `postx` plus this: the centre of a 32-pixel pipe, or of a door.
inline constexpr double kPipeOffset = 16;
inline constexpr double kDoorOffset = 8;

struct RoomChangeMarker : rt::Instance {
    int postchange = 0;  // 1: the marker gives the next room an arrival point
    double postx = 0, posty = 0;
    int posttype = 0;    // an arrivalkind
    int myroom = 0;      // `warproom` only: a room number

    void create();
    // Stores the arrival point (x at `postx` + `xoffset`) when the marker has one, then asks for
    // the marker's room.
    void leave(double xoffset);
    void touch_traveller(rt::Instance& traveller);
};

struct InRoomMarker : rt::Instance {
    double postx = 0, posty = 0;

    void create();
    void touch_traveller(rt::Instance& traveller);
};

}  // namespace velto

namespace velto::cls {
inline const rt::ClassRef warproom{"warproom"};
inline const rt::ClassRef warpnextroom{"warpnextroom"};
inline const rt::ClassRef postchange{"postchange"};
}  // namespace velto::cls
