// The spinning boss's walk, big jump and stun hop; the wand bosses' homing, hops, spells and
// stun leap; the circles' line and the ring's bounces.
#include <cmath>

#include "boss_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "runtime/mathutil.hpp"

namespace {

using namespace testing_bosses;
using velto::global;
using velto::HitBoss;

constexpr double kG = 0.25;  // a frame's gravity, already in a speed read after the frame

// One boss on the arena floor, the hero standing at `hero_x` (none when negative), woken in frame 1.
struct Arena : AwakeBoss {
    Arena(const char* cls, double hero_x, const std::string& extra = "")
        : AwakeBoss(cls, 320, hero_x < 0 ? "" : "place 1 velto " + std::to_string(hero_x) + " 160\n", extra) {}
};

TEST(Thrashet, WalksTowardTheHeroAndJumpsEvery150) {
    struct Case {
        double hero_x;
        double speed;
    } cases[] = {{500, 1}, {100, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        Arena a("thrashet", c.hero_x);
        EXPECT_EQ(a.b->moving, 1);
        EXPECT_EQ(double(a.b->hspeed), c.speed);
        a.to(74);
        EXPECT_TRUE(a.shows("spr_thrashet"));
        a.to(75);
        EXPECT_TRUE(a.shows("spr_thrashet_misc"));
        EXPECT_EQ(double(a.b->vspeed), -6 + kG);
        a.to(140);  // down again: the walking look
        EXPECT_TRUE(a.shows("spr_thrashet"));
        EXPECT_EQ(double(a.b->y), kBossY);
        a.to(224);
        EXPECT_TRUE(a.shows("spr_thrashet"));
        a.to(225);
        EXPECT_EQ(double(a.b->vspeed), -6 + kG);
    }
}

// It walks at 1, turns only at walls and faces its way.
TEST(Thrashet, TurnsAtTheWalls) {
    Arena a("thrashet", 500);
    a.b->x = 600;  // near the right wall, whose face is at 624
    a.g.frames(20);
    EXPECT_EQ(double(a.b->hspeed), -1);
    EXPECT_EQ(a.b->direct, -1);
    EXPECT_LE(double(a.b->x), 608);
}

// Hit in the air it comes down stunned; a crouch at 60, a hop toward the hero at 80, the wake at 100,
// and the next big jump 75 after that.
TEST(Thrashet, TheStunCrouchesHopsAndWakesAfter100) {
    Arena a("thrashet", 100);
    a.to(76);  // in its big jump
    a.hit();
    const long long hit = a.g.world.frame_number();
    EXPECT_EQ(a.b->hitpoints, 2);
    EXPECT_TRUE(a.shows("spr_thrashet_hurt"));
    a.g.run_to(hit + 58);
    EXPECT_TRUE(a.shows("spr_thrashet_hurt"));  // landed in its hurt look
    EXPECT_EQ(double(a.b->y), kBossY);
    a.g.run_to(hit + 60);
    EXPECT_TRUE(a.shows("spr_thrashet_misc"));
    EXPECT_EQ(double(a.b->frame), 1);
    EXPECT_EQ(double(a.b->hspeed), 0);
    a.g.run_to(hit + 80);
    EXPECT_EQ(double(a.b->frame), 2);
    EXPECT_EQ(double(a.b->vspeed), -3 + kG);
    EXPECT_EQ(double(a.b->hspeed), -1);
    a.g.run_to(hit + 99);
    EXPECT_EQ(a.b->ready, 1);
    a.g.run_to(hit + 100);
    EXPECT_EQ(a.b->ready, 0);
    EXPECT_TRUE(a.shows("spr_thrashet"));
    EXPECT_EQ(double(a.b->hspeed), -1);  // the hop's way
    a.g.run_to(hit + 174);
    EXPECT_TRUE(a.shows("spr_thrashet"));
    a.g.run_to(hit + 175);
    EXPECT_EQ(double(a.b->vspeed), -6 + kG);
}

TEST(WandBosses, HomeInOnTheHeroUpTo1Point5) {
    Arena a("bolmer", 600);
    EXPECT_DOUBLE_EQ(double(a.b->hspeed), 0.05);
    EXPECT_EQ(a.b->direct, 1);
    a.g.frames(40);
    EXPECT_DOUBLE_EQ(double(a.b->hspeed), 1.5);
}

TEST(WandBosses, HopTimersByBossAndHitPoints) {
    // Hops that fall while a spell is wound up do nothing: tissa's at 15 comes during its first.
    struct Case {
        const char* cls;
        int hitpoints;
        std::vector<long long> hops;
        double hop;
    } cases[] = {{"bolmer", 3, {75, 225}, -3}, {"tissa", 3, {75, 135}, -3}, {"tissa", 1, {75}, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.hitpoints));
        Arena a(c.cls, -1);
        a.b->hitpoints = c.hitpoints;
        for (long long at : c.hops) {
            a.to(at - 1);
            EXPECT_EQ(double(a.b->vspeed), 0) << at;
            a.to(at);
            EXPECT_EQ(double(a.b->vspeed), c.hop + kG) << at;
        }
    }
}

// The circles of a burst leave from where the spell was cast, on the first circle's line toward
// the hero, 8 px apart, even when the boss and the hero have moved on.
TEST(Bolmer, ABurstOfThreeCirclesAlongOneLine) {
    Arena a("bolmer", 120);
    a.to(99);
    EXPECT_TRUE(a.shows("spr_bolmer"));
    a.to(100);
    EXPECT_TRUE(a.shows("spr_bolmer_attack"));
    while (count_of("magiccircle") == 0 && a.g.world.frame_number() < a.woke + 130) a.g.frames(1);
    const long long cast = a.g.world.frame_number();
    EXPECT_NEAR(double(cast - a.woke), 120, 1);  // six frames at 0.3
    EXPECT_TRUE(a.shows("spr_bolmer"));
    ASSERT_EQ(count_of("magiccircle"), 1);
    const double cx = a.b->x, cy = a.b->y;
    EXPECT_EQ(a.g.starts_of("snd_magic"), 1);
    a.g.frames(2);
    a.g.hero()->x = 600;  // he moves: the line stays
    a.g.run_to(cast + 8);
    std::vector<rt::Instance*> circles = rt::all(rt::find_class("magiccircle"));
    ASSERT_EQ(circles.size(), 3u);
    // Along the line from the cast spot toward where the hero stood, 8 px apart: the first has
    // flown 8 frames, the second 4, the third not yet.
    const double dir = rt::point_direction(cx, cy, 120, kHeroY);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(double(circles[i]->direction), dir, 1e-9) << i;
        const double along = std::hypot(circles[i]->x - cx, circles[i]->y - cy);
        EXPECT_NEAR(along, 16 - 8 * double(i), 1e-9) << i;
    }
    EXPECT_EQ(velto::number_field(*circles[0], "first"), 1);
    EXPECT_EQ(velto::number_field(*circles[1], "first"), 0);
}

