// The pacing throwers: their pacing and facing, their jumps over, onto and down through rows of
// bumpable blocks, the heavy one's thud, the beat of their throws and the touch that stomps them;
// their shots (the hammer, the bouncing fireball, the boomerang, the wrench); and the wrench mole's
// cycle, which waits for the hero to step away.
#include <algorithm>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/globals.hpp"

namespace {

using namespace testing_enemies;
using velto::global;

constexpr int kPaceTimer = 0, kJumpTimer = 1, kThrowTimer = 2;

struct Kind {
    const char* cls;
    double y;  // standing on the floor
};
const Kind kPacers[] = {{"hammervak", 176}, {"boomerangvak", 176}, {"firevak", 176}, {"sledgevak", 160}};

// Holds the hero high up in the air at x, out of every shot's way.
void hero_at(Game& g, double x) { hold_in_air(*g.hero(), x, 8); }

// The frames in which a sound started.
std::vector<long long> frames_of(Game& g, const char* sound) {
    std::vector<long long> out;
    for (const rt::SoundStart& s : g.world.audio().log())
        if (rt::sound_name(s.sound) == sound) out.push_back(static_cast<long long>(s.frame));
    return out;
}

// A row of `n` bricks from x0 at height y, ids from `id`.
std::string bricks(double x0, double y, int n, int id) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "place " + std::to_string(id + i) + " brick " + std::to_string(int(x0) + 16 * i) + " " +
             std::to_string(int(y)) + "\n";
    return s;
}

void hold_still(rt::Instance* t) {
    t->hspeed = 0;
    t->alarm[kPaceTimer] = -1;
}

