// The pipe traveller: the hero while he goes through pipes and pipe cannons. The pipe mouths
// create it with a direction; the path markers in the pipes' ground steer it, the room-change
// markers send it on, and where it finds free space again it turns back into `velto`.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct WarpVelto : rt::Instance {
    static constexpr int ready_timer = 0;
    static constexpr int entrysound_timer = 1;
    static constexpr int tint_timer = 2;
    static constexpr int uplaunch_timer = 3;
    static constexpr int diaglaunch_timer = 4;
    static constexpr int diaggravity_timer = 5;

    int ready = 0;   // 1 once it may turn back into the hero
    int cannon = 0;  // 0 travelling, 1 in an upward cannon, 2 in a diagonal cannon
    rt::SpriteId myitem;  // the look of what the hero carries, written by the item each frame
    int direct = 0;  // 1 right, -1 left; 0 until it first moves
    int color = 16777215;
    int mycolor = 0;

    void create();
    void step();
    void room_start();
    void draw();

    void become_ready();
    void entry_sound();
    void star_tint();
    void launch_up();
    void launch_diagonal();
    void diagonal_gravity();

    void touch_path(rt::Instance& marker);
    void touch_cannonup(rt::Instance& marker);
    void touch_cannondiag(rt::Instance& marker);

private:
    void become_hero();
    bool buried() const;
};

}  // namespace velto
