// The walker step: turning at enemies and walls, ledges, slopes; the landing rule by height; and
// the facing timer in its two forms.
#include <algorithm>

#include "enemy_fixture.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;

// A ledge-aware walker of the test's own.
struct LedgeWalker : BoxMember {
    void create() {
        BoxMember::create();
        gravity = 0.25;
    }
    void step() { walkerstep({.ledge = true}); }
};
TestMember<LedgeWalker> m_ledge("ws_ledgewalker", "parenemy", velto::Contact{}, [](auto& c) {
    c.on_step(&LedgeWalker::step);
    c.on_collision("solidtop", &LedgeWalker::land16);
});

// A walker that falls more gently than the rest, and no faster than 2.
struct FloatyWalker : BoxMember {
    void step() { walkerstep({.gravity = 0.1, .fall_cap = 2}); }
};
TestMember<FloatyWalker> m_floaty("ws_floatywalker", "parenemy", velto::Contact{}, [](auto& c) {
    c.on_step(&FloatyWalker::step);
    c.on_collision("solidtop", &FloatyWalker::land16);
});

// Figures of 16, 32 and 48 pixels that only fall and land.
template <int H>
struct Faller : velto::ContactEnemy {
    void create() { sprite = rt::define_box_sprite("ws_box" + std::to_string(H), 16, H); }
    void land(rt::Instance& top) { land_on(top, H); }
};
TestMember<Faller<16>> m_fall16("ws_fall16", "parenemy", velto::Contact{},
                                [](auto& c) { c.on_collision("solidtop", &Faller<16>::land); });
TestMember<Faller<32>> m_fall32("ws_fall32", "parenemy", velto::Contact{},
                                [](auto& c) { c.on_collision("solidtop", &Faller<32>::land); });
TestMember<Faller<48>> m_fall48("ws_fall48", "parenemy", velto::Contact{},
                                [](auto& c) { c.on_collision("solidtop", &Faller<48>::land); });

constexpr double kStand = 176;  // a 16-pixel walker standing on the floor

// A walker set going at `h`, its facing timer stopped.
rt::Instance* walker(const char* cls, double x, double y, double h) {
    rt::Instance* w = make(cls, x, y);
    w->alarm[ContactEnemy::facetimer] = 0;
    w->hspeed = h;
    return w;
}

// Whatever their half-pixel phases, two walkers meeting head on see each other in the same step.
TEST(WalkerStep, TwoWalkersMeetingHeadOnBothTurnInTheSameFrame) {
    struct Case {
        const char *left, *right;
        double right_x, speed;
    } cases[] = {
        {"grubbit", "grubbit", 140, 0.5}, {"grubbit", "grubbit", 140.5, 0.5}, {"grubbit", "waz", 141, 0.5},
        {"waz", "grubbit", 139.75, 0.5},  {"grubbit", "grubbit", 140, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right + " at " + std::to_string(c.right_x));
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* a = walker(c.left, 100, kStand, c.speed);
        rt::Instance* b = walker(c.right, c.right_x, kStand, -c.speed);
        int frames = 0;
        while (frames < 100 && double(a->hspeed) > 0 && double(b->hspeed) < 0) {
            g.frames(1);
            ++frames;
        }
        EXPECT_LT(frames, 100);
        EXPECT_EQ(double(a->hspeed), -0.5);
        EXPECT_EQ(double(b->hspeed), 0.5);
        EXPECT_LE(a->bbox_right(), b->bbox_left());
    }
}

