// The controller that lives through every room: start-up, the new-game reset, the stretched view,
// the freeze-and-fade of every room change and in-room teleport, and the quit and restart keys.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct Persistent : rt::Instance {
    // Operations.
    static constexpr int startfade_event = 0;
    static constexpr int newgamereset_event = 1;
    // Timers.
    static constexpr int freeze_timer = 0;
    static constexpr int wake_timer = 1;

    double done = 0;    // fade progress; below 1 a fade is drawn
    int mode = 0;       // 0 fading in or idle, 1 fading out behind the captured frame
    rt::SurfaceId back = -1;  // the captured last frame, -1 none
    bool restarting = false;  // Alt+R on its way to the title room

    void create();
    void room_start();
    void room_end();
    void startfade();
    void newgamereset();
    void freeze();
    void wake();
    void draw_gui();
    void key_pressed(rt::Key k);
    void game_end();

    static void begin_frame_fade();  // startfade on the one persistent, if any
};

// The one `persistent`, awake or not; null before start-up.
Persistent* the_persistent();
// Runs `startfade` of persistent.
void startfade();

struct GameOver : rt::Instance {
    void create();
    void jingle();
    void leave();
};

}  // namespace velto
