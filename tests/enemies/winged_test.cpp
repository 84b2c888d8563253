// The winged flyers circle on their marker or drift under the push markers; a stomp leaves their
// walker where they were; the hopper hops at each landing and is stomped by a window that moves
// with it; the charger turns back at a wall at its own speed. The ceiling crawlers let go when the
// hero passes below or their ceiling ends, land as a shell sliding toward him, and hurt at any touch.
#include <cmath>
#include <string>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "stage/markers.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::global;

std::string look_of(const rt::Instance* i) { return i ? rt::sprite_name(i->sprite) : "(none)"; }

TEST(WingedFlyer, OnACircleMarkerItFliesA64PixelCircleIn402FramesAndNoPushMarkerMovesIt) {
    for (const char* cls : {"paraturtak", "paraturtak_red"}) {
        SCOPED_TRACE(cls);
        // A `right` marker under the start as well: it must not push a circling flyer.
        Game g({floor_room("place 1 clockwise 100 40\nplace 2 right 100 40\nplace 3 " + std::string(cls) +
                           " 108 40\nplace 4 velto 400 160\n")});
        g.frames(1);
        rt::Instance* f = g.find(cls);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(velto::number_field(*f, "type"), 1);
        double lowest = f->y;
        for (int i = 0; i < 201; ++i) {
            g.frames(1);
            lowest = std::max(lowest, double(f->y));
        }
        EXPECT_NEAR(lowest, 40 + 128, 1.5);  // clockwise on screen: from the top, right, then down
        g.frames(201);
        EXPECT_NEAR(double(f->x), 108, 1.5);
        EXPECT_NEAR(double(f->y), 40, 1.5);
        EXPECT_EQ(double(f->speed), 1);
    }
}

TEST(WingedFlyer, APushMarkerAdds0324EveryFrameWithoutCapAndTheSpeedStaysAfter) {
    struct Case {
        const char* marker;
        double dh, dv;
    } cases[] = {{"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        Game g({floor_room("place 1 " + std::string(c.marker) + " 100 40\nplace 2 paraturtak 108 40\n")});
        g.frames(1);
        rt::Instance* f = g.find("paraturtak");
        rt::Instance* m = g.find(c.marker);
        g.frames(10);
        EXPECT_NEAR(double(f->hspeed), c.dh * 10 * velto::kMarkerPush, 1e-9);
        EXPECT_NEAR(double(f->vspeed), c.dv * 10 * velto::kMarkerPush, 1e-9);
        m->destroy();
        g.frames(30);
        EXPECT_NEAR(double(f->hspeed), c.dh * 10 * velto::kMarkerPush, 1e-9);
        EXPECT_NEAR(double(f->vspeed), c.dv * 10 * velto::kMarkerPush, 1e-9);
    }
    // Held on a marker it keeps gathering speed: no cap.
    Game g({floor_room("place 1 right 0 40\nplace 2 paraturtak 8 40\n")});
    g.frames(1);
    rt::Instance* f = g.find("paraturtak");
    for (int i = 0; i < 100; ++i) {
        f->x = 8;
        g.frames(1);
    }
    EXPECT_NEAR(double(f->hspeed), 100 * velto::kMarkerPush, 1e-9);
}

// The stomp leaves its walker exactly where the flyer was, the spin stomp its puff 8 to the left.
TEST(WingedFlyer, AStompLeavesItsWalkerInItsPlaceAndASpinItsPuffToTheLeft) {
    struct Case {
        const char* cls;
        const char* walker;
    } cases[] = {{"paraturtak", "turtak"},
                 {"paraturtak_red", "turtak_red"},
                 {"paraturtak_hyper", "turtak_hyper"},
                 {"jumpingturtak", "turtak"}};
    for (const Case& c : cases)
        for (int spin : {0, 1}) {
            SCOPED_TRACE(std::string(c.cls) + (spin ? " spin" : " plain"));
            ensure_enemy_sounds();
            Game g({floor_room("place 1 velto 300 40\n")});
            g.frames(1);
            Velto* v = g.hero();
            rt::Instance* f = make(c.cls, 100, 100);
            f->alarm[ContactEnemy::facetimer] = 0;
            f->gravity = 0;
            const bool falls = std::string(c.cls) == "jumpingturtak";  // its gravity is on for the frame
            const double y = falls ? 100.25 : 100;
            hold_in_air(*v, 100, 100 - 28);
            v->stompstyle = spin;
            g.frames(1);
            EXPECT_EQ(count_of(c.cls), 0);
            if (spin) {
                EXPECT_EQ(count_of(c.walker), 0);
                rt::Instance* puff = g.find("spinsmoke");
                ASSERT_NE(puff, nullptr);
                EXPECT_EQ(double(puff->x), 92);
                EXPECT_EQ(double(puff->y), y);
                EXPECT_EQ(rt::score(), 0);
                continue;
            }
            rt::Instance* w = g.find(c.walker);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(double(w->x), 100);
            EXPECT_EQ(double(w->y), y);
            EXPECT_EQ(rt::score(), 100);
        }
}

// The hopper's and the charger's window moves with their vertical speed: rising at -6 the hero is
// above from 21 pixels up (after the frame's move), at rest only from 27.
TEST(WingedFlyer, ARisingHopperOrChargerIsStompedFromLowerDown) {
    struct Case {
        const char* cls;
        double vspeed;  // at the start of the frame
        double above;   // how far the hero is above it after its move
        bool stomped;
    } cases[] = {{"jumpingturtak", -6, 21.5, true},       {"jumpingturtak", -6, 20.5, false},
                 {"jumpingturtak", -0.25, 21.5, false},   {"paraturtak_hyper", -1.5, 27.5, true},
                 {"paraturtak_hyper", -1.5, 26, true},    {"paraturtak_hyper", 1.5, 27.5, false},
                 {"paraturtak", 0, 27, false},            {"paraturtak", 0, 27.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.vspeed) + " " + std::to_string(c.above));
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        global.state = velto::Form::big;
        Velto* v = g.hero();
        rt::Instance* f = make(c.cls, 100, 100);
        f->alarm[ContactEnemy::facetimer] = 0;
        f->vspeed = c.vspeed;
        const bool falls = std::string(c.cls) == "jumpingturtak";
        const double after = 100 + c.vspeed + (falls ? 0.25 : 0);
        hold_in_air(*v, 100, after - c.above);
        g.frames(1);
        EXPECT_EQ(count_of(c.cls) == 0, c.stomped);
        EXPECT_EQ(v->invincible == 1, !c.stomped);  // else he was hurt
    }
}

