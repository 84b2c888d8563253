// The carriers: the carrying rule and the side push, the two ways of steering by markers, the touch,
// falling and timed platforms, the rope platforms, the saw and the flying item blocks.
#include "frame/fields.hpp"
#include "player/hero.hpp"
#include "stage/markers.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::global;
using velto::Velto;

// A hero who counts the hits he takes instead of suffering them.
struct CountingHero : Velto {
    int hurts = 0;
    void hurt() { ++hurts; }
};
rt::Registration<CountingHero> reg_hero("pt_velto", "velto", [](auto& c) { c.on_user(Velto::hurt_event, &CountingHero::hurt); });

CountingHero* hero(Game& g) { return g.find<CountingHero>("pt_velto"); }

std::string place(int id, const std::string& cls, double x, double y, const std::string& fields = "") {
    return "place " + std::to_string(id) + " " + cls + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
           (fields.empty() ? "" : " " + fields) + "\n";
}

// A platform in mid-air, 48 pixels over the floor, with the hero standing on it.
constexpr double kTop = 144;
constexpr double kOnTop = kTop - 32;

TEST(Carrying, ARiderMovesWithTheCarrierUnlessAWallOrTheAirOrHisHeightSaysOtherwise) {
    struct Case {
        const char* what;
        double hx, hy;    // the hero's start
        bool wall;        // a solid right beside him, on the way the platform goes
        bool carried;
    } cases[] = {
        {"a rider", 124, kOnTop, false, true},
        {"a rider by a wall", 124, kOnTop, true, false},
        {"beside it at the height of its top", 90, kTop - 20, false, false},
        {"above it in the air", 124, kOnTop - 40, false, false},
    };
    for (const Case& c : cases) {
        std::string extra = place(1, "platform_moving", 100, kTop, "hspeed=1") + place(2, "pt_velto", c.hx, c.hy);
        if (c.wall) extra += place(3, "solid", 129, kTop - 32) + place(4, "solid", 129, kTop - 16);
        if (c.hy == kTop - 20) extra += place(5, "solid", 70, kTop + 12);  // ground beside it
        Game g({floor_room(extra)});
        g.frames(1);
        CountingHero* v = hero(g);
        const double x0 = v->x;
        g.frames(3);
        if (c.carried) {
            EXPECT_EQ(v->x, x0 + 3) << c.what;
        } else if (c.wall) {
            EXPECT_EQ(v->x, x0) << c.what;
            EXPECT_EQ(v->y, g.find("platform_moving")->y - 32) << c.what << ": still set on its top";
        } else {
            EXPECT_NE(v->x, x0 + 3) << c.what;
        }
    }
}

TEST(Carrying, APlatformStartsStillUnlessTheLevelGivesItASpeed) {
    Game g({floor_room(place(1, "platform_moving", 100, 80) + place(2, "platform_moving", 300, 80, "hspeed=-1"))});
    g.frames(11);
    std::vector<rt::Instance*> ps = g.world.all(rt::find_class("platform_moving"));
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0]->x, 100);
    EXPECT_EQ(ps[1]->x, 290);
}

TEST(Carrying, ACarrierRunningIntoTheHeroPushesHimAhead) {
    Game g({floor_room(place(1, "movingsaw", 100, 176, "hspeed=1") + place(2, "pt_velto", 122, testing_terrain::kStandY))});
    g.frames(1);
    CountingHero* v = hero(g);
    const double x0 = v->x;
    g.frames(30);
    EXPECT_GT(v->x, x0 + 10);  // the saw has reached him and pushes him on
    EXPECT_EQ(v->hurts, 0);    // from the side it does not cut
}

TEST(Carrying, APipeRisingIntoTheHeroLiftsHimOnItsTop) {
    Game g({floor_room(place(1, "movingpipe", 200, 200, "vspeed=-1") + place(2, "pt_velto", 216, testing_terrain::kStandY))});
    g.frames(1);
    rt::Instance* pipe = g.find("movingpipe");
    EXPECT_EQ(pipe->bbox_bottom(), 239);  // its body reaches the bottom of the room
    g.frames(40);
    EXPECT_EQ(hero(g)->y, pipe->y - 32);
    EXPECT_LT(pipe->y, 170);
}

