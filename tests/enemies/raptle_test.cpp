// The two-hit walker: the first stomp squashes the tall walker into the short one, which runs on
// the same way at twice the speed; the second flattens it; a spin jump removes either at once.
#include <cmath>

#include "enemy_fixture.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;

// The tall walker stands on the floor (top 192) with its top 32 above it.
constexpr double kX = 200, kTallY = 160, kShortY = 176;

// The big hero, held just above the enemy at (x, y), spinning or not, for one frame.
void stomp_on(Game& g, double x, double y, int spin) {
    velto::global.state = 1;
    Velto* v = g.hero();
    hold_in_air(*v, x, y - 28);
    v->stompstyle = spin;
    g.frames(1);
}

TEST(Raptle, TheFirstStompLeavesTheShortWalkerRunningOnAtTwiceTheSpeed) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 600 40\nplace 2 solid 96 176\n")});
    g.frames(1);
    rt::Instance* tall = make("raptle", kX, kTallY);
    tall->alarm[ContactEnemy::facetimer] = 0;
    tall->hspeed = -0.5;
    stomp_on(g, kX - 0.5, kTallY, 0);
    EXPECT_EQ(count_of("raptle"), 0);
    rt::Instance* s = g.find("raptle2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(double(s->x), kX - 0.5);
    EXPECT_EQ(double(s->y), kShortY);  // at the tall one's feet level
    EXPECT_EQ(double(s->hspeed), -1);
    EXPECT_EQ(rt::score(), 100);
    g.hero()->x = 600;  // out of its way
    g.hero()->y = 40;
    const double x0 = s->x;
    g.frames(20);
    EXPECT_EQ(double(s->x), x0 - 20);
    EXPECT_EQ(double(s->y), kShortY);
    // The wall (96..111) throws it back at 1.
    for (int n = 0; n < 120 && s->hspeed < 0; ++n) g.frames(1);
    EXPECT_EQ(double(s->hspeed), 1);
}

TEST(Raptle, ASpinJumpRemovesEitherWithoutASecondStage) {
    for (const char* cls : {"raptle", "raptle2"}) {
        SCOPED_TRACE(cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 600 40\n")});
        g.frames(1);
        const double y = std::string(cls) == "raptle" ? kTallY : kShortY;
        make(cls, kX, y)->alarm[ContactEnemy::facetimer] = 0;
        stomp_on(g, kX, y, 1);
        EXPECT_EQ(count_of("raptle"), 0);
        EXPECT_EQ(count_of("raptle2"), 0);
        EXPECT_EQ(count_of("stomped"), 0);
        rt::Instance* puff = g.find("spinsmoke");
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(double(puff->x), kX - 8);
        EXPECT_EQ(rt::score(), 0);
    }
}

// Stomped before it set off, it leaves a short walker that never moves: it has no facing timer.
TEST(Raptle, StompedBeforeItSetOffItLeavesAShortWalkerStandingStill) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 600 40\n")});
    g.frames(1);
    make("raptle", kX, kTallY);
    stomp_on(g, kX, kTallY, 0);
    rt::Instance* s = g.find("raptle2");
    ASSERT_NE(s, nullptr);
    g.hero()->x = 600;
    g.hero()->y = 40;
    g.frames(60);
    EXPECT_EQ(double(s->hspeed), 0);
    EXPECT_EQ(double(s->x), kX);
}

// The flattened short walker lies at its rounded place, facing the way it went.
TEST(Raptle, TheSecondStompFlattensItFacingTheWayItWent) {
    struct Case {
        double hspeed, xscale;
    } cases[] = {{-1, -1}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hspeed);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 600 40\n")});
        g.frames(1);
        rt::Instance* s = make("raptle2", kX + 0.5, kShortY);
        s->hspeed = c.hspeed;
        stomp_on(g, s->x, kShortY, 0);
        EXPECT_EQ(count_of("raptle2"), 0);
        rt::Instance* flat = g.find("stomped");
        ASSERT_NE(flat, nullptr);
        EXPECT_EQ(rt::sprite_name(flat->sprite), "spr_raptle_sq");
        EXPECT_EQ(double(flat->xscale), c.xscale);
        EXPECT_EQ(double(flat->x), std::round(kX + 0.5 + c.hspeed));
        EXPECT_EQ(rt::score(), 100);
    }
}

}  // namespace
