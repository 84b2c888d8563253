// The cloud riders: where a new rider comes in, when it throws, what its egg and ball do, where it
// waits out of its stretch, and the rider that comes back after any removal.
#include <string>
#include <vector>

#include "../enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using testing_terrain::kStandY;
using velto::number_field;
using velto::set_number_field;

void ensure_sky_sounds() {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_hammer", 10);
}

std::string place_hero(double x) { return "place 1 velto " + std::to_string(x) + " " + std::to_string(kStandY) + "\n"; }

// A long room with the camera: the view follows the hero, off-view enemies sleep.
std::string camera_room(const std::string& extra) {
    return "room rmSkyCam\nsize 1600 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(100, '#') +
           "\nplace 90 persistent 0 0\nplace 91 musicplayer 0 0 levelmusic=2 leveltime=500\n" + extra;
}

rt::Instance* rider(const char* cls, double x, double xmin, double xmax) {
    rt::Instance* r = make(cls, x, 16);
    set_number_field(*r, "xmin", xmin);
    set_number_field(*r, "xmax", xmax);
    return r;
}

// A new rider comes in 64 px outside the view on the side away from the camera's half of its range,
// and the hunting clamp at once brings it to the view's edge, heading for the camera.
TEST(Nimbrel, EntersOnTheSideAwayFromTheCamerasHalfOfItsRange) {
    struct Case {
        double xmin, xmax;
        double at;  // from the view's left edge, after its first frame shown
    } cases[] = {{0, 1000, -15 + 0.05}, {400, 1600, 319 - 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmin);
        Game g({camera_room(place_hero(600))});
        g.frames(5);
        g.hero()->invincible = 1;
        const double vx = g.world.view().x;
        rt::Instance* r = rider("nimbrel", 800, c.xmin, c.xmax);
        EXPECT_FALSE(r->visible);
        g.frames(1);  // shown, and at once at the view's edge
        EXPECT_TRUE(r->visible);
        EXPECT_EQ(double(r->x), vx + c.at);
        EXPECT_EQ(double(r->y), g.world.view().y + 16);
    }
}