TEST(Carrying, APlatformLeavingTheTopComesInAtTheBottomAndTheBeetleFliesOnlyNearTheView) {
    Game g({floor_room(place(1, "platform_moving", 100, 10, "vspeed=-1") + place(2, "parabeetle", 200, 64) +
                       place(3, "parabeetle", 600, 64))});
    g.frames(40);
    rt::Instance* p = g.find("platform_moving");
    EXPECT_EQ(p->x, 100);
    EXPECT_GT(p->y, 200);
    std::vector<rt::Instance*> beetles = g.world.all(rt::find_class("parabeetle"));
    ASSERT_EQ(beetles.size(), 2u);
    EXPECT_LT(beetles[0]->x, 200);
    EXPECT_EQ(beetles[1]->x, 599.5);  // one move before its first end step, then beyond the view it waits
}

TEST(MarkerSteering, ACircleMarkerTurnsItAtSpeedOneAndADirectionMarkerPushesIt) {
    Game g({floor_room("place 1 clockwise 100 80\n" + place(2, "platform_moving", 100, 80) + "place 3 right 300 80\n" +
                       place(4, "platform_moving", 300, 80) + "place 5 cclockwiseb 500 80\n" + place(6, "movingsaw", 500, 80))});
    g.frames(1);
    std::vector<rt::Instance*> ps = g.world.all(rt::find_class("platform_moving"));
    rt::Instance* saw = g.find("movingsaw");
    EXPECT_EQ(double(ps[0]->speed), 1);
    EXPECT_EQ(double(ps[0]->direction), 0);
    EXPECT_EQ(double(saw->direction), 0);
    g.frames(10);
    EXPECT_NEAR(double(ps[0]->direction), 360 - 10 * velto::kCircleTurn, 1e-9);
    EXPECT_NEAR(double(saw->direction), 10 * velto::kCircleTurn, 1e-9);
    EXPECT_NEAR(double(ps[1]->hspeed), 10 * velto::kMarkerPush, 1e-9);
    EXPECT_EQ(double(ps[1]->vspeed), 0);
}

TEST(TouchPlatform, StopsForGoodAtItsStopMarkerAndFalls60FramesLater) {
    // A track: start on `right`, the stop marker three tiles beyond its right end.
    Game g({floor_room("place 1 right 100 80\nplace 2 stopmarker 196 80\n" + place(3, "platform_touch", 100, 80) +
                       place(4, "pt_velto", 124, 80 - 32))});
    g.frames(1);
    rt::Instance* p = g.find("platform_touch");
    g.frames(2);
    EXPECT_EQ(double(p->hspeed), 1);  // the hero's touch started it
    int stopped = -1;
    for (int f = 0; f < 80 && stopped < 0; ++f) {
        g.frames(1);
        if (double(p->speed) == 0) stopped = f;
    }
    ASSERT_GE(stopped, 0);
    const double stop_x = p->x;
    EXPECT_EQ(stop_x, 149);
    EXPECT_EQ(velto::number_field(*p, "type"), 4);
    g.frames(59);
    EXPECT_EQ(p->y, 80);
    EXPECT_EQ(p->x, stop_x);
    g.frames(2);
    EXPECT_GT(p->y, 80);  // falling, and never started again by the hero still on it
    EXPECT_EQ(p->x, stop_x);
    g.frames(60);
    EXPECT_EQ(p->x, stop_x);  // the marker it started on does not turn its fall
    EXPECT_LE(double(p->vspeed), 1.5 + 0.05);  // capped each step, then one frame of gravity
    g.frames(200);
    EXPECT_EQ(g.find("platform_touch"), nullptr);  // gone below the room
}

TEST(FallingPlatform, FallsWhenStoodOnAndGoesHomeOnlyOutOfSight) {
    struct Case {
        double hero_x;  // where the hero waits on the floor after it fell
        bool home;
    } cases[] = {{120, false}, {600, true}};
    for (const Case& c : cases) {
        Game g({"room rmFall\nsize 1280 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(80, '#') + "\n" +
                place(1, "platform_falling", 100, 120) + place(2, "pt_velto", 124, 120 - 32)});
        g.frames(1);
        rt::Instance* p = g.find("platform_falling");
        g.frames(40);
        EXPECT_GT(p->y, 120);  // 30 frames on, it falls
        EXPECT_GT(hero(g)->y, 120 - 32);
        // The hero stays on the floor as it sinks through it, and goes where he should wait.
        hero(g)->x = c.hero_x;
        rt::view().x = c.hero_x < 320 ? 0 : 640;
        g.frames(400);
        EXPECT_EQ(velto::number_field(*p, "ready"), c.home ? 0 : 2) << c.hero_x;
        EXPECT_EQ(p->y == 120, c.home) << c.hero_x;
    }
}

