// The castles' fire hazards: the lava bubble's leap, dive and hidden wait; the bouncing bubble's
// course off walls and floors; the fire statue's rhythm on screen; the gold statue's hops.
#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::number_field;

void ensure_hazard_sounds() {
    ensure_enemy_sounds();
    for (const char* s : {"snd_fyrling", "snd_flames", "snd_bump", "snd_hurt"}) testing_game::ensure_sound(s, 5);
}

// A lava pool over the whole floor: the lava's top row at y 208.
std::string lava_room(const std::string& extra) {
    return "room rmLavaTest\nsize 640 240\ntiles 16 16 0 208\nlegend v lava\nlegend # solid\nrow " +
           std::string(40, 'v') + "\nrow " + std::string(40, '#') + "\n" + extra;
}

// Placed at y 96 over the lava: it falls in without a sound, sinks 10 frames, waits 40 unseen,
// rises at a steady 2.5 until 16 below its placed height, and splashes out with its sound 10
// frames into the rise; above that it arcs under gravity and falls back in.
TEST(Fyrling, DivesWaitsUnseenAndLeapsBackAtASteadySpeed) {
    ensure_hazard_sounds();
    Game g({lava_room("place 1 velto 300 40\nplace 2 fyrling 96 96\n")});
    g.frames(1);
    rt::Instance* b = g.find("fyrling");
    ASSERT_NE(b, nullptr);
    int dive = -1;
    for (int f = 1; f < 200 && dive < 0; ++f) {
        g.frames(1);
        EXPECT_LE(double(b->vspeed), 3 + 0.4);  // capped in its step, before the frame's gravity
        if (number_field(*b, "ready") == 1) dive = f;
    }
    ASSERT_GT(dive, 0);
    EXPECT_EQ(g.starts_of("snd_fyrling"), 0);  // the dive is silent, whatever splashes
    EXPECT_EQ(count_of("smoke"), 1);
    g.frames(9);
    EXPECT_TRUE(b->visible);
    g.frames(1);  // 10 frames sinking
    EXPECT_FALSE(b->visible);
    const double hidden_y = b->y;
    g.frames(39);
    EXPECT_FALSE(b->visible);
    EXPECT_EQ(double(b->y), hidden_y);  // still
    g.frames(1);  // 40 frames unseen
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(double(b->vspeed), -2.5);
    g.frames(9);
    EXPECT_EQ(g.starts_of("snd_fyrling"), 0);
    g.frames(1);
    EXPECT_EQ(g.starts_of("snd_fyrling"), 1);
    // Steady until it is above 96 + 16, then slowing under gravity.
    while (number_field(*b, "ready") == 1) {
        EXPECT_EQ(double(b->vspeed), -2.5);
        EXPECT_GE(double(b->y), 112 - 2.5);
        g.frames(1);
    }
    EXPECT_LT(double(b->y), 112);
    EXPECT_EQ(double(b->gravity), 0.4);
    g.frames(1);
    EXPECT_GT(double(b->vspeed), -2.5);
}

