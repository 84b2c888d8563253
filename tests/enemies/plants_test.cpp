// The pipe plants' cycle, their keep-in window and their touch; the jumping plant; the fire plants'
// aim and shots; the ball plants and their bobbing balls.
#include "enemy_fixture.hpp"
#include "frame/globals.hpp"

namespace {

using namespace testing_enemies;
using velto::global;

// The hero stands on the floor to the right, out of every window; he keeps inside the view
// (0 to 320) by himself.
const std::string kFarHero = floor_room("place 1 velto 300 160\n");
constexpr int kRise = 1, kTop = 2, kOut = 3, kHome = 4;  // the plain plants' timers

struct Where {
    double x, y;
};
Where at(const rt::Instance& i) { return {i.x, i.y}; }

// The plain cycle, in every direction: 100 at home, 46 out at 0.75 (34.5 px), 100 out, 46 back,
// exactly home again. A hero who walks up to the pipe while the plant is out changes nothing.
TEST(PipePlants, CycleOutAndBackInEveryDirection) {
    struct Case {
        const char* cls;
        double dx, dy;  // the way out
    } cases[] = {
        {"gnashelplant", 0, -1},       {"gnashelplant_down", 0, 1},     {"gnashelplant_right", 1, 0},
        {"gnashelplant_left", -1, 0},  {"gnashelplant_red", 0, -1},     {"gnashelplant_left_red", -1, 0},
        {"gnashelplant_short", 0, -1}, {"gnashelplant_down_short", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Game g({kFarHero});
        g.frames(1);
        rt::Instance* p = make(c.cls, 200, 60);
        EXPECT_EQ(double(p->depth), 10);
        auto moved = [&] { return (p->x - 200) * c.dx + (p->y - 60) * c.dy; };
        g.run_to(99);
        EXPECT_EQ(moved(), 0);
        g.run_to(100);
        EXPECT_EQ(moved(), 0.75);
        g.hero()->x = 200;  // now in every window: too late to keep it in
        g.run_to(146);
        EXPECT_EQ(moved(), 34.5);
        g.run_to(245);
        EXPECT_EQ(moved(), 34.5);
        g.run_to(246);
        EXPECT_EQ(moved(), 33.75);
        g.run_to(292);
        EXPECT_EQ(moved(), 0);
        EXPECT_EQ(double(p->hspeed), 0);
        EXPECT_EQ(double(p->vspeed), 0);
        EXPECT_EQ(p->alarm[kRise], 100);
    }
}

// The window (strictly inside) by direction, at the rise timer's end; the red plants have none.
TEST(PipePlants, KeepInWindowByDirection) {
    struct Case {
        const char* cls;
        double hero_dx;
        bool stays_in;
    } cases[] = {
        {"gnashelplant", 31, true},         {"gnashelplant", 32, false},        {"gnashelplant", -31, true},
        {"gnashelplant", -32, false},       {"gnashelplant_down", 0, true},     {"gnashelplant_right", -15, true},
        {"gnashelplant_right", -16, false}, {"gnashelplant_right", 79, true},   {"gnashelplant_right", 80, false},
        {"gnashelplant_left", 47, true},    {"gnashelplant_left", 48, false},   {"gnashelplant_left", -47, true},
        {"gnashelplant_left", -48, false},  {"gnashelplant_red", 0, false},     {"gnashelplant_right_red", 10, false},
        {"gnashelplant_down_red", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " hero at " + std::to_string(c.hero_dx));
        Game g({floor_room("place 1 velto 150 160\n")});
        g.frames(1);
        rt::Instance* p = make(c.cls, 150, 40);
        g.run_to(99);
        g.hero()->x = 150 + c.hero_dx;
        g.run_to(100);
        EXPECT_EQ(double(g.hero()->x), 150 + c.hero_dx);
        EXPECT_EQ(p->x == 150 && p->y == 40, c.stays_in);
        EXPECT_EQ(p->alarm[kRise] == 1, c.stays_in);  // tested again next frame
        EXPECT_EQ(p->alarm[kTop] == 46, !c.stays_in);
    }
}

// Kept in, a plain plant tests every frame and comes out on the first frame the hero is away.
TEST(PipePlants, KeptInComesOutTheFrameAfterTheHeroLeaves) {
    Game g({floor_room("place 1 velto 150 160\n")});
    g.frames(1);
    rt::Instance* p = make("gnashelplant", 150, 40);
    g.run_to(150);
    EXPECT_EQ(double(p->y), 40);
    g.hero()->x = 250;
    g.run_to(151);
    EXPECT_EQ(double(p->y), 39.25);
}

// The touch: nothing at home, even overlapping; out of the pipe a spin jump bounces off, in the shoe
// it kills without points, and a plain stomp hurts.
TEST(PipePlants, TouchByStateAndJump) {
    enum class Outcome { Nothing, Bounce, Kill, Hurt };
    struct Case {
        const char* what;
        bool out;
        int stompstyle;
        int drubo;
        Outcome expect;
    } cases[] = {
        {"at home, spin", false, 1, 0, Outcome::Nothing},   {"at home, plain", false, 0, 0, Outcome::Nothing},
        {"out, spin", true, 1, 0, Outcome::Bounce},         {"out, spin in the shoe", true, 1, 2, Outcome::Kill},
        {"out, plain stomp", true, 0, 0, Outcome::Hurt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 108 100\n")});
        g.frames(1);
        global.state = 1;  // big: a hurt leaves him alive and invincible
        global.drubo = c.drubo;
        Velto* v = g.hero();
        rt::Instance* p = make("gnashelplant", 100, 100);
        const rt::InstanceId plant = p->id();
        if (c.out) p->y = 99;  // one pixel out of its pipe
        hold_in_air(*v, 100, p->y - 28);
        v->stompstyle = c.stompstyle;
        g.frames(1);
        Outcome got = Outcome::Nothing;
        if (!g.world.get(plant)) got = Outcome::Kill;
        else if (count_of("spinthump") > 0) got = Outcome::Bounce;
        else if (v->invincible == 1) got = Outcome::Hurt;
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expect));
        if (got == Outcome::Kill) {
            EXPECT_EQ(count_of("spinsmoke"), 1);
            EXPECT_EQ(rt::score(), 0);
        }
        if (got == Outcome::Bounce) { EXPECT_EQ(g.starts_of("snd_stomp"), 1); }
    }
}

// The tail spin is not held off by the pipe: it kills a plant resting there. The leftward plant's
// corpse lies where it is drawn, mirrored.
TEST(PipePlants, TailSpinKillsAPlantAtHome) {
    struct Case {
        const char* cls;
        double x, y;
        double corpse_x, corpse_y, corpse_xscale;
    } cases[] = {
        {"gnashelplant", 150, 160, 150, 176, 1},
        {"gnashelplant_left", 140, 168, 172, 184, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 150 160\n")});
        global.state = velto::Form::leaf;
        g.frames(3);
        Velto* v = g.hero();
        v->invincible = 1;
        make(c.cls, c.x, c.y);
        make("spinner", v->x, v->y);
        g.frames(1);
        EXPECT_EQ(count_of(c.cls), 0);
        rt::Instance* corpse = g.find("enemy_dead");
        ASSERT_NE(corpse, nullptr);
        EXPECT_EQ(corpse->xstart, c.corpse_x);
        EXPECT_EQ(corpse->ystart, c.corpse_y);
        EXPECT_EQ(double(corpse->xscale), c.corpse_xscale);
    }
}

// The jumping plant: 80 at home, 120 px up in 40, back down at 1 for 120, home; with the hero close
// at the test it stays and tests again 81 frames later.
TEST(JumpGnashel, LeapsAndSinksOrWaitsAgain) {
    {
        Game g({kFarHero});
        g.frames(1);
        rt::Instance* p = make("jumpgnashel", 200, 100);
        g.run_to(79);
        EXPECT_EQ(double(p->y), 100);
        g.run_to(80);
        EXPECT_EQ(double(p->y), 97);
        g.run_to(119);
        EXPECT_EQ(double(p->y), -20);  // 120 up in 40
        EXPECT_EQ(double(p->anim_speed), 0);
        g.run_to(120);
        EXPECT_EQ(double(p->y), -19);
        EXPECT_EQ(double(p->anim_speed), 0.15);
        g.run_to(239);
        EXPECT_EQ(double(p->y), 100);  // 120 down in 120
        g.run_to(240);
        EXPECT_EQ(double(p->y), 100);
        EXPECT_EQ(double(p->vspeed), 0);
        g.run_to(320);
        EXPECT_EQ(double(p->y), 97);  // the next leap
    }
    {
        Game g({floor_room("place 1 velto 220 160\n")});
        g.frames(1);
        rt::Instance* p = make("jumpgnashel", 200, 100);
        g.run_to(100);
        g.hero()->x = 300;
        g.run_to(160);
        EXPECT_EQ(double(p->y), 100);
        g.run_to(161);
        EXPECT_EQ(double(p->y), 97);
    }
}

// ---------------------------------------------------------------- fire plants

constexpr int kFireTop = 2;

// 140 at home, 46 out, 130 out with shots 60 and 120 in, 46 back. With the hero right of it and
// lower, the upward plant shows frame 4, frame 5 while a shot leaves, and shoots right and down
// from one pixel under its position.
TEST(FirePlants, CycleAndShotsIntoTheHerosQuarter) {
    Game g({kFarHero});
    g.frames(1);
    rt::Instance* p = make("firegnashel", 200, 60);
    g.run_to(139);
    EXPECT_EQ(double(p->y), 60);
    EXPECT_EQ(double(p->frame), 4);
    g.run_to(186);
    EXPECT_EQ(double(p->y), 60 - 34.5);
    EXPECT_EQ(p->alarm[kFireTop], 0);
    g.run_to(245);
    EXPECT_EQ(count_of("plantfire"), 0);
    g.run_to(246);
    ASSERT_EQ(count_of("plantfire"), 1);
    rt::Instance* shot = g.find("plantfire");
    EXPECT_EQ(shot->xstart, 200);
    EXPECT_EQ(shot->ystart, 60 - 34.5 + 1);
    EXPECT_EQ(double(shot->hspeed), 0.5);
    EXPECT_EQ(double(shot->vspeed), 0.5);
    g.run_to(247);
    EXPECT_EQ(double(p->frame), 5);  // spitting while the shot overlaps it
    g.run_to(290);
    EXPECT_EQ(double(p->frame), 4);
    g.run_to(306);
    EXPECT_EQ(count_of("plantfire"), 2);
    g.run_to(315);
    EXPECT_EQ(double(p->y), 60 - 34.5);
    g.run_to(316);
    EXPECT_EQ(double(p->y), 60 - 33.75);
    g.run_to(362);
    EXPECT_EQ(double(p->y), 60);
    g.run_to(501);
    EXPECT_EQ(double(p->y), 60);
    g.run_to(502);
    EXPECT_EQ(double(p->y), 59.25);  // 140 again
}

// The frame by the hero's side, as drawn for each direction, and the shot it gives.
TEST(FirePlants, AimByDirectionAndTheShotItGives) {
    struct Case {
        const char* cls;
        double hero_x;  // the hero stands at y 160; the plant is at (200, 60)
        int frame;
        double shot_dy;  // from the plant's place when it shoots
        double hs, vs;
    } cases[] = {
        {"firegnashel", 300, 4, 1, 0.5, 0.5},
        {"firegnashel", 40, 3, 1, -0.5, 0.5},
        // Drawn upside down: frame 1, aiming down-left as seen, from 15 below.
        {"firegnashel_down", 40, 1, 15, -0.5, 0.5},
        {"firegnashel_down", 300, 6, 15, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " hero at " + std::to_string(c.hero_x));
        Game g({floor_room("place 1 velto " + std::to_string(c.hero_x) + " 160\n")});
        g.frames(1);
        rt::Instance* p = make(c.cls, 200, 60);
        g.run_to(245);
        EXPECT_EQ(double(p->frame), c.frame);
        const double y = p->y;
        g.run_to(246);
        rt::Instance* shot = g.find("plantfire");
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->ystart, y + c.shot_dy);
        EXPECT_EQ(double(shot->hspeed), c.hs);
        EXPECT_EQ(double(shot->vspeed), c.vs);
    }
}

// Without a hero it shows frame 1; on an equal height the frame is left as it was.
TEST(FirePlants, NoHeroFrameOneEqualHeightKeepsTheFrame) {
    {
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* p = make("firegnashel", 200, 60);
        p->frame = 6;
        g.frames(1);
        EXPECT_EQ(double(p->frame), 1);
    }
    {
        Game g({kFarHero});
        g.frames(2);
        rt::Instance* p = make("firegnashel", 200, g.hero()->y);
        p->frame = 2;
        g.frames(1);
        EXPECT_EQ(double(p->frame), 2);
    }
}

// A red fire plant comes out and shoots with the hero standing on its pipe.
TEST(FirePlants, RedOneShootsWithTheHeroOnItsPipe) {
    Game g({floor_room("place 1 velto 204 160\n")});
    g.frames(1);
    rt::Instance* p = make("firegnashel_red", 200, 60);
    g.run_to(306);
    EXPECT_EQ(double(p->y), 60 - 34.5);
    EXPECT_EQ(count_of("plantfire"), 2);
}

// The shot touches the hero under the star too and vanishes; he is not hurt. It goes when it
// leaves the view.
TEST(FirePlants, ShotVanishesOnTheStarredHeroAndOffView) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(2);
    global.state = 1;
    Velto* v = g.hero();
    idle_aura();
    v->invincible = 1;
    make("plantfire", v->bbox_left() + 4, v->bbox_top() + 4);
    g.frames(1);
    EXPECT_EQ(count_of("plantfire"), 0);
    EXPECT_EQ(global.state, 1);

