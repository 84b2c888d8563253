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
    for (const Case& c : cases) {
        m->speed = 2;
        m->direction = c.dir;
        EXPECT_EQ(double(m->hspeed), c.h) << c.dir;
        EXPECT_EQ(double(m->vspeed), c.v) << c.dir;
    }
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
    s.frames(1);
    // friction 2 -> 1.5 horizontally, then gravity adds 0.25 down, then the position moves.
    EXPECT_DOUBLE_EQ(double(m->hspeed), 1.5);
    EXPECT_DOUBLE_EQ(double(m->vspeed), 0.25);
    EXPECT_DOUBLE_EQ(double(m->x), 101.5);
    EXPECT_DOUBLE_EQ(double(m->y), 100.25);
}

}  // namespace
