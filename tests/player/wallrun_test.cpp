// The wall run: up the wall at 3 a frame, slowing without the direction key until it lets go;
// the jumps off the wall and the ceiling; the ends at the wall's top, at a blocking ceiling and on
// the run key; and, with the wall triangles, the whole loop.
#include <cmath>
#include <string>

#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using rt::Key;
using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::Velto;

rt::ClassId cls(const char* name) { return rt::find_class(name); }

// A right-hand wall (x 320 to 335) from `wall_top` down to the floor, and a ceiling whose bottom
// row is y 15.
std::string walls(int wall_top) {
    return "place 20 solid 0 0 xscale=40\nplace 21 solid 320 " + std::to_string(wall_top) +
           " yscale=" + std::to_string((192 - wall_top) / 16) + "\n";
}

// The hero running right into the foot of the wall, where its ramp at (304, 176) makes the runner
// at (304, 144), as the ramp does.
struct RunScene {
    Game g;
    Velto* v;
    rt::Instance* runner = nullptr;

    explicit RunScene(int wall_top = 16) : g({floor_room("place 1 velto 290 160\n" + walls(wall_top))}) {
        g.frames(5);
        v = g.hero();
        g.press(velto::runkey);
        v->x = 300;
        v->hspeed = 2.5;
        v->direct = 1;
        runner = rt::create(cls("wallrunner"), 304, 144);
    }
    bool running() { return rt::exists(cls("wallrunner")); }
    // Frames until the run ends (at most `limit`), the number run.
    int run_out(int limit = 200) {
        int n = 0;
        while (running() && n < limit) {
            g.frames(1);
            ++n;
        }
        return n;
    }
    // His speed as the runner left it, before the frame's gravity.
    double rise() const { return double(v->vspeed) - double(v->gravity); }
};

TEST(WallRun, StartsUpTheWallAtThreeWithTheHeroHiddenAtItsPlace) {
    RunScene s;
    EXPECT_EQ(double(s.runner->vspeed), -3);
    EXPECT_FALSE(s.v->visible);
    EXPECT_EQ(rt::sprite_name(s.runner->sprite), "spr_velto_small_run");
    s.g.frames(1);
    EXPECT_EQ(double(s.v->x), 304);
    EXPECT_NEAR(double(s.v->y), 144, 1) << "put where the runner was before it moved";
    EXPECT_NEAR(double(s.runner->y), 144 - 2.95, 1e-9);
}

// Without Right it slows by 0.05 a frame and lets go on the 29th, past -1.6: he flies on upward at
// its speed, hurtable and seen.
TEST(WallRun, WithoutTheDirectionKeyItLetsGoOnThe29thFrame) {
    RunScene s;
    for (int n = 1; n <= 28; ++n) {
        s.g.frames(1);
        ASSERT_TRUE(s.running()) << "frame " << n;
        ASSERT_NEAR(double(s.runner->vspeed), -3 + 0.05 * n, 1e-9);
    }
    s.g.frames(1);
    EXPECT_FALSE(s.running());
    EXPECT_TRUE(s.v->visible);
    EXPECT_NEAR(s.rise(), -1.55, 1e-9);
    EXPECT_EQ(double(s.v->hspeed), 0);
}