TEST(Pacers, PaceThirtyFivePixelsEachWayAndFaceTheHero) {
    for (const Kind& k : kPacers) {
        SCOPED_TRACE(k.cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        rt::Instance* t = make(k.cls, 300, k.y);
        t->alarm[kThrowTimer] = -1;
        double least = t->x;
        for (int f = 1; f <= 140; ++f) {
            hero_at(g, f < 100 ? 100 : 500);
            g.frames(1);
            least = std::min<double>(least, t->x);
            if (f == 69) {
                EXPECT_EQ(double(t->hspeed), -0.5);
            }
            if (f == 70) {
                EXPECT_EQ(double(t->hspeed), 0.5);
            }
            if (f == 99) {
                EXPECT_EQ(velto::number_field(*t, "direct"), -1);
            }
            if (f == 100) {
                EXPECT_EQ(velto::number_field(*t, "direct"), 1);  // whichever way it walks
            }
        }
        EXPECT_EQ(least, 300 - 34.5);
        EXPECT_EQ(double(t->x), 300);  // back at frame 140, turning again
        EXPECT_EQ(double(t->hspeed), -0.5);
        EXPECT_EQ(double(t->y), k.y);
    }
}

// Where each jump ends: on the row overhead, a row lower when standing on one, back on plain
// ground; the line for the high jump and the hop differ for the heavy one.
TEST(Pacers, JumpOntoRowsOverheadAndDownThroughTheRowUnderfoot) {
    struct Case {
        const char* what;
        const char* cls;
        double y;
        std::string extra;
        double rise;    // the jump's speed
        double end_y;   // where it stands 100 frames after the jump
    } cases[] = {
        {"plain ground", "hammervak", 176, "", -4, 176},
        {"a row 40 up", "hammervak", 176, bricks(240, 128, 8, 11), -7, 112},
        {"on a row", "hammervak", 112, bricks(240, 128, 8, 11), -4, 176},
        {"on a row under a row", "hammervak", 112, bricks(240, 128, 8, 11) + bricks(240, 64, 8, 21), -7, 48},
        {"heavy, plain ground", "sledgevak", 160, "", -3, 160},
        {"heavy, a row 24 up", "sledgevak", 160, bricks(224, 128, 9, 11), -7, 96},
        {"heavy, on a row", "sledgevak", 96, bricks(224, 128, 9, 11), -3, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n" + c.extra)});
        g.frames(1);
        rt::Instance* t = make(c.cls, 300, c.y);
        t->alarm[kThrowTimer] = -1;
        for (int f = 1; f <= 250; ++f) {
            hero_at(g, 100);
            g.frames(1);
            if (f == 149) {
                EXPECT_EQ(double(t->y), c.y);
            }
            if (f == 150) {
                EXPECT_EQ(double(t->vspeed), c.rise + 0.25);  // one frame of gravity
            }
        }
        EXPECT_EQ(double(t->y), c.end_y);
        EXPECT_EQ(double(t->vspeed), 0);
        EXPECT_EQ(velto::number_field(*t, "throughsolid"), 0);
    }
}

// A plain ceiling sends a rising thrower back down at once; a row of bumpable blocks at the same
// height lets it in.
TEST(Pacers, APlainCeilingPushesItDownARowOfBlocksDoesNot) {
    struct Case {
        std::string ceiling;
        bool pushed;
    } cases[] = {{"place 11 solid4x1 256 144\n", true}, {bricks(256, 144, 4, 11), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ceiling);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n" + c.ceiling)});
        g.frames(1);
        rt::Instance* t = make("hammervak", 300, 176);
        hold_still(t);
        t->alarm[kThrowTimer] = -1;
        t->alarm[kJumpTimer] = 1;
        double top = t->y;
        bool rebound = false;
        for (int f = 1; f <= 60; ++f) {
            hero_at(g, 100);
            const bool rising = t->vspeed < 0;
            g.frames(1);
            top = std::min<double>(top, t->y);
            if (rising && double(t->vspeed) == 1.25) {
                rebound = true;  // straight from rising to 1, plus a frame's gravity
                EXPECT_EQ(double(t->y), 159.25 + 1.25);  // its top row pushed clear of the ceiling
            }
        }
        if (c.pushed) {
            EXPECT_TRUE(rebound);  // out under the ceiling, then down at 1 plus gravity
            EXPECT_GT(top, 155);
            EXPECT_NEAR(double(t->y), 176, 0.5);  // back down, standing within its last fall's step
            EXPECT_EQ(double(t->vspeed), 0);
        } else {
            EXPECT_LT(top, 150);  // into the row
        }
    }
}

// The heavy thrower thuds (and so shakes the view) when it comes down from a jump, not when it
// drops off a ledge.
TEST(Pacers, TheHeavyOneThudsOnlyAfterAJump) {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_crunge", 20);
    Game g({floor_room("place 1 velto 100 8\n")});
    g.frames(1);
    rt::Instance* t = make("sledgevak", 300, 60);  // in the air, as if off a ledge
    t->alarm[kThrowTimer] = -1;
    for (int f = 1; f <= 148; ++f) {
        hero_at(g, 100);
        g.frames(1);
    }
    EXPECT_EQ(double(t->y), 160);
    EXPECT_TRUE(frames_of(g, "snd_crunge").empty());
    for (int f = 149; f <= 200; ++f) {
        hero_at(g, 100);
        g.frames(1);
    }
    const std::vector<long long> thuds = frames_of(g, "snd_crunge");
    ASSERT_EQ(thuds.size(), 1u);
    EXPECT_GT(thuds[0], 151);  // on landing
    EXPECT_EQ(velto::number_field(*t, "ready"), 0);
}

// The beat of each throw with no jumps in between, and where and how fast the shot leaves.
TEST(Pacers, ThrowOnTheirBeat) {
    struct Case {
        const char* cls;
        double y;
        const char* sound;
        const char* shot;
        double dx, speed;
        std::vector<long long> at;
    } cases[] = {
        {"hammervak", 176, "snd_hammer", "vakhammer", 8, 2, {50, 150, 250, 350}},
        {"boomerangvak", 176, "snd_hammer", "boomerang", 0, 1.5, {50, 175, 300}},
        {"sledgevak", 160, "snd_hammer", "vakhammer", 0, 2, {50, 150, 250, 350}},
        {"firevak", 176, "snd_fireball", "vakfire", 8, 3, {100, 200, 300}},
    };
    for (const Case& c : cases) {
        for (int side : {-1, 1}) {
            SCOPED_TRACE(std::string(c.cls) + (side < 0 ? " hero left" : " hero right"));
            ensure_enemy_sounds();
            testing_game::ensure_sound("snd_hammer", 10);
            testing_game::ensure_sound("snd_fireball", 10);
            Game g({floor_room("place 1 velto 100 8\n")});
            g.frames(1);
            rt::Instance* t = make(c.cls, 300, c.y);
            hold_still(t);
            t->alarm[kJumpTimer] = -1;
            for (int f = 1; f <= 360; ++f) {
                hero_at(g, 300 + 200 * side);
                g.frames(1);
                if (f == c.at[0]) {
                    rt::Instance* s = g.find(c.shot);
                    ASSERT_NE(s, nullptr);
                    // Made in the timers' phase, it has made its first move.
                    EXPECT_EQ(double(s->x - s->hspeed), 300 + c.dx);
                    EXPECT_EQ(double(s->y - s->vspeed), c.y);
                    EXPECT_EQ(double(s->hspeed), c.speed * side);
                    if (std::string(c.shot) == "vakfire") {
                        EXPECT_EQ(velto::number_field(*s, "direct"), side);
                    }
                }
            }
            EXPECT_EQ(frames_of(g, c.sound), c.at);
        }
    }
}

// A thrower that has not seen the hero faces the way it walks: its shots fly, not hang.
TEST(Pacers, WithoutTheHeroTheyThrowTheWayTheyWalk) {
    struct Case {
        const char* cls;
        const char* shot;
        double speed;
        int frame;
    } cases[] = {{"hammervak", "vakhammer", -2, 50},
                 {"boomerangvak", "boomerang", -1.5, 50},
                 {"firevak", "vakfire", -3, 100},
                 {"sledgevak", "vakhammer", -2, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ensure_enemy_sounds();
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* t = make(c.cls, 300, std::string(c.cls) == "sledgevak" ? 160 : 176);
        EXPECT_EQ(velto::number_field(*t, "direct"), -1);
        g.frames(c.frame);
        rt::Instance* s = g.find(c.shot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(double(s->hspeed), c.speed);
        const double x0 = s->x;
        g.frames(20);
        EXPECT_LT(double(s->x), x0 - 20);
        if (std::string(c.shot) == "vakfire") {
            EXPECT_EQ(velto::number_field(*s, "direct"), -1);
        }
    }
}

// On a slope alone the hammer thrower keeps trying and never winds up; the fire thrower spits
// there, and in mid-jump. A wind-up once begun ends in a hammer, though it jumps meanwhile.
TEST(Pacers, OnlyTheFireThrowerThrowsOffATop) {
    const std::string slope = "place 11 slope_r 296 176\n";
    struct Case {
        const char* cls;
        bool throws;
    } cases[] = {{"hammervak", false}, {"firevak", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n" + slope)});
        g.frames(1);
        rt::Instance* t = make(c.cls, 300, 160);
        hold_still(t);
        t->alarm[kJumpTimer] = -1;
        for (int f = 1; f <= 220; ++f) {
            hero_at(g, 100);
            g.frames(1);
        }
        EXPECT_LT(double(t->y), 176);  // on the slope, not the floor
        EXPECT_EQ(double(t->vspeed), 0);
        EXPECT_EQ(count_of("vakhammer") + count_of("vakfire") > 0, c.throws);
        if (!c.throws) {
            EXPECT_EQ(t->alarm[kThrowTimer], 1);
        }
    }
    {  // The fire thrower jumping at 95 spits at 100 in the air.
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        rt::Instance* t = make("firevak", 300, 176);
        hold_still(t);
        t->alarm[kJumpTimer] = 95;
        g.frames(100);
        EXPECT_EQ(count_of("vakfire"), 1);
        EXPECT_LT(double(t->y), 170);
    }
    {  // Dropped from high up, the hammer thrower winds up on landing and throws 25 frames on, in
       // the middle of a hop that started 5 frames after its wind-up.
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        rt::Instance* t = make("hammervak", 300, 20);
        hold_still(t);
        t->alarm[kJumpTimer] = -1;
        int wound = -1;
        for (int f = 1; f <= 120 && count_of("vakhammer") == 0; ++f) {
            hero_at(g, 100);
            g.frames(1);
            if (wound < 0 && rt::sprite_name(t->sprite) == "spr_hammervak_throw") {
                wound = f;
                EXPECT_EQ(double(t->y), 176);
                t->alarm[kJumpTimer] = 5;
            }
            if (count_of("vakhammer") == 1) {
                EXPECT_EQ(f, wound + 25);
                EXPECT_LT(double(t->y), 176);
                EXPECT_EQ(rt::sprite_name(t->sprite), "spr_hammervak");
            }
        }
        EXPECT_GT(wound, 25);
        EXPECT_EQ(count_of("vakhammer"), 1);
    }
}

// The stomp window moves with the thrower's own vertical speed; a spin stomp pays nothing; a plain
// stomp leaves the unmirrored flattened thrower 16 lower and pays.
TEST(Pacers, StompWindowMovesWithTheirRise) {
    struct Case {
        const char* cls;
        double vspeed;
        double above;  // the hero's y over the thrower's after the frame's move
        int stompstyle;
        const char* outcome;
    } cases[] = {
        {"hammervak", 0, 28, 0, "stomp"},   {"hammervak", 0, 27, 0, "hurt"},
        {"hammervak", -4, 24, 0, "stomp"},  {"hammervak", -4, 23, 0, "hurt"},
        {"hammervak", 0, 28, 1, "spin"},    {"sledgevak", 0, 28, 0, "stomp"},
        {"sledgevak", -4, 23, 0, "hurt"},   {"sledgevak", 0, 28, 1, "spin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " v " + std::to_string(c.vspeed) + " above " + std::to_string(c.above) +
                     " style " + std::to_string(c.stompstyle));
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        global.state = 1;
        const bool big = std::string(c.cls) == "sledgevak";
        const double y0 = big ? 160 : 176;
        rt::Instance* t = make(c.cls, 100, y0);
        hold_still(t);
        t->alarm[kThrowTimer] = -1;
        t->alarm[kJumpTimer] = -1;
        t->vspeed = c.vspeed;
        const rt::InstanceId id = t->id();
        Velto* v = g.hero();
        hold_in_air(*v, big ? 92 : 100, y0 + c.vspeed - c.above);
        v->stompstyle = c.stompstyle;
        g.frames(1);
        const std::string outcome = g.world.get(id) == nullptr
                                        ? (count_of("spinsmoke") > 0 ? "spin" : "stomp")
                                        : (v->invincible > 0 ? "hurt" : "nothing");
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "stomp") {
            rt::Instance* flat = g.find("enemy_stomped");
            ASSERT_NE(flat, nullptr);
            EXPECT_EQ(double(flat->x), 100);
            EXPECT_EQ(double(flat->xscale), 1);
            EXPECT_EQ(rt::sprite_name(flat->sprite), big ? "spr_sledgevak" : "spr_hammervak");
            EXPECT_GT(rt::score(), 0);
        }
        if (outcome == "spin") {
            EXPECT_EQ(rt::score(), 0);
        }
    }
}

// A block bumped up under a thrower and the hero's fire shot both kill it for a flat 100.
TEST(Pacers, RisingBlockAndShotPayAFlatHundred) {
    for (const char* by : {"brick", "fireball"}) {
        SCOPED_TRACE(by);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        rt::Instance* t = make("boomerangvak", 300, 176);
        hold_still(t);
        const rt::InstanceId id = t->id();
        if (std::string(by) == "brick") {
            rt::Instance* b = make("brick", 300, 184);
            b->vspeed = -2;
        } else {
            make("fireball", 304, 180);
        }
        for (int f = 0; f < 40; ++f) {
            hero_at(g, 100);
            g.frames(1);
        }
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_EQ(rt::score(), 100);
    }
}

TEST(Boomerang, ClimbsFliesLevelTurnsAndComesBackAtItsExactHeight) {
    ensure_enemy_sounds();
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* b = make("boomerang", 100, 100.3);
    b->hspeed = 1.5;
    const rt::InstanceId id = b->id();
    double far = b->x;
    double high = b->y;
    for (int f = 1; f <= 128; ++f) {
        g.frames(1);
        far = std::max<double>(far, b->x);
        high = std::min<double>(high, b->y);
        if (f == 103) {
            EXPECT_EQ(double(b->y), 100.3 - 23);  // level, 23 moves up
        }
    }
    EXPECT_EQ(high, 100.3 - 23);
    EXPECT_EQ(double(b->y), 100.3);  // home, whatever its sums
    EXPECT_EQ(double(b->hspeed), -1.5);
    EXPECT_NEAR(far - 100, 174, 3);
    for (int f = 0; f < 200 && g.world.get(id); ++f) g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);  // past the view's left edge less 16
}

// The fireball bounces on the floor, ends at a wall in a puff, melts an ice coin, and bounces on
// an ice plant's top without being set down on it.
TEST(VakFire, BouncesEndsAtWallsAndMeltsIce) {
    struct Case {
        const char* what;
        std::string extra;
        double x, y;
        const char* ends;  // what is gone at the end, "" if it bounces on
    } cases[] = {
        {"the floor", "", 300, 170, ""},
        {"a wall", "place 11 solid1x4 240 128\n", 300, 170, "wall"},
        {"an ice coin", "place 11 icecoin 240 176\n", 300, 170, "ice"},
        {"an ice plant", "place 11 icemuncher 300 176\n", 300, 160, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_enemy_sounds();
        testing_game::ensure_sound("snd_bump", 5);
        Game g({floor_room(c.extra)});
        g.frames(1);
        rt::Instance* f = make("vakfire", c.x, c.y);
        f->hspeed = std::string(c.what) == "an ice plant" ? 0 : -3;
        const rt::InstanceId id = f->id();
        std::vector<double> bounces;
        for (int n = 0; n < 40 && g.world.get(id); ++n) {
            const double before = f->vspeed;
            g.frames(1);
            if (g.world.get(id) && before > 0 && double(f->vspeed) < 0) bounces.push_back(f->y);
        }
        const std::string ends = c.ends;
        EXPECT_EQ(g.world.get(id) == nullptr, !ends.empty());
        if (ends == "wall") {
            EXPECT_EQ(count_of("smoke"), 1);
            EXPECT_EQ(frames_of(g, "snd_bump").size(), 1u);
        }
        if (std::string(c.what) == "an ice plant") {
            EXPECT_EQ(count_of("icemuncher"), 1);
        }
        if (ends == "ice") {
            EXPECT_EQ(count_of("icecoin"), 0);
        }
        if (ends.empty()) {
            ASSERT_FALSE(bounces.empty());
            const double ground = std::string(c.what) == "an ice plant" ? 160 : 176;
            for (double y : bounces) EXPECT_LE(y, ground);
        }
    }
}

TEST(Wrench, DriftsUpSinksAndLeavesAboveTheView) {
    ensure_enemy_sounds();
    Game g({"room rmTall\nsize 640 480\n"});
    g.frames(1);
    rt::view().y = 200;
    rt::Instance* w = make("wrench", 100, 210);
    w->hspeed = 1;
    const rt::InstanceId id = w->id();
    g.frames(31);
    ASSERT_NE(g.world.get(id), nullptr);
    EXPECT_NEAR(double(w->y), 210 - 31 + 0.01 * 31 * 32 / 2, 1e-9);
    EXPECT_EQ(double(w->x), 131);
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);  // just past the view's top less 16
}

// The mole sinks for 46 frames, waits 100, rises only with the hero 32 or more away, throws at
// him and rests 60: 252 frames a cycle.
TEST(Mole, SinksWaitsRisesAwayFromTheHeroAndThrows) {
    constexpr double kSunk = 176 + 45 * 0.75;  // the timer stops it before its 46th move
    struct Case {
        double dx;
        bool rises;
    } cases[] = {{31.9, false}, {-31.9, false}, {32, true}, {-32, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        rt::Instance* m = make("stubbowrench", 300, 176);
        for (int f = 1; f <= 252 + 46; ++f) {
            hero_at(g, 300 + c.dx);
            g.frames(1);
            if (f == 46) {
                EXPECT_EQ(double(m->y), kSunk);
            }
            if (f == 145) {
                EXPECT_EQ(double(m->y), kSunk);
            }
            if (f == 192 && c.rises) {
                EXPECT_EQ(double(m->y), 176);
                rt::Instance* w = g.find("wrench");
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(double(w->hspeed), c.dx > 0 ? 1 : -1);
            }
            if (f == 252 && c.rises) {
                EXPECT_EQ(double(m->vspeed), 0.75);  // sinking again
            }
        }
        // Sunk again (a whole 46 moves, set going inside a frame), or still.
        EXPECT_EQ(double(m->y), c.rises ? 176 + 46 * 0.75 : kSunk);
        if (!c.rises) {
            EXPECT_EQ(count_of("wrench"), 0);
            // Stepping away sets it rising on the very next frame.
            hero_at(g, 300 + 40);
            g.frames(1);
            EXPECT_EQ(double(m->vspeed), -0.75);
        }
    }
}

// A stomp, a shot and a tail spin all leave the mole's own upright corpse.
TEST(Mole, LeavesItsOwnCorpse) {
    for (const char* by : {"stomp", "fireball"}) {
        SCOPED_TRACE(by);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 8\n")});
        g.frames(1);
        global.state = 1;
        rt::Instance* m = make("stubbowrench", 300, 176);
        m->vspeed = 0;
        const char* corpse = "enemy_dead";
        if (std::string(by) == "stomp") {
            hold_in_air(*g.hero(), 300, 176 - 28);
            corpse = "enemy_stomped";
        } else {
            make("fireball", 304, 180);
        }
        for (int f = 0; f < 3 && count_of("stubbowrench") > 0; ++f) g.frames(1);
        EXPECT_EQ(count_of("stubbowrench"), 0);
        rt::Instance* c = g.find(corpse);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(rt::sprite_name(c->sprite), "spr_stubbowrench_dead");
        EXPECT_EQ(double(c->xscale), 1);
    }
}

}  // namespace
