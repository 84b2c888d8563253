// The launchers' clocks and holds, the cannons' aims, and the shots: which way they set off, where
// they vanish, how the hero's stomps and spins and shots meet them.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "../enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using testing_terrain::kStandY;

constexpr double kOnFloor = 176;  // a 16-pixel thing standing on the floor

void ensure_launcher_sounds() {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_crunge", 30);
    testing_game::ensure_sound("snd_bump");
}

std::string place_hero(double x) { return "place 1 velto " + std::to_string(x) + " " + std::to_string(kStandY) + "\n"; }

// A hero kept out of harm's way, where he stands.
Velto* safe_hero(Game& g) {
    Velto* v = g.hero();
    if (v) v->invincible = 1;
    return v;
}

double heading(const rt::Instance& i) { return std::round(std::atan2(-double(i.vspeed), double(i.hspeed)) * 180 / M_PI + 360); }
int aim(const rt::Instance& i) { return int(heading(i)) % 360; }

// ---------------------------------------------------------------- the bullet launchers

// The plain launcher holds while the hero is within x - 32 .. x + 48 (open at both ends); a held
// launcher looks again every 10 frames, one that fires waits 200.
TEST(BulletLauncher, FiresAt100ThenEvery200UnlessTheHeroStandsAtIt) {
    ensure_launcher_sounds();
    struct Case {
        double hero_dx;
        bool fires;
    } cases[] = {{47, false}, {48, true}, {-31, false}, {-32, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_dx);
        Game g({floor_room(place_hero(200 + c.hero_dx) + "place 2 bulletdarto 200 " + std::to_string(kOnFloor) + "\n")});
        g.frames(1);
        safe_hero(g);
        g.run_to(99);
        EXPECT_EQ(count_of("bullet"), 0);
        g.run_to(100);
        EXPECT_EQ(count_of("bullet"), c.fires ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_crunge"), c.fires ? 1 : 0);
        rt::Instance* launcher = g.find("bulletdarto");
        EXPECT_EQ(launcher->alarm[0], c.fires ? 200 : 10);
        if (c.fires) {
            rt::Instance* b = g.find("bullet");
            EXPECT_EQ(double(b->hspeed), c.hero_dx > 0 ? 1.5 : -1.5);
            EXPECT_EQ(double(b->depth), 1);  // behind the launcher ...
            g.run_to(112);
            EXPECT_EQ(double(b->depth), 0);  // ... for 12 frames
            EXPECT_EQ(count_of("smoke"), 1);
        }
    }
    // Without a hero it never fires and keeps looking.
    Game g({floor_room("place 2 bulletdarto 200 176\n")});
    g.run_to(400);
    EXPECT_EQ(count_of("bullet"), 0);
    EXPECT_LE(g.find("bulletdarto")->alarm[0], 10);
}

// The up-and-down launchers hold on the hero's y in the same band.
TEST(BulletLauncher, SideLaunchersHoldOnTheHerosHeight) {
    ensure_launcher_sounds();
    for (const char* cls : {"bulletdarto_side_wgore", "bulletdarto_wdol"}) {
        for (double dy : {47.0, 48.0}) {
            SCOPED_TRACE(std::string(cls) + " " + std::to_string(dy));
            Game g({floor_room(place_hero(400) + "place 2 " + std::string(cls) + " 100 " +
                               std::to_string(kStandY - dy) + "\n")});
            g.frames(1);
            safe_hero(g);
            g.run_to(100);
            EXPECT_EQ(count_of("bullet"), dy == 48 ? 1 : 0);
        }
    }
}

// Bullets set off level toward the hero's side, side bullets up toward a hero above them and
// otherwise down, the down launcher's always down; without a hero, left and down.
TEST(Bullets, SetOffTowardTheHerosSide) {
    struct Case {
        const char* cls;
        double hero_x, hero_y;  // hero_x < 0: no hero
        double hspeed, vspeed;
        int direct;
    } cases[] = {
        {"bullet", 100, kStandY, -1.5, 0, -1},       {"bullet", 300, kStandY, 1.5, 0, 1},
        {"bullet", 200, kStandY, 1.5, 0, 1},          {"bullet", -1, 0, -1.5, 0, -1},
        {"bullet_homing", 100, kStandY, -1.5, 0, -1}, {"bullet_side", 200, kStandY, 0, 1.5, -1},
        {"bullet_side", 200, 20, 0, -1.5, 1},         {"bullet_side", -1, 0, 0, 1.5, -1},
        {"bullet_wdol", 200, 20, 0, 1.5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " hero " + std::to_string(c.hero_x) + "," + std::to_string(c.hero_y));
        Game g({floor_room(c.hero_x < 0 ? "" : "place 1 velto " + std::to_string(c.hero_x) + " " + std::to_string(c.hero_y) + "\n")});
        g.frames(1);
        rt::Instance* b = make(c.cls, 200, 100);
        EXPECT_EQ(double(b->hspeed), c.hspeed);
        EXPECT_EQ(double(b->vspeed), c.vspeed);
        EXPECT_EQ(velto::number_field(*b, "direct"), c.direct);
    }
}

// Three homing bullets hold their launcher; with one gone it fires within 10 frames.
TEST(HomingLauncher, WaitsWhileThreeOfItsBulletsFly) {
    ensure_launcher_sounds();
    Game g({floor_room(place_hero(500) + "place 2 bulletdarto_homing 100 176\n")});
    g.frames(1);
    safe_hero(g);
    rt::Instance* keep[3];
    for (int i = 0; i < 3; ++i) keep[i] = make("bullet_homing", 150 + 40 * i, 20);
    while (g.world.frame_number() < 100) {
        for (rt::Instance* b : keep) b->hspeed = 0;  // held on screen
        g.frames(1);
    }
    EXPECT_EQ(count_of("bullet_homing"), 3);
    EXPECT_EQ(g.find("bulletdarto_homing")->alarm[0], 10);
    keep[0]->destroy();
    g.run_to(110);
    EXPECT_EQ(count_of("bullet_homing"), 3);
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);
}

