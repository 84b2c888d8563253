/*
 * Checks how an instance's speed, position, path and animation frame change from frame to frame.
 * Each test builds a small room, runs one frame to bring the instance up, then writes its fields
 * (or, for animation, sets them in the room text) and compares exact numbers after further frames.
 * The cases share no instance: wherever frames must be counted, a new Scenario is built per table
 * row.
 */
#include "fixture.hpp"

namespace {

struct Mover : rt::Instance {};
rt::Registration<Mover> reg_mover("t_mover", "");

constexpr const char* kRoom = R"(
room rmMotion
size 640 480
place 1 t_mover 100 100
)";

TEST(Motion, CardinalDirectionsGiveExactComponents) {
    testing_rt::Scenario s(kRoom);
    s.frames(1);
    auto* m = s.find("t_mover");
    ASSERT_NE(m, nullptr);
    struct Case {
        double dir, h, v;
    } cases[] = {{0, 2, 0}, {90, 0, -2}, {180, -2, 0}, {270, 0, 2}, {360, 2, 0}, {-90, 0, 2}};
    // Compared with EXPECT_EQ on purpose: a plain cosine of 90 degrees leaves about 6e-17 instead
    // of 0, which would fail here. Up is negative y, and 360 and -90 must act as 0 and 270.
    for (const Case& c : cases) {
        m->speed = 2;
        m->direction = c.dir;
        EXPECT_EQ(double(m->hspeed), c.h) << c.dir;
        EXPECT_EQ(double(m->vspeed), c.v) << c.dir;
    }
    // Clears the components the last case left (vspeed 2); otherwise hspeed -3 would give neither
    // direction 180 nor speed 3.
    m->speed = 0;
    m->hspeed = -3;
    EXPECT_EQ(double(m->direction), 180);
    EXPECT_EQ(double(m->speed), 3);
}

TEST(Motion, FrictionThenGravityThenPosition) {
    testing_rt::Scenario s(kRoom);
    s.frames(1);
    auto* m = s.find("t_mover");
    m->hspeed = 2;
    m->friction = 0.5;
    m->gravity = 0.25;
    // The order shows in the result: with gravity first, friction would shorten the combined
    // vector (2, 0.25) and leave vspeed near 0.19.
    s.frames(1);
    // friction 2 -> 1.5 horizontally, then gravity adds 0.25 down, then the position moves.
    EXPECT_DOUBLE_EQ(double(m->hspeed), 1.5);
    EXPECT_DOUBLE_EQ(double(m->vspeed), 0.25);
    EXPECT_DOUBLE_EQ(double(m->x), 101.5);
    EXPECT_DOUBLE_EQ(double(m->y), 100.25);
}

}  // namespace

