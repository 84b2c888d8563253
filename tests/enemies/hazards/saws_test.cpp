// The saws: the ground saw heads for the hero from its second frame at 1.5 and walks off ledges;
// the track saw gains 0.0324 a frame on each marker and ignores terrain; their engines; and what
// the hero's weapons do to them.
#include <cmath>

#include "enemies/enemy_fixture.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using testing_terrain::kFloor;

struct TestBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<TestBlock> reg_block("hz_block", "parblock", [](auto& c) { c.on_create(&TestBlock::create); });

TEST(Grinder, HeadsForTheHeroAt1Point5FromItsSecondFrame) {
    struct Case {
        const char* hero;
        double speed;
    } cases[] = {{"place 1 velto 400 160\n", 1.5}, {"place 1 velto 100 160\n", -1.5}, {"", -1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Game g({floor_room(std::string(c.hero) + "place 2 grinder 240 176\n")});
        g.frames(1);
        rt::Instance* s = g.find("grinder");
        g.run_to(1);
        EXPECT_EQ(double(s->hspeed), 0);
        g.run_to(2);
        EXPECT_EQ(double(s->hspeed), c.speed);
        EXPECT_EQ(double(s->x), 240 + c.speed);
        EXPECT_EQ(s->xscale, 1);  // never mirrored
    }
}

// Off the end of a ledge it falls and lands on the floor below, walking on; at a wall it turns.
TEST(Grinder, WalksOffLedgesAndTurnsAtWalls) {
    Game g({floor_room("place 1 velto 24 160\nplace 2 solid 160 128 xscale=4\nplace 3 solid 64 176\n"
                       "place 4 grinder 192 112\n")});
    g.frames(1);
    rt::Instance* s = g.find("grinder");
    bool fell = false;
    for (int f = 1; f <= 60; ++f) {
        g.frames(1);
        fell |= s->y > 112;
    }
    EXPECT_TRUE(fell);
    int l, t, r, b;
    ASSERT_TRUE(s->bbox(l, t, r, b));
    EXPECT_EQ(b, kFloor - 1);  // standing on the floor
    EXPECT_EQ(double(s->vspeed), 0);
    EXPECT_EQ(double(s->hspeed), -1.5);
    for (int f = 1; f <= 120 && s->hspeed < 0; ++f) g.frames(1);
    EXPECT_EQ(double(s->hspeed), 1.5);  // the block at 64 turned it
    EXPECT_GE(double(s->x), 80);
}

// Every 15 frames, on view or off.
TEST(Grinder, ItsEngineRunsEvery15Frames) {
    testing_game::ensure_sound("snd_engine", 10);
    Game g({floor_room("place 2 grinder 560 176\n")});
    g.frames(1);
    g.run_to(60);
    EXPECT_EQ(g.starts_of("snd_engine"), 4);
    EXPECT_EQ(g.started_at("snd_engine"), 60);
}

// A track saw held on one marker for 20 frames: 0.648 toward the marker's way, nothing across.
TEST(Linegrinder, GainsTowardEachMarkersWay) {
    struct Case {
        const char* marker;
        double h, v;
    } cases[] = {{"right", 0.648, 0}, {"left", -0.648, 0}, {"down", 0, 0.648}, {"up", 0, -0.648}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        Game g({floor_room("place 2 " + std::string(c.marker) + " 200 96\nplace 3 linegrinder 208 104\n")});
        g.frames(1);
        rt::Instance* s = g.find("linegrinder");
        EXPECT_EQ(double(s->hspeed), 0);
        for (int f = 0; f < 20; ++f) {
            s->x = 208;
            s->y = 104;
            g.frames(1);
        }
        EXPECT_NEAR(s->hspeed, c.h, 1e-9);
        EXPECT_NEAR(s->vspeed, c.v, 1e-9);
    }
}

// Off the marker it keeps its speed, through walls and the floor alike.
TEST(Linegrinder, KeepsItsSpeedThroughTerrain) {
    Game g({floor_room("place 2 solid 320 96 yscale=4\nplace 3 linegrinder 200 104 vspeed=0.5 hspeed=2\n")});
    g.frames(1);
    rt::Instance* s = g.find("linegrinder");
    g.frames(150);
    EXPECT_EQ(double(s->hspeed), 2);
    EXPECT_EQ(double(s->vspeed), 0.5);
    EXPECT_EQ(double(s->x), 500);
    EXPECT_EQ(double(s->y), 179);
}

// Heard only within the view widened by 16, and started afresh each time.
TEST(Linegrinder, ItsEngineIsHeardOnlyOnScreen) {
    testing_game::ensure_sound("snd_engine", 60);
    for (double x : {200.0, 336.0, 337.0}) {
        SCOPED_TRACE(x);
        Game g({floor_room("place 3 linegrinder " + std::to_string(int(x)) + " 104\n")});
        g.frames(1);
        g.run_to(60);
        EXPECT_EQ(g.starts_of("snd_engine"), x <= 336 ? 4 : 0);
    }
}

// What each weapon does: the shots break, the ice freezes, the tail spin kills both and a block
// bumped up under them kills only the ground saw.
TEST(Saws, WhatTheWeaponsDo) {
    enum class Then { Kept, Killed, Frozen };
    struct Case {
        const char* saw;
        const char* weapon;
        Then then;
        bool weapon_gone;
        double score;
    } cases[] = {
        {"grinder", "fireball", Then::Kept, true, 0},      {"linegrinder", "fireball", Then::Kept, true, 0},
        {"grinder", "iceball", Then::Frozen, true, 0},     {"linegrinder", "iceball", Then::Frozen, true, 0},
        {"grinder", "spinner", Then::Killed, false, 100},  {"linegrinder", "spinner", Then::Killed, false, 100},
        {"grinder", "block", Then::Killed, false, 100},    {"linegrinder", "block", Then::Kept, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saw) + " " + c.weapon);
        ensure_enemy_sounds();
        testing_game::ensure_sound("snd_bump");
        Game g({floor_room("place 1 velto 40 160\n")});
        velto::global.state = velto::Form::leaf;
        g.frames(1);
        rt::Instance* s = make(c.saw, 200, 176);
        s->alarm[0] = 0;
        s->alarm[10] = 0;
        const rt::InstanceId saw = s->id();
        int l, t, r, b;
        ASSERT_TRUE(s->bbox(l, t, r, b));
        rt::Instance* w = nullptr;
        const std::string weapon_cls = c.weapon;
        if (weapon_cls == "block") {
            w = make("hz_block", l, b - 1);
            w->vspeed = -2;
        } else if (weapon_cls == "spinner") {
            // The spin reaches 3 px past the hero's side: just to the saw's right edge.
            hold_in_air(*g.hero(), r + 7, t - 8);
            w = make("spinner", r + 7, t - 8);
        } else {
            w = make(c.weapon, s->x, s->y + 4);
            w->hspeed = 0;
            w->vspeed = 0;
            w->gravity = 0;
        }
        const rt::InstanceId weapon = w->id();
        g.frames(1);
        const bool saw_left = g.world.get(saw) != nullptr;
        EXPECT_EQ(saw_left, c.then == Then::Kept);
        EXPECT_EQ(count_of("enemy_frozen"), c.then == Then::Frozen ? 1 : 0);
        EXPECT_EQ(count_of("enemy_dead"), c.then == Then::Killed ? 1 : 0);
        EXPECT_EQ(g.world.get(weapon) == nullptr, c.weapon_gone);
        EXPECT_EQ(rt::score(), c.score);
    }
}

}  // namespace