// A hit while the wand is raised stops the spell; the spell timer runs on but casts only from the
// walking look.
TEST(WandBosses, AHitDuringTheSpellCastsNothing) {
    Arena a("bolmer", 120);
    a.to(110);
    a.hit();
    a.to(200);
    EXPECT_EQ(count_of("magiccircle"), 0);
}

// Out of its shell at 60 it leaps toward the hero, slides in its shell once down, and wakes 160
// after the hit.
TEST(WandBosses, TheStunLeapsAndSlidesUntilTheWake) {
    Arena a("tissa", 100);
    a.to(3);
    a.hit();
    const long long hit = a.g.world.frame_number();
    EXPECT_TRUE(a.shows("spr_tissa_shell"));
    a.g.run_to(hit + 59);
    EXPECT_EQ(double(a.b->hspeed), 0);
    a.g.run_to(hit + 60);
    EXPECT_TRUE(a.shows("spr_tissa_jump"));
    EXPECT_EQ(double(a.b->vspeed), -6 + kG);
    EXPECT_EQ(double(a.b->hspeed), -1);
    a.g.run_to(hit + 120);
    EXPECT_TRUE(a.shows("spr_tissa_shell"));
    EXPECT_EQ(double(a.b->hspeed), -1);  // sliding on
    EXPECT_EQ(double(a.b->y), kBossY);
    a.g.run_to(hit + 159);
    EXPECT_EQ(a.b->ready, 1);
    EXPECT_EQ(count_of("magicring"), 0);  // the spell timer casts nothing from the shell
    a.g.run_to(hit + 160);
    EXPECT_EQ(a.b->ready, 0);
    EXPECT_TRUE(a.shows("spr_tissa"));
}

