// The egg and bomb bosses: their pacing, hops, eggs and bombs; riding their heads and the egg;
// plucking the egg and the landed bomb; the bombs' landing, fuse and blast; the third hit.
#include "boss_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"

namespace {

using namespace testing_bosses;
using velto::global;
using velto::HitBoss;

constexpr double kG = 0.25;  // a frame's gravity, already in a speed read after the frame

using Arena = AwakeBoss;

// It paces 48 px left of where it stands and back, facing the hero; spits at 10 and every 200.
TEST(Eggla, PacesFacesTheHeroAndSpits) {
    Arena a("eggla", 400, "place 1 velto 100 160\n");
    EXPECT_EQ(double(a.b->hspeed), -0.5);
    EXPECT_EQ(a.b->direct, -1);
    double lowest = 400, highest = 0;
    for (int i = 0; i < 400; ++i) {
        a.g.frames(1);
        lowest = std::min(lowest, double(a.b->x));
        highest = std::max(highest, double(a.b->x));
    }
    EXPECT_NEAR(lowest, 352, 1);
    EXPECT_NEAR(highest, 400, 1);
    EXPECT_EQ(a.b->direct, -1);

    Arena s("eggla", 400, "place 1 velto 600 160\n");
    EXPECT_EQ(s.b->direct, 1);
    s.to(9);
    EXPECT_EQ(count_of("eggla_egg"), 0);
    s.to(10);
    rt::Instance* egg = s.g.find("eggla_egg");
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(s.shows("spr_eggla_shoot"));
    EXPECT_EQ(double(egg->y), kBossY + 6);
    EXPECT_EQ(double(egg->hspeed), 2);
    EXPECT_EQ(double(egg->xscale), 1);
    EXPECT_EQ(s.g.starts_of("snd_spit"), 1);
    s.to(209);
    EXPECT_EQ(s.g.starts_of("snd_spit"), 1);
    s.to(210);
    EXPECT_EQ(s.g.starts_of("snd_spit"), 2);
}

// Its hop at 15 comes while it spits and does nothing; the one at 75 lifts it, and landing starts
// its walk again.
TEST(Eggla, HopsEvery60FromItsWalkingLook) {
    Arena a("eggla", 400, "");
    a.to(15);
    EXPECT_EQ(double(a.b->vspeed), 0);
    a.to(75);
    EXPECT_EQ(double(a.b->vspeed), -3 + kG);
    EXPECT_EQ(double(a.b->anim_speed), 0);
    a.to(110);
    EXPECT_EQ(double(a.b->y), kBossY);
    EXPECT_EQ(double(a.b->anim_speed), 0.15);
}

// An egg flies straight through a wall and is gone once it is 16 px outside the view, its top
// with it; one that touches the hero from the side hurts him.
TEST(EgglaEgg, PassesThroughWallsAndLeavesWithTheView) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 200 160\nplace 2 eggla_egg 60 166 hspeed=-2\n")});
    g.frames(1);
    const int tops = count_of("solidtop");
    rt::InstanceId egg = g.find("eggla_egg")->id();
    bool beyond_wall = false;
    for (int i = 0; i < 60 && g.world.get(egg); ++i) {
        g.frames(1);
        if (rt::Instance* e = g.world.get(egg); e && e->x < 0) beyond_wall = true;
    }
    EXPECT_TRUE(beyond_wall);
    EXPECT_EQ(g.world.get(egg), nullptr);
    EXPECT_EQ(count_of("solidtop"), tops - 1);

    Game h({arena_room("place 1 velto 200 160\nplace 2 eggla_egg 230 176\n")});
    global.state = 1;
    h.frames(1);
    h.find("eggla_egg")->hspeed = -2;
    h.frames(10);
    EXPECT_EQ(h.hero()->invincible, 1);
}

// Standing on the egg he rides it; the pull key there plucks it in 20 frames into a carried egg.
TEST(EgglaEgg, RiddenAndPlucked) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 110\nplace 2 eggla_egg 100 150\n")});
    global.state = 1;
    g.frames(1);
    rt::Instance* egg = g.find("eggla_egg");
    egg->hspeed = 1;
    g.frames(15);  // he has landed on it
    Velto* v = g.hero();
    const double on = v->x - egg->x;
    g.frames(15);
    EXPECT_EQ(double(v->y), double(egg->y) - 32);
    EXPECT_NEAR(double(v->x - egg->x), on, 0.01);
    EXPECT_EQ(v->invincible, 0);
    g.press(velto::pullkey);
    g.frames(1);
    g.release(velto::pullkey);
    const long long pulled = g.world.frame_number();
    EXPECT_EQ(count_of("puller"), 1);
    EXPECT_EQ(g.starts_of("snd_ya"), 1);
    g.run_to(pulled + 19);
    EXPECT_EQ(count_of("vegenemy"), 0);
    g.run_to(pulled + 20);
    EXPECT_EQ(count_of("eggla_egg"), 0);
    rt::Instance* carried = g.find("vegenemy");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->sprite.get(), rt::find_sprite("spr_eggla_egg"));
    EXPECT_EQ(count_of("puller"), 0);
}

