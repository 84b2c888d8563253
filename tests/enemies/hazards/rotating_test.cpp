// The turning hazards: their sense by the placed position or the room, one turn in 200.84 frames
// whatever the radius, the pieces of one hazard on one line through its centre, the disc's trail
// behind it, and what the hero, the star and the shots meet.
#include <cmath>
#include <vector>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::global;

// The hazards hang in a room without a floor to touch; the hero waits on a block far below.
std::string hazard_room(const std::string& extra) {
    return "room rmTurnTest\nsize 1280 480\nplace 1 velto 40 400\nplace 9 solid 32 432\n" + extra;
}

struct Point {
    double x, y;
};

std::vector<rt::Instance*> all_of(const char* cls) { return rt::all(rt::find_class(cls)); }

// The cross product of (a - c) and (b - c): 0 when the three lie on one line.
double off_line(Point c, const rt::Instance& a, const rt::Instance& b) {
    return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

double distance(Point c, const rt::Instance& p) { return std::hypot(p.x - c.x, p.y - c.y); }

TEST(TurningHazards, SenseByTheGridUnlessTheRoomSetsIt) {
    struct Case {
        const char* place;
        int sense;  // 1 clockwise on screen: a piece at the top moves right
    } cases[] = {
        {"place 2 firebar 320 160\n", 1},
        {"place 2 firebar 336 160\n", -1},
        {"place 2 firebar 320 168\n", -1},
        {"place 2 firebar_large 368 160\n", -1},
        {"place 2 rotodisc 320 160\n", 1},
        {"place 2 ballnchain 336 176\n", -1},
        {"place 2 ballnchain 320 160 ready=-1\n", -1},
        {"place 2 firebar 336 160 ready=1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Game g({hazard_room(c.place)});
        g.frames(1);  // the build: the pieces are made, none has moved
        std::vector<rt::Instance*> pieces;
        for (const char* cls : {"firebarball", "rotodisc", "rotodisc_path", "ballnchain", "chains"})
            for (rt::Instance* p : all_of(cls)) pieces.push_back(p);
        ASSERT_FALSE(pieces.empty());
        std::vector<double> was;
        for (rt::Instance* p : pieces) was.push_back(p->x);
        g.frames(1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i]->is(rt::find_class("rotodisc_path"))) {
                EXPECT_EQ(double(pieces[i]->x), was[i]);  // the trail has not started
                continue;
            }
            EXPECT_EQ(velto::number_field(*pieces[i], "ready"), c.sense);
            EXPECT_EQ(pieces[i]->x > was[i] ? 1 : -1, c.sense);
        }
    }
}

