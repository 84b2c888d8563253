// The scroll controllers, the storm and the background animator.
#include <cmath>

#include "frame/camera.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "player/hero.hpp"
#include "player/velto.hpp"

namespace {

using testing_game::Game;

// A hero that stays where the scenario puts him.
struct StillHero : velto::Velto {
    // Gravity is zeroed after the base creation has run, so nothing that creation sets can make
    // him fall from where a test puts him.
    void hang() {
        Velto::create();
        gravity = 0;
    }
    void stay() {}
};
// Registered under "velto", so g.find("velto") returns this hero too, and the scroll controllers
// treat him as the real one.
rt::Registration<StillHero> reg_still("ts_still_velto", "velto", [](auto& c) {
    c.on_create(&StillHero::hang);
    c.on_step(&StillHero::stay);
});

// Ids 1 and 2 are taken here, so a test numbers its own places from 3. The extra text is appended
// as it stands and must bring its own line breaks.
std::string level(const std::string& extra, int height = 480) {
    return "room rmScrollTest\nsize 3000 " + std::to_string(height) + "\n"
           "place 1 persistent 0 0\nplace 2 musicplayer 0 0 levelmusic=2 leveltime=300\n" +
           extra;
}

TEST(AutoScroll, WithoutASpeedOfItsOwnItMovesRightAtHalfAPixel) {
    Game g({level("place 3 autoscroll 600 200\n")});
    g.frames(1);
    rt::Instance* a = g.find("autoscroll");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(double(a->hspeed), 0.5);
    EXPECT_EQ(double(a->vspeed), 0);
    // Ten frames at 0.5 px add 5, so 605 also shows that the frame run before the speed checks did
    // not move the scroller from 600.
    g.frames(10);
    EXPECT_EQ(double(a->x), 605);
    EXPECT_EQ(g.find("camera")->x, a->x);  // the camera takes its place, not the hero's
}

// Each marker lies exactly on the scroller's starting point, so they overlap from the start and no
// travel time enters the result.
TEST(AutoScroll, MarkersTurnStopAndSpeedIt) {
    struct Case {
        const char* marker;
        const char* fields;
        // With follow_y set, the vertical part of a turn is dropped: "up" and "downright" both
        // give 0, while "left" keeps its 180. Directions are in degrees, with 90 pointing up.
        int follow_y;
        double direction, speed;
    } cases[] = {
        {"up", "", 0, 90, 0.5},        {"down", "", 0, 270, 0.5},     {"upright", "", 0, 45, 0.5},
        {"downleft", "", 0, 225, 0.5}, {"left", "", 0, 180, 0.5},     {"up", "", 1, 0, 0.5},
        {"downright", "", 1, 0, 0.5},  {"left", "", 1, 180, 0.5},     {"stopmarker", "", 0, 0, 0},
        {"speedmarker", "setspeed=3", 0, 0, 3},
    };
    for (const Case& c : cases) {
        Game g({level("place 3 autoscroll 600 200 follow_y=" + std::to_string(c.follow_y) + "\nplace 4 " +
                      c.marker + " 600 200 " + c.fields + "\n")});
        g.frames(2);
        rt::Instance* a = g.find("autoscroll");
        EXPECT_EQ(double(a->direction), c.direction) << c.marker << " follow_y " << c.follow_y;
        EXPECT_EQ(double(a->speed), c.speed) << c.marker << " follow_y " << c.follow_y;
    }
}

// The pairs of cases pin the limits from both sides. He is held between 5 and 315 px across and no
// higher than 48 px above the view; 240 px below its top he lives, at 241 he dies. A wall beside
// him kills at 5 px from the left edge but not at 6.
TEST(AutoScroll, HoldsTheHeroInTheViewAndKillsHimCrushedOrFallenEvenWithAStar) {
    // The view rests with its left edge near 400 (the scroller stopped at 600). Each case puts the
    // hero somewhere against the view, with or without a wall beside him, and runs one frame.
    struct Case {
        const char* what;
        double dx, dy;     // from the view's corner
        double wall;       // a solid's left edge from his x (0: none)
        bool dies;
        double held_dx, held_dy;  // where he stays when he lives
    } cases[] = {
        {"left of the view, nothing beside him", 2, 100, 0, false, 5, 100},
        {"left, wall 5 px right of him", 2, 100, 5, true, 0, 0},
        {"at the edge + 5, wall beside him", 5, 100, 5, true, 0, 0},
        {"at the edge + 6, wall beside him", 6, 100, 5, false, 6, 100},
        {"right of the view, nothing beside him", 318, 100, 0, false, 315, 100},
        {"right, wall 5 px left of him", 318, 100, -20, true, 0, 0},
        {"far above the view", 100, -60, 0, false, 100, -48},
        {"240 px below the top", 100, 240, 0, false, 100, 240},
        {"241 px below the top", 100, 241, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        Game g({level("place 3 autoscroll 600 200\nplace 4 stopmarker 600 200\n"
                      "place 5 ts_still_velto 500 200\n")});
        g.frames(6);
        const rt::View& view = g.world.view();
        // The tolerance of 1 px allows for the scroller moving a little before the marker stops
        // it. Later positions are therefore taken from the view itself, not from 400.
        ASSERT_NEAR(view.x, 400, 1) << c.what;
        auto* v = g.find<velto::Velto>("velto");
        v->x = view.x + c.dx;
        v->y = view.y + c.dy;
        // The sign picks the side. For -20 the block goes to x - 20, and being 16 px wide it ends
        // on column x - 5, where the probe looks.
        if (c.wall != 0) {
            // A block whose near side the probe line meets: 5 px beside his x, level with his
            // small figure's box (its top 16 px below his y).
            const double wx = c.wall > 0 ? v->x + c.wall : v->x - 5 - 15;
            rt::create(rt::find_class("solid"), wx, v->y + 16);
        }
        rt::create(rt::find_class("invincibility"), v->x, v->y);
        // He has both the star and this protection during the tested frame, so a death shows that
        // crushing and falling ignore them.
        velto::hero::make_safe(*v, 500);
        g.frames(1);
        if (c.dies) {
            EXPECT_EQ(g.find("velto"), nullptr) << c.what;
            // The dead hero may not be awake, so this search goes through everything in the world.
            EXPECT_NE(g.find_any("deadvelto"), nullptr) << c.what;
            EXPECT_EQ(g.find("autoscroll")->speed, 0) << c.what;
        } else {
            // This must come before v is read: had he died, the pointer would no longer refer to a
            // living hero.
            ASSERT_NE(g.find("velto"), nullptr) << c.what;
            EXPECT_EQ(v->x, view.x + c.held_dx) << c.what;
            EXPECT_EQ(v->y, view.y + c.held_dy) << c.what;
        }
    }
}

// The tiny speed is given because a scroller without one takes 0.5. Over three frames it drifts
// 0.0003 px, so the view stays at 400 and the hero at 402 is inside the 5 px margin throughout.
TEST(AutoScroll, NothingKillsTheHeroInTheRoomsFirstTwoFrames) {
    // The view's left edge is at 400 from the start; a wall stands 5 px right of the hero.
    Game g({level("place 3 autoscroll 600 200 speed=0.0001\nplace 4 ts_still_velto 402 200\n"
                  "place 5 solid 407 216\n")});
    g.frames(2);  // the build and the first full frame
    ASSERT_NEAR(g.world.view().x, 400, 0.01);
    ASSERT_NE(g.find("velto"), nullptr);
    EXPECT_EQ(g.find("velto")->x, 402);  // not pushed into the wall
    // The third frame is the first to apply the limits. The wall at 407 is 5 px from him, as in
    // the crushed case above.
    g.frames(1);
    EXPECT_EQ(g.find("velto"), nullptr);
    EXPECT_NE(g.find_any("deadvelto"), nullptr);
}

TEST(AutoScroll, AStandingHeroIsCarriedAlongByTheViewsLeftEdge) {
    // The floor is 180 tiles of 16 px, 2880 px in all, so it outlasts the scroll. No key is
    // pressed, so his movement comes from the view.
    Game g({level("tiles 16 16 0 208\nlegend # solid\nrow " + std::string(180, '#') +
                      "\nplace 3 autoscroll 200 120\nplace 4 velto 40 176\n",
                  240)});
    g.frames(400);
    auto* v = g.find<velto::Velto>("velto");
    ASSERT_NE(v, nullptr);
    const rt::View& view = g.world.view();
    EXPECT_GT(view.x, 100);
    EXPECT_NEAR(v->x, view.x + 5, 0.5);  // held at the edge as it stood in his frame
    EXPECT_EQ(v->y, 176);
}

TEST(ClassicScroll, TheViewNeverGoesBackLeftButAfterADoorTheMarkStartsAgain) {
    Game g({level("place 3 classicscroll 0 0\nplace 4 ts_still_velto 400 200\n")});
    g.frames(6);
    auto* cam = g.find<velto::Camera>("camera");
    rt::Instance* mark = g.find("classicscroll");
    rt::Instance* v = g.find("velto");
    ASSERT_EQ(cam->docamera, 0);
    v->x = 1200;
    g.frames(2);
    EXPECT_EQ(cam->x, 1200);
    EXPECT_EQ(mark->x, 1200);
    v->x = 900;  // walking back left
    g.frames(2);
    EXPECT_EQ(cam->x, 1200);
    // The view is sampled while the camera is held at 1200. Moving the hero to 950, still left of
    // the mark, must not shift it.
    const double view_x = g.world.view().x;
    v->x = 950;
    g.frames(2);
    EXPECT_EQ(g.world.view().x, view_x);
    // A door inside the room: the camera is busy and placed at the hero; the mark follows it back.
    cam->docamera = 1;
    v->x = 500;
    cam->x = 500;
    g.frames(2);
    EXPECT_EQ(cam->x, 500);
    EXPECT_EQ(mark->x, 500);
    cam->docamera = 0;
    // 300 is left of the new mark at 500, so the camera must stay at 500, neither following him
    // nor jumping back to 1200.
    v->x = 300;
    g.frames(2);
    EXPECT_EQ(cam->x, 500);
}

TEST(Storm, RainFromTheSecondFrameFirstLightningAfter100To160FramesThenEvery130To250) {
    for (uint64_t seed : {1, 2, 3, 7, 11, 42}) {
        Game g({level("place 3 stormmaker 0 0\n"), "room rmAfterStorm\nsize 320 240\n"});
        testing_game::ensure_sound("snd_rain");
        testing_game::ensure_sound("snd_thunder");
        g.world.random().seed(seed);
        // A flash is new when its id is.
        std::vector<int64_t> flashes;
        rt::InstanceId last;
        // 700 frames are enough for three flashes even at the slowest: 160 + 250 + 250 = 660.
        for (int f = 0; f < 700; ++f) {
            g.frames(1);
            // One sheet stays for many frames, so its id tells a new flash from one already
            // counted. A sheet lasts 100 frames and the gaps are at least 130, so two do not
            // overlap.
            if (rt::Instance* s = g.find("lightningsheet"); s && s->id() != last) {
                last = s->id();
                flashes.push_back(g.world.frame_number());
            }
        }
        std::vector<int64_t> claps;
        for (const rt::SoundStart& st : g.world.audio().log())
            if (rt::sound_name(st.sound) == "snd_thunder") claps.push_back(static_cast<int64_t>(st.frame));
        // Comparing the whole lists demands one thunderclap per flash, each in the very frame its
        // sheet appears.
        EXPECT_EQ(claps, flashes) << seed;
        EXPECT_EQ(g.started_at("snd_rain"), 2) << seed;
        ASSERT_GE(flashes.size(), 3u) << seed;
        EXPECT_GE(flashes[0], 100) << seed;
        EXPECT_LE(flashes[0], 160) << seed;
        for (size_t i = 1; i < flashes.size(); ++i) {
            EXPECT_GE(flashes[i] - flashes[i - 1], 130) << seed;
            EXPECT_LE(flashes[i] - flashes[i - 1], 250) << seed;
        }
        EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_rain")));
        // Leaving for the second room must silence the rain, which was still playing just before.
        g.world.goto_room(1);
        g.frames(2);
        EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_rain"))) << seed;
    }
}

TEST(Storm, TheFlashBrightensInFiveFramesFadesInFiveStaysDarkAndGoesAfter100) {
    Game g({"room rmFlash\nsize 400 300\n"});
    g.frames(1);
    rt::Instance* s = rt::create(rt::find_class("lightningsheet"), 0, 0);
    EXPECT_EQ(s->alpha, 0);
    EXPECT_EQ(s->xscale, 400);
    EXPECT_EQ(s->yscale, 300);
    // Steps of 0.2 reach full brightness on the fifth frame and 0 on the tenth; the last two
    // entries check that it stays dark.
    const double expected[] = {0.2, 0.4, 0.6, 0.8, 1.0, 0.8, 0.6, 0.4, 0.2, 0, 0, 0};
    for (double a : expected) {
        g.frames(1);
        EXPECT_NEAR(s->alpha, a, 1e-9);
    }
    // Repeated subtraction of 0.2 can end a hair below zero, which the tolerance above would let
    // through.
    EXPECT_GE(s->alpha, 0);
    const rt::InstanceId id = s->id();
    // The loop has used 12 frames, so 87 more make 99 and the sheet must still exist; the next one
    // is its hundredth. The id is kept because the pointer cannot be used once the sheet is gone.
    g.frames(100 - 12 - 1);
    ASSERT_TRUE(rt::exists(id));
    EXPECT_EQ(s->alpha, 0);
    g.frames(1);
    EXPECT_FALSE(rt::exists(id));
}

TEST(BgAnimator, CyclesItsImagesSevenFramesEach) {
    Game g({"room rmBgAnim\nsize 320 240\nbackground 0 bg_demo\n"
            "place 1 bganimator 0 0 bgs=4 anibg[0]=bg_cavern_3 anibg[1]=bg_cavern_1 anibg[2]=bg_cavern_2 "
            "anibg[3]=bg_cavern_1\n"});
    auto shown = [&] { return rt::background_name(g.world.background(0).image); };
    g.frames(1);
    EXPECT_EQ(shown(), "bg_demo");
    // bg_cavern_1 stands in two slots, so the cycle must go by slot and not by image. The fifth
    // entry checks the wrap back to the first.
    const char* order[] = {"bg_cavern_3", "bg_cavern_1", "bg_cavern_2", "bg_cavern_1", "bg_cavern_3"};
    for (const char* want : order)
        for (int k = 0; k < 7; ++k) {
            g.frames(1);
            EXPECT_EQ(shown(), want) << "frame " << g.world.frame_number();
        }
}

TEST(BgAnimator, WithoutImagesItLeavesTheBackgroundAlone) {
    Game g({"room rmBgAnim\nsize 320 240\nbackground 0 bg_demo\nplace 1 bganimator 0 0 bgs=0\n"});
    // 30 frames span more than four turns of seven, so any change would have shown by then.
    g.frames(30);
    EXPECT_EQ(rt::background_name(g.world.background(0).image), "bg_demo");
}

}  // namespace