// How a run up the wall ends, the keys held from the start: which frame, and what the hero gets.
TEST(WallRun, EndsOnTheWallsTopABlockingCeilingTheRunKeyOrAJump) {
    struct Case {
        const char* name;
        int wall_top;
        bool right;       // Right held
        int release_at;   // the run key let go on this frame (0: never)
        int jump_at;      // the jump key pressed on this frame (0: never)
        double hspeed, rise;
        int facing;
    } cases[] = {
        // Its bottom rises past the wall's top: over the top, forward at 3.
        {"over the wall's top", 96, true, 0, 0, 3, 0, 1},
        // Its top reaches the ceiling's bottom row.
        // The end tests come after the frame's gain and before the cap: he leaves at 3.1.
        {"into the ceiling", 16, true, 0, 0, 0, -3.1, 1},
        {"run key let go", 16, true, 10, 0, 0, -3.1, 1},
        {"jump", 16, true, 0, 10, -3, -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunScene s(c.wall_top);
        if (c.right) s.g.press(Key::Right);
        int n = 0;
        while (s.running() && n < 100) {
            ++n;
            if (n == c.release_at) s.g.release(velto::runkey);
            if (n == c.jump_at) s.g.press(velto::jumpkey);
            s.g.frames(1);
            s.g.release(velto::jumpkey);
            if (s.running()) { ASSERT_EQ(double(s.runner->vspeed), -3) << "held at 3 with Right"; }
        }
        EXPECT_TRUE(s.v->visible);
        EXPECT_NEAR(double(s.v->hspeed), c.hspeed, 1e-9);
        EXPECT_NEAR(s.rise(), c.rise, 1e-9);
        EXPECT_EQ(s.v->direct, c.facing);
        if (c.release_at) { EXPECT_EQ(n, c.release_at); }
        if (c.jump_at) {
            EXPECT_EQ(n, c.jump_at);
            EXPECT_EQ(s.g.starts_of("snd_jump"), 1);
        }
    }
}

// Along the ceiling, leftward from a right-hand wall: a jump drops him at 3 with his facing turned.
TEST(WallRun, AJumpOffTheCeilingDropsHimAtThreeTurnedAround) {
    RunScene s;
    s.g.press(Key::Right);
    velto::set_number_field(*s.runner, "mydir", 1);
    s.runner->x = 250;
    s.runner->y = 16;
    s.runner->hspeed = -3;
    s.runner->vspeed = 0;
    s.g.frames(5);
    ASSERT_TRUE(s.running());
    EXPECT_EQ(double(s.runner->hspeed), -3);
    EXPECT_NEAR(double(s.v->y), 16, 1);
    s.g.press(velto::jumpkey);
    s.g.frames(1);
    EXPECT_FALSE(s.running());
    EXPECT_NEAR(s.rise(), 3, 1e-9);
    EXPECT_EQ(double(s.v->hspeed), -3);
    EXPECT_EQ(s.v->direct, -1);
}

TEST(WallRun, WithTheHeroGoneItGoesToo) {
    RunScene s;
    rt::destroy(s.v);
    s.g.frames(1);
    EXPECT_FALSE(s.running());
}

// ---------------------------------------------------------------- the loop

// A wall-run room: the floor (top 192), a right-hand wall at x 320 and a left-hand one at 96 under
// a ceiling (bottom row 15), the ramps and corners in the four corners.
const std::string kLoopRoom =
    "place 20 solid 0 0 xscale=40\n"
    "place 21 solid 320 16 yscale=11\n"
    "place 22 solid 96 16 yscale=11\n"
    "place 23 walltriangle_r 304 176\n"
    "place 24 walltriangle_ir 304 16\n"
    "place 25 walltriangle_il 112 16\n"
    "place 26 walltriangle_l 112 176\n";

// Round the loop with the run key and the direction key held, from either side: 3 a frame all the
// way, up, along and down, and out of the far ramp running on the way he came in.
TEST(WallRun, AFullLoopKeepsThreeAndLeavesHimRunningOnTheWayHeCame) {
    struct Case {
        const char* name;
        Key key;
        int ready, way;
    } cases[] = {{"from the right-hand wall", Key::Right, 0, 1}, {"from the left-hand wall", Key::Left, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 216 160\n" + kLoopRoom)});
        g.frames(5);
        Velto* v = g.hero();
        g.press(velto::runkey);
        g.press(c.key);
        int n = 0;
        while (!rt::exists(cls("wallrunner")) && n++ < 300) g.frames(1);
        rt::Instance* runner = rt::first(cls("wallrunner"));
        ASSERT_NE(runner, nullptr) << "the ramp made no runner";
        EXPECT_EQ(velto::number_field(*runner, "ready"), c.ready);
        int legs_seen = 0;
        while (rt::exists(cls("wallrunner")) && n++ < 600) {
            const int leg = static_cast<int>(velto::number_field(*runner, "mydir"));
            legs_seen |= 1 << leg;
            EXPECT_EQ(std::hypot(double(runner->hspeed), double(runner->vspeed)), 3) << "leg " << leg;
            g.frames(1);
        }
        EXPECT_EQ(legs_seen, 7) << "up, along and down";
        EXPECT_TRUE(v->visible);
        EXPECT_EQ(double(v->hspeed), 3 * c.way);
        EXPECT_EQ(v->direct, c.way);
    }
}

}  // namespace
