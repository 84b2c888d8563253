// The camera: what the view follows in a level. It keeps the hero in view, puts the enemies off
// view to sleep, runs the run meter, turns 100 coins into a life, shakes the view, drops the
// reserve item, opens the pause menu, draws the status bar and re-creates what the hero carried
// in from the previous room. Its jobs live by what they touch: following, the sleep band, shakes
// and pause in camera.cpp; the timed-switch effect in camera_switch.cpp; the status bar in
// statusbar.cpp; everything that reads or moves the hero (the run meter, the reserve drop, keeping
// him in view, the carried item) in src/player/camera_hero.cpp.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct Camera : rt::Instance {
    // Operations.
    static constexpr int dropreserve_event = 0;
    static constexpr int switchbegin_event = 1;
    // Timers.
    static constexpr int anim_timer = 0;
    static constexpr int switchtimer = 1;
    static constexpr int shakedown_timer = 2;
    static constexpr int shakeup_timer = 3;
    static constexpr int busytimer = 4;
    static constexpr int lookclear_timer = 5;
    static constexpr int switchrestart_timer = 6;
    static constexpr int metertick_timer = 7;
    static constexpr int meterhold_timer = 8;
    static constexpr int meterblink_timer = 9;
    static constexpr int pauseguard_timer = 10;

    int docamera = 1;
    int pmeter = 0;
    int slowdown = 0;
    int weird = 0;
    int switchon = 0;
    int canpause = 0;

    void create();
    void step();
    void end_step();
    void draw();
    void room_end();
    void key_pressed(rt::Key k);

    void dropreserve();
    void drop_reserve_when_hit();
    void switchbegin();
    // The timed switch's time left, out at the room's end and in at the next camera's creation.
    void carry_out_switch();
    void carry_in_switch();
    // Moves to what the view should show. The end step does it every frame; an arrival does it
    // at room start too, so the room's first picture is already where the hero arrived.
    void follow();

    void anim_tick();
    void shake_down();
    void shake_up();
    void busy_done();
    void look_clear();
    void switch_restart();
    void switch_end();
    void meter_tick();
    void meter_hold();
    void meter_blink();
    void pause_guard();

private:
    void sleep_off_view();
    void keep_hero_in_view();
    void recreate_carried();
    bool hero_runs_on_ground() const;
    void meter_back_to_five();
};

Camera* the_camera();

}  // namespace velto
