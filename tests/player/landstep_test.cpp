// The hero on land: speeds, jumps, landing, ceilings, walls, slopes and the form rules.
#include <cmath>

#include "stage/terrain_fixture.hpp"

namespace {

using rt::Key;
using testing_terrain::floor_room;
using testing_terrain::Game;
using testing_terrain::kFloor;
using testing_terrain::kStandY;
using velto::global;
using velto::Velto;

// A hero standing on the floor at x 100 after frame 1.
const std::string kFlat = floor_room("place 1 velto 100 160\n");
// The same floor made of ice.
const std::string kIce = floor_room(
    "tiles 16 16 0 192\nlegend ~ slippery\nrow " + std::string(40, '~') + "\nplace 1 velto 100 160\n", "rmIceTest");

void expect_near_exact(double got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, 1e-9) << what;
}

TEST(Landstep, RunKeyFromRestReachesFullSpeedIn43FramesAndSettlesAtExactlyTwoAndAHalf) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    ASSERT_EQ(v->y, kStandY);
    g.press(velto::runkey);
    g.press(Key::Right);
    double highest = 0;
    int reached = 0;
    for (int n = 1; n <= 60; ++n) {
        g.frames(1);
        highest = std::max(highest, double(v->hspeed));
        if (!reached && v->hspeed >= 2.5) reached = n;
        if (n == 42) expect_near_exact(v->hspeed, 2.495, "frame 42");
        EXPECT_NE(v->state, 2) << n;
    }
    EXPECT_EQ(reached, 43);
    expect_near_exact(highest, 2.53, "highest");
    EXPECT_EQ(v->hspeed, 2.5);
    EXPECT_EQ(v->isrun, 1);
    EXPECT_EQ(v->direct, 1);
}

TEST(Landstep, InTheAirTheRunSpeedStopsAtItsFirstValueOfTwoAndAHalfOrMore) {
    Game g({"room rmFallTest\nsize 640 2000\nplace 1 velto 100 0\n"});
    g.frames(2);
    g.press(velto::runkey);
    g.press(Key::Right);
    g.frames(80);
    Velto* v = g.hero();
    ASSERT_EQ(v->state, 2);
    expect_near_exact(v->hspeed, 2.52, "air speed");
}

TEST(Landstep, LettingGoOfTheRunKeySlowsByAQuarterTenthToWalkingSpeed) {
    Game g({kFlat});
    g.frames(3);
    g.press(velto::runkey);
    g.press(Key::Right);
    g.frames(60);
    Velto* v = g.hero();
    ASSERT_EQ(v->hspeed, 2.5);
    g.release(velto::runkey);
    for (int n = 1; n <= 45; ++n) {
        g.frames(1);
        expect_near_exact(v->hspeed, std::max(1.5, 2.5 - 0.025 * n), "frame " + std::to_string(n));
    }
    // Letting go of both: 0.075 a frame above walking speed.
    g.release(Key::Right);
    v->hspeed = 2.5;
    g.frames(1);
    expect_near_exact(v->hspeed, 2.425, "both let go");
}

TEST(Landstep, ReversingAtFullSpeedTurnsBy0135AFrameAndOnIceBy004) {
    struct Case {
        const std::string* room;
        double step;
    } cases[] = {{&kFlat, 0.135}, {&kIce, 0.04}};
    for (const Case& c : cases) {
        Game g({*c.room});
        g.frames(3);
        Velto* v = g.hero();
        ASSERT_EQ(v->y, kStandY);
        g.press(velto::runkey);
        g.press(Key::Left);
        v->hspeed = 2.5;
        double before = v->hspeed;
        for (int n = 0; n < 10; ++n) {
            g.frames(1);
            expect_near_exact(before - v->hspeed, c.step, "step " + std::to_string(n) + " of " + std::to_string(c.step));
            before = v->hspeed;
        }
        EXPECT_EQ(v->isslip, c.step == 0.04 ? 1 : 0);
        EXPECT_EQ(v->direct, -1);
    }
}

TEST(Landstep, OnIceWithNoKeyHeldTheHeroSlidesToAStopLosing0025AFrame) {
    Game g({kIce});
    g.frames(3);
    Velto* v = g.hero();
    v->hspeed = 1;
    for (int n = 1; n <= 39; ++n) {
        g.frames(1);
        expect_near_exact(v->hspeed, 1 - 0.025 * n, "frame " + std::to_string(n));
    }
    g.frames(1);
    EXPECT_EQ(v->hspeed, 0);
    EXPECT_EQ(v->state, 1);  // the frame's state was taken while he still moved
    g.frames(1);
    EXPECT_EQ(v->state, 0);
}

