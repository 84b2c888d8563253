// The wheel boss: its platforms turn round it carrying their riders; a hero jumping into a
// platform from below bumps it and throws its rider off; riders stand by until the door has
// shut; the last rider gone, the wheel brings out the goal once.
#include <cmath>

#include "enemies/bosses/boss.hpp"
#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::number_field;

void ensure_wheel_sounds() {
    ensure_enemy_sounds();
    for (const char* s : {"snd_hurt", "snd_music_boss"}) testing_game::ensure_sound(s, 5);
}

rt::Instance* platform_nearest(double x, double y) {
    rt::Instance* best = nullptr;
    for (rt::Instance* p : rt::all(rt::find_class("triclo_platform")))
        if (!best || std::hypot(p->x - x, p->y - y) < std::hypot(best->x - x, best->y - y)) best = p;
    return best;
}

// Four platforms round the hub 48 pixels out, each with its rider 32 above it; all turn
// clockwise together, so each rider stays on its platform.
TEST(Triclo, TurnsFourPlatformsWithTheirRidersClockwise) {
    ensure_wheel_sounds();
    Game g({floor_room("place 2 triclo 320 96\n")});
    g.frames(1);
    ASSERT_EQ(count_of("triclo_platform"), 4);
    ASSERT_EQ(count_of("triclo_enemy"), 4);
    rt::Instance* top = platform_nearest(320, 48);
    EXPECT_EQ(double(top->y), 48);
    g.frames(100);  // a quarter turn is about 100 frames
    EXPECT_NEAR(double(top->x), 320 + 48, 1.5);
    EXPECT_NEAR(double(top->y), 96, 1.5);
    for (rt::Instance* r : rt::all(rt::find_class("triclo_enemy"))) {
        rt::Instance* p = platform_nearest(r->x, r->y + 32);
        EXPECT_NEAR(double(r->x), double(p->x), 1e-6);
        EXPECT_NEAR(double(r->y), double(p->y) - 32, 1e-6);
    }
}

// A hero rising under a platform bumps it: drawn raised 2, 4, 6, 8, 6, 4, 2 and back to 0; its
// rider is thrown off at once with a kick and no points. A second bump waits for the first to end.
TEST(Triclo, ABumpFromBelowRaisesThePlatformAndThrowsItsRiderOff) {
    ensure_wheel_sounds();
    Game g({floor_room("place 1 velto 40 160\nplace 2 triclo 320 96\n")});
    g.frames(1);
    velto::global.state = 0;  // small: his box is y + 16 to y + 31
    Velto* v = g.hero();
    rt::Instance* p = platform_nearest(320, 144);  // the bottom one
    const double score = rt::score();
    hold_in_air(*v, p->x, p->y + 17 - 16 + 2);
    v->vspeed = -2;
    std::vector<double> offsets;
    for (int f = 0; f < 9; ++f) {
        g.frames(1);
        offsets.push_back(number_field(*p, "offset"));
        if (f == 0) {
            EXPECT_EQ(count_of("triclo_enemy"), 4);  // the bump shows from the next frame
        }
        hold_in_air(*v, 40, 40);
    }
    EXPECT_EQ(offsets, (std::vector<double>{0, 2, 4, 6, 8, 6, 4, 2, 0}));
    EXPECT_EQ(count_of("triclo_enemy"), 3);
    EXPECT_EQ(count_of("enemy_dead"), 1);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
    EXPECT_EQ(rt::score(), score);
}

