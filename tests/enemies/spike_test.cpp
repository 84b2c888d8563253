// The spike thrower: when it throws (after 100 frames, again 200 after each throw pose), never with
// the hero within 32 pixels nor in the air; its throw pose; and its ball, which rises 16 pixels,
// waits, then goes straight on through everything until it leaves the view.
#include <cmath>
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;

constexpr double kX = 200, kY = 176;
constexpr int kThrowTimer = 1;

// Holds the hero in the air at x, high above the floor.
void hero_at(Game& g, double x) { hold_in_air(*g.hero(), x, 40); }

TEST(Spike, ThrowsAfter100FramesThenAgain200AfterItsThrowPose) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 40\n")});
    g.frames(1);
    rt::Instance* s = make("spike", kX, kY);
    std::vector<int> throws;
    int balls = 0;
    for (int f = 1; f <= 360; ++f) {
        hero_at(g, s->x - 100);  // well to its left: it walks left
        g.frames(1);
        if (count_of("spikeball") > balls) {
            throws.push_back(f);
            EXPECT_EQ(double(s->hspeed), 0);
            EXPECT_EQ(rt::sprite_name(s->sprite), "spr_spike_throw");
            rt::Instance* ball = g.find("spikeball");
            EXPECT_EQ(double(ball->y), kY - 0.5);  // made at its top, and rising
        }
        balls = count_of("spikeball");
        if (!throws.empty() && f == throws[0] + 45) {
            EXPECT_EQ(std::floor(double(s->frame)), 2);  // its last frame, the ball up
        }
        if (!throws.empty() && f == throws[0] + 48) {
            EXPECT_EQ(double(s->hspeed), -0.5);
            EXPECT_EQ(rt::sprite_name(s->sprite), "spr_spike");
        }
    }
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_EQ(throws[0], 102);  // its facing timer fires in the second frame and sets 100
    EXPECT_EQ(throws[1], throws[0] + 48 + 200);
}

// The throw waits while the hero is strictly within 32 pixels, and comes the first frame he is not.
TEST(Spike, HoldsItsThrowWithTheHeroCloseOrInTheAir) {
    struct Case {
        double dx;
        bool throws;
    } cases[] = {{31, false}, {-31, false}, {32, true}, {-32, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 40\n")});
        g.frames(1);
        rt::Instance* s = make("spike", kX, kY);
        s->alarm[ContactEnemy::facetimer] = 0;
        s->alarm[kThrowTimer] = 1;
        for (int n = 0; n < 10; ++n) {
            hero_at(g, kX + c.dx);
            g.frames(1);
        }
        EXPECT_EQ(count_of("spikeball"), c.throws ? 1 : 0);
        hero_at(g, kX + 80);
        g.frames(1);
        EXPECT_EQ(count_of("spikeball"), 1);
    }
    // In the air it waits for the ground.
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 40\n")});
    g.frames(1);
    rt::Instance* s = make("spike", kX, 120);
    s->alarm[ContactEnemy::facetimer] = 0;
    s->alarm[kThrowTimer] = 1;
    int thrown_at = -1;
    for (int f = 1; f <= 60 && thrown_at < 0; ++f) {
        hero_at(g, 40);
        g.frames(1);
        if (count_of("spikeball") > 0) {
            thrown_at = f;
            EXPECT_EQ(double(s->y), kY);  // landed
        }
    }
    EXPECT_GT(thrown_at, 10);
}

// After its pose it walks on the way it faced, though the hero has passed behind it.
TEST(Spike, WalksOnTheWayItFacedAfterItsPose) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 40\n")});
    g.frames(1);
    rt::Instance* s = make("spike", kX, kY);
    s->alarm[ContactEnemy::facetimer] = 0;
    s->alarm[kThrowTimer] = 1;
    velto::set_number_field(*s, "direct", 1);
    hero_at(g, kX + 100);
    g.frames(1);
    ASSERT_EQ(count_of("spikeball"), 1);
    EXPECT_EQ(velto::number_field(*g.find("spikeball"), "dir"), 1);
    for (int n = 0; n < 48; ++n) {
        hero_at(g, kX - 100);
        g.frames(1);
    }
    EXPECT_EQ(double(s->hspeed), 0.5);
}

TEST(SpikeBall, RisesSixteenWaitsThenGoesStraightThroughWallsAndLeavesTheView) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 40\nplace 2 solid 64 144\n")});
    g.frames(1);
    rt::Instance* b = make("spikeball", 150, 160);
    velto::set_number_field(*b, "dir", -1);
    const rt::InstanceId id = b->id();
    for (int n = 0; n < 32; ++n) {
        hero_at(g, 300);
        g.frames(1);
    }
    EXPECT_EQ(double(b->y), 144.5);  // 31 moves: the rise timer stops it before the 32nd
    EXPECT_EQ(double(b->x), 150);
    for (int n = 0; n < 5; ++n) {
        hero_at(g, 300);
        g.frames(1);
    }
    EXPECT_EQ(double(b->x), 148);  // still from frame 32 to 35, then a pixel a frame
    EXPECT_EQ(double(b->y), 144.5);
    double last_x = b->x;
    for (int n = 0; n < 300 && g.world.get(id); ++n) {
        hero_at(g, 300);
        last_x = b->x;
        g.frames(1);
        if (g.world.get(id)) {
            EXPECT_EQ(double(b->y), 144.5);  // through the block at 64, no fall
        }
    }
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_LT(last_x, rt::view().x - 15);  // gone only once more than 16 outside the view
}

// It makes no star test: a spin jump bounces off it under the star, and it still leaves the hero be.
TEST(SpikeBall, BouncesASpinJumpEvenUnderTheStar) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 40\n")});
    g.frames(1);
    velto::global.state = 1;
    rt::Instance* b = make("spikeball", 100, 150);
    b->alarm[1] = 0;
    b->vspeed = 0;
    idle_aura();
    Velto* v = g.hero();
    hold_in_air(*v, 108, 150 - 28);
    v->stompstyle = 1;
    g.frames(1);
    EXPECT_EQ(count_of("spinthump"), 1);
    EXPECT_EQ(count_of("spikeball"), 1);
    EXPECT_EQ(double(v->vspeed), -4);
}

}  // namespace