// Fired left at a hero who is then behind it, it slows by 0.05 a frame, turns and follows him
// right, never faster than 1.5.
TEST(HomingBullet, TurnsAfterTheHeroNeverFasterThanItWasFired) {
    Game g({floor_room(place_hero(250))});
    g.frames(1);
    rt::Instance* b = make("bullet_homing", 200, 60);
    ASSERT_EQ(double(b->hspeed), 1.5);
    g.frames(1);
    EXPECT_EQ(double(b->hspeed), 1.5);  // toward him already: it stays at 1.5
    g.hero()->x = 20;                   // now he is behind it
    g.frames(1);
    EXPECT_NEAR(double(b->hspeed), 1.45, 1e-9);
    EXPECT_EQ(velto::number_field(*b, "direct"), -1);
    double slowest = 1.5;
    for (int n = 0; n < 120 && !b->removed(); ++n) {
        g.hero()->x = b->x > 160 ? 20 : 300;  // keep him on the far side
        g.frames(1);
        slowest = std::min(slowest, double(b->hspeed));
        ASSERT_GE(double(b->hspeed), -1.5);
        ASSERT_LE(double(b->hspeed), 1.5);
    }
    EXPECT_EQ(slowest, -1.5);
}

// ---------------------------------------------------------------- the cannons

// The diagonal cannon's aim comes from `direct` and a solid above it at room start.
TEST(Diacannon, AimsUpAndAwayOrDownUnderACeiling) {
    ensure_launcher_sounds();
    struct Case {
        int direct;
        bool ceiling;
        int frame, aim;
    } cases[] = {{1, true, 3, 315}, {1, false, 1, 45}, {0, true, 2, 225}, {0, false, 0, 135}, {-1, false, 0, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direct) + (c.ceiling ? " under a ceiling" : ""));
        Game g({floor_room(place_hero(40) + (c.ceiling ? "place 3 solid 200 48\n" : "") +
                           "place 2 diacannon 200 64 direct=" + std::to_string(c.direct) + "\n")});
        g.frames(1);
        safe_hero(g);
        rt::Instance* cannon = g.find("diacannon");
        EXPECT_EQ(double(cannon->frame), c.frame);
        g.run_to(79);
        EXPECT_EQ(count_of("cannonball"), 0);
        g.run_to(80);
        rt::Instance* ball = g.find("cannonball");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(aim(*ball), c.aim);
        EXPECT_NEAR(double(ball->speed), 1.5, 1e-9);
        EXPECT_EQ(cannon->alarm[0], 180);
    }
}

