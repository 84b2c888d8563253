// The hero's shots: how each one flies, what it does to the terrain and how it ends.
#include <cmath>

#include "items_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;

void ensure_shot_sounds() {
    for (const char* s : {"snd_fireball", "snd_bump", "snd_explode"}) testing_game::ensure_sound(s, 5);
}

// A shot made between frames, as the hero's attack makes it.
rt::Instance* shoot(Game& g, const char* cls, double x, double y) {
    // The sounds must exist before the shot is made, because making it already starts
    // snd_fireball: the launch test counts one start without running a frame in between.
    ensure_shot_sounds();
    return g.make(cls, x, y);
}

// A 320 by 240 room: `rows` are its 15 tile rows of 16 pixels, `#` a solid, `/` a slope rising right.
std::string tile_room(const std::vector<std::string>& rows, const std::string& extra = "") {
    // Tiles are 16 pixels, so row i covers y 16*i to 16*i+15 and column c covers x 16*c to
    // 16*c+15. Callers may pass short rows and fewer than 15 of them. With the full row at index
    // 12 the floor's top is y 192, and at index 13 it is y 208.
    std::string text = "room rmShots\nsize 320 240\ntiles 16 16 0 0\nlegend # solid\nlegend / slope_r\n";
    for (const std::string& r : rows) text += "row " + r + "\n";
    return text + extra;
}

TEST(Shots, StartByTheHerosFacingAndSpeed) {
    struct Case {
        const char* cls;
        int facing;
        double hero_speed;
        double hspeed, vspeed, xscale;
    };
    // The hammer and the minibomb add the hero's own speed to their throw: the hammer gives 2 + 2
    // = 4, and a minibomb thrown left by a hero drifting right gives -1.5 + 1 = -0.5. The
    // fireball, iceball and hammer mirror their sprite when thrown left, while the minibomb,
    // superball and shuriken keep xscale 1.
    const Case cases[] = {
        {"fireball", 1, 0, 3.8, 0, 1},   {"fireball", -1, 0, -3.8, 0, -1}, {"iceball", -1, 0, -3, 0, -1},
        {"hammer", 1, 0, 2, -8, 1},      {"hammer", 1, 2, 4, -8, 1},       {"hammer", -1, -2, -4, -8, -1},
        {"minibomb", 1, 1, 2.5, -2, 1},  {"minibomb", -1, 1, -0.5, -2, 1}, {"superball", -1, 0, -2, 2, 1},
        {"shuriken", -1, 0, -5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " facing " + std::to_string(c.facing));
        Game g({floor_room("place 1 velto 160 160\n")});
        g.frames(2);
        velto::Velto* v = g.hero();
        ASSERT_NE(v, nullptr);
        // Facing and speed are set before the shot is made, since it takes them over at creation.
        // No frame runs before the checks, so these are pure launch values, untouched by gravity
        // or movement.
        v->direct = c.facing;
        v->hspeed = c.hero_speed;
        rt::Instance* s = shoot(g, c.cls, v->x, v->y + 16);
        EXPECT_EQ(double(s->hspeed), c.hspeed);
        EXPECT_EQ(double(s->vspeed), c.vspeed);
        EXPECT_EQ(double(s->xscale), c.xscale);
        EXPECT_EQ(g.starts_of("snd_fireball"), 1);
    }
}