// Standing on a boss's head he rides its pacing and a wall beside him stops him; up there he
// neither touches the boss nor is hurt.
TEST(BossHeads, CarryTheHeroUntilAWallStopsHim) {
    Arena a("eggla", 120, "place 1 velto 120 128\n", "place 9 solid 80 128 yscale=2\n");
    Velto* v = a.g.hero();
    a.g.frames(10);
    EXPECT_EQ(double(v->y), kBossY - 32);
    EXPECT_NEAR(double(v->x), double(a.b->x), 0.01);
    a.g.frames(26);
    EXPECT_LT(double(a.b->x), 103);
    const double stopped = v->x;
    EXPECT_GT(stopped, 100);  // held back by the wall, whose face is at 96
    a.g.frames(4);
    EXPECT_EQ(double(v->x), stopped);
    EXPECT_EQ(v->invincible, 0);
    EXPECT_EQ(global.state, 1);
}

// A fall onto the head of either is a landing: no hit, no bounce, no hurt, spin or not, and
// whichever of the two was placed first.
TEST(BossHeads, AFallOntoTheHeadIsALanding) {
    for (const char* cls : {"eggla", "skavvo"})
        for (int spin : {0, 1})
            for (bool hero_first : {true, false}) {
                SCOPED_TRACE(std::string(cls) + (spin ? " spin" : " plain") + (hero_first ? " hero first" : ""));
                const std::string hero = "place 1 velto 100 160\n";
                Arena a(cls, 320, hero_first ? hero : "", hero_first ? "" : hero);
                Velto* v = a.g.hero();
                hold_in_air(*v, a.b->x, kBossY - 40);
                v->vspeed = 3;
                v->stompstyle = spin;
                a.g.frames(6);
                EXPECT_EQ(a.b->hitpoints, 3);
                EXPECT_EQ(rt::score(), 0);
                EXPECT_EQ(v->invincible, 0);
                EXPECT_EQ(double(v->y), double(a.b->y) - 32);
                EXPECT_EQ(double(v->vspeed), 0);
            }
}

// It throws at 60: from 16 px left of its x facing right, from its x facing left, at 2 to 4 px a
// frame; the bomb lands fused, flashes at 100 and blows up at 200.
TEST(Skavvo, ThrowsABombThatLandsAndBlowsUp) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Arena a("skavvo", 320, facing == 1 ? "place 1 velto 600 160\n" : "place 1 velto 40 160\n");
        a.to(59);
        EXPECT_EQ(count_of("skavvo_thrownbomb"), 0);
        const double bx = a.b->x;
        a.to(60);
        rt::Instance* bomb = a.g.find("skavvo_thrownbomb");
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(double(a.b->frame), 2);
        // It has flown one frame already.
        EXPECT_NEAR(double(bomb->x - bomb->hspeed), facing == 1 ? bx - 16 : bx, 0.51);
        const double speed = bomb->hspeed * facing;
        EXPECT_GE(speed, 2);
        EXPECT_LT(speed, 4);
        EXPECT_EQ(a.g.starts_of("snd_hammer"), 1);
        while (count_of("skavvo_bomb") == 0 && a.g.world.frame_number() < a.woke + 119) a.g.frames(1);
        rt::Instance* landed = a.g.find("skavvo_bomb");
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(count_of("skavvo_thrownbomb"), 0);
        const long long at = a.g.world.frame_number();
        a.to(119);
        EXPECT_EQ(double(a.b->frame), 2);
        a.to(120);
        EXPECT_EQ(double(a.b->frame), 0);  // the next bomb in hand
        EXPECT_EQ(double(landed->y), kFloor - 16);
        a.g.run_to(at + 100);
        EXPECT_EQ(double(landed->anim_speed), 0.3);
        a.g.run_to(at + 199);
        EXPECT_EQ(count_of("explosion"), 0);
        a.g.run_to(at + 200);
        EXPECT_EQ(count_of("skavvo_bomb"), 0);
        EXPECT_EQ(count_of("explosion"), 1);
    }
}