    rt::Instance* s = make("plantfire", 300, 100);
    s->hspeed = -0.5;
    const double left = g.world.view().x;
    s->x = left - 15.5;
    g.frames(1);
    EXPECT_EQ(count_of("plantfire"), 1);
    g.frames(2);
    EXPECT_EQ(count_of("plantfire"), 0);
}

// ---------------------------------------------------------------- ball plants

constexpr int kBallTurn = 1;

// The ball goes 100 px up and 100 down at 1, and each turn toggles its plant's frame.
TEST(BallPlants, BallBobsAndSwitchesThePlantsFrame) {
    Game g({kFarHero});
    g.frames(1);
    rt::Instance* p = make("ballgnashel", 200, 100);
    EXPECT_EQ(double(p->y), 99);
    rt::Instance* b = g.find("plantball");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(double(b->x), 192);
    EXPECT_EQ(double(b->y), 83);
    // It starts rising the frame after it was made, and turns every 100 frames.
    g.run_to(99);
    EXPECT_EQ(double(b->y), 83 - 99);
    EXPECT_EQ(double(p->frame), 0);
    g.run_to(100);
    EXPECT_EQ(double(b->vspeed), 1);
    EXPECT_EQ(double(p->frame), 1);
    g.run_to(199);
    EXPECT_EQ(double(b->y), 83 - 99 + 100);
    g.run_to(200);
    EXPECT_EQ(double(b->vspeed), -1);
    EXPECT_EQ(double(p->frame), 0);
    g.run_to(299);
    EXPECT_EQ(double(b->y), 83 - 99);
}