TEST(FireBall, HopsAlongFlatGroundNeverHigherThanThree) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* ball = shoot(g, "fireball", 40, 176);
    // The id outlives the instance: looking it up gives nullptr once the ball is gone, so the
    // tests ask the world by id before they read through the pointer again.
    rt::InstanceId id = ball->id();
    double lowest = 0, steepest = 0, was_x = ball->x;
    int hops = 0;
    // 70 frames at 3.8 pixels carry the ball from x 40 to 306, still inside the 320 pixel view, so
    // it has no reason to vanish during the loop.
    for (int f = 0; f < 70 && g.world.get(id); ++f) {
        double vs_before = ball->vspeed, y_before = ball->y;
        g.frames(1);
        ASSERT_NE(g.world.get(id), nullptr) << "frame " << f;
        EXPECT_NEAR(ball->x - was_x, 3.8, 1e-9);
        was_x = ball->x;
        lowest = std::max(lowest, double(ball->y));
        steepest = std::min(steepest, double(ball->vspeed));
        // Only the change to -3 counts as a hop, so a speed that stays at -3 for a second frame is
        // not counted twice. The height is taken from before the frame, because the ball may
        // already have risen by its end.
        if (ball->vspeed == -3 && vs_before != -3) {
            ++hops;  // each hop starts with its bottom row on the floor's top
            EXPECT_NEAR(y_before, 180, 0.5) << "frame " << f;
        }
    }
    EXPECT_LE(lowest, 180);
    EXPECT_EQ(steepest, -3);
    EXPECT_GE(hops, 3);
}

TEST(FireBall, FizzlesAtAWallEvenPointBlank) {
    // A wall two tiles high at x 112, on the floor.
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", ".......#", ".......#", "####################"})});
    g.frames(1);
    rt::InstanceId id = shoot(g, "fireball", 109, 164)->id();
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    // The puff is 8 pixels left of the starting x, 109 - 8 = 101, so the ball fizzles from where
    // it was and not from 112.8, where a full step of 3.8 would have put it inside the wall.
    EXPECT_EQ(double(puff->x), 101);
    EXPECT_EQ(double(puff->y), 164);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
}

TEST(FireBall, ClimbsASlopeInHops) {
    // The slope fills x 80 to 95 and y 192 to 207, standing on a floor whose top is y 208.
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", "", "", "...../.", "####################"})});
    g.frames(1);
    rt::Instance* ball = shoot(g, "fireball", 70, 170);
    rt::InstanceId id = ball->id();
    double highest = 1000;
    for (int f = 0; f < 20 && g.world.get(id); ++f) {
        g.frames(1);
        if (!g.world.get(id)) break;
        highest = std::min(highest, double(ball->y));
        EXPECT_GE(double(ball->vspeed), -3);
    }
    ASSERT_NE(g.world.get(id), nullptr);  // a slope is no wall
    EXPECT_GT(double(ball->x), 112);
    // y grows downward, so smaller is higher. A ball resting on the slope's top would be at 192 -
    // 12 = 180, and the limit of 164 asks for a full tile above that.
    EXPECT_LT(highest, 192 - 16 - 12);  // it rose over the slope's top
}

TEST(FireBall, DropsOntoTheEnemyItSkims) {
    Game g({floor_room("place 1 grubbit 200 176\n")});
    g.frames(1);
    // Its body a few pixels clear of the walker's head, its probe row on it.
    rt::InstanceId id = shoot(g, "fireball", 198, 161)->id();
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.count("grubbit"), 0);
    EXPECT_EQ(g.count("enemy_dead"), 1);
}

// An ice block in its reach melts into what it holds, and the ball is spent on it without a bounce.
TEST(FireBall, MeltsAnIceBlockAndIsSpentOnIt) {
    for (const char* ice : {"icecoin", "icemuncher"}) {
        SCOPED_TRACE(ice);
        Game g({floor_room(std::string("place 2 ") + ice + " 112 176\n")});
        g.frames(1);
        const rt::InstanceId ball = shoot(g, "fireball", 80, 176)->id();
        // Ten frames at 3.8 pixels cover 38, enough to cross the 32 pixels between the ball and
        // the block.
        for (int f = 0; f < 10 && g.world.get(ball); ++f) g.frames(1);
        EXPECT_EQ(g.world.get(ball), nullptr);
        EXPECT_EQ(g.count("icecoin"), 0);
        EXPECT_EQ(g.count(std::string(ice) == "icecoin" ? "coin" : "muncher"), 1);
    }
}