TEST(Hopper, ItHopsAtMinus6EachTimeItTouchesGroundAndWalksTowardTheHero) {
    Game g({floor_room("place 1 jumpingturtak 100 176\nplace 2 velto 300 160\n")});
    g.frames(1);
    rt::Instance* h = g.find("jumpingturtak");
    g.frames(1);
    EXPECT_EQ(double(h->vspeed), -6);
    EXPECT_EQ(double(h->y), 170);
    int hops = 0;
    double highest = h->y;
    for (int i = 0; i < 200; ++i) {
        const double before = h->vspeed;
        g.frames(1);
        if (h->vspeed == -6 && before != -6) ++hops;
        highest = std::min(highest, double(h->y));
        EXPECT_LE(double(h->y), 176);
    }
    EXPECT_EQ(hops, 3);                 // some 50 frames apart
    EXPECT_NEAR(highest, 176 - 72, 3);  // 6 * 6 / (2 * 0.25)
    EXPECT_EQ(double(h->hspeed), 0.5);  // toward the hero, on his right
    EXPECT_EQ(velto::number_field(*h, "direct"), 1);
}

// Into a wall it turns back at the speed it had, then the hero draws it back.
TEST(Charger, AWingedChargerTurnsAtAWallAtItsOwnSpeed) {
    for (double speed : {0.7, 1.5}) {
        SCOPED_TRACE(speed);
        Game g({floor_room("place 1 solid 124 64\nplace 2 velto 600 160\n")});
        g.frames(1);
        rt::Instance* f = make("paraturtak_hyper", 116, 64);
        f->alarm[ContactEnemy::facetimer] = 0;
        f->hspeed = speed;
        velto::set_number_field(*f, "chargenow", 1);
        g.frames(1);
        EXPECT_NEAR(double(f->hspeed), -speed + 0.05, 1e-9);  // back, then its pull toward the hero
        EXPECT_EQ(velto::number_field(*f, "direct"), 1);
    }
}

// ---- the ceiling crawlers ----

// A ceiling of solids along y 48 to 63 from x 0 to 320 and the floor at 192; the crawler hangs at
// y 64. The hero stands on the floor.
std::string ceiling_room(const std::string& extra) {
    std::string r = "room rmCeilingTest\nsize 640 240\ntiles 16 16 0 48\nlegend # solid\nrow " + std::string(20, '#') + "\n";
    for (int i = 0; i < 8; ++i) r += "row\n";
    r += "row " + std::string(40, '#') + "\nrow " + std::string(40, '#') + "\n";
    return r + extra;
}

TEST(CeilingCrawler, TheHeroLetsItGoFrom47PixelsButNot48) {
    for (const char* cls : {"hardle_ceiling", "thornet_ceiling"})
        for (double dx : {-48.0, -47.0, 47.0, 48.0}) {
            SCOPED_TRACE(std::string(cls) + " " + std::to_string(dx));
            Game g({ceiling_room("place 1 " + std::string(cls) + " 200 64\nplace 2 velto " + std::to_string(200 + dx) +
                                 " 160\n")});
            g.frames(1);
            rt::Instance* c = g.find(cls);
            c->alarm[ContactEnemy::facetimer] = 0;  // it stays where it is
            g.frames(1);
            const bool lets_go = std::abs(dx) < 48;
            EXPECT_EQ(velto::number_field(*c, "ready"), lets_go ? 1 : 0);
            EXPECT_EQ(double(c->gravity), lets_go ? 0.25 : 0);
        }
}