// A landed bomb left by the boss blows up under it: a hit with points.
TEST(Skavvo, ItsOwnBombsBlastIsAHit) {
    Arena a("skavvo", 320, "", "place 3 skavvo_bomb 300 176\n");
    a.g.run_to(205);
    EXPECT_EQ(a.b->hitpoints, 2);
    EXPECT_EQ(rt::score(), 100);
}

// A bomb thrown back at it is a hit, and blows up where it lands.
TEST(Skavvo, APluckedBombThrownBackHitsAndBlowsUp) {
    Arena a("skavvo", 320, "place 1 velto 100 160\n");
    rt::Instance* thrown = make("grassbomb", 300, 150);
    velto::set_number_field(*thrown, "held", 1);
    thrown->gravity = 0.25;
    a.g.frames(1);
    EXPECT_EQ(a.b->hitpoints, 2);
    EXPECT_EQ(rt::score(), 100);
    EXPECT_LT(double(thrown->vspeed), 0);  // bounced up off the boss
    const rt::InstanceId bomb = thrown->id();
    while (a.g.world.get(bomb) && a.g.world.frame_number() < a.woke + 60) a.g.frames(1);
    EXPECT_EQ(a.g.world.get(bomb), nullptr);
    EXPECT_EQ(count_of("explosion"), 1);
    EXPECT_EQ(a.b->hitpoints, 2);  // its blast finds the boss still stunned
}

// A landed bomb is plucked by touch like a buried one and becomes a bomb over his head.
TEST(SkavvoBomb, PluckedByTouch) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 160\nplace 2 skavvo_bomb 92 176\n")});
    g.frames(2);
    g.press(velto::pullkey);
    g.frames(1);
    g.release(velto::pullkey);
    g.frames(20);
    EXPECT_EQ(count_of("skavvo_bomb"), 0);
    EXPECT_EQ(count_of("grassbomb"), 1);
    g.frames(200);
    EXPECT_EQ(count_of("explosion"), 0);  // its fuse went with it
}

// The third hit takes the head and every bomb, in flight or landed, each in a puff.
TEST(Skavvo, TheThirdHitTakesEveryBomb) {
    Arena a("skavvo", 320, "", "place 3 skavvo_bomb 100 176\nplace 4 skavvo_thrownbomb 200 40\n");
    const int tops = count_of("solidtop");
    a.b->hitpoints = 1;
    a.hit();
    EXPECT_EQ(count_of("skavvo"), 0);
    EXPECT_EQ(count_of("skavvo_bomb"), 0);
    EXPECT_EQ(count_of("skavvo_thrownbomb"), 0);
    EXPECT_EQ(count_of("solidtop"), tops - 1);
    EXPECT_EQ(a.g.find("enemy_dead")->sprite.get(), rt::find_sprite("spr_skavvo_hurt"));
}

// A thrown bomb that meets the hero blows up at once; one that misses every floor is gone below
// the room rather than falling for ever.
TEST(SkavvoThrownBomb, BlowsUpOnTheHeroAndLeavesBelowTheRoom) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 160\nplace 2 skavvo_thrownbomb 96 170\n")});
    g.frames(2);
    EXPECT_EQ(count_of("skavvo_thrownbomb"), 0);
    EXPECT_EQ(count_of("explosion"), 1);

    Game h({"room rmPit\nsize 320 240\nplace 1 skavvo_thrownbomb 100 100\n"});
    h.frames(120);
    EXPECT_EQ(count_of("skavvo_thrownbomb"), 0);
    EXPECT_EQ(count_of("skavvo_bomb"), 0);
}

// Stunned for 30 frames a hit, then it paces, hops and throws again from their first delays.
TEST(EggBosses, StunnedThirtyFramesAHit) {
    for (const char* cls : {"eggla", "skavvo"}) {
        SCOPED_TRACE(cls);
        Arena a(cls, 320, "");
        a.to(20);
        a.hit();
        const long long hit = a.g.world.frame_number();
        EXPECT_EQ(a.b->ready, 1);
        EXPECT_EQ(double(a.b->hspeed), 0);
        a.g.run_to(hit + 29);
        EXPECT_EQ(a.b->ready, 1);
        a.g.run_to(hit + 30);
        EXPECT_EQ(a.b->ready, 0);
        EXPECT_EQ(double(a.b->hspeed), -0.5);
    }
}

}  // namespace