namespace {

TEST(Motion, FrictionShrinksTheMagnitudeAndStopsAtZero) {
    // Friction shortens the vector, not each axis: (3, -4) has length 5, friction 1 leaves 4, so
    // both parts scale by 0.8 to (2.4, -3.2). A speed of 0.3 under friction 0.5 ends at 0, never
    // at -0.2.
    struct Case {
        double hspeed, vspeed, friction, h, v;
    } cases[] = {{2, 0, 0.5, 1.5, 0}, {-2, 0, 0.5, -1.5, 0}, {0.3, 0, 0.5, 0, 0}, {-0.3, 0, 0.5, 0, 0},
                 {0, 3, 1, 0, 2},     {3, -4, 1, 2.4, -3.2}};
    for (const Case& c : cases) {
        testing_rt::Scenario s(kRoom);
        s.frames(1);
        auto* m = s.find("t_mover");
        m->hspeed = c.hspeed;
        m->vspeed = c.vspeed;
        m->friction = c.friction;
        s.frames(1);
        EXPECT_NEAR(double(m->hspeed), c.h, 1e-12) << c.hspeed << "," << c.vspeed;
        EXPECT_NEAR(double(m->vspeed), c.v, 1e-12) << c.hspeed << "," << c.vspeed;
        EXPECT_NEAR(double(m->x), 100 + c.h, 1e-12);
    }
}

TEST(Motion, GravityHasADirection) {
    struct Case {
        double dir, h, v;
    } cases[] = {{270, 0, 0.5}, {90, 0, -0.5}, {0, 0.5, 0}, {180, -0.5, 0}};
    for (const Case& c : cases) {
        testing_rt::Scenario s(kRoom);
        s.frames(1);
        auto* m = s.find("t_mover");
        m->gravity = 0.5;
        m->gravity_direction = c.dir;
        // Speed grows before the position moves, so two frames travel 1 + 2 = 3 times the pull:
        // 100 + 3 * 0.5 = 101.5.
        s.frames(2);
        EXPECT_EQ(double(m->hspeed), 2 * c.h) << c.dir;
        EXPECT_EQ(double(m->vspeed), 2 * c.v) << c.dir;
        EXPECT_EQ(double(m->x), 100 + 3 * c.h) << c.dir;
        EXPECT_EQ(double(m->y), 100 + 3 * c.v) << c.dir;
    }
}

// (0, 0) -> (10, 0) -> (10, 10): 20 pixels, a quarter a frame at speed 5.
rt::PathId ell_path() {
    rt::PathDef p;
    p.name = "t_ell";
    p.points = {{0, 0}, {10, 0}, {10, 10}};
    return rt::define_path(p);
}

TEST(Motion, PathsRelativeAndAbsoluteWithEachEndAction) {
    rt::PathId ell = ell_path();
    using E = rt::PathEnd;
    // A relative path is shifted so that its starting end lies on the instance. Backwards it
    // starts at (10, 10), so 10 pixels back to (10, 0) puts the instance at (100, 40). Restart
    // jumps to the start in the frame that reaches the end, while Continue lays the next lap from
    // where this one ended.
    struct Case {
        const char* what;
        E end;
        double speed;
        bool absolute;
        std::vector<std::pair<double, double>> at;  // after frames 1, 2, ...
    } cases[] = {
        {"stop", E::Stop, 5, false, {{105, 50}, {110, 50}, {110, 55}, {110, 60}, {110, 60}, {110, 60}}},
        {"restart", E::Restart, 5, false, {{105, 50}, {110, 50}, {110, 55}, {100, 50}, {105, 50}}},
        {"continue", E::Continue, 5, false, {{105, 50}, {110, 50}, {110, 55}, {110, 60}, {115, 60}, {120, 60}}},
        {"reverse", E::Reverse, 5, false,
         {{105, 50}, {110, 50}, {110, 55}, {110, 60}, {110, 55}, {110, 50}, {105, 50}, {100, 50}, {105, 50}}},
        {"absolute", E::Stop, 5, true, {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 10}}},
        {"backwards", E::Stop, -10, false, {{100, 40}, {90, 40}, {90, 40}}},
    };
    for (const Case& c : cases) {
        testing_rt::Scenario s(kRoom);
        s.frames(1);
        auto* m = s.find("t_mover");
        m->x = 100;
        m->y = 50;
        // The position must be set first, since a relative path is anchored to it here. An
        // absolute one moves the instance to its first point at once, before a frame runs.
        m->path_start(ell, c.speed, c.end, c.absolute);
        if (c.absolute) {
            EXPECT_EQ(double(m->x), 0);
            EXPECT_EQ(double(m->y), 0);
        }
        for (size_t f = 0; f < c.at.size(); ++f) {
            s.frames(1);
            EXPECT_EQ(double(m->x), c.at[f].first) << c.what << " frame " << f + 1;
            EXPECT_EQ(double(m->y), c.at[f].second) << c.what << " frame " << f + 1;
        }
        // Each Stop case lists a frame beyond the end, so its path has been dropped by now; the
        // other end actions keep theirs.
        EXPECT_EQ(bool(m->path.path), c.end != E::Stop) << c.what;
    }
}

}  // namespace

namespace {

struct Flipbook : rt::Instance {
    void ended() { testing_rt::note("end"); }
};
rt::Registration<Flipbook> reg_flipbook("t_flipbook", "", [](auto& c) { c.on_animation_end(&Flipbook::ended); });

TEST(Animation, FramesAdvanceAndWrapWithAnEndEvent) {
    rt::define_box_sprite("t_three", 8, 8, 0, 0, 3);
    // The frame wraps modulo 3 and notes at most one end per step: 7 lands on 1 with a single end.
    // Backwards, -1 wraps to 2 and counts as an end too, so four steps go 2, 1, 0, 2 with two
    // ends.
    struct Case {
        double speed;
        int frames;
        double frame;
        int ends;
    } cases[] = {{1, 2, 2, 0}, {1, 3, 0, 1}, {1, 7, 1, 2}, {0.5, 6, 0, 1}, {2.5, 2, 2, 1},
                 {7, 1, 1, 1}, {-1, 1, 2, 1}, {-1, 4, 2, 2}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        testing_rt::Scenario s("room r\nsize 64 64\nplace 1 t_flipbook 0 0 sprite=t_three anim_speed=" +
                               std::to_string(c.speed) + "\n");
        // This first frame does not advance the animation; only the frames run next count.
        s.frames(1);
        s.frames(c.frames);
        EXPECT_DOUBLE_EQ(s.get(1)->frame, c.frame) << c.speed << " x " << c.frames;
        EXPECT_EQ(static_cast<int>(testing_rt::events().size()), c.ends) << c.speed << " x " << c.frames;
    }
}

}  // namespace