// Off screen its leaps are silent.
TEST(Fyrling, SplashesOutSilentlyOffScreen) {
    ensure_hazard_sounds();
    Game g({lava_room("place 1 velto 40 40\nplace 2 fyrling 560 96\n")});
    g.frames(1);
    rt::Instance* b = g.find("fyrling");
    bool rose = false;
    for (int f = 0; f < 300; ++f) {
        hold_in_air(*g.hero(), 40, 40);
        g.frames(1);
        rose = rose || (b->visible && b->vspeed == -2.5);
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(g.starts_of("snd_fyrling"), 0);
}

// Placed over no lava it would fall for ever: it goes below the room.
TEST(Fyrling, OverNoLavaIsRemovedBelowTheRoom) {
    ensure_hazard_sounds();
    Game g({"room rmAir\nsize 320 240\nplace 1 fyrling 96 96\n"});
    g.frames(120);
    EXPECT_EQ(count_of("fyrling"), 0);
}

// Only shots react to the lava bubble, and they fizzle; the bouncing bubble and the gold statue
// die to what kills an enemy and fizzle shots too; the ice shot freezes them.
TEST(Fyrling, AttackersAgainstTheThreeHazards) {
    struct Case {
        const char* attacker;
        const char* target;
        bool target_survives;
        bool attacker_survives;
    };
    const Case cases[] = {
        {"fireball", "fyrling", true, false},          {"iceball", "fyrling", true, false},
        {"explosion", "fyrling", true, true},          {"fireball", "fyrling_bounce", true, false},
        {"explosion", "fyrling_bounce", false, true},  {"iceball", "fyrling_bounce", false, false},
        {"fireball", "grakorstatue_gold", true, false}, {"explosion", "grakorstatue_gold", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attacker) + " on " + c.target);
        ensure_hazard_sounds();
        testing_game::ensure_sound("snd_explode", 5);
        Game g({"room rmAir\nsize 640 480\n"});
        g.frames(1);
        rt::Instance* t = make(c.target, 200, 200);
        t->gravity = 0;
        t->hspeed = 0;
        t->vspeed = 0;
        t->alarm[0] = 0;
        rt::Instance* a = make(c.attacker, 204, 204);
        a->hspeed = 0;
        a->vspeed = 0;
        a->gravity = 0;
        const rt::InstanceId aid = a->id(), tid = t->id();
        g.frames(2);
        EXPECT_EQ(rt::exists(tid), c.target_survives);
        EXPECT_EQ(rt::exists(aid), c.attacker_survives);
    }
}

// On the 32-pixel grid it sets off down and to the right; 16 pixels off it, the other way on that
// axis.
TEST(FyrlingBounce, StartsItsCourseFromTheGrid) {
    struct Case {
        double x, y, hspeed, vspeed;
    };
    for (const Case& c : {Case{64, 64, 1, 1}, Case{80, 64, -1, 1}, Case{64, 80, 1, -1}, Case{80, 80, -1, -1}}) {
        ensure_hazard_sounds();
        Game g({"room rmAir\nsize 320 240\n"});
        g.frames(1);
        rt::Instance* b = make("fyrling_bounce", c.x, c.y);
        EXPECT_EQ(double(b->hspeed), c.hspeed) << c.x << "," << c.y;
        EXPECT_EQ(double(b->vspeed), c.vspeed) << c.x << "," << c.y;
    }
}

// In a closed box it bounces off the floor and the walls and stays inside; a jump-through top
// lets it through from below and bounces it from above.
TEST(FyrlingBounce, ReboundsOffWallsFloorsAndOnlyTheTopOfALedge) {
    ensure_hazard_sounds();
    std::string room = "room rmBox\nsize 320 240\ntiles 16 16 0 0\nlegend # solid\nlegend = solidtop\n";
    room += "row " + std::string(20, '#') + "\n";
    for (int r = 1; r < 14; ++r) {
        std::string line(20, '.');
        line[0] = line[19] = '#';
        if (r == 8) line.replace(6, 4, "====");
        room += "row " + line + "\n";
    }
    room += "row " + std::string(20, '#') + "\n";
    Game g({room});
    g.frames(1);
    rt::Instance* b = make("fyrling_bounce", 112, 144);  // off the grid vertically: rises into the ledge
    const rt::InstanceId id = b->id();
    bool passed_up = false, bounced_on_ledge = false;
    for (int f = 0; f < 1200; ++f) {
        const double vy = b->vspeed, y = b->y;
        g.frames(1);
        ASSERT_TRUE(rt::exists(id));
        EXPECT_GE(double(b->x), 16 + 8);
        EXPECT_LE(double(b->x), 304 - 8);
        EXPECT_GE(double(b->y), 16);
        EXPECT_LE(double(b->y), 224 - 16);
        const bool over_ledge = b->x + 7 >= 96 && b->x - 8 <= 159;
        if (over_ledge && vy < 0 && y > 128 && b->y <= 128) passed_up = true;
        if (over_ledge && vy > 0 && b->vspeed < 0 && y < 128 && y > 100) bounced_on_ledge = true;
    }
    EXPECT_TRUE(passed_up);
    EXPECT_TRUE(bounced_on_ledge);
}