// The diagonal and bomb cannons fire only on screen: just left of it, still awake, they look
// again every 10 frames, and fire once the view comes back over them.
TEST(Cannons, DiagonalAndBombCannonsFireOnlyOnScreen) {
    ensure_launcher_sounds();
    for (const char* cls : {"diacannon", "bombcannon"}) {
        SCOPED_TRACE(cls);
        const char* shot = std::string(cls) == "diacannon" ? "cannonball" : "cannonbomb";
        Game g({floor_room(place_hero(400))});
        g.frames(1);
        safe_hero(g);
        g.world.view().x = 100;
        rt::Instance* cannon = make(cls, 83, kOnFloor);  // 1 px beyond the rectangle
        g.frames(80);
        EXPECT_EQ(count_of(shot), 0);
        EXPECT_EQ(cannon->alarm[0], 10);
        EXPECT_TRUE(cannon->awake());
        g.world.view().x = 99;
        g.frames(9);
        EXPECT_EQ(count_of(shot), 0);
        g.frames(1);
        EXPECT_EQ(count_of(shot), 1);
        EXPECT_EQ(g.starts_of("snd_crunge"), 1);
        EXPECT_EQ(cannon->alarm[0], 180);
    }
}

// The bomb cannon sets a walking bomb going from above its mouth, left or right by its look.
TEST(Bombcannon, SetsAWalkingBombGoingByItsLook) {
    for (int direct : {0, 1}) {
        SCOPED_TRACE(direct);
        Game g({floor_room(place_hero(40) + "place 2 bombcannon 200 176 direct=" + std::to_string(direct) + "\n")});
        g.frames(1);
        safe_hero(g);
        g.run_to(80);
        rt::Instance* bomb = g.find("cannonbomb");
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(double(bomb->x), 208 + (direct == 1 ? 1 : -1));  // its first frame of flight
        EXPECT_EQ(double(bomb->y), 176 - 17 - 4 + 0.25);
        EXPECT_EQ(double(bomb->hspeed), direct == 1 ? 1 : -1);
        EXPECT_EQ(double(g.find("bombcannon")->frame), direct);
    }
}

// The side cannon fires along its diagonal toward the hero's side, smoke at that corner.
TEST(Sidecannon, FiresAlongItsDiagonalAtTheHerosSide) {
    ensure_launcher_sounds();
    struct Case {
        int direct;
        double hero_x;
        int aim;
        double smoke_dx, smoke_dy;
    } cases[] = {{0, 100, 225, 0, 16}, {0, 200, 45, 16, 0}, {1, 100, 135, 0, 0}, {1, 300, 315, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direct) + " hero at " + std::to_string(c.hero_x));
        Game g({floor_room(place_hero(c.hero_x) + "place 2 sidecannon 200 96 direct=" + std::to_string(c.direct) + "\n")});
        g.frames(1);
        safe_hero(g);
        g.run_to(99);
        EXPECT_EQ(count_of("cannonball"), 0);
        g.run_to(100);
        rt::Instance* ball = g.find("cannonball");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(aim(*ball), c.aim);
        rt::Instance* smoke = g.find("smoke");
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(double(smoke->x), 200 + c.smoke_dx);
        EXPECT_EQ(double(smoke->y), 96 + c.smoke_dy);
    }
}

// Diagonals at 100, the look turns at 150, axes at 200, diagonals at 300; it is a block too.
TEST(Quadcannon, AlternatesDiagonalAndAxisVolleys) {
    ensure_launcher_sounds();
    Game g({floor_room(place_hero(40) + "place 2 quadcannon 200 96\n")});
    g.frames(1);
    safe_hero(g);
    rt::Instance* q = g.find("quadcannon");
    EXPECT_NE(rt::collision_point(216, 126, rt::find_class("solid"), false), nullptr);
    auto volley = [&] {
        std::vector<int> aims;
        for (rt::Instance* b : rt::all(rt::find_class("cannonball")))
            if (b->x == 208 + b->hspeed && b->y == 104 + b->vspeed) aims.push_back(aim(*b));  // this frame's
        std::sort(aims.begin(), aims.end());
        return aims;
    };
    g.run_to(99);
    EXPECT_EQ(count_of("cannonball"), 0);
    g.run_to(100);
    EXPECT_EQ(volley(), (std::vector<int>{45, 135, 225, 315}));
    EXPECT_EQ(count_of("smoke"), 0);
    g.run_to(149);
    EXPECT_EQ(double(q->frame), 0);
    g.run_to(150);
    EXPECT_EQ(double(q->frame), 1);
    g.run_to(200);
    EXPECT_EQ(volley(), (std::vector<int>{0, 90, 180, 270}));
    g.run_to(250);
    EXPECT_EQ(double(q->frame), 0);
    g.run_to(300);
    EXPECT_EQ(volley(), (std::vector<int>{45, 135, 225, 315}));
    EXPECT_EQ(g.starts_of("snd_crunge"), 3);
}