TEST(Hammer, FliesThroughWallsAndOutOfTheViewsBottom) {
    // The wall spans x 48 to 79 and y 128 to 191, right in front of the hammer thrown from x 40.
    Game g({tile_room({"", "", "", "", "", "", "", "", "...##", "...##", "...##", "...##", "####################"})});
    g.frames(1);
    rt::Instance* h = shoot(g, "hammer", 40, 176);
    rt::InstanceId id = h->id();
    int frames = 0;
    double was_x = h->x;
    while (g.world.get(id) && frames < 200) {
        g.frames(1);
        ++frames;
        if (g.world.get(id)) {
            // An exact step of 2 in every surviving frame shows that the wall neither stops nor
            // slows it.
            EXPECT_EQ(double(h->x) - was_x, 2);
            was_x = h->x;
        }
    }
    // Up at 8, down at 0.4 a frame: past y 256 on the way down, having crossed the wall.
    EXPECT_GT(was_x, 80);
    EXPECT_EQ(g.count("smoke"), 0);
    // Fewer than 200 frames means the hammer left by itself and the loop did not just run into its
    // cap.
    EXPECT_LT(frames, 200);
}

TEST(MiniBomb, ReboundsFromANearWallAndExplodesWhereItLies) {
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", ".......#", ".......#", "####################"})});
    testing_game::ensure_sound("snd_explode", 5);
    g.frames(1);
    rt::Instance* bomb = shoot(g, "minibomb", 96, 176);
    rt::InstanceId id = bomb->id();
    const int64_t thrown = g.world.frame_number();
    bool came_back = false;
    // This runs 74 frames, in each of which the bomb must still exist. The single frame after the
    // loop is the 75th, when it goes off.
    for (int f = 1; f < 75; ++f) {
        double was = bomb->x;
        g.frames(1);
        ASSERT_NE(g.world.get(id), nullptr);
        // Both the speed and the distance really covered are checked, so a reversed speed without
        // movement would not count as a rebound.
        if (bomb->hspeed == -2 && was - bomb->x == 2) came_back = true;
        EXPECT_LE(bomb->bbox_right(), 111);  // never into the wall
    }
    EXPECT_TRUE(came_back);
    EXPECT_EQ(std::floor(bomb->y + 0.5), 192 - 11);  // lying on the floor, stopped dead
    EXPECT_EQ(double(bomb->hspeed), 0);
    // The resting place is copied now, because the bomb is gone after the next frame and the
    // explosion is measured from it.
    const double x = bomb->x, y = bomb->y;
    EXPECT_EQ(g.count("explosion"), 0);
    g.frames(1);
    EXPECT_EQ(g.world.frame_number() - thrown, 75);
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* boom = g.find("explosion");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(double(boom->x), x + 4);
    EXPECT_EQ(double(boom->y), y + 3);
}

TEST(MiniBomb, GoneWithoutABangOnceOutOfView) {
    Game g({floor_room("")});
    g.frames(1);
    // x 330 is past the view's edge at 320 but within the 16 pixels of grace, so the bomb has to
    // move out by itself. The 80 frames then run beyond its 75-frame fuse.
    rt::InstanceId id = shoot(g, "minibomb", 330, 100)->id();
    g.frames(80);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.count("explosion"), 0);
}

TEST(SuperBall, ZigzagsAtFortyFiveDegreesInACorridorAndPuffsAfter200) {
    // A corridor 16 pixels high from y 176 to 191, closed at x 48 and x 256.
    const std::string full(20, '#');
    const std::string side = "..#.............#...";
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", full, side, full, full})});
    g.frames(1);
    rt::Instance* ball = shoot(g, "superball", 100, 180);
    rt::InstanceId id = ball->id();
    int turns_v = 0, turns_h = 0;
    // 199 frames of flight, then one more below in which the ball ends. At 2 pixels a frame that
    // is 398 pixels, enough for the stretch of about 156 to the right end and the 208 back, hence
    // at least two horizontal turns.
    for (int f = 1; f < 200; ++f) {
        double x = ball->x, y = ball->y, vs = ball->vspeed, hs = ball->hspeed;
        g.frames(1);
        ASSERT_NE(g.world.get(id), nullptr) << "frame " << f;
        // The step stays exactly 2 on both axes even in a frame where the ball turns, so a bounce
        // never costs it any movement.
        EXPECT_EQ(std::abs(ball->x - x), 2);
        EXPECT_EQ(std::abs(ball->y - y), 2);
        EXPECT_GE(ball->bbox_top(), 176);
        EXPECT_LE(ball->bbox_bottom(), 191);
        turns_v += ball->vspeed != vs;
        turns_h += ball->hspeed != hs;
    }
    EXPECT_GE(turns_v, 20);
    EXPECT_GE(turns_h, 2);
    const double x = ball->x, y = ball->y;
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(double(puff->x), x + 2);
    EXPECT_EQ(double(puff->y), y - 6);
}