// Each hazard's pieces start on the vertical line above its centre and stay on one line through it
// at their radii, for several turns.
TEST(TurningHazards, PiecesStayOnOneLineThroughTheCentreAtTheirRadii) {
    struct Case {
        const char* place;
        Point centre;
        const char* outer;  // the piece furthest out, and its radius
        double radius;
        std::vector<std::pair<const char*, std::vector<double>>> radii;
    } cases[] = {
        {"place 2 firebar 320 160\n", {320, 160}, "firebarball", 40, {{"firebarball", {8, 16, 24, 32, 40}}}},
        {"place 2 firebar_large 336 160\n", {336, 160}, "firebarball", 80,
         {{"firebarball", {8, 16, 24, 32, 40, 48, 56, 64, 72, 80}}}},
        {"place 2 ballnchain 320 160\n", {320, 160}, "ballnchain", 56, {{"chains", {16, 32}}, {"ballnchain", {56}}}},
        {"place 2 rotodisc 336 240\n", {336, 240}, "rotodisc", 80, {{"rotodisc", {80}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Game g({hazard_room(c.place)});
        g.frames(1);
        const rt::Instance* outer = nullptr;
        for (rt::Instance* p : all_of(c.outer))
            if (!outer || distance(c.centre, *p) > distance(c.centre, *outer)) outer = p;
        ASSERT_NE(outer, nullptr);
        for (int f = 1; f <= 700; ++f) {
            g.frames(1);
            for (const auto& [cls, radii] : c.radii) {
                std::vector<rt::Instance*> pieces = all_of(cls);
                ASSERT_EQ(pieces.size(), radii.size());
                for (rt::Instance* p : pieces) {
                    // The circle's centre lies within half a speed (a 32nd of the radius) of the
                    // placed point.
                    const double r = distance(c.centre, *p);
                    bool near_a_radius = false;
                    for (double want : radii) near_a_radius |= std::fabs(r - want) < 0.55 * want / 32 + 0.05;
                    EXPECT_TRUE(near_a_radius) << cls << " at " << r << " in frame " << f;
                    if (p != outer) {
                        EXPECT_NEAR(off_line(c.centre, *p, *outer) / c.radius, 0, 1.3);
                    }
                }
            }
        }
    }
}

// The pieces of one bar move in exact proportion, so they stay on one line through the bar's base
// to rounding, however long they turn.
TEST(TurningHazards, ABarsBallsStayInProportionToItsBase) {
    Game g({hazard_room("place 2 firebar_large 320 160\n")});
    g.frames(1);
    std::vector<rt::Instance*> balls = all_of("firebarball");
    ASSERT_EQ(balls.size(), 10u);
    g.frames(2000);
    const rt::Instance* first = balls[0];  // the ball 8 px out, made first
    for (size_t k = 1; k < balls.size(); ++k) {
        EXPECT_NEAR(balls[k]->x - 320, (k + 1) * (first->x - 320), 1e-6);
        EXPECT_NEAR(balls[k]->y - 160, (k + 1) * (first->y - 160), 1e-6);
    }
}

// Back at the top after 200.84 frames: nearest to its start in frame 201, whatever its radius.
TEST(TurningHazards, OneTurnTakes200Point84Frames) {
    for (const char* place : {"place 2 firebar 320 160\n", "place 2 rotodisc 320 240\n", "place 2 ballnchain 336 160\n"}) {
        SCOPED_TRACE(place);
        Game g({hazard_room(place)});
        g.frames(1);
        std::vector<rt::Instance*> pieces;
        for (const char* cls : {"firebarball", "rotodisc", "ballnchain", "chains"})
            for (rt::Instance* p : all_of(cls)) pieces.push_back(p);
        std::vector<Point> start;
        for (rt::Instance* p : pieces) start.push_back({p->x, p->y});
        std::vector<double> best(pieces.size(), 1e9);
        std::vector<int> best_at(pieces.size(), 0);
        for (int f = 1; f <= 260; ++f) {
            g.frames(1);
            if (f < 150) continue;
            for (size_t i = 0; i < pieces.size(); ++i) {
                const double d = std::hypot(pieces[i]->x - start[i].x, pieces[i]->y - start[i].y);
                if (d < best[i]) {
                    best[i] = d;
                    best_at[i] = f;
                }
            }
        }
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(best_at[i], 201) << pieces[i]->class_name();
    }
}

// The trail starts from the disc's point with its timer and runs the same circle, as the disc was
// five frames of motion before; it is faint and nothing touches it.
TEST(Rotodisc, ItsTrailRunsBehindItFaintAndHarmless) {
    Game g({hazard_room("place 2 rotodisc 320 240\n")});
    g.frames(1);
    rt::Instance* disc = g.find("rotodisc");
    rt::Instance* trail = g.find("rotodisc_path");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->alpha, 0.25);
    EXPECT_EQ(double(trail->x), 320);
    EXPECT_EQ(double(trail->y), 160);
    std::vector<Point> disc_at{{disc->x, disc->y}};
    for (int f = 1; f <= 300; ++f) {
        g.frames(1);
        disc_at.push_back({disc->x, disc->y});
        EXPECT_EQ(velto::number_field(*trail, "steady"), f >= 6 ? 1 : 0);
        if (f >= 5) {
            EXPECT_NEAR(trail->x, disc_at[f - 5].x, 1e-9) << f;
            EXPECT_NEAR(trail->y, disc_at[f - 5].y, 1e-9) << f;
        }
    }
    // The hero in the trail, the disc far from him: unharmed.
    global.state = 1;
    Velto* v = g.hero();
    hold_in_air(*v, trail->x, trail->y - 16);
    g.frames(1);
    EXPECT_EQ(v->invincible, 0);
}

// A fire bar, a ball and chain and a disc inside the view, their outer pieces at the top.
const std::string kThreeInView = hazard_room("place 2 firebar 96 128\nplace 3 ballnchain 192 160\nplace 4 rotodisc 288 208\n");

// The piece of a class furthest out; of the links, the inner one, clear of the ball.
rt::Instance* piece_of(const char* cls) {
    const bool inner = std::string(cls) == "chains";
    rt::Instance* piece = nullptr;
    for (rt::Instance* p : all_of(cls))
        if (!piece || (inner ? p->y > piece->y : p->y < piece->y)) piece = p;
    return piece;
}

enum class Met { Nothing, Hurt, Bounce };

// One touch of a piece: the hero big, held at the piece's x and `above` px over its y.
Met meet(const char* cls, double above, int stompstyle, bool star) {
    ensure_enemy_sounds();
    Game g({kThreeInView});
    g.frames(1);
    global.state = 1;
    rt::Instance* piece = piece_of(cls);
    for (rt::Instance* p : all_of("firebarball")) p->speed = 0;
    for (const char* c : {"chains", "ballnchain", "rotodisc", "rotodisc_path"})
        for (rt::Instance* p : all_of(c)) p->speed = 0;
    if (star) idle_aura();
    Velto* v = g.hero();
    hold_in_air(*v, piece->x, piece->y - above);
    v->stompstyle = stompstyle;
    g.frames(1);
    if (count_of("spinthump") > 0) return Met::Bounce;
    return v->invincible == 1 ? Met::Hurt : Met::Nothing;
}

TEST(TurningHazards, WhatTheHeroMeets) {
    struct Case {
        const char* cls;
        double above;
        int spin;
        bool star;
        Met met;
    } cases[] = {
        {"firebarball", 20, 0, false, Met::Hurt},
        {"firebarball", 30, 1, false, Met::Hurt},  // no bouncing off fire
        {"ballnchain", 20, 0, false, Met::Hurt},
        {"ballnchain", 30, 1, false, Met::Bounce},
        {"ballnchain", 20, 0, true, Met::Nothing},  // the star lets him through it
        {"ballnchain", 30, 1, true, Met::Nothing},
        {"rotodisc", 20, 0, false, Met::Hurt},
        {"rotodisc", 30, 1, true, Met::Bounce},  // the star does not stop the bounce
        {"chains", 20, 0, false, Met::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " above " + std::to_string(c.above) + (c.star ? " star" : ""));
        EXPECT_EQ(int(meet(c.cls, c.above, c.spin, c.star)), int(c.met));
    }
}

// The disc and the ball stop the hero's shots and the ice shot; the fire bar's balls and the
// links let them through.
TEST(TurningHazards, ShotsBreakOnTheDiscAndTheBallOnly) {
    struct Case {
        const char* cls;
        bool stops;
    } cases[] = {{"rotodisc", true}, {"ballnchain", true}, {"firebarball", false}, {"chains", false}};
    for (const Case& c : cases)
        for (const char* shot : {"fireball", "iceball"}) {
            SCOPED_TRACE(std::string(c.cls) + " " + shot);
            ensure_enemy_sounds();
            testing_game::ensure_sound("snd_bump");
            Game g({kThreeInView});
            g.frames(1);
            rt::Instance* piece = piece_of(c.cls);
            rt::Instance* s = make(shot, piece->x, piece->y);
            s->hspeed = 0;
            s->vspeed = 0;
            s->gravity = 0;
            const rt::InstanceId id = s->id();
            g.frames(1);
            EXPECT_EQ(g.world.get(id) == nullptr, c.stops);
            EXPECT_EQ(g.world.get(piece->id()) != nullptr, true);  // nothing destroys a piece
        }
}

}  // namespace