// The large cannon holds within x - 32 .. x + 64; its ball flies at the hero's side with two puffs
// at its front.
TEST(Largecannon, FiresALargeBallAtTheHerosSideUnlessHeIsAtIt) {
    ensure_launcher_sounds();
    struct Case {
        double hero_x;
        bool fires;
        double hspeed, smoke_x;
    } cases[] = {{263, false, 0, 0}, {264, true, 1.5, 224}, {169, false, 0, 0}, {168, true, -1.5, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        Game g({floor_room(place_hero(c.hero_x) + "place 2 largecannon 200 96\n")});
        g.frames(1);
        safe_hero(g);
        g.run_to(100);
        rt::Instance* ball = g.find("largeball");
        ASSERT_EQ(ball != nullptr, c.fires);
        if (!c.fires) continue;
        EXPECT_EQ(double(ball->hspeed), c.hspeed);
        std::vector<double> puffs;
        for (rt::Instance* s : rt::all(rt::find_class("smoke"))) {
            EXPECT_EQ(double(s->x), c.smoke_x);
            puffs.push_back(s->y);
        }
        EXPECT_EQ(puffs, (std::vector<double>{96, 112}));
    }
}

// ---------------------------------------------------------------- where shots vanish

// A room with the camera: the view follows the hero, off-view enemies sleep.
std::string camera_room(const std::string& extra) {
    return "room rmLaunchCam\nsize 1600 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(100, '#') +
           "\nplace 90 persistent 0 0\nplace 91 musicplayer 0 0 levelmusic=2 leveltime=500\n" + extra;
}

// Flying past the camera's awake band, a shot keeps flying and vanishes 16 px outside the view:
// none is left asleep past the edge.
TEST(LauncherShots, StayAwakePastTheViewEdgeAndVanish16PxOutside) {
    for (const char* cls : {"bullet", "bullet_side", "cannonball", "largeball"}) {
        SCOPED_TRACE(cls);
        Game g({camera_room(place_hero(64))});
        g.frames(3);
        const rt::View& v = g.world.view();
        rt::Instance* b = make(cls, v.x + 300, v.y + 100);
        b->hspeed = 1.5;
        b->vspeed = 0;
        const rt::InstanceId id = b->id();
        double last = b->x;
        for (int n = 0; n < 100 && g.world.get(id); ++n) {
            last = b->x;
            g.frames(1);
        }
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_EQ(last, v.x + 337.5);  // it flew on past the band's end at + 320, kept at + 336
    }
}

// Far off view a launcher sleeps: no shots, no rumble.
TEST(BulletLauncher, FarOffViewItNeitherFiresNorRumbles) {
    ensure_launcher_sounds();
    Game g({camera_room(place_hero(64) + "place 2 bulletdarto 1200 176\n")});
    g.run_to(500);
    EXPECT_EQ(count_of("bullet"), 0);
    EXPECT_EQ(g.starts_of("snd_crunge"), 0);
}

// The giant bullet sleeps until the view reaches it, sets off left 2 frames after waking with a
// rumble, and vanishes 80 px left of the view (its length) as the hero walks on.
TEST(Banzaidarto, WaitsForTheViewThenFliesLeftAndLeavesIt) {
    ensure_launcher_sounds();
    Game g({camera_room(place_hero(64) + "place 2 banzaidarto 700 20\n")});
    g.frames(30);
    rt::Instance* bz = g.find_any("banzaidarto");
    ASSERT_NE(bz, nullptr);
    const rt::InstanceId id = bz->id();
    EXPECT_FALSE(bz->awake());
    g.press(rt::Key::Right);
    int n = 0;
    for (; n < 600 && velto::number_field(*bz, "ready") == 0; ++n) {
        ASSERT_EQ(double(bz->x), 700);
        g.frames(1);
    }
    ASSERT_EQ(velto::number_field(*bz, "ready"), 1);
    EXPECT_EQ(double(bz->hspeed), -1.5);
    EXPECT_EQ(g.started_at("snd_crunge"), g.world.frame_number());
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);
    double last = 0, view_x = 0;
    for (n = 0; n < 600 && g.world.get(id); ++n) {
        last = bz->x;
        view_x = g.world.view().x;
        g.frames(1);
    }
    ASSERT_EQ(g.world.get(id), nullptr);
    EXPECT_LT(last, view_x - 80);
    EXPECT_GT(last, view_x - 90);  // it ran awake up to the line
}

// ---------------------------------------------------------------- meeting the hero and his shots

struct LnBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<LnBlock> reg_block("ln_block", "parblock", [](auto& c) { c.on_create(&LnBlock::create); });