// The walking one paces 75 px each way through a wall, never falls, carries the ball along and
// swaps its look at each turn.
TEST(BallPlants, PhlootPacesThroughWallsAndSwapsItsLook) {
    Game g({floor_room("place 1 velto 300 160\nplace 2 solid 240 100 yscale=4\n")});
    g.frames(1);
    rt::Instance* p = make("phloot", 200, 60);  // in the air, a wall ahead
    rt::Instance* b = g.find("plantball");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->alarm[kBallTurn], 100);  // it found its plant
    const rt::SpriteId first = p->sprite;
    g.run_to(100);
    EXPECT_NE(p->sprite.get(), first);
    g.run_to(149);  // walking from the frame after it was made
    EXPECT_EQ(double(p->x), 274.5);
    EXPECT_EQ(double(p->y), 60);
    EXPECT_EQ(double(b->x), 274);  // set in the step, before the move
    g.run_to(299);
    EXPECT_EQ(double(p->x), 274.5 - 75);
    EXPECT_EQ(double(p->y), 60);
    g.run_to(449);
    EXPECT_EQ(double(p->x), 274.5);
}

// Killing a ball plant takes its ball with it, in a puff; the ball's turn then finds no plant.
TEST(BallPlants, KillingThePlantRemovesTheBallWithAPuff) {
    for (const char* cls : {"ballgnashel", "phloot"}) {
        SCOPED_TRACE(cls);
        Game g({kFarHero});
        g.frames(1);
        rt::Instance* p = make(cls, 200, 100);
        g.frames(10);
        rt::Instance* b = g.find("plantball");
        ASSERT_NE(b, nullptr);
        const Where ball = at(*b);
        const int puffs = count_of("smoke");
        p->destroy();
        EXPECT_EQ(count_of("plantball"), 0);
        ASSERT_EQ(count_of("smoke"), puffs + 1);
        rt::Instance* s = g.find("smoke");
        EXPECT_EQ(double(s->x), ball.x);
        EXPECT_EQ(double(s->y), ball.y);
    }
}