TEST(Landstep, JumpSpeedsByHorizontalSpeedRunningAndTheFrog) {
    struct Case {
        int form;
        double h;
        bool run;
        double v;
    } cases[] = {
        {1, 0, false, -3.85}, {1, 1, false, -3.85}, {1, 1.2, false, -4.05}, {1, -1.5, false, -4.05},
        {1, 0, true, -4.5},   {6, 0, false, -4.5},  {0, 0.5, false, -3.85},
    };
    for (const Case& c : cases) {
        Game g({kFlat});
        global.state = c.form;
        g.frames(3);
        Velto* v = g.hero();
        if (c.run) {
            g.press(velto::runkey);
            g.press(Key::Right);
            g.frames(60);
            ASSERT_EQ(v->isrun, 1);
        } else {
            v->hspeed = c.h;
        }
        g.press(velto::jumpkey);
        g.frames(1);
        // The jump frame still counts as on the ground: no gravity is added.
        EXPECT_EQ(v->vspeed, c.v) << "form " << c.form << " h " << c.h << " run " << c.run;
        EXPECT_EQ(v->jumpnow, 1);
        EXPECT_EQ(g.started_at("snd_jump"), g.world.frame_number());
    }
}

TEST(Landstep, HeldJumpKeepsLowGravityUntilTheRiseSlowsBelowOne) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(1);
    ASSERT_EQ(v->vspeed, -3.85);
    for (int k = 1; k <= 29; ++k) {
        g.frames(1);
        EXPECT_EQ(v->gravity, 0.1) << k;
        EXPECT_EQ(v->jumpnow, 1) << k;
        EXPECT_NEAR(v->vspeed, -3.85 + 0.1 * k, 1e-9) << k;
    }
    g.frames(1);  // the rise is now slower than 1
    EXPECT_EQ(v->gravity, 0.3);
    EXPECT_EQ(v->jumpnow, 2);
}

TEST(Landstep, ReleasedJumpKeySwitchesToFullGravityAtOnce) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(5);
    ASSERT_EQ(v->gravity, 0.1);
    double before = v->vspeed;
    g.release(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(v->jumpnow, 2);
    EXPECT_EQ(v->gravity, 0.3);
    EXPECT_NEAR(v->vspeed, before + 0.3, 1e-9);
    // Landing returns the phase to 0.
    g.frames(60);
    EXPECT_EQ(v->y, kStandY);
    EXPECT_EQ(v->jumpnow, 0);
    EXPECT_EQ(v->gravity, 0);
}

TEST(Landstep, JumpIsAcceptedInTheFirstFrameOffALedgeAndRefusedInTheSecond) {
    // A ledge of solids ending at x 160, walked off to the right at walking speed.
    const std::string room = R"(
room rmLedgeTest
size 640 480
tiles 16 16 0 192
legend # solid
row ##########
place 1 velto 100 160
)";
    for (int late = 0; late <= 1; ++late) {
        Game g({room});
        g.frames(3);
        Velto* v = g.hero();
        g.press(Key::Right);
        // Walk until a frame ends with no ground under his box.
        int n = 0;
        for (; n < 200; ++n) {
            g.frames(1);
            if (!rt::collision_rect(v->bbox_left(), v->bbox_bottom() + 1, v->bbox_right(), v->bbox_bottom() + 1,
                                    rt::find_class("solidtop"), false))
                break;
        }
        ASSERT_LT(n, 200);
        ASSERT_EQ(v->isjump, 0);
        if (late) g.frames(1);
        g.press(velto::jumpkey);
        g.frames(1);
        if (!late) {
            EXPECT_LT(v->vspeed, -3.5);
            EXPECT_EQ(v->jumpnow, 1);
            EXPECT_EQ(g.starts_of("snd_jump"), 1);
        } else {
            EXPECT_GT(v->vspeed, 0);
            EXPECT_EQ(v->jumpnow, 0);
            EXPECT_EQ(g.starts_of("snd_jump"), 0);
        }
    }
}

