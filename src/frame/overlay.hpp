// The overlays that stop the game behind a still picture of its last frame: the message box, the
// pause menu and the `sleeper` (the keyhole's and the palace switch's freeze). Each puts every
// other instance to sleep except `persistent`, which goes on drawing the view onto the screen.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct FrozenScreen : rt::Instance {
    rt::SurfaceId back = -1;  // the captured picture, -1 none

    // The common start: the rain goes, the view is captured, and all but this and `persistent`
    // sleep.
    void freeze_behind();
    // The captured picture at the view's top-left corner, copied opaquely.
    void draw_back() const;
    void free_back();

    // Registers `back` for a member class T.
    template <class T, class Builder>
    static void register_back(Builder& c) {
        c.field("back", static_cast<rt::SurfaceId T::*>(&FrozenScreen::back));
    }
};

// Holds the picture until its creator's `sleeptimer` sends the game to the world map.
struct Sleeper : FrozenScreen {
    static constexpr int sleeptimer = 0;

    void create();
    void leave();
    void draw();
};

}  // namespace velto

namespace velto::cls {
inline const rt::ClassRef sleeper{"sleeper"};
}  // namespace velto::cls