TEST(SuperBall, TurnsBackOffASlope) {
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", "", "", "...../.", "####################"})});
    g.frames(1);
    rt::Instance* ball = shoot(g, "superball", 94, 180);
    // The loop stops in the very frame the ball turns left, so the vertical speed checked next is
    // the one that same bounce gave it: both directions reverse together.
    for (int f = 0; f < 40 && ball->hspeed > 0; ++f) g.frames(1);
    EXPECT_EQ(double(ball->hspeed), -2);
    EXPECT_EQ(double(ball->vspeed), -2);
}

TEST(Shuriken, SpinsAndFizzlesOnASlopeAtOnce) {
    Game g({tile_room({"", "", "", "", "", "", "", "", "", "", "", "", "...../.", "####################"})});
    g.frames(1);
    rt::Instance* star = shoot(g, "shuriken", 60, 190);
    rt::InstanceId id = star->id();
    g.frames(1);
    EXPECT_EQ(double(star->angle), -60);  // clockwise while it flies right
    int frames = 1;
    while (g.world.get(id) && frames < 20) {
        g.frames(1);
        ++frames;
    }
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(look_of(puff), "spr_skidsmoke");
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    EXPECT_LE(double(puff->x), 112 - 4);  // where it met the slope's foot, not the floor
}

TEST(Shots, RemovedPastTheViewsSidesAndBottomButNotItsTop) {
    struct Case {
        double x, y;
        bool stays;
    };
    // The view is 320 by 240 and a shot may be up to 16 pixels outside it: -16, 336 and 256 stay,
    // one pixel more is removed. Above the view there is no such limit, so shots thrown high can
    // come down again.
    const Case cases[] = {
        {-17, 100, false}, {-16, 100, true}, {337, 100, false}, {336, 100, true},
        {100, 257, false}, {100, 256, true}, {100, -500, true},
    };
    for (const char* cls : {"fireball", "iceball", "hammer", "superball", "shuriken", "minibomb"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
            Game g({floor_room("")});
            g.frames(1);
            rt::Instance* s = shoot(g, cls, c.x, c.y);
            // With speed and gravity zeroed the shot is judged exactly where it was placed, since
            // a single step could carry it across a one-pixel boundary.
            s->hspeed = 0;
            s->vspeed = 0;
            s->gravity = 0;
            rt::InstanceId id = s->id();
            g.frames(1);
            EXPECT_EQ(g.world.get(id) != nullptr, c.stays);
            // Matters for the minibomb, which must leave the view without exploding.
            EXPECT_EQ(g.count("explosion"), 0);
        }
}

TEST(Shots, TheViewThatCountsIsWhereItIsNow) {
    Game g({floor_room("")});
    g.frames(1);
    rt::view().x = 300;
    rt::Instance* s = shoot(g, "shuriken", 290, 100);
    rt::InstanceId id = s->id();
    // The shot is held still so that only the view moves. With the view at 300 the left limit is
    // 300 - 16 = 284 and x 290 stays; at 310 the limit becomes 294 and the same shot is removed.
    s->hspeed = 0;
    g.frames(1);
    EXPECT_NE(g.world.get(id), nullptr);
    rt::view().x = 310;
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
}

}  // namespace