// The throw clock: the hero strictly inside the range, fewer thornets awake than the rider allows;
// the throw look lasts 20 frames, then the egg leaves with the rider's speed.
TEST(Nimbrel, ThrowsOnItsClockOnlyWithTheHeroInsideAndFewThornets) {
    ensure_sky_sounds();
    struct Case {
        const char* cls;
        double xmin, xmax;
        int thornets;
        int period;
        bool throws;
    } cases[] = {
        {"nimbrel", 0, 640, 0, 150, true},       {"nimbrel", 300, 640, 0, 150, false},
        {"nimbrel", 0, 300, 0, 150, false},      {"nimbrel", 0, 640, 5, 150, true},
        {"nimbrel", 0, 640, 6, 150, false},      {"nimbrel_uzyj", 0, 640, 4, 200, true},
        {"nimbrel_uzyj", 0, 640, 5, 200, false}, {"nimbrel_ball", 0, 640, 5, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.thornets) + " xmin " + std::to_string(c.xmin) +
                     " xmax " + std::to_string(c.xmax));
        std::string extra = place_hero(300);
        for (int i = 0; i < c.thornets; ++i) extra += "place " + std::to_string(10 + i) + " thornet " +
                                                      std::to_string(16 + 20 * i) + " 176\n";
        Game g({floor_room(extra + "place 2 " + std::string(c.cls) + " 200 16 xmin=" + std::to_string(c.xmin) +
                           " xmax=" + std::to_string(c.xmax) + "\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        rt::Instance* r = g.find(c.cls);
        g.run_to(c.period - 1);
        EXPECT_EQ(rt::sprite_name(r->sprite), "spr_nimbrel");
        g.run_to(c.period);
        EXPECT_EQ(r->alarm[0], c.period);
        EXPECT_EQ(rt::sprite_name(r->sprite), c.throws ? "spr_nimbrel_throw" : "spr_nimbrel");
        g.run_to(c.period + 19);
        EXPECT_EQ(count_of("nimbrel_egg"), 0);
        EXPECT_EQ(count_of("thornet"), c.thornets);
        g.run_to(c.period + 20);
        const double speed = r->hspeed;  // this frame's, as the egg leaves
        EXPECT_EQ(count_of("nimbrel_egg"), c.throws ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_hammer"), c.throws ? 1 : 0);
        EXPECT_EQ(rt::sprite_name(r->sprite), "spr_nimbrel");
        if (!c.throws) continue;
        rt::Instance* egg = g.find("nimbrel_egg");
        const bool ball = std::string(c.cls) == "nimbrel_ball";
        EXPECT_EQ(rt::sprite_name(egg->sprite), ball ? "spr_nimbrel_ball" : "spr_nimbrel_egg");
        // A ball leaves at 1 whatever the rider's speed.
        EXPECT_NE(speed, 1);
        EXPECT_EQ(double(egg->hspeed), ball ? 1.0 : speed);
    }
}

// Thornets asleep off view are not counted.
TEST(Nimbrel, ThornetsAsleepOffViewDoNotCount) {
    ensure_sky_sounds();
    std::string extra = place_hero(64);
    for (int i = 0; i < 6; ++i) extra += "place " + std::to_string(10 + i) + " thornet " + std::to_string(1300 + 24 * i) + " 176\n";
    Game g({camera_room(extra + "place 2 nimbrel 100 16 xmin=0 xmax=800\n")});
    g.frames(1);
    g.hero()->invincible = 1;
    g.run_to(170);
    EXPECT_EQ(count_of("thornet"), 0);  // all asleep
    EXPECT_EQ(g.starts_of("snd_hammer"), 1);
}

// Out of its range the rider drifts off toward the far side and waits just past the room's edge,
// awake; with the camera back in range it is at the view's edge at once.
TEST(Nimbrel, ParksPastTheRoomEdgeAndComesStraightBack) {
    Game g({camera_room(place_hero(800))});
    g.frames(5);
    g.hero()->invincible = 1;
    rt::Instance* r = rider("nimbrel", 800, 0, 400);  // middle 200: the camera is right of it
    g.frames(300);
    EXPECT_TRUE(r->awake());
    EXPECT_EQ(double(r->hspeed), -1.5);
    EXPECT_EQ(double(r->x), -32 - 1.5);  // put back at -32 each step, then moved
    // The camera comes back into the range: the clamp puts it at view left - 15.
    set_number_field(*r, "xmax", 1600);
    g.frames(1);
    EXPECT_EQ(double(r->x), g.world.view().x - 15 + double(r->hspeed));
}

// The egg keeps its thrower's speed, turns at walls on either side and hatches where it lands, a
// thornet 8 px right of its own x; a ball landing at 4 rises at 2, then 1, and vanishes once it
// rolls 16 px past the view.
TEST(NimbrelEgg, BouncesOffWallsAndHatchesOnTheTop) {
    Game g({floor_room("place 3 solid 240 96 yscale=6\nplace 4 solid 160 96 yscale=6\n")});
    g.frames(1);
    rt::Instance* egg = make("nimbrel_egg", 200, 120);
    egg->hspeed = 1.5;
    const rt::InstanceId id = egg->id();
    std::vector<double> speeds;
    double last_x = 0;
    for (int f = 0; f < 300 && g.world.get(id); ++f) {
        if (speeds.empty() || speeds.back() != egg->hspeed) speeds.push_back(egg->hspeed);
        last_x = egg->x;
        g.frames(1);
    }
    EXPECT_EQ(speeds, (std::vector<double>{1.5, -1.5, 1.5}));
    ASSERT_EQ(count_of("thornet"), 1);
    rt::Instance* t = g.find("thornet");
    EXPECT_EQ(double(t->y), 176);
    EXPECT_EQ(double(t->x), last_x + 1.5 + 8);  // its landing frame's move, then 8 right
}

TEST(NimbrelEgg, ABallBouncesLowerAndLowerAndLeavesTheView) {
    Game g({floor_room("")});
    g.frames(1);
    auto* ball = make("nimbrel_egg", 100, 173.5);
    set_number_field(*ball, "ball", 1);
    ball->vspeed = 3.8;  // 4 once gravity has acted
    ball->hspeed = 0;
    const rt::InstanceId id = ball->id();
    std::vector<double> rises;
    double was = ball->vspeed;
    for (int f = 0; f < 120; ++f) {
        g.frames(1);
        if (was > 0 && ball->vspeed < 0) rises.push_back(ball->vspeed);
        was = ball->vspeed;
    }
    ASSERT_GE(rises.size(), 2u);
    EXPECT_EQ(rises[0], -2);
    EXPECT_NEAR(rises[1], -1, 1e-9);
    EXPECT_EQ(count_of("thornet"), 0);
    // Rolling on, it is gone 16 px past the view.
    ball->hspeed = -1;
    double last = ball->x;
    for (int f = 0; f < 200 && g.world.get(id); ++f) {
        last = ball->x;
        g.frames(1);
    }
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(last, g.world.view().x - 17);  // the first step that finds it past -16
}

// However a rider goes, a ticker takes its place and brings a new rider 1000 frames later: the ball
// rider a ball rider, the fast one a plain one. During the goal walk the ticker waits for good.
TEST(Nimbrelticker, BringsARiderBack1000FramesAfterAnyRemoval) {
    struct Case {
        const char* cls;
        bool goal;
        const char* back;
    } cases[] = {{"nimbrel", false, "nimbrel"},
                 {"nimbrel_ball", false, "nimbrel_ball"},
                 {"nimbrel_uzyj", false, "nimbrel"},
                 {"nimbrel", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.goal ? " goal" : ""));
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* r = rider(c.cls, 300, 64, 900);
        r->x = 320;
        g.frames(2);
        r->destroy();
        rt::Instance* t = g.find("nimbrelticker");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(number_field(*t, "xmin"), 64);
        EXPECT_EQ(number_field(*t, "xmax"), 900);
        if (c.goal) make("goalvelto", 600, 0)->visible = false;
        g.frames(999);
        EXPECT_EQ(count_of("nimbrel") + count_of("nimbrel_uzyj"), 0);
        g.frames(1);
        if (!c.back) {
            EXPECT_EQ(count_of("nimbrel"), 0);
            EXPECT_NE(g.find("nimbrelticker"), nullptr);
            continue;
        }
        EXPECT_EQ(g.find("nimbrelticker"), nullptr);
        g.frames(1);
        rt::Instance* back = g.find(c.back);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(count_of("nimbrel_ball"), std::string(c.back) == "nimbrel_ball" ? 1 : 0);
        EXPECT_EQ(number_field(*back, "xmin"), 64);
        EXPECT_EQ(number_field(*back, "xmax"), 900);
        EXPECT_EQ(double(back->y), 16 + number_field(*back, "offset"));
    }
}

// A spin-stomp leaves a puff, no corpse and no points, and still a ticker; a plain stomp flattens
// it for points.
TEST(Nimbrel, SpinStompAndStompBothLeaveATicker) {
    ensure_sky_sounds();
    struct Case {
        int stompstyle;
        const char* left;
        double score;
    } cases[] = {{1, "spinsmoke", 0}, {0, "enemy_stomped", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stompstyle);
        Game g({floor_room("place 1 velto 40 160\n")});
        g.frames(1);
        velto::global.state = 1;
        rt::Instance* r = rider("nimbrel", 300, 0, 640);
        g.frames(3);
        r->hspeed = 0;
        Velto* v = g.hero();
        hold_in_air(*v, r->x, r->y - 28);
        v->stompstyle = c.stompstyle;
        g.frames(1);
        EXPECT_EQ(count_of("nimbrel"), 0);
        EXPECT_EQ(count_of(c.left), 1);
        EXPECT_EQ(count_of("enemy_dead"), 0);
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(count_of("nimbrelticker"), 1);
    }
}

}  // namespace
