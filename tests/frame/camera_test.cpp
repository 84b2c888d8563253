// The camera: off-view sleep, the run meter, coins into lives, the reserve drop.
#include "frame/camera.hpp"
#include "frame/frame_classes.hpp"
#include "game_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_game::Game;
using velto::Camera;
using velto::global;

// A hero that stays where and as the scenario sets him: no movement of his own, no fall.
struct StillHero : velto::Velto {
    void hang() {
        Velto::create();
        gravity = 0;
    }
    void stay() {}
};
rt::Registration<StillHero> reg_still("tc_still_velto", "velto", [](auto& c) {
    c.on_create(&StillHero::hang);
    c.on_step(&StillHero::stay);
});

// A first room is never frozen, so the camera runs from frame 0.
const char* kLevel = R"(
room rmCamTest
size 2000 720
place 1 persistent 0 0
place 2 musicplayer 0 0 levelmusic=13 leveltime=300
place 3 tc_still_velto 1000 400
)";

TEST(Camera, OffViewBandReachesThirtyTwoLeftAndUpEndsAtRightAndBottom) {
    Game g({kLevel});
    g.frames(5);
    const rt::View& v = g.world.view();
    double vx = v.x, vy = v.y;
    ASSERT_GT(vx, 100);
    ASSERT_GT(vy, 100);
    struct Case {
        const char* cls;
        double x, y;
        bool awake;
    } cases[] = {
        {"tf_enemy", vx - 48, vy + 100, false},  // right edge 33 px left of the view
        {"tf_enemy", vx - 47, vy + 100, true},   // right edge 32 px left
        {"tf_enemy", vx - 36, vy + 100, true},   // 20 px left of the view keeps moving
        {"tf_enemy", vx + 319, vy + 100, true},  // left edge on the view's last column
        {"tf_enemy", vx + 320, vy + 100, false}, // just right of the view sleeps
        {"tf_enemy", vx + 100, vy - 47, true},
        {"tf_enemy", vx + 100, vy - 48, false},
        {"tf_enemy", vx + 100, vy + 239, true},
        {"tf_enemy", vx + 100, vy + 240, false},
        {"tf_deact", vx + 600, vy, false},
        {"tf_active", vx + 600, vy, true},  // never put to sleep
    };
    std::vector<rt::Instance*> made;
    for (const Case& c : cases) made.push_back(rt::create(rt::find_class(c.cls), c.x, c.y));
    g.frames(1);
    ASSERT_EQ(g.world.view().x, vx);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->awake(), cases[i].awake) << cases[i].cls << " at " << cases[i].x - vx << "," << cases[i].y - vy;
}

TEST(Camera, SecondCameraRemovesItself) {
    Game g({kLevel});
    g.frames(2);
    rt::Instance* second = rt::create(rt::find_class("camera"), 0, 0);
    EXPECT_TRUE(second->removed());
    EXPECT_EQ(g.world.count(rt::find_class("camera")), 1);
}

TEST(Camera, RunMeterFillsInSixTicksBlinksAndDropsToFiveOnLanding) {
    Game g({kLevel});
    testing_game::ensure_sound("snd_pmeter");
    g.frames(1);
    auto* v = g.find<velto::Velto>("velto");
    auto* cam = g.find<Camera>("camera");
    v->isrun = 1;
    v->state = 1;
    g.run_to(74);
    EXPECT_EQ(cam->pmeter, 4);
    g.run_to(75);
    EXPECT_EQ(cam->pmeter, 5);
    g.run_to(90);
    EXPECT_EQ(cam->pmeter, 6);
    EXPECT_EQ(g.started_at("snd_pmeter"), 90);
    g.run_to(97);
    EXPECT_EQ(cam->pmeter, 7);
    g.run_to(104);
    EXPECT_EQ(cam->pmeter, 6);
    v->state = 2;  // in the air it stays full
    v->isrun = 0;
    g.run_to(130);
    EXPECT_GE(cam->pmeter, 6);
    v->state = 0;  // landed, no longer running: 5 within 7 frames
    g.frames(7);
    EXPECT_EQ(cam->pmeter, 5);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_pmeter")));
}

TEST(Camera, MeterEmptiesOneStepEveryFortyFiveFramesWhenNotRunning) {
    Game g({kLevel});
    g.frames(1);
    auto* cam = g.find<Camera>("camera");
    cam->pmeter = 3;
    g.run_to(45);  // ticks at 15, 30, 45: slowdown 1, 2, then the drop on the third
    EXPECT_EQ(cam->pmeter, 2);
    g.run_to(90);
    EXPECT_EQ(cam->pmeter, 1);
}

TEST(Camera, HoldEndsTheFullMeterAfterThreeHundredFramesUnlessRunning) {
    Game g({kLevel});
    g.frames(1);
    auto* v = g.find<velto::Velto>("velto");
    auto* cam = g.find<Camera>("camera");
    v->isrun = 1;
    v->state = 0;
    g.run_to(90);
    ASSERT_EQ(cam->pmeter, 6);
    v->state = 2;  // in the air from now on: the blink keeps it full, the hold ends it
    g.run_to(389);
    EXPECT_GE(cam->pmeter, 6);
    g.run_to(390);
    EXPECT_EQ(cam->pmeter, 5);
}

TEST(Camera, HundredCoinsMakeALifeOnePerFrame) {
    Game g({kLevel});
    g.frames(2);
    double lives = rt::lives();
    global.coins = 100;
    g.frames(1);
    EXPECT_EQ(global.coins, 0);
    EXPECT_EQ(rt::lives(), lives + 1);
    global.coins = 250;
    g.frames(1);
    EXPECT_EQ(global.coins, 150);
    g.frames(1);
    EXPECT_EQ(global.coins, 50);
    EXPECT_EQ(rt::lives(), lives + 3);
}

TEST(Camera, KeepsTheHeroInsideTheView) {
    Game g({kLevel});
    g.frames(5);
    auto* v = g.find<velto::Velto>("velto");
    const rt::View& view = g.world.view();
    v->x = view.x + 2;  // the view follows the camera a frame behind; pin by this frame's view
    v->hspeed = -2;
    double left = view.x + 5;
    g.world.view().follow = rt::ClassId();  // hold the view still
    g.frames(1);
    EXPECT_EQ(double(v->x), left);
    EXPECT_EQ(double(v->hspeed), 0);
}

TEST(Camera, HurtSmallHeroGetsTheReserveDropped) {
    Game g({kLevel});
    g.frames(5);
    auto* v = g.find<velto::Velto>("velto");
    global.state = 0;
    global.reserveitem = 2;
    v->invincible = 1;
    g.frames(1);
    EXPECT_EQ(global.reserveitem, 0);
}

}  // namespace
