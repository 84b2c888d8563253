// The goal walk: the hero after he has grabbed the goal pole. He slides down, waits for the flag,
// jumps off, walks to the goal gate and fades out there while the time left becomes score, and the
// game goes back to the world map once the goal tune has ended and the time is used up.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct GoalVelto : rt::Instance {
    static constexpr int goaljump = 0;  // the flag sets it when it has landed
    static constexpr int tally_timer = 1;
    static constexpr int fade_timer = 2;

    int ready = 0;   // 0 until the first landing at the foot of the pole
    int ready2 = 0;  // 1 once at the gate
    int ready3 = 0;  // 0 on the pole, 1 jumping off, 2 walking
    int direct = 1;  // facing: 1 right, -1 left

    void create();
    void step();
    void draw();
    void land(rt::Instance& top);
    void at_gate(rt::Instance& gate);
    void jump_off();
    void tally();
    void fade();

private:
    void pay_for_height(const rt::Instance& pole);
};

}  // namespace velto

namespace velto::cls {
inline const rt::ClassRef flagpole{"flagpole"};
inline const rt::ClassRef flagpole_secret{"flagpole_secret"};
inline const rt::ClassRef flag{"flag"};
}  // namespace velto::cls
