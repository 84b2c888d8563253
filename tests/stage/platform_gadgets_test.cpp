// The special platforms: the spinning platform, the arrow lift, the block train, the bouncer, the
// expanding platforms, the conveyors and the skull raft.
#include "frame/camera.hpp"
#include "frame/fields.hpp"
#include "player/hero.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::number_field;
using velto::Velto;

std::string place(int id, const std::string& cls, double x, double y, const std::string& fields = "") {
    return "place " + std::to_string(id) + " " + cls + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
           (fields.empty() ? "" : " " + fields) + "\n";
}

Velto* hero(Game& g) { return g.hero(); }

// Standing on a 16-pixel thing on the floor.
constexpr double kOnIt = 176 - 32;
constexpr double kStandY = testing_terrain::kStandY;

TEST(SpinPlatform, Rests100FramesThenSpinsTenLoopsThrowingBackWhoeverTouchesIt) {
    Game g({floor_room(place(1, "platformspin", 100, 120))});
    g.frames(1);
    rt::Instance* p = g.find("platformspin");
    EXPECT_NE(g.find("spinmask"), nullptr);
    g.run_to(99);
    EXPECT_EQ(double(p->anim_speed), 0);
    g.run_to(100);
    EXPECT_EQ(double(p->anim_speed), 0.5);
    EXPECT_EQ(g.find("spinmask"), nullptr);  // its top is gone
    // Ten loops of its frames at 0.5, then a rest on a new top.
    const int loop = int(rt::sprite_def(p->sprite)->frame_count / 0.5);
    g.run_to(99 + 10 * loop - 1);
    EXPECT_EQ(double(p->anim_speed), 0.5);
    g.run_to(99 + 10 * loop);
    EXPECT_EQ(double(p->anim_speed), 0);
    EXPECT_NE(g.find("spinmask"), nullptr);
    EXPECT_EQ(number_field(*p, "spintimes"), 9);
}

TEST(SpinPlatform, AHeroStandingOnItWhenTheSpinBeginsIsThrownBack) {
    Game g({floor_room(place(1, "platformspin", 100, 120) + place(2, "velto", 124, 120 - 32))});
    g.run_to(99);
    Velto* v = hero(g);
    EXPECT_EQ(v->y, 120 - 32);  // standing on its top
    bool thrown = false;
    for (int f = 0; f < 10 && !thrown; ++f) {
        g.frames(1);
        thrown = double(v->vspeed) < 0;
    }
    EXPECT_TRUE(thrown);  // his fall into it reversed
    EXPECT_EQ(v->jumpnow, velto::Jump::over);
}

TEST(ArrowLift, GoesTheWayTheHeroFacesThenUpThenTheOtherWay) {
    Game g({floor_room(place(1, "arrowplatform", 100, 176) + place(2, "velto", 116, kOnIt))});
    g.frames(3);
    rt::Instance* lift = g.find("arrowplatform_move");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(double(lift->vspeed), -0.5);
    Velto* v = hero(g);
    // He rises with it, steps off and lands on it again facing left.
    struct Landing {
        int face;
        double hspeed, vspeed;
    } landings[] = {{-1, -0.5, 0}, {1, 0, -0.5}, {1, 0.5, 0}};
    for (const Landing& l : landings) {
        v->y = lift->y - 100;  // off it, so that it may be landed on again
        v->vspeed = 0;
        g.frames(2);
        v->y = lift->y - 60;
        v->x = lift->x + 16;
        v->vspeed = 1;
        v->direct = l.face;
        for (int f = 0; f < 60 && number_field(*lift, "ready") == 0; ++f) {
            v->x = lift->x + 16;
            g.frames(1);
        }
        g.frames(6);  // the 4-frame turn
        EXPECT_NEAR(double(lift->hspeed), l.hspeed, 1e-9) << l.face;
        EXPECT_NEAR(double(lift->vspeed), l.vspeed, 1e-9) << l.face;
    }
}

