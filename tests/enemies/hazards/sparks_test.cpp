// The sparks: where they settle when made, one way from their start, clockwise round a block and
// counter-clockwise inside an enclosure, and what the hero's weapons do to them.
#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_fixture.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;

struct TestBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<TestBlock> reg_block("hz_sparkblock", "parblock", [](auto& c) { c.on_create(&TestBlock::create); });

// A block 64 by 32 at (200, 64), and an enclosure whose inside runs from (336, 32) to (495, 191).
const std::string kBlock = "place 2 solid 200 64 xscale=4 yscale=2\n";
const std::string kEnclosure =
    "place 3 solid 320 16 xscale=12\nplace 4 solid 320 32 yscale=10\nplace 5 solid 496 32 yscale=10\n";

char way_of(const rt::Instance& s) {
    if (s.hspeed > 0) return 'R';
    if (s.hspeed < 0) return 'L';
    if (s.vspeed < 0) return 'U';
    if (s.vspeed > 0) return 'D';
    return '.';
}

struct Speeds {
    const char* cls;
    double speed;
    int size;
};
constexpr Speeds kSparks[] = {{"littlespark", 1, 16}, {"fastspark", 3, 16}, {"giantspark", 0.5, 32}};

// Two laps and more: the ways it takes in turn, and whether it ever lost the surface or left.
TEST(Sparks, ClockwiseRoundABlockCounterClockwiseInsideAnEnclosure) {
    struct Where {
        const char* name;
        bool block;
        const char* laps;
    } wheres[] = {{"block", true, "RDLURDLUR"}, {"enclosure", false, "RULDRULDR"}};
    for (const Speeds& k : kSparks)
        for (const Where& w : wheres) {
            SCOPED_TRACE(std::string(k.cls) + " " + w.name);
            // On the block's top, or on the enclosure's floor.
            const int x = w.block ? 216 : 400, y = w.block ? 64 - k.size : 192 - k.size;
            Game g({floor_room((w.block ? kBlock : kEnclosure) + "place 9 " + k.cls + " " + std::to_string(x) + " " +
                               std::to_string(y) + "\n")});
            g.frames(1);
            rt::Instance* s = g.find(k.cls);
            std::string ways;
            for (int f = 1; f <= 3000 / k.speed; ++f) {
                g.frames(1);
                ASSERT_NE(g.world.get(s->id()), nullptr) << "gone in frame " << f;
                const char c = way_of(*s);
                if (c != '.' && (ways.empty() || ways.back() != c)) ways += c;
                int l, t, r, b;
                ASSERT_TRUE(s->bbox(l, t, r, b));
                ASSERT_NE(rt::collision_rect(l - 4, t - 4, r + 4, b + 4, rt::find_class("solid"), false), nullptr)
                    << "off the surface in frame " << f << " at " << s->x << ", " << s->y;
                if (!w.block) {
                    ASSERT_TRUE(l >= 332 && r <= 499 && t >= 28 && b <= 195)
                        << "out of the enclosure in frame " << f << " at " << s->x << ", " << s->y;
                }
            }
            EXPECT_EQ(ways.substr(0, 9), w.laps);
        }
}

// Against a floor and a wall at once (the enclosure's lower-left corner) the first block found sets
// its way, the other none: it runs along one axis and stays inside. (The giant spark, lifted 4 px
// off the floor as it sinks into the wall, finds only the wall.)
TEST(Sparks, AgainstTwoFacesTheFirstSetsItsWay) {
    for (const Speeds& k : kSparks) {
        SCOPED_TRACE(k.cls);
        Game g({floor_room(kEnclosure + "place 9 " + k.cls + " 336 " + std::to_string(192 - k.size) + "\n")});
        g.frames(1);
        rt::Instance* s = g.find(k.cls);
        g.frames(2);  // its start
        EXPECT_EQ(std::fabs(s->hspeed) + std::fabs(s->vspeed), k.speed);  // along one axis
        if (k.size == 16) {
            EXPECT_EQ(double(s->hspeed), k.speed);  // the floor's way
        }
        for (int f = 0; f < 2000; ++f) {
            g.frames(1);
            ASSERT_NE(g.world.get(s->id()), nullptr);
            int l, t, r, b;
            ASSERT_TRUE(s->bbox(l, t, r, b));
            ASSERT_TRUE(l >= 320 && r <= 511 && t >= 16 && b <= 207) << "left in frame " << f;
        }
    }
}