TEST(Landstep, FiveLandingRuleOnAOneWayLedge) {
    // A ledge at y 120 over an empty room; the fall is set so that after the frame's motion his
    // feet are `depth` pixels below the ledge's top.
    struct Case {
        double depth;
        bool lands;
    } cases[] = {{1, true}, {3, true}, {4, true}, {4.9, true}, {5, false}, {6, false}, {9, false}};
    for (const Case& c : cases) {
        Game g({"room rmLedge5\nsize 640 480\nplace 1 velto 100 0\nplace 2 solidtop 92 120\n"});
        g.frames(2);
        Velto* v = g.hero();
        v->y = 120 - 32 + c.depth - 1;
        v->vspeed = 0.7;  // plus the frame's gravity of 0.3: he moves 1 pixel
        g.frames(1);
        if (c.lands) {
            EXPECT_EQ(v->y, 120 - 32) << c.depth;
            EXPECT_EQ(v->vspeed, 0) << c.depth;
            EXPECT_EQ(v->gravity, 0) << c.depth;
        } else {
            EXPECT_NEAR(v->y, 120 - 32 + c.depth, 1e-9) << c.depth;
            EXPECT_GT(v->vspeed, 0) << c.depth;
        }
    }
}

TEST(Landstep, JumpingUpThroughAOneWayLedgeAndLandingOnIt) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 solidtop 96 144\nplace 3 solidtop 80 144\n")});
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(80);
    EXPECT_EQ(v->y, 144 - 32);
    EXPECT_EQ(v->state, 0);
}

TEST(Landstep, CeilingBumpsHimBackDownAtSpeedOne) {
    // A ceiling whose bottom row (y 149) is 17 px above his big box's top (y 166).
    Game g({floor_room("place 1 velto 100 160\nplace 2 solid 88 134\nplace 3 solid 104 134\n")});
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(1);
    int n = 0;
    for (; n < 20 && v->vspeed < 0; ++n) g.frames(1);
    ASSERT_LT(n, 20);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    EXPECT_EQ(v->jumpnow, 2);
    EXPECT_EQ(v->beefly, 128);
    EXPECT_NEAR(v->vspeed, 1 + v->gravity, 1e-9);
    // Pushed down until only his top row met the ceiling, then moved by the rebound.
    EXPECT_GE(v->bbox_top(), 150);
    EXPECT_LE(v->bbox_top(), 151);
    g.frames(40);
    EXPECT_EQ(v->y, kStandY);
}

TEST(Landstep, WalkingIntoAWallLeavesHimTouchingItWithNoSpeed) {
    // A wall two blocks high from x 200.
    Game g({floor_room("place 1 velto 100 160\nplace 2 solid 200 176\nplace 3 solid 200 160\n")});
    g.frames(3);
    Velto* v = g.hero();
    g.press(Key::Right);
    g.frames(120);
    EXPECT_EQ(v->bbox_right(), 199);
    EXPECT_EQ(v->hspeed, 0);
    double x = v->x;
    g.frames(10);
    EXPECT_EQ(v->x, x);
    // The other way.
    g.release(Key::Right);
    g.press(Key::Left);
    g.frames(2);
    EXPECT_LT(v->hspeed, 0);
}

TEST(Landstep, RisingWithTheBodyInAWallPushesHimOutSideways) {
    // A tall wall from x 200; he rises with his box's right edge 2 px inside it.
    Game g({"room rmPushTest\nsize 640 480\nplace 1 velto 100 0\nplace 2 solid1x4 200 100\n"
            "place 3 solid1x4 200 164\n"});
    g.frames(2);
    Velto* v = g.hero();
    v->x = 197;  // box 192 to 201
    v->y = 150;
    v->vspeed = -3;
    v->hspeed = 1;
    g.frames(1);
    EXPECT_EQ(v->bbox_right(), 199);
    EXPECT_EQ(v->hspeed, 0);
    // The left side likewise.
    v->x = 220;  // box 215 to 224, its left edge 1 px inside the wall's last column 215
    v->y = 150;
    v->vspeed = -3;
    v->hspeed = -1;
    g.frames(1);
    EXPECT_EQ(v->bbox_left(), 216);
    EXPECT_EQ(v->hspeed, 0);
}

// A gentle slope rising to the right from the floor up to a block top at y 176.
const std::string kSlopeRoom = floor_room(R"(
place 1 slope_r 160 176
place 2 solid 192 176
place 3 solid 208 176
place 4 solid 224 176
place 5 solid 240 176
place 6 velto 100 160
)",
                                          "rmSlopeTest");

