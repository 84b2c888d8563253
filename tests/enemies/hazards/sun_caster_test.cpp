// The angry sun's cycle of spins and swoops in the view's corners, and the magic caster: which half
// of the view it comes in, its fade, its one bolt and what touches it.
#include <cmath>
#include <string>

#include "../enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using testing_terrain::kStandY;
using velto::number_field;
using velto::set_number_field;

std::string place_hero(double x) { return "place 1 velto " + std::to_string(x) + " " + std::to_string(kStandY) + "\n"; }

std::string camera_room(const std::string& extra) {
    return "room rmSunCam\nsize 1600 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(100, '#') +
           "\nplace 90 persistent 0 0\nplace 91 musicplayer 0 0 levelmusic=2 leveltime=500\n" + extra;
}

int phase(rt::Instance* m) { return int(number_field(*m, "ready")); }

// Right corner spin 120, still 15, swoop 90 to the left; the same from the left corner back: 450
// frames a cycle, starting 10 frames after the room with the hero in range.
TEST(Angrysun, SpinsAndSwoopsFromCornerToCorner) {
    Game g({floor_room(place_hero(300) + "place 2 angrysun 0 0\n")});
    g.frames(1);
    g.hero()->invincible = 1;
    rt::Instance* m = g.find("angrysun_movement");
    ASSERT_NE(m, nullptr);
    struct Mark {
        int frame;
        int ready;
        double x, y;  // < 0: not checked
    } marks[] = {
        {9, 0, 256, 64},    {10, 1, -1, -1},  {129, 1, 256, 64}, {130, 0, 256, 64}, {144, 0, 256, 64},
        {145, 3, -1, -1},   {234, 3, -1, -1}, {235, 2, -1, -1},  {354, 2, 48, 64},  {355, 0, 48, 64},
        {370, 4, -1, -1},   {460, 1, -1, -1},
    };
    for (const Mark& k : marks) {
        SCOPED_TRACE(k.frame);
        g.run_to(k.frame);
        EXPECT_EQ(phase(m), k.ready);
        if (k.x >= 0) {
            EXPECT_NEAR(double(m->x), k.x, 1e-6);
            EXPECT_NEAR(double(m->y), k.y, 1e-6);
        }
    }
    // The sun is where its mover was at the start of the frame, from the view's corner.
    rt::Instance* sun = g.find("angrysun");
    const double mx = m->x, my = m->y;
    g.frames(1);
    EXPECT_EQ(double(sun->x), g.world.view().x + mx);
    EXPECT_EQ(double(sun->y), g.world.view().y + my);
}

// The swoop ends about 27 px from the view's left edge, low point about 177 px down.
TEST(Angrysun, TheSwoopIsAHalfCircleAcrossTheView) {
    Game g({floor_room(place_hero(300) + "place 2 angrysun 0 0\n")});
    g.frames(1);
    g.hero()->invincible = 1;
    rt::Instance* m = g.find("angrysun_movement");
    g.run_to(145);
    double lowest = 0;
    while (g.world.frame_number() < 234) {
        g.frames(1);
        lowest = std::max(lowest, double(m->y));
    }
    EXPECT_NEAR(double(m->x), 27, 1);
    EXPECT_NEAR(lowest, 177, 1);
}

