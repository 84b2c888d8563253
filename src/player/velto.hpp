// The hero, while he is in a level room and free to move. x is his horizontal centre and y the
// top of his 32-pixel figure: his feet rest on a surface at y + 32, his box's bottom row is y + 31.
//
// His collision box is 10 px wide, from x - 5 to x + 4, and ends at y + 31: `spr_bigmask` covers
// y + 6 to y + 31 (26 rows), `spr_smallmask` (the small form, and ducking) y + 16 to y + 31. It is
// never mirrored; `direct` is the way he faces.
//
// His behaviour is spread over several files: velto.cpp (the object's frame: creation, timers,
// step dispatch, end step, drawing, arrival), landstep.cpp (ground and air movement, landing,
// ducking) and the files of swimming, climbing, damage and attacks. This header is for those
// files (and tests); every other class meets him through hero.hpp.
#pragma once

#include "player/hero.hpp"
#include "runtime/runtime.hpp"

namespace velto {

struct Velto : rt::Instance {
    // His operations `hurt` and `bounce`; others reach them through hero.hpp.
    enum Event : int { hurt_event = 0, bounce_event = 1 };

    // Timers.
    static constexpr int releasehold = 0;
    static constexpr int blinkstart = 1;
    static constexpr int blinkend_timer = 2;
    static constexpr int invincibletimer = 3;
    static constexpr int punchend_timer = 4;
    static constexpr int facing_timer = 5;
    static constexpr int kicktimer = 6;
    static constexpr int spinshot_timer = 7;
    static constexpr int backspinshot_timer = 8;
    static constexpr int bubble_timer = 9;
    static constexpr int starcycle = 10;
    static constexpr int skidsmoke_timer = 11;

    // The mount's and the shoe's `dismounttimer`: alarm 0 of `drubo` and of `tumbelshoe`.
    static constexpr int mount_dismounttimer = 0;

    Code<HeroState> state;
    Code<Holding> holding;
    int direct = 1;       // facing: 1 right, -1 left
    int isjump = 0;
    int isduck = 0;
    int isswim = 0;
    int isrun = 0;
    Code<Jump> jumpnow;
    int stompstyle = 0;   // 1 during a spin jump
    int invincible = 0;
    int hitpoint = 0;     // stomp combo for the score ladder
    int kk = 0;           // the net punch, 2 frames
    int iamkicking = 0;
    int skidnow = 0;
    int noisy = 0;
    int swimtype = 0;     // 0 sideways, 1 up, 2 down
    int canturn = 0;
    int mycolor = 0;
    int color = 16777215;
    int isfloating = 0;
    int floatnow = 0;
    double beefly = 0;
    int isslip = 0;
    double firing = 0;
    double wiggle = 0;
    double hspeedmax = 0;

    // ---- the object's frame (velto.cpp) ----
    void create();
    void step();
    void end_step();
    void draw();
    void room_start();
    void room_end();
    void destroyed();
    void key_held(rt::Key k);

    void release_hold();
    void blink_start();
    void blink_end();
    void invincible_end();
    void punch_end();
    void initial_facing();
    void kick_end();
    void swim_bubble();
    void star_tint();
    void skid_smoke();

    // ---- ground and air (landstep.cpp) ----
    void landstep();
    void land_on_top(rt::Instance& top);
    void land_on_slope(rt::Instance& slope);
    void duck();
    // Two of its phases, which swimming and climbing share.
    void rise_clear_of_sides();
    void stop_at_walls();

    // ---- water (swim.cpp), vines and walls (climb.cpp) ----
    void swimstep();
    void climbstep();
    void clingstep();
    void upheld();

    // The hero's box edges, inclusive pixels, where his mask lies now.
    struct Box {
        int left, top, right, bottom;
    };
    Box box() const;
    bool mounted() const;
    void stop_loops();
};

Velto* the_hero();

}  // namespace velto