// Is there ground (a `solidtop` by box, a slope precisely) at most `gap` rows below his box?
bool ground_within(Velto* v, int gap) {
    int l = v->bbox_left(), r = v->bbox_right(), b = v->bbox_bottom();
    return rt::collision_rect(l, b, r, b + 1 + gap, rt::find_class("solidtop"), false) ||
           rt::collision_rect(l, b, r, b + 1 + gap, rt::find_class("slopeparent"), true);
}

TEST(Landstep, WalksUpAndDownAGentleSlopeWithoutLeavingIt) {
    Game g({kSlopeRoom});
    g.frames(3);
    Velto* v = g.hero();
    g.press(Key::Right);
    double last_y = v->y;
    for (int n = 0; n < 100; ++n) {
        g.frames(1);
        EXPECT_NE(v->state, 2) << "up, frame " << n;
        EXPECT_LE(v->y, last_y);
        last_y = v->y;
    }
    EXPECT_GT(v->x, 200);
    EXPECT_EQ(v->y, 176 - 32);
    // Downhill the slope lowers him by half his speed a frame. His box's pixel row moves by
    // whole pixels, so now and then he hovers one pixel above the surface for a single frame,
    // in the air, and settles back onto it; he never leaves it.
    g.release(Key::Right);
    g.press(Key::Left);
    int airborne_in_a_row = 0;
    for (int n = 0; n < 100; ++n) {
        g.frames(1);
        EXPECT_TRUE(ground_within(v, 1)) << "down, frame " << n;
        airborne_in_a_row = v->state == 2 ? airborne_in_a_row + 1 : 0;
        EXPECT_LE(airborne_in_a_row, 1) << "down, frame " << n;
    }
    EXPECT_LT(v->x, 150);
    EXPECT_EQ(v->y, kStandY);
    EXPECT_EQ(v->state, 1);
}

