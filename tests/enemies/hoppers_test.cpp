// The climber shuttles on its climbable surface, up at 0.75 and down at 1.5; the hopper hops
// -3, -3, -3, -5, 100 frames apart, on its spot; the chaser turns back at a hero more than 96
// pixels behind (not again for 25 frames) and leaps at one within 48 ahead.
#include <set>
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::number_field;

constexpr double kY = 176;

TEST(Ringle, ShuttlesBetweenTheEndsOfItsClimbSlowlyUpAndTwiceAsFastDown) {
    ensure_enemy_sounds();
    // A climbable column 96..111 wide, from 96 down to 159.
    Game g({floor_room("place 1 velto 400 40\nplace 2 climb 96 96\nplace 3 climb 96 112\nplace 4 climb 96 128\n"
                       "place 5 climb 96 144\n")});
    g.frames(1);
    rt::Instance* r = make("ringle", 96, 128);
    std::set<double> speeds;
    double top = r->y, bottom = r->y;
    int turns_down = 0, turns_up = 0;
    double before = r->vspeed;
    for (int n = 0; n < 300; ++n) {
        g.frames(1);
        speeds.insert(r->vspeed);
        top = std::min(top, double(r->y));
        bottom = std::max(bottom, double(r->y));
        if (before < 0 && r->vspeed > 0) {
            ++turns_down;
            EXPECT_EQ(number_field(*r, "direct"), -1);
        }
        if (before > 0 && r->vspeed < 0) {
            ++turns_up;
            EXPECT_EQ(number_field(*r, "direct"), 1);
        }
        before = r->vspeed;
        EXPECT_EQ(double(r->x), 96);
    }
    EXPECT_EQ(speeds, (std::set<double>{-0.75, 1.5}));
    EXPECT_GE(turns_down, 2);
    EXPECT_GE(turns_up, 2);
    // Its top turns at the climb's top, its bottom at the climb's bottom (half a pixel's rounding).
    EXPECT_GE(top, 95.5);
    EXPECT_LT(top, 96.5);
    EXPECT_GE(bottom + 15, 158.5);
    EXPECT_LT(bottom + 15, 161);
}

TEST(Skippet, HopsThreeSmallAndOneBig100FramesApartOnItsSpot) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 400 40\n")});
    g.frames(1);
    rt::Instance* s = make("skippet_red", 200, kY);
    struct Hop {
        int frame;
        double vspeed;
    };
    std::vector<Hop> hops;
    double before = 0;
    for (int f = 1; f <= 460; ++f) {
        g.frames(1);
        if (before >= 0 && s->vspeed < 0) {
            hops.push_back({f, s->vspeed - s->gravity});  // the hop, before this frame's gravity
            EXPECT_EQ(double(s->frame), 1);
        }
        before = s->vspeed;
        EXPECT_EQ(double(s->x), 200);
        if (f == 49 || f == 149) {
            EXPECT_EQ(double(s->y), kY);  // back on the floor, standing
            EXPECT_EQ(double(s->frame), 0);
        }
    }
    const Hop want[] = {{50, -3}, {150, -3}, {250, -3}, {350, -5}, {450, -3}};
    ASSERT_EQ(hops.size(), std::size(want));
    for (size_t k = 0; k < hops.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(hops[k].frame, want[k].frame);
        EXPECT_EQ(hops[k].vspeed, want[k].vspeed);
    }
    EXPECT_EQ(number_field(*s, "direct"), 1);  // the hero is to its right
}

// The chaser on the floor, moving at the given speed, with its facing timer spent.
rt::Instance* chaser(double x, double hspeed) {
    rt::Instance* c = make("skippet_red_chase", x, kY);
    c->alarm[ContactEnemy::facetimer] = 0;
    c->hspeed = hspeed;
    return c;
}

TEST(SkippetChase, TurnsBackOnlyAtAHeroMoreThan96BehindAndNotAgainFor25Frames) {
    struct Case {
        double behind;
        bool turns;
    } cases[] = {{96, false}, {97, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.behind);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 400 40\n")});
        g.frames(1);
        rt::Instance* c = chaser(300, 1);
        hold_in_air(*g.hero(), c->x + 1 - k.behind, 40);  // where it will be after this frame's move
        g.frames(1);
        EXPECT_EQ(double(c->hspeed), k.turns ? -1 : 1);
        if (!k.turns) continue;
        EXPECT_EQ(number_field(*c, "noturn"), 25);
        // Now the hero is far behind on the other side: it holds its course 25 frames, then turns.
        int turned_at = -1;
        for (int f = 1; f <= 40 && turned_at < 0; ++f) {
            hold_in_air(*g.hero(), c->x + 200, 40);
            g.frames(1);
            if (c->hspeed > 0) turned_at = f;
        }
        EXPECT_EQ(turned_at, 26);
    }
}

TEST(SkippetChase, LeapsOnlyAtAHeroAheadWithin48AndNothingOverItsHead) {
    struct Case {
        double hspeed, ahead;  // the hero's x from where the chaser will be
        bool ceiling;
        bool leaps;
    } cases[] = {
        {1, 47, false, true},   {1, 48, false, false}, {1, -20, false, false},
        {-1, -47, false, true}, {-1, 20, false, false}, {1, 20, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.hspeed) + " " + std::to_string(k.ahead) + (k.ceiling ? " ceiling" : ""));
        ensure_enemy_sounds();
        Game g({floor_room(std::string("place 1 velto 400 40\n") + (k.ceiling ? "place 2 solid 296 160\n" : ""))});
        g.frames(1);
        rt::Instance* c = chaser(300, k.hspeed);
        hold_in_air(*g.hero(), c->x + k.hspeed + k.ahead, 40);
        g.frames(1);
        EXPECT_EQ(number_field(*c, "hop"), k.leaps ? 1 : 0);
        if (k.leaps) {
            EXPECT_EQ(double(c->vspeed), -4);
            EXPECT_EQ(double(c->hspeed), 1.5 * k.hspeed);
        }
    }
}

// A wall met in a leap throws it back at 1.5; on the ground again it is held to 1, and it leaps no
// second time before it has landed.
TEST(SkippetChase, ALeapBouncesOffAWallAt1Point5AndEndsOnTheGround) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 400 40\nplace 2 solid 320 144\nplace 3 solid 320 160\nplace 4 solid 320 176\n")});
    g.frames(1);
    rt::Instance* c = chaser(300, 1);
    hold_in_air(*g.hero(), 330, 40);
    g.frames(1);
    ASSERT_EQ(number_field(*c, "hop"), 1);
    bool bounced = false;
    int leaps = 1;
    double hop_before = 1;
    for (int n = 0; n < 60 && number_field(*c, "hop") == 1; ++n) {
        hold_in_air(*g.hero(), c->x + 20, 40);
        g.frames(1);
        if (c->hspeed == -1.5) bounced = true;
        if (hop_before == 0 && number_field(*c, "hop") == 1) ++leaps;
        hop_before = number_field(*c, "hop");
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(leaps, 1);
    EXPECT_EQ(number_field(*c, "hop"), 0);
    EXPECT_EQ(double(c->y), kY);
    hold_in_air(*g.hero(), c->x - 200, 40);
    g.frames(1);
    EXPECT_EQ(double(c->hspeed), -1);
}

}  // namespace