TEST(WalkerStep, AWallTurnsAWalkerToExactlyHalfAPixel) {
    struct Case {
        double speed;
        double wall_x;
    } cases[] = {{0.9, 160}, {0.5, 160}, {-0.9, 32}, {-0.25, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Game g({floor_room("place 2 solid " + std::to_string(c.wall_x) + " 176\n")});
        g.frames(1);
        rt::Instance* w = walker("grubbit", 100, kStand, c.speed);
        bool touched = false;
        int frames = 0;
        while (frames < 300 && (double(w->hspeed) > 0) == (c.speed > 0)) {
            g.frames(1);
            ++frames;
            touched = touched || w->place_meeting(w->x, w->y, rt::find_class("solid")) ||
                      w->bbox_bottom() != kStand + 15;
        }
        EXPECT_LT(frames, 300);
        EXPECT_EQ(double(w->hspeed), c.speed > 0 ? -0.5 : 0.5);
        EXPECT_FALSE(touched);
    }
}

// Hemmed in, a walker always ends the step moving right.
TEST(WalkerStep, AWalkerHemmedInOnBothSidesEndsMovingRight) {
    struct Case {
        const char* room;
        bool enemy_left;
    } cases[] = {{"", true}, {"place 2 solid 84 176\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy_left);
        Game g({floor_room(c.room)});
        g.frames(1);
        if (c.enemy_left) walker("grubbit", 84, kStand, 0);
        rt::Instance* w = walker("grubbit", 100, kStand, 0.9);
        walker("waz", 116, kStand, 0);
        g.frames(1);
        EXPECT_EQ(double(w->hspeed), 0.5);
    }
}

// A ledge ten tiles long, with nothing beyond it.
const std::string kLedgeRoom =
    "room rmLedge\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow ##########\nrow ##########\n";

TEST(WalkerStep, TheLedgeAwareWalkerStaysOnItsLedgeWhileThePlainOneFalls) {
    for (const char* cls : {"grubbit", "ws_ledgewalker"}) {
        SCOPED_TRACE(cls);
        Game g({kLedgeRoom});
        g.frames(1);
        rt::Instance* w = walker(cls, 100, kStand, 0.5);
        rt::InstanceId id = w->id();
        bool fell = false, turned_back = false;
        double leftmost = 1e9, rightmost = -1e9;
        for (int n = 0; n < 600 && g.world.get(id); ++n) {
            g.frames(1);
            if (!g.world.get(id)) break;
            fell = fell || w->y > kStand;
            turned_back = turned_back || double(w->hspeed) < 0;
            leftmost = std::min(leftmost, double(w->x));
            rightmost = std::max(rightmost, double(w->x));
        }
        if (std::string(cls) == "grubbit") {
            EXPECT_TRUE(fell);
            EXPECT_FALSE(turned_back);
        } else {
            EXPECT_FALSE(fell);
            EXPECT_TRUE(turned_back);
            // It turns once its middle stands over either end.
            EXPECT_LE(rightmost, 152.5);
            EXPECT_GE(leftmost, -8.5);
        }
    }
}

// A slope going down from the ledge's end is no edge: the walker goes on down it.
TEST(WalkerStep, TheLedgeAwareWalkerWalksDownASlopeAtItsLedgesEnd) {
    Game g({kLedgeRoom + "place 2 slope_l 160 192\n"});
    g.frames(1);
    rt::Instance* w = walker("ws_ledgewalker", 120, kStand, 0.5);
    for (int n = 0; n < 120 && double(w->hspeed) > 0; ++n) g.frames(1);
    EXPECT_GT(double(w->x), 160);
    EXPECT_GT(w->bbox_bottom(), kStand + 15);  // down on the slope
}

// A gentle slope rises 16 pixels over 32 to a block; walkers go up and down it without falling.
TEST(WalkerStep, AWalkerFollowsASlopeUpAndDown) {
    const std::string room = floor_room("place 2 slope_r 160 176\nplace 3 solid 192 176\n");
    struct Case {
        double x, y, h;
        double until_x, end_y;
    } cases[] = {{120, kStand, 0.5, 200, 160}, {200, 160, -0.5, 130, kStand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Game g({room});
        g.frames(1);
        rt::Instance* w = walker("grubbit", c.x, c.y, c.h);
        double lowest = w->y, highest = w->y;
        for (int n = 0; n < 400 && (c.h > 0 ? w->x < c.until_x : w->x > c.until_x); ++n) {
            g.frames(1);
            EXPECT_LE(double(w->vspeed), 1);
            lowest = std::max(lowest, double(w->y));
            highest = std::min(highest, double(w->y));
        }
        EXPECT_EQ(w->bbox_bottom(), c.end_y + 15);  // standing there, its y maybe a fraction off
        EXPECT_EQ(double(w->hspeed), c.h);
        EXPECT_LE(lowest, kStand + 1);
        EXPECT_GE(highest, 160 - 1);
    }
}

// A falling figure lands with its bottom on the floor at 192 while its top is more than its height
// minus 5 above it; rising, or deeper in, it is left alone.
TEST(WalkerStep, LandingPlacesA16A32OrA48PixelFigureOnTheTop) {
    struct Case {
        const char* cls;
        int height;
        double start_y, vspeed;
        double end_y;
    } cases[] = {
        {"ws_fall16", 16, 173, 4, 176}, {"ws_fall16", 16, 177, 3.9, 176}, {"ws_fall16", 16, 177, 4, 181},
        {"ws_fall16", 16, 178, -1, 177}, {"ws_fall32", 32, 157, 4, 160}, {"ws_fall32", 32, 161, 3.9, 160},
        {"ws_fall32", 32, 161, 4, 165},  {"ws_fall48", 48, 141, 4, 144}, {"ws_fall48", 48, 145, 3.9, 144},
        {"ws_fall48", 48, 145, 4, 149},  {"grubbit", 16, 173, 4, 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " from " + std::to_string(c.start_y) + " at " + std::to_string(c.vspeed));
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* f = walker(c.cls, 100, c.start_y, 0);
        f->vspeed = c.vspeed;
        f->gravity = 0;
        g.frames(1);
        EXPECT_DOUBLE_EQ(double(f->y), c.end_y);
        if (c.end_y == 192 - c.height) {
            EXPECT_EQ(double(f->vspeed), 0);
            EXPECT_EQ(f->gravity, 0);
        }
    }
}

// Two frames after creation a walker starts toward the hero; one its creator set moving keeps going
// (grubbit), unless its timer always acts (paragrubbit).
TEST(FacingTimer, SetsANewWalkerGoingTowardTheHero) {
    struct Case {
        const char* cls;
        const char* hero;  // placement of the hero, or none
        double start, after;
    } cases[] = {
        {"grubbit", "place 1 velto 300 160\n", 0, 0.5},   {"grubbit", "place 1 velto 20 160\n", 0, -0.5},
        {"grubbit", "", 0, -0.5},                          {"grubbit", "place 1 velto 20 160\n", 0.5, 0.5},
        {"waz", "place 1 velto 100 40\n", 0, 0.5},         {"paragrubbit", "place 1 velto 20 160\n", 0.9, -0.5},
        {"paragrubbit", "", 0.5, -0.5},                    {"paragrubbit", "place 1 velto 300 160\n", 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.hero + " " + std::to_string(c.start));
        Game g({floor_room(c.hero)});
        g.frames(1);
        rt::Instance* w = make(c.cls, 100, kStand);
        w->hspeed = c.start;
        g.frames(1);
        EXPECT_EQ(double(w->hspeed), c.start);
        g.frames(1);
        EXPECT_EQ(double(w->hspeed), c.after);
    }
}

// The fall is the member's own: its gravity in the air and its fall cap, ahead of the frame's
// gravity; the plain walker falls at a quarter and no faster than 4.
TEST(WalkerStep, AWalkerFallsByItsOwnGravityAndCap) {
    struct Case {
        const char* cls;
        double gravity, fastest;
    } cases[] = {{"grubbit", 0.25, 4.25}, {"ws_floatywalker", 0.1, 2.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* w = walker(c.cls, 100, -400, 0);
        double fastest = 0;
        for (int n = 0; n < 100; ++n) {
            g.frames(1);
            EXPECT_EQ(w->gravity, c.gravity);
            fastest = std::max(fastest, double(w->vspeed));
        }
        EXPECT_NEAR(fastest, c.fastest, 1e-9);
    }
}

}  // namespace