// Before the door has shut, riders face nobody and fire nothing; with the door shut at the room's
// start, each rider faces the hero and fires at its first beat, 200 frames in.
TEST(Triclo, RidersFireOnlyOnceTheDoorHasShut) {
    struct Case {
        const char* door;  // how the room's door stands
        int fires;
    };
    for (const Case& c : {Case{"none", 0}, Case{"open", 0}, Case{"shut", 4}}) {
        SCOPED_TRACE(c.door);
        ensure_wheel_sounds();
        const std::string door = std::string(c.door) == "none" ? "" : "place 3 bossdoor 600 128\n";
        Game g({floor_room("place 1 velto 20 160\nplace 2 triclo 160 112\n" + door)});
        g.frames(1);
        if (std::string(c.door) == "shut") g.find("bossdoor")->frame = 3;
        for (int f = 0; f < 199; ++f) {
            hold_in_air(*g.hero(), 20, 40);
            g.frames(1);
        }
        EXPECT_EQ(count_of("triclo_fire"), 0);
        hold_in_air(*g.hero(), 20, 40);
        g.frames(1);
        EXPECT_EQ(count_of("triclo_fire"), c.fires);
        for (rt::Instance* r : rt::all(rt::find_class("triclo_enemy")))
            EXPECT_EQ(number_field(*r, "direct"), c.fires ? -1 : 0);  // he is on their left
        for (rt::Instance* fire : rt::all(rt::find_class("triclo_fire"))) {
            EXPECT_LT(double(fire->hspeed), 0);  // aimed at him
            EXPECT_NEAR(double(fire->speed), 2, 1e-9);
        }
    }
}

// Once the last rider is gone the wheel brings out the goal in 60 frames, stops the boss tune
// and plays its chime, once.
TEST(Triclo, TheLastRiderGoneBringsOutTheGoalOnce) {
    ensure_wheel_sounds();
    Game g({floor_room("place 2 triclo 320 96\nplace 3 endboss 320 16\n")});
    g.frames(3);
    rt::Instance* goal = g.find("endboss");
    for (rt::Instance* r : rt::all(rt::find_class("triclo_enemy"))) r->destroy();
    EXPECT_EQ(g.starts_of("snd_magic"), 0);
    g.frames(1);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
    EXPECT_EQ(goal->alarm[velto::EndBoss::goalappear], 60);
    EXPECT_EQ(number_field(*g.find("triclo"), "ready"), 0);
    g.frames(60);
    EXPECT_TRUE(goal->visible);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
    EXPECT_EQ(count_of("triclo_platform"), 4);  // the wheel and its platforms stay
}

// Standing on the top platform he rides along; a wall beside him stops the sideways carry, not
// the vertical one.
TEST(TricloPlatform, CarriesAStandingHeroButNotIntoAWall) {
    ensure_wheel_sounds();
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        Game g({floor_room("place 1 velto 40 160\nplace 2 triclo 160 120\n")});
        g.frames(1);
        velto::global.state = 0;
        Velto* v = g.hero();
        rt::Instance* p = platform_nearest(160, 72);
        for (rt::Instance* r : rt::all(rt::find_class("triclo_enemy"))) r->destroy();
        v->x = p->x;
        v->y = p->y - 32;
        v->vspeed = 0;
        g.frames(3);
        if (wall) {
            rt::Instance* w = make("solid", std::floor(v->bbox_right() + 1.0), v->y + 16);
            w->visible = true;
        }
        const double x0 = v->x;
        for (int f = 0; f < 20; ++f) {
            g.frames(1);
            EXPECT_NEAR(double(v->y), double(p->y) - 32, 1e-9);
        }
        if (wall) {
            EXPECT_NEAR(double(v->x), x0, 1.0);  // at most the wall's own push-back
        } else {
            EXPECT_GT(double(v->x), x0 + 10);
        }
    }
}

// A platform coming at him from the side pushes him along, but never into a wall behind him.
TEST(TricloPlatform, PushesOnlyIntoAFreeColumn) {
    ensure_wheel_sounds();
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        // The bottom platform runs left along y 160 to 175 near x 320; he stands on the floor left
        // of it, his feet at 191.
        Game g({floor_room("place 1 velto 298 160\nplace 2 triclo 320 112\n" +
                           std::string(wall ? "place 3 solid 277 144\nplace 4 solid 277 160\nplace 5 solid 277 176\n" : ""))});
        g.frames(1);
        velto::global.state = 1;  // big: his box is y + 6 to y + 31
        Velto* v = g.hero();
        for (rt::Instance* r : rt::all(rt::find_class("triclo_enemy"))) r->destroy();
        const double x0 = v->x;
        g.frames(12);
        if (wall) {
            EXPECT_GE(v->bbox_left(), 293);  // never inside the wall at 277 to 292
        } else {
            EXPECT_LT(double(v->x), x0 - 3);
        }
    }
}

}  // namespace