// Thrown facing left it starts up and to the left, bounces off the wall, a floor top and the
// ceiling, and vanishes in a puff after 200 frames.
TEST(Tissa, TheRingBouncesAndLives200) {
    Arena a("tissa", 100, "place 9 solid 16 0 xscale=38\n");  // a ceiling
    while (count_of("magicring") == 0 && a.g.world.frame_number() < a.woke + 40) a.g.frames(1);
    EXPECT_NEAR(double(a.g.world.frame_number() - a.woke), 25, 1);  // wound up 20 after the spell at 5
    rt::Instance* r = a.g.find("magicring");
    ASSERT_NE(r, nullptr);
    const rt::InstanceId ring = r->id();
    EXPECT_EQ(double(r->x), a.b->x);
    EXPECT_EQ(double(r->hspeed), -2);
    EXPECT_EQ(double(r->vspeed), -2);
    const long long thrown = a.g.world.frame_number();
    bool went_right = false, went_down = false, went_up_again = false;
    for (int i = 0; i < 198; ++i) {
        a.g.frames(1);
        if (r->hspeed > 0) went_right = true;
        if (r->vspeed > 0) went_down = true;
        if (went_down && r->vspeed < 0) went_up_again = true;
        ASSERT_GE(double(r->x), 16);
        ASSERT_LE(double(r->x), 624 - 16);
        ASSERT_GE(double(r->y), 16);
        ASSERT_LE(double(r->y), kFloor - 16);
    }
    EXPECT_TRUE(went_right && went_down && went_up_again);
    a.g.run_to(thrown + 199);
    EXPECT_NE(a.g.world.get(ring), nullptr);
    a.g.run_to(thrown + 200);
    EXPECT_EQ(a.g.world.get(ring), nullptr);
}

// The third hit of `tissa` takes every ring with it; its corpse stands upright and moves.
TEST(Tissa, TheThirdHitTakesTheRingsAndLeavesAnUprightCorpse) {
    Arena a("tissa", 100);
    a.to(30);
    make("magicring", 200, 100);
    ASSERT_EQ(count_of("magicring"), 2);
    a.b->hitpoints = 1;
    a.hit();
    EXPECT_EQ(count_of("tissa"), 0);
    EXPECT_EQ(count_of("magicring"), 0);
    a.g.frames(2);
    rt::Instance* corpse = a.g.find("enemy_dead");
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->sprite.get(), rt::find_sprite("spr_tissa_jump"));
    EXPECT_EQ(double(corpse->anim_speed), 0.15);
}

TEST(MagicCircle, HurtsOnTouch) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 200 160\n")});
    g.frames(1);
    global.state = 1;
    make("magiccircle", 200, 184);
    g.frames(1);
    EXPECT_EQ(g.hero()->invincible, 1);  // hurt: big to small, and safe for a while
    EXPECT_EQ(global.state, 0);
}

}  // namespace