// Without a hero it crawls left to the end of its ceiling and drops there.
TEST(CeilingCrawler, ItLetsGoWhereItsCeilingEnds) {
    Game g({ceiling_room("place 1 hardle_ceiling 12 64\n")});
    g.frames(1);
    rt::Instance* c = g.find("hardle_ceiling");
    g.frames(3);
    EXPECT_EQ(double(c->hspeed), -0.5);
    double dropped_at = -1;
    for (int i = 0; i < 40 && dropped_at < 0; ++i) {
        g.frames(1);
        if (velto::number_field(*c, "ready") == 1) dropped_at = c->x;
    }
    EXPECT_EQ(dropped_at, 2);  // the point 3 left of it and 4 above is off the ceiling, which ends at 0
    EXPECT_EQ(double(c->hspeed), 0);
    EXPECT_EQ(look_of(c), "spr_shell_hardle_down");
}

// It lands as a shell of its falling look and slides at 3 toward the hero the frame after.
TEST(CeilingCrawler, ItLandsAsAShellSlidingAt3TowardTheHero) {
    struct Case {
        const char* cls;
        const char* look;
        double hero_dx;
    } cases[] = {{"hardle_ceiling", "spr_shell_hardle_down", 40},
                 {"thornet_ceiling", "spr_thornet_dead", -40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Game g({ceiling_room("place 1 " + std::string(c.cls) + " 200 64\nplace 2 velto " +
                             std::to_string(200 + c.hero_dx) + " 160\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        // Its facing timer would still set it crawling sideways as it falls: it drops straight.
        g.find(c.cls)->alarm[ContactEnemy::facetimer] = 0;
        rt::Instance* shell = nullptr;
        for (int i = 0; i < 60 && !shell; ++i) {
            g.frames(1);
            shell = g.find("shell");
        }
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(count_of(c.cls), 0);
        EXPECT_EQ(double(shell->x), 192);
        EXPECT_EQ(look_of(shell), c.look);
        g.frames(2);
        EXPECT_EQ(double(shell->hspeed), c.hero_dx > 0 ? 3 : -3);
        EXPECT_EQ(velto::number_field(*shell, "thrownow"), 1);
    }
}

// A spin jump onto it, or a touch while it falls, hurts like any other touch.
TEST(CeilingCrawler, AnyTouchHurtsTheSpinJumpToo) {
    for (int falling : {0, 1}) {
        SCOPED_TRACE(falling);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        global.state = velto::Form::big;
        Velto* v = g.hero();
        rt::Instance* c = make("thornet_ceiling", 100, 100);
        c->alarm[ContactEnemy::facetimer] = 0;
        if (falling) velto::set_number_field(*c, "ready", 1);
        hold_in_air(*v, 100, 100 - 40);
        v->vspeed = 4;  // falling onto it
        v->stompstyle = 1;
        v->y = 100 - 30;
        g.frames(1);
        EXPECT_EQ(v->invincible, 1);
        EXPECT_EQ(count_of("thornet_ceiling"), 1);
        EXPECT_EQ(rt::score(), 0);
    }
}

// Falling onto a slope piece (top 176) over its low or its high half: the beetle lands on the
// piece's box, the spiked one only on the slope's surface, which is lower over the low half.
TEST(CeilingCrawler, TheBeetleLandsOnASlopesBoxTheSpikedOneOnItsSurface) {
    double landed[2][2];
    const char* classes[] = {"hardle_ceiling", "thornet_ceiling"};
    for (int k = 0; k < 2; ++k)
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(std::string(classes[k]) + " half " + std::to_string(half));
            Game g({floor_room("place 1 slope_r 192 176\n")});
            g.frames(1);
            rt::Instance* c = make(classes[k], half == 0 ? 188 : 212, 100);
            c->alarm[ContactEnemy::facetimer] = 0;
            velto::set_number_field(*c, "ready", 1);
            c->gravity = 0.25;
            rt::Instance* shell = nullptr;
            for (int i = 0; i < 60 && !shell; ++i) {
                g.frames(1);
                shell = g.find("shell");
            }
            ASSERT_NE(shell, nullptr);
            landed[k][half] = shell->y;
        }
    for (int half = 0; half < 2; ++half) {
        EXPECT_GE(landed[0][half], 159.5);  // its box bottom rounds onto the row above the piece
        EXPECT_LT(landed[0][half], 164);
    }
    EXPECT_GT(std::max(landed[1][0], landed[1][1]), 166);  // over the low half, on the surface
}

}  // namespace