TEST(ArrowLift, RisingIntoACeilingWithARiderItBreaksWithAPuff) {
    struct Case {
        bool rider;
        bool breaks;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        std::string room = floor_room(place(1, "arrowplatform", 100, 176) + place(3, "solid", 112, 96) +
                                      (c.rider ? place(2, "velto", 116, kOnIt) : place(2, "velto", 300, kStandY)));
        Game g({room});
        g.frames(3);
        if (!c.rider) rt::create(rt::find_class("arrowplatform_move"), 100, 176);
        rt::Instance* lift = g.find("arrowplatform_move");
        ASSERT_NE(lift, nullptr);
        const rt::InstanceId id = lift->id();
        g.frames(110);  // 48 pixels up, where his head meets the ceiling
        EXPECT_EQ(g.world.exists(id), !c.breaks) << c.rider;
        EXPECT_EQ(g.starts_of("snd_bump") > 0, c.breaks) << c.rider;
    }
}

TEST(ArrowSpawner, LandingAgainReplacesItsLastLift) {
    Game g({floor_room(place(1, "arrowplatform", 100, 176) + place(2, "velto", 116, kOnIt))});
    g.frames(3);
    rt::Instance* first = g.find("arrowplatform_move");
    ASSERT_NE(first, nullptr);
    const rt::InstanceId first_id = first->id();
    Velto* v = hero(g);
    v->y = kOnIt - 60;  // off, and down on the spawner again once the lift has risen away
    v->x = 250;
    g.frames(80);
    v->x = 116;
    v->y = kOnIt - 4;
    g.frames(12);
    EXPECT_EQ(g.world.count(rt::find_class("arrowplatform_move")), 1);
    EXPECT_FALSE(g.world.exists(first_id));
}