TEST(Landstep, EmptyCornerOfASlopeIsNoGround) {
    // A cliff top at y 176 ends at x 160, where a gentle slope rising to the right begins with
    // its box top at the same height: walking off the cliff, he falls onto the slope.
    Game g({floor_room(R"(
place 1 solid 112 176
place 2 solid 128 176
place 3 solid 144 176
place 4 slope_r 160 176
place 5 velto 130 144
)")});
    g.frames(3);
    Velto* v = g.hero();
    ASSERT_EQ(v->y, 144);
    g.press(Key::Right);
    bool fell = false;
    for (int n = 0; n < 40; ++n) {
        g.frames(1);
        if (v->bbox_left() > 160 && v->state == 2) fell = true;
    }
    EXPECT_TRUE(fell);
    EXPECT_GT(v->y, 144);
}

TEST(Landstep, LandingOnASlopeStopsTheFallAndLiftsHimOut) {
    Game g({floor_room("place 1 velto 176 60\nplace 2 slope_r 160 176\n")});
    g.frames(80);
    Velto* v = g.hero();
    EXPECT_EQ(v->vspeed, 0);
    EXPECT_EQ(v->state, 0);
    EXPECT_FALSE(v->place_meeting(v->x, v->y, rt::find_class("slopeparent")));
    EXPECT_TRUE(v->place_meeting(v->x, v->y + 1, rt::find_class("slopeparent")));
}

TEST(Landstep, CarrotFloatsAtHalfAPixelWhileTheJumpKeyIsHeld) {
    Game g({"room rmFloatTest\nsize 640 2000\nplace 1 velto 100 0\n"});
    global.state = 10;
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(1);
    double y = v->y;
    for (int n = 0; n < 10; ++n) {
        g.frames(1);
        EXPECT_NEAR(v->y - y, 0.8, 1e-9);  // 0.5 plus the frame's gravity
        y = v->y;
    }
    EXPECT_EQ(v->isfloating, 1);
    EXPECT_EQ(v->floatnow, 1);
    EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_spin")));
    g.release(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(v->isfloating, 0);
    EXPECT_EQ(v->floatnow, 0);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_spin")));
}

TEST(Landstep, BeeFliesUntilTheGaugeReaches128) {
    Game g({"room rmBeeTest\nsize 640 4000\nplace 1 velto 100 2000\n"});
    global.state = 12;
    g.frames(3);
    Velto* v = g.hero();
    v->hspeed = 2;
    g.press(velto::jumpkey);
    g.frames(1);  // starts from the fall: -1.5 and 8 on the gauge
    EXPECT_EQ(v->beefly, 8);
    EXPECT_EQ(v->isfloating, 1);
    expect_near_exact(v->hspeed, 2, "no trim on the first frame");
    for (int n = 1; n <= 120; ++n) {
        double y = v->y;
        g.frames(1);
        EXPECT_EQ(v->beefly, 8 + n);
        EXPECT_NEAR(v->y - y, -1.2, 1e-9) << n;  // -1.5 plus gravity 0.3
        if (n <= 10) expect_near_exact(v->hspeed, std::max(1.0, 2 - 0.1 * n), "trim " + std::to_string(n));
    }
    g.frames(1);  // the gauge is full: he rises on by his own speed and gravity
    EXPECT_EQ(v->isfloating, 0);
    EXPECT_NEAR(v->vspeed, -0.9, 1e-9);
}

TEST(Landstep, NinjaKeepsHisFacingInTheAirAndClingsOnlyToAWallHeFaces) {
    // A tall wall from x 200; he falls beside it.
    const std::string room =
        "room rmNinjaTest\nsize 640 2000\nplace 1 velto 194 0\nplace 2 solid1x4 200 0\nplace 3 solid1x4 200 64\n"
        "place 4 solid1x4 200 128\nplace 5 solid1x4 200 192\n";
    {
        Game g({room});
        global.state = 11;
        g.frames(3);
        Velto* v = g.hero();
        ASSERT_EQ(v->direct, 1);
        g.press(Key::Left);  // in the air he turns his speed, not his face
        g.frames(2);
        EXPECT_EQ(v->direct, 1);
        EXPECT_LT(v->hspeed, 0);
        g.release(Key::Left);
        v->hspeed = 0;
        v->x = 195;  // his box's right edge on the column left of the wall
        g.press(Key::Right);
        g.frames(3);
        EXPECT_EQ(v->state, 4);
        EXPECT_EQ(v->vspeed, 0);
        EXPECT_EQ(v->gravity, 0);
    }
    {
        // Facing left when he starts to fall: pressing toward the wall does not cling.
        Game g({room});
        global.state = 11;
        g.frames(3);
        Velto* v = g.hero();
        v->direct = -1;
        v->x = 195;
        g.press(Key::Right);
        g.frames(5);
        EXPECT_EQ(v->direct, -1);
        EXPECT_EQ(v->state, 2);
    }
    {
        // Other forms never cling, and turn in the air.
        Game g({room});
        global.state = 1;
        g.frames(3);
        Velto* v = g.hero();
        g.press(Key::Right);
        g.frames(5);
        EXPECT_EQ(v->state, 2);
        g.release(Key::Right);
        g.press(Key::Left);
        g.frames(1);
        EXPECT_EQ(v->direct, -1);
    }
}

TEST(Landstep, DuckingSlowsHimToAStopBlocksSteeringAndEndsWhenDownIsLetGo) {
    Game g({kFlat});
    global.state = 1;
    g.frames(3);
    Velto* v = g.hero();
    v->hspeed = 1;
    g.press(Key::Down);
    g.press(Key::Right);
    g.frames(1);  // Down is handled before the step: the duck slows him in the same frame
    EXPECT_EQ(v->isduck, 1);
    EXPECT_EQ(v->canturn, 1);
    expect_near_exact(v->hspeed, 0.95, "duck slow-down");
    g.frames(30);
    EXPECT_EQ(v->hspeed, 0);
    g.release(Key::Down);
    g.frames(1);
    EXPECT_EQ(v->isduck, 0);
    // The small form never ducks.
    global.state = 0;
    g.press(Key::Down);
    g.frames(2);
    EXPECT_EQ(v->isduck, 0);
}

TEST(Landstep, SpinJumpWithEmptyHandsAndNeverRunning) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::runkey);
    g.press(Key::Right);
    g.frames(60);
    ASSERT_EQ(v->isrun, 1);
    g.press(Key::Up);
    g.press(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(v->stompstyle, 1);
    EXPECT_EQ(v->vspeed, -4.5);  // the run of the frame before still counts
    EXPECT_EQ(v->alarm[Velto::spinshot_timer], 10);
    EXPECT_EQ(g.starts_of("snd_spin"), 1);
    EXPECT_EQ(g.starts_of("snd_jump"), 0);
    EXPECT_EQ(v->isrun, 0);
    g.frames(1);
    EXPECT_EQ(v->isrun, 0);
    v->holding = 1;  // holding anything ends the spin
    g.frames(1);
    EXPECT_EQ(v->stompstyle, 0);
}

}  // namespace