// A shot held where it is made.
rt::Instance* still(const char* cls, double x, double y) {
    rt::Instance* s = make(cls, x, y);
    s->speed = 0;
    s->gravity = 0;
    s->alarm[0] = -1;
    return s;
}

// A spin jump kills a bullet, cannonball or bomb (a puff, the bomb's left of its middle) but
// bounces off the giant bullet and the large ball unharmed; a plain stomp flattens every one,
// lower by its height, for points.
TEST(LauncherShots, StompsAndSpinJumps) {
    ensure_launcher_sounds();
    struct Case {
        const char* cls;
        int height;
        bool spin_kills;
        double puff_dx;
    } cases[] = {{"bullet", 16, true, 0},       {"bullet_homing", 16, true, 0}, {"cannonball", 16, true, 0},
                 {"cannonbomb", 16, true, -8},  {"banzaidarto", 64, false, 0},  {"largeball", 32, false, 0}};
    for (const Case& c : cases) {
        for (bool spin : {true, false}) {
            SCOPED_TRACE(std::string(c.cls) + (spin ? " spin" : " stomp"));
            Game g({floor_room(place_hero(100))});
            g.frames(1);
            Velto* v = g.hero();
            const rt::InstanceId id = still(c.cls, 200, 120)->id();
            hold_in_air(*v, 208 + c.puff_dx, 120 - 28);  // over its middle
            if (spin) v->stompstyle = 1;
            g.frames(1);
            const bool gone = g.world.get(id) == nullptr;
            if (spin) {
                EXPECT_EQ(gone, c.spin_kills);
                rt::Instance* puff = g.find("spinsmoke");
                EXPECT_EQ(puff != nullptr, c.spin_kills);
                if (puff) { EXPECT_NEAR(double(puff->x), 200 + c.puff_dx, 0.1); }  // the homing bullet leans
                EXPECT_EQ(count_of("spinthump"), c.spin_kills ? 0 : 1);
                EXPECT_EQ(rt::score(), 0);
            } else {
                EXPECT_TRUE(gone);
                rt::Instance* flat = g.find("enemy_stomped");
                ASSERT_NE(flat, nullptr);
                EXPECT_NEAR(double(flat->y), 120 + c.height, 0.5);  // the bomb falls a little first
                EXPECT_EQ(rt::sprite_name(flat->sprite), "spr_" + std::string(c.cls));
                EXPECT_GT(rt::score(), 0);
            }
            EXPECT_EQ(v->invincible, 0);  // unharmed either way
        }
    }
}

// The hero's fireballs fizzle on every shot; the tail spin clears them for points.
TEST(LauncherShots, FireballsFizzleAndTheTailSpinClearsThem) {
    ensure_launcher_sounds();
    for (const char* cls : {"bullet", "bullet_side", "bullet_wdol", "bullet_homing", "banzaidarto", "cannonball", "largeball",
                            "cannonbomb"}) {
        SCOPED_TRACE(cls);
        Game g({floor_room("place 1 velto 400 40\n")});
        velto::global.state = velto::Form::leaf;
        g.frames(3);
        const rt::InstanceId id = still(cls, 100, 100)->id();
        rt::Instance* shot = make("fireball", 100, 104);
        shot->sprite = rt::find_sprite("tf_box16");
        const rt::InstanceId shot_id = shot->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(shot_id), nullptr);
        EXPECT_NE(g.world.get(id), nullptr);
        EXPECT_EQ(rt::score(), 0);
        Velto* v = g.hero();
        v->x = 104;
        v->y = 90;
        v->invincible = 1;
        make("spinner", v->x, v->y);
        g.frames(1);
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_GT(rt::score(), 0);
    }
}

// A rising block passes the bullets and balls by but kills the bomb for a flat 100 left of its
// middle.
TEST(LauncherShots, ARisingBlockKillsOnlyTheBomb) {
    ensure_launcher_sounds();
    for (const char* cls : {"bullet", "cannonball", "cannonbomb"}) {
        SCOPED_TRACE(cls);
        Game g({floor_room("")});
        g.frames(1);
        const rt::InstanceId id = still(cls, 100, 100)->id();
        make("ln_block", 96, 110)->vspeed = -2;
        g.frames(1);
        const bool bomb = std::string(cls) == "cannonbomb";
        EXPECT_EQ(g.world.get(id) == nullptr, bomb);
        rt::Instance* pts = g.find("100pts");
        ASSERT_EQ(pts != nullptr, bomb);
        if (bomb) {
            EXPECT_EQ(double(pts->x), 92);
            EXPECT_NEAR(double(pts->y), 100, 0.5);  // where it fell to in the frame
        }
    }
}

}  // namespace