// Made against a block above or to its left it sinks into it up and left; else down and right.
TEST(Sparks, SinkIntoTheBlockTheyAreMadeAgainst) {
    struct Case {
        const char* cls;
        const char* block;  // where, from the spark at (96, 96)
        double dx;
    } cases[] = {
        {"littlespark", "", 2},       {"littlespark", "96 80", -2},  {"littlespark", "80 96", -2},
        {"fastspark", "80 96", -2},   {"giantspark", "", 4},        {"giantspark", "104 80", -4},
        {"giantspark", "80 104", -4}, {"giantspark", "80 96", 4},   // its left probe is 16 down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " block at " + c.block);
        std::string room = std::string(*c.block ? "place 2 solid " + std::string(c.block) + "\n" : "");
        Game g({floor_room(room)});
        g.frames(1);
        rt::Instance* s = make(c.cls, 96, 96);
        EXPECT_EQ(double(s->x), 96 + c.dx);
        EXPECT_EQ(double(s->y), 96 + c.dx);
    }
}

// Still before its start it counts as going right, so a corner ahead already turns it up.
TEST(Sparks, StillItCountsAsGoingRight) {
    Game g({floor_room(kEnclosure + "place 9 littlespark 480 176\n")});
    g.frames(1);
    rt::Instance* s = g.find("littlespark");
    EXPECT_EQ(double(s->vspeed), 0);
    g.frames(1);  // its first step, the start still a frame away
    EXPECT_EQ(double(s->vspeed), -1);
    EXPECT_EQ(double(s->hspeed), 0);
}

// Shots break on them; the tail spin and blasts kill; a block bumped up under them does nothing.
TEST(Sparks, WhatTheWeaponsDo) {
    struct Case {
        const char* weapon;
        bool killed, weapon_gone;
    } cases[] = {{"fireball", false, true}, {"spinner", true, false}, {"explosion", true, false},
                 {"hz_sparkblock", false, false}};
    for (const Speeds& k : kSparks)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.cls) + " " + c.weapon);
            ensure_enemy_sounds();
            for (const char* s : {"snd_bump", "snd_explode"}) testing_game::ensure_sound(s);
            Game g({floor_room("place 1 velto 24 160\n")});
            velto::global.state = velto::Form::leaf;
            g.frames(1);
            rt::Instance* s = make(k.cls, 160, 192 - k.size);
            s->alarm[0] = 0;
            const rt::InstanceId id = s->id();
            int l, t, r, b;
            ASSERT_TRUE(s->bbox(l, t, r, b));
            const std::string weapon = c.weapon;
            rt::Instance* w = nullptr;
            if (weapon == "spinner") {
                hold_in_air(*g.hero(), r + 7, t - 8);
                w = make("spinner", r + 7, t - 8);
            } else if (weapon == "hz_sparkblock") {
                w = make(c.weapon, l, b - 1);
                w->vspeed = -2;
            } else {
                w = make(c.weapon, l + 4, t + 4);
                if (weapon == "fireball") {
                    w->hspeed = 0;
                    w->vspeed = 0;
                    w->gravity = 0;
                }
            }
            const rt::InstanceId wid = w->id();
            g.frames(1);
            EXPECT_EQ(g.world.get(id) == nullptr, c.killed);
            EXPECT_EQ(rt::score(), c.killed ? 100 : 0);
            EXPECT_EQ(g.world.get(wid) == nullptr, c.weapon_gone);
        }
}

}  // namespace