// A ball risen more than 32 px above the view is put to sleep at each frame's end; its plant
// wakes it before the timers run, so it still turns on time and switches its plant.
struct StillHero : Velto {
    void hang() {
        Velto::create();
        gravity = 0;
    }
    void stay() {}
};
rt::Registration<StillHero> reg_still("pl_still_velto", "velto", [](auto& c) {
    c.on_create(&StillHero::hang);
    c.on_step(&StillHero::stay);
});

TEST(BallPlants, BallAboveTheViewStillTurns) {
    Game g({R"(
room rmPlantCamTest
size 2000 720
place 1 persistent 0 0
place 2 musicplayer 0 0 levelmusic=13 leveltime=300
place 3 pl_still_velto 1000 400
)"});
    g.frames(5);
    const double top = g.world.view().y;
    ASSERT_GT(top, 150);
    rt::Instance* p = make("ballgnashel", 1000, top + 40);
    rt::Instance* b = g.find("plantball");
    ASSERT_NE(b, nullptr);
    const double start = b->y;
    g.frames(99);
    EXPECT_FALSE(b->awake());  // asleep after the frame's end
    EXPECT_EQ(double(b->y), start - 99);
    g.frames(1);
    EXPECT_EQ(double(b->vspeed), 1);  // turned
    EXPECT_EQ(double(b->y), start - 98);
    EXPECT_EQ(double(p->frame), 1);
    g.frames(10);
    EXPECT_EQ(double(b->y), start - 88);
}

}  // namespace