TEST(BlockTrain, CrawlsACellPer15FramesEightBlocksLongAndStopsAtItsStopMarker) {
    Game g({floor_room(place(1, "blocktrain", 96, 176) + place(2, "velto", 104, kOnIt) +
                       "place 3 stopmarker 272 176\n")});
    g.frames(2);
    rt::Instance* front = g.find("blocktrain_front");
    rt::Instance* back = g.find("blocktrain_back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(g.find("blocktrain"), nullptr);
    const double f0 = front->x;
    EXPECT_EQ(f0, 209);  // laid at 208, and one frame on
    g.frames(15);
    EXPECT_EQ(front->x, 225);  // a cell on, snapped to 224, and one frame on
    EXPECT_EQ(back->x, 113);
    g.frames(2);
    EXPECT_EQ(g.world.count(rt::find_class("blocktrain_middle")), 7);  // six between and one under the front
    g.frames(100);
    EXPECT_EQ(front->x, 272);  // stopped on its marker
    EXPECT_EQ(double(front->speed), 0);
    EXPECT_EQ(double(back->speed), 0);
    const double bx = back->x;
    g.frames(60);
    EXPECT_EQ(front->x, 272);
    EXPECT_EQ(back->x, bx);
}

TEST(Bouncer, BouncesAFallingHeroInItsWindowOnly) {
    struct Case {
        double hero_y;  // relative to the bouncer's y
        double vspeed;
        bool bounced;
    } cases[] = {{-22.5, 0.5, true}, {-22.5, -0.5, false}, {-25.5, 0.5, false}, {-19.5, 0.5, false}};
    for (const Case& c : cases) {
        Game g({floor_room(place(1, "bouncer", 108, 176))});
        g.frames(1);
        // Where he is when the contact is seen, after his move.
        rt::Instance* v = rt::create(rt::find_class("velto"), 108, 176 + c.hero_y - c.vspeed);
        v->vspeed = c.vspeed;
        g.world.run_frame();
        EXPECT_EQ(double(v->vspeed) == -5, c.bounced) << c.hero_y << " " << c.vspeed;
        EXPECT_EQ(g.starts_of("snd_spring") > 0, c.bounced);
    }
}

TEST(ExpandPlatform, SpreadsSideways32FramesRestsAndClosesTheHeroStaysPut) {
    Game g({floor_room(place(1, "expandplatform_h", 200, 120) + place(2, "velto", 208, 120 - 32))});
    g.frames(1);
    Velto* v = hero(g);
    const double hx = v->x;
    g.run_to(60);
    std::vector<rt::Instance*> blocks = g.world.all(rt::find_class("expandplatblock"));
    ASSERT_EQ(blocks.size(), 4u);
    g.run_to(93);
    const double spread[] = {216, 184, 232, 168};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(blocks[i]->x, spread[i]) << i;
    EXPECT_EQ(v->x, hx);     // never taken sideways
    EXPECT_GT(v->y, 120 - 32);  // the cell he stood on is empty: he drops
    g.run_to(93 + 60 + 33);
    for (rt::Instance* b : blocks) EXPECT_EQ(b->x, 200);
}

TEST(Conveyor, MovesTheHeroHalfAPixelAFrameExceptWhileTheTimedSwitchRuns) {
    Game g({floor_room(place(1, "camera", 0, 0) + place(2, "conveyor_right", 96, 192) + place(3, "conveyor_left", 304, 192) +
                       place(4, "velto", 104, kStandY))});
    g.frames(2);
    Velto* v = hero(g);
    double x0 = v->x;
    g.frames(10);
    EXPECT_EQ(v->x, x0 + 5);
    velto::Camera* cam = velto::the_camera();
    ASSERT_NE(cam, nullptr);
    cam->switchon = 1;
    x0 = v->x;
    g.frames(10);
    EXPECT_EQ(v->x, x0);
    EXPECT_EQ(double(g.find("conveyor_left")->anim_speed), 0);
    cam->switchon = 0;
    g.frames(10);
    EXPECT_EQ(v->x, x0 + 5);
    v->x = 308;
    x0 = v->x;
    g.frames(10);
    EXPECT_EQ(v->x, x0 - 5);
}

TEST(SkullRaft, FiveFloatingPiecesSailRightAtOneAndStopForGoodAtAWall) {
    // Lava from 176 down; a wall ahead.
    std::string room = "room rmRaft\nsize 640 240\ntiles 16 16 0 176\nlegend v lava\nlegend # solid\nrow " +
                       std::string(6, '#') + std::string(20, 'v') + std::string(14, '#') + "\nrow " + std::string(40, 'v') +
                       "\nrow " + std::string(40, 'v') + "\nrow " + std::string(40, 'v') + "\n";
    for (int i = 0; i < 5; ++i) room += place(10 + i, "skullraft", 112 + 16 * i, 160);
    room += place(2, "velto", 152, 80) + place(3, "solid", 256, 144) + place(4, "solid", 256, 160);
    Game g({room});
    g.frames(1);
    std::vector<rt::Instance*> pieces = g.world.all(rt::find_class("skullraft"));
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(number_field(*pieces[4], "type"), 0);
    EXPECT_EQ(number_field(*pieces[4], "length"), 64);
    g.frames(60);
    for (rt::Instance* p : pieces) EXPECT_EQ(double(p->hspeed), 1);  // he landed: the raft sails
    EXPECT_EQ(pieces[0]->bbox_bottom() + 1 - 176, 4);  // its bottom 4 pixels in the lava
    Velto* v = hero(g);
    v->x = pieces[3]->x + 16;  // across two pieces
    const double x0 = v->x;
    g.frames(10);
    EXPECT_EQ(v->x, x0 + 10);
    g.frames(200);
    EXPECT_EQ(pieces[4]->x, 240);  // against the wall, and still
    for (rt::Instance* p : pieces) EXPECT_EQ(double(p->hspeed), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pieces[i]->x, 240 - 16 * (4 - i));
    EXPECT_EQ(number_field(*pieces[4], "type"), 1);
}

}  // namespace