// Out of range (the bounds too) the sun waits where it stopped and looks again every frame.
TEST(Angrysun, WaitsWhileTheHeroIsOutOfRange) {
    for (const char* range : {"xmin=300", "xmax=300"}) {
        SCOPED_TRACE(range);
        Game g({floor_room(place_hero(300) + "place 2 angrysun 0 0 " + range + "\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        rt::Instance* m = g.find("angrysun_movement");
        g.run_to(200);
        EXPECT_EQ(phase(m), 0);
        EXPECT_EQ(m->alarm[0], 1);
        EXPECT_EQ(double(m->x), 256);
    }
    // Leaving the range during a swoop, it waits where the swoop ended.
    Game g({floor_room(place_hero(300) + "place 2 angrysun 0 0\n")});
    g.frames(1);
    g.hero()->invincible = 1;
    rt::Instance* m = g.find("angrysun_movement");
    g.run_to(200);
    set_number_field(*m, "xmax", 100);
    g.run_to(234);
    const double ex = m->x, ey = m->y;
    g.run_to(300);
    EXPECT_EQ(phase(m), 0);
    EXPECT_EQ(double(m->x), ex);
    EXPECT_EQ(double(m->y), ey);
}

// The spawner alternates halves from its `ready`, at 200 and every 400 after, whether or not a
// caster is made.
TEST(Magiturtak, AlternatesHalvesOfTheView) {
    struct Case {
        const char* extra;
        double hero_x;
        double lo[2];
        bool made[2];
    } cases[] = {
        {"", 300, {192, 8}, {true, true}},
        {" ready=1", 300, {8, 192}, {true, true}},
        {" xmax=300", 300, {192, 8}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        Game g({floor_room(place_hero(c.hero_x) + "place 2 magiturtak 0 0" + c.extra + "\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        rt::Instance* s = g.find("magiturtak");
        int casters = 0;
        for (int k = 0; k < 2; ++k) {
            g.run_to(200 + 400 * k - 1);
            EXPECT_EQ(count_of("magiturtak2"), 0);
            g.run_to(200 + 400 * k);
            const double px = number_field(*s, "positionx");
            EXPECT_GE(px, c.lo[k]);
            EXPECT_LT(px, c.lo[k] + 88);
            casters += c.made[k] ? 1 : 0;
            g.frames(1);
            EXPECT_EQ(count_of("magiturtak2"), c.made[k] ? 1 : 0);
        }
        (void)casters;
    }
}

// Snapped to the grid plus 8, untouchable while fading, solid from 26 to 89, casting at 60, the bolt
// at 65 toward the camera at 1 px a frame along a fixed line; gone once faded out.
TEST(Magiturtak2, FadesInCastsOneBoltAndFadesAway) {
    testing_game::ensure_sound("snd_magic", 10);
    Game g({camera_room(place_hero(600))});
    g.frames(5);
    g.hero()->invincible = 1;
    const rt::View& v = g.world.view();
    rt::Instance* c = make("magiturtak2", std::floor(v.x / 16) * 16 + 200.3, 93.9);
    EXPECT_EQ(double(c->x), std::floor(v.x / 16) * 16 + 216);
    EXPECT_EQ(double(c->y), 96);
    const rt::InstanceId id = c->id();
    const uint64_t born = g.world.frame_number();
    int l, t, r, b;
    auto at = [&](int f) { g.run_to(born + f); };
    at(25);
    EXPECT_FALSE(c->bbox(l, t, r, b));
    EXPECT_EQ(number_field(*c, "ready"), 0);
    at(26);
    EXPECT_TRUE(c->bbox(l, t, r, b));
    EXPECT_EQ(number_field(*c, "ready"), 1);
    EXPECT_EQ(c->alpha, 1);
    EXPECT_EQ(number_field(*c, "direct"), -1);  // the camera is left of it
    at(60);
    EXPECT_EQ(double(c->frame), 1);
    at(64);
    EXPECT_EQ(count_of("magic"), 0);
    at(65);
    ASSERT_EQ(count_of("magic"), 1);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
    rt::Instance* bolt = g.find("magic");
    rt::Instance* cam = g.find("camera");
    const double dx = cam->x - (c->x - 8), dy = cam->y - (c->y + 16);
    EXPECT_NEAR(double(bolt->hspeed), dx / std::hypot(dx, dy), 1e-9);
    EXPECT_NEAR(double(bolt->vspeed), dy / std::hypot(dx, dy), 1e-9);
    const double hs = bolt->hspeed;
    g.hero()->x = g.hero()->x + 40;  // the hero moves away: the bolt keeps its line
    at(89);
    EXPECT_TRUE(c->bbox(l, t, r, b));
    EXPECT_EQ(double(bolt->hspeed), hs);
    at(90);
    EXPECT_FALSE(c->bbox(l, t, r, b));
    EXPECT_NEAR(c->alpha, 0.8, 1e-12);
    at(114);
    EXPECT_NE(g.world.get(id), nullptr);
    at(115);
    EXPECT_EQ(g.world.get(id), nullptr);
}

// What meets a solid caster: a fireball fizzles, an ice shot flies through, a spin-stomp bounces
// the hero off; while it fades nothing touches it.
TEST(Magiturtak2, WhatTouchesIt) {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_bump");
    struct Case {
        const char* weapon;
        int age;
        bool weapon_gone;
        bool bounce;
    } cases[] = {
        {"fireball", 30, true, false}, {"fireball", 5, false, false}, {"iceball", 30, false, false},
        {"spin", 30, false, true},     {"spin", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " at " + std::to_string(c.age));
        Game g({floor_room("place 1 velto 40 100\n")});
        velto::global.state = velto::Form::fire;
        g.frames(1);
        rt::Instance* e = make("magiturtak2", 200, 96);
        const rt::InstanceId id = e->id();
        g.frames(c.age);
        rt::InstanceId wid;
        if (std::string(c.weapon) == "spin") {
            hold_in_air(*g.hero(), e->x, e->y - 28);
            g.hero()->stompstyle = 1;
        } else {
            rt::Instance* w = make(c.weapon, e->x - 4, e->y + 8);
            w->hspeed = 0;
            w->vspeed = 0;
            w->gravity = 0;
            wid = w->id();
        }
        g.frames(1);
        EXPECT_NE(g.world.get(id), nullptr);
        EXPECT_EQ(count_of("enemy_frozen"), 0);
        if (std::string(c.weapon) != "spin") {
            EXPECT_EQ(g.world.get(wid) == nullptr, c.weapon_gone);
        }
        EXPECT_EQ(count_of("spinthump"), c.bounce ? 1 : 0);
        EXPECT_EQ(rt::score(), 0);
    }
}

}  // namespace