TEST(TimedPlatform, WithTime3ItRidesRight180FramesCountingDownThenDrops) {
    Game g({floor_room(place(1, "platformtimed", 100, 120, "time=3") + place(2, "pt_velto", 116, 120 - 32))});
    g.frames(1);
    rt::Instance* p = g.find("platformtimed");
    CountingHero* v = hero(g);
    g.frames(2);  // the hero's touch starts it
    const double x0 = p->x, hx0 = v->x;
    std::vector<int> shown;
    for (int f = 0; f < 200; ++f) {
        const int t = int(velto::number_field(*p, "time"));
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        g.frames(1);
        if (p->y > 120) break;
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(velto::number_field(*p, "time"), 0);  // its digit gone
    EXPECT_NEAR(p->x - x0, 180, 2);
    EXPECT_NEAR(v->x - hx0, p->x - x0, 1e-9);  // he rode all the way
    EXPECT_EQ(double(p->gravity), 0.125);
}

TEST(RopePlatform, AFourTileRopeHangs64PixelsAndStartsTheTouchRopeWhenClimbed) {
    Game g({floor_room("place 1 right 100 32\n" + place(2, "movingrope_touch", 100, 32, "ropelength=4") +
                       place(3, "pt_velto", 108, 32 - 32))});
    g.frames(1);
    rt::Instance* p = g.find("movingrope_touch");
    rt::Instance* rope = g.find("movingrope_rope");
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->y, 48);
    EXPECT_EQ(rope->bbox_bottom() - rope->bbox_top() + 1, 64);
    EXPECT_TRUE(rope->is(rt::find_class("climb")));
    g.frames(30);
    EXPECT_EQ(double(p->speed), 0);  // standing on the platform does not start it
    CountingHero* v = hero(g);
    v->x = 108;
    v->y = 60;
    velto::hero::start_climbing(*v);
    g.frames(2);
    EXPECT_EQ(velto::number_field(*rope, "ison"), 1);
    EXPECT_EQ(double(p->hspeed), 1);
}

TEST(MovingSaw, CutsTheHero28RowsAboveItUnlessHeIsInvincible) {
    struct Case {
        double hero_y;  // the hero's box bottom is hero_y + 31
        bool invincible;
        bool hurt;
    } cases[] = {{176 - 32, false, true}, {176 - 32, true, false}, {176 - 28 - 31, false, true},
                 {176 - 29 - 31, false, false}};
    for (const Case& c : cases) {
        Game g({floor_room(place(1, "movingsaw", 100, 176) + place(2, "pt_velto", 108, c.hero_y))});
        g.frames(1);
        CountingHero* v = hero(g);
        v->gravity = 0;
        if (c.invincible) velto::hero::make_safe(*v, 100);
        g.frames(1);
        EXPECT_EQ(v->hurts > 0, c.hurt) << c.hero_y << " " << c.invincible;
    }
}

TEST(FlyingBlock, HitFromBelowItLeavesAUsedBlockWhereItWas) {
    Game g({floor_room("place 1 right 100 96\n" + place(2, "block_winged", 100, 96, "sprout=0") +
                       place(3, "szlaczki_four", 300, 96, "sprout=1"))});
    g.frames(20);
    rt::Instance* b = g.find("block_winged");
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->x, 100);  // steered right by its marker
    const double hit_x = b->x;
    rt::Instance* v = rt::create(rt::find_class("pt_velto"), b->x + 8, 96 + 17 - 16);
    v->vspeed = -3;
    g.frames(1);
    EXPECT_EQ(g.find("block_winged"), nullptr);
    rt::Instance* used = g.find("block_coin");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->x, hit_x);
    EXPECT_NE(g.find("blockcoin"), nullptr);
    g.frames(30);
    EXPECT_EQ(used->x, hit_x);
    EXPECT_EQ(used->y, 96);
    EXPECT_EQ(rt::sprite_name(used->sprite), "spr_qblock_empty");
}

TEST(FlyingBlock, APathVariantTravelsItsPathButCarriesOnlyByItsOwnSpeed) {
    Game g({floor_room(place(1, "szlaczki_nine", 100, 96) + place(2, "pt_velto", 108, 96 - 32))});
    g.frames(1);
    rt::Instance* b = g.find("szlaczki_nine");
    CountingHero* v = hero(g);
    const double hx = v->x;
    for (int f = 0; f < 12; ++f) {
        g.frames(1);
        EXPECT_EQ(v->x, hx);         // not sideways with it
        EXPECT_EQ(v->y, b->y - 32);  // but on its top every frame
    }
    EXPECT_GT(b->x, 104);  // along its zigzag
    EXPECT_LT(b->y, 96);
}

}  // namespace