// Off screen it never fires; brought on screen it fires within 10 frames, then every 200; its
// fire flies left through a wall and is gone once off screen.
TEST(GrakorStatue, FiresOnlyOnScreenEvery200ThroughWalls) {
    ensure_hazard_sounds();
    Game g({floor_room("place 1 velto 40 160\nplace 2 grakorstatue 400 144\nplace 3 solid 160 144\n")});
    g.frames(1);
    rt::Instance* s = g.find("grakorstatue");
    g.frames(300);
    EXPECT_EQ(count_of("grakorstatue_fire"), 0);
    EXPECT_EQ(g.starts_of("snd_flames"), 0);
    s->x = 300;
    int first = -1;
    for (int f = 1; f <= 10 && first < 0; ++f) {
        g.frames(1);
        if (count_of("grakorstatue_fire") == 1) first = f;
    }
    ASSERT_GT(first, 0);
    EXPECT_EQ(g.starts_of("snd_flames"), 1);
    rt::Instance* fire = g.find("grakorstatue_fire");
    EXPECT_EQ(double(fire->x), 299);  // moved on its first frame
    EXPECT_EQ(double(fire->y), 145);
    const rt::InstanceId fire_id = fire->id();
    g.frames(150);  // past the wall at 160..175
    ASSERT_TRUE(rt::exists(fire_id));
    EXPECT_LT(double(fire->x), 160);
    g.frames(49);
    EXPECT_EQ(g.starts_of("snd_flames"), 1);
    g.frames(1);
    EXPECT_EQ(g.starts_of("snd_flames"), 2);
    g.frames(150);  // the first fire has left the widened view at x -16
    EXPECT_FALSE(rt::exists(fire_id));
}

// Without a hero it never hops. With one it hops 100 frames after it is made, toward him, and 100
// frames after each landing toward where he is then.
TEST(GrakorStatueGold, HopsEvery100FramesAfterLandingTowardTheHero) {
    ensure_hazard_sounds();
    {
        Game g({floor_room("place 2 grakorstatue_gold 200 176\n")});
        g.frames(300);
        rt::Instance* s = g.find("grakorstatue_gold");
        EXPECT_EQ(double(s->x), 200);
        EXPECT_EQ(double(s->y), 176);
    }
    Game g({floor_room("place 1 velto 400 160\nplace 2 grakorstatue_gold 200 176\n")});
    g.frames(1);
    rt::Instance* s = g.find("grakorstatue_gold");
    EXPECT_EQ(number_field(*s, "direct"), -1);
    g.run_to(99);  // made in frame 0, the room's build
    EXPECT_EQ(number_field(*s, "amjump"), 0);
    g.run_to(100);
    EXPECT_EQ(number_field(*s, "amjump"), 1);
    EXPECT_EQ(double(s->hspeed), 1);
    EXPECT_EQ(s->frame, 1);
    EXPECT_EQ(number_field(*s, "direct"), -1);  // moving right, drawn mirrored
    int landed = -1;
    for (int f = 101; f < 200 && landed < 0; ++f) {
        g.run_to(f);
        if (number_field(*s, "amjump") == 0) landed = f;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(double(s->y), 176);
    EXPECT_EQ(double(s->hspeed), 0);
    EXPECT_EQ(s->frame, 0);
    g.hero()->x = 40;  // now he is to its left
    g.run_to(landed + 99);
    EXPECT_EQ(number_field(*s, "amjump"), 0);
    g.run_to(landed + 100);
    EXPECT_EQ(number_field(*s, "amjump"), 1);
    EXPECT_EQ(double(s->hspeed), -1);
    EXPECT_EQ(number_field(*s, "direct"), 1);
}

// A hop against a wall reverses in the air.
TEST(GrakorStatueGold, ReversesInTheAirAtAWall) {
    ensure_hazard_sounds();
    Game g({floor_room("place 1 velto 400 160\nplace 2 grakorstatue_gold 200 176\nplace 3 solid 216 160\n"
                       "place 4 solid 216 144\n")});
    g.run_to(100);
    rt::Instance* s = g.find("grakorstatue_gold");
    ASSERT_EQ(double(s->hspeed), 1);
    for (int f = 0; f < 20 && s->hspeed > 0; ++f) g.frames(1);
    EXPECT_EQ(double(s->hspeed), -1);
    EXPECT_EQ(number_field(*s, "amjump"), 1);  // still in the air
    EXPECT_LE(s->bbox_right(), 215);
}

}  // namespace
