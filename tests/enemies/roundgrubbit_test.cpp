// The round walker and its body: the stomp that leaves the body, the pick-up, the throw and its
// slide to rest, the body as a weapon, the carry into the next room; the parachute carrier's
// landing; the shoe walker's hop cycle and the shoe a bumped block knocks out of it.
#include <cmath>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::number_field;
using velto::set_number_field;

constexpr double kStand = 176;

rt::Instance* still(const char* cls, double x, double y) {
    rt::Instance* w = make(cls, x, y);
    w->alarm[ContactEnemy::facetimer] = 0;
    return w;
}

struct TestBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<TestBlock> reg_block("rg_block", "parblock", [](auto& c) { c.on_create(&TestBlock::create); });

// Stomped facing left it leaves a body mirrored at its left; the tail spin and a bumped block pop
// the body up at -3.
TEST(Roundgrubbit, LeavesItsBodyWhenStompedSpunOrBumped) {
    struct Case {
        const char* how;
        double body_y, body_vspeed;
    } cases[] = {{"stomp", kStand, 0}, {"spin", kStand - 2, -3}, {"bump", kStand - 2, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 400 40\n")});
        velto::global.state = velto::Form::leaf;
        g.frames(3);
        Velto* v = g.hero();
        rt::Instance* w = still("roundgrubbit", 100, kStand);
        set_number_field(*w, "direct", -1);
        const std::string how = c.how;
        if (how == "stomp") {
            hold_in_air(*v, 100, kStand + 0.25 - 28);
        } else if (how == "spin") {
            v->x = 114;
            v->y = 160;
            rt::Instance* s = make("spinner", v->x, v->y);
            set_number_field(*s, "hitpoint", 1);
        } else {
            make("rg_block", 92, kStand + 14)->vspeed = -2;
        }
        g.frames(1);
        EXPECT_EQ(count_of("roundgrubbit"), 0);
        rt::Instance* body = g.find("roundgrubbit_hold");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(double(body->x), 92);
        EXPECT_EQ(double(body->y), c.body_y);
        EXPECT_EQ(double(body->vspeed), c.body_vspeed);
        EXPECT_EQ(number_field(*body, "direct"), -1);
        EXPECT_EQ(number_field(*body, "thrown"), 0);
        EXPECT_EQ(count_of("enemy_dead"), 0);
    }
}

// Picked up with the run key it turns to his facing; let go while he stands still it leaves at
// 1.5, loses 0.075 in every end step and stops in the 19th, when it stops being a weapon.
TEST(RoundgrubbitHold, PickedUpThrownAndStoppedInTheNineteenthEndStep) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(3);
    Velto* v = g.hero();
    rt::Instance* body = make("roundgrubbit_hold", 104, kStand);
    set_number_field(*body, "direct", -1);
    g.frames(2);
    EXPECT_EQ(number_field(*body, "held"), 0);  // walked into without the run key: nothing
    g.press(velto::runkey);
    g.frames(2);
    ASSERT_EQ(number_field(*body, "held"), 1);
    EXPECT_EQ(number_field(*body, "thrown"), 1);
    EXPECT_EQ(number_field(*body, "direct"), 1);
    EXPECT_EQ(velto::hero::holding(*v), velto::Holding::in_front);
    v->hspeed = 0;
    g.release(velto::runkey);
    g.frames(1);
    EXPECT_EQ(number_field(*body, "held"), 0);
    EXPECT_EQ(velto::hero::holding(*v), velto::Holding::empty);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
    EXPECT_NEAR(double(body->hspeed), 1.5 - 0.075, 1e-9);
    g.frames(17);
    EXPECT_NEAR(double(body->hspeed), 1.5 - 18 * 0.075, 1e-9);
    EXPECT_EQ(number_field(*body, "thrown"), 1);
    g.frames(1);
    EXPECT_EQ(double(body->hspeed), 0);
    EXPECT_EQ(number_field(*body, "thrown"), 0);
}

// A body thrown against a wall next to it goes the other way.
TEST(RoundgrubbitHold, ThrownAgainstAnAdjacentWallFliesOffTheOtherWay) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(3);
    Velto* v = g.hero();
    rt::Instance* body = make("roundgrubbit_hold", 104, kStand);
    g.press(velto::runkey);
    g.frames(2);
    ASSERT_EQ(number_field(*body, "held"), 1);
    make("solid", body->x + 16, body->y);
    v->hspeed = 0;
    g.release(velto::runkey);
    g.frames(1);
    EXPECT_LT(double(body->hspeed), 0);
}

// While a weapon the body kills the first enemy it touches for 100 and dies with it, held or
// thrown; lying still, or carried into a new room, it harms nothing.
TEST(RoundgrubbitHold, KillsOneEnemyForAHundredOnlyWhileAWeapon) {
    struct Case {
        int held, thrown;
        bool kills;
    } cases[] = {{1, 1, true}, {0, 1, true}, {0, 0, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " " << c.thrown);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 160\n")});
        g.frames(3);
        Velto* v = g.hero();
        rt::Instance* body = make("roundgrubbit_hold", 300, kStand);
        set_number_field(*body, "held", c.held);
        set_number_field(*body, "thrown", c.thrown);
        if (!c.held && c.thrown) body->hspeed = 1;  // sliding
        if (c.held) {
            velto::hero::take_into_hands(*v, velto::Holding::in_front);
            g.press(velto::runkey);
        }
        g.frames(1);
        rt::InstanceId id = body->id();
        still("grubbit", body->x + 4, body->y);
        g.frames(1);
        EXPECT_EQ(count_of("grubbit") == 0, c.kills);
        EXPECT_EQ(g.world.get(id) == nullptr, c.kills);
        EXPECT_EQ(rt::score(), c.kills ? 100 : 0);
        EXPECT_EQ(count_of("enemy_dead"), c.kills ? 2 : 0);
        if (c.held) { EXPECT_EQ(velto::hero::hands_empty(*v), c.kills); }
    }
}

// Something empties his hands: with the run key held the body stays; with it up it is let go
// forward, rising at -1.
TEST(RoundgrubbitHold, EmptiedHandsKeepItOnlyWhileTheRunKeyIsHeld) {
    for (bool run : {true, false}) {
        SCOPED_TRACE(run);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 100 160\n")});
        g.frames(3);
        Velto* v = g.hero();
        rt::Instance* body = make("roundgrubbit_hold", 104, kStand);
        g.press(velto::runkey);
        g.frames(2);
        ASSERT_EQ(number_field(*body, "held"), 1);
        velto::hero::empty_hands(*v);
        if (!run) g.release(velto::runkey);
        v->hspeed = 0;
        g.frames(1);
        EXPECT_EQ(number_field(*body, "held"), run ? 1 : 0);
        EXPECT_EQ(velto::hero::hands_empty(*v), !run);
        if (!run) {
            EXPECT_GT(double(body->hspeed), 0);
            EXPECT_EQ(g.starts_of("snd_kick"), 1);
        }
    }
}

// It sinks at 0.5, lands on a top 16 above it, and 8 frames later a walker takes its place,
// walking the way the carrier faced: left, without a hero.
TEST(RoundgrubbitParachute, LandsAndBecomesAWalkerEightFramesLater) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* p = make("roundgrubbit_parachute", 200, 150);
    rt::InstanceId id = p->id();
    int landed = -1;
    for (int f = 1; f <= 200 && landed < 0; ++f) {
        g.frames(1);
        if (f == 5) { EXPECT_EQ(double(p->vspeed), 0.5); }
        if (number_field(*p, "ready") == 1) landed = f;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(double(p->y), 176);
    EXPECT_EQ(rt::sprite_name(p->sprite), "spr_roundgrubbit");
    EXPECT_EQ(double(p->xscale), -1);
    g.frames(7);
    ASSERT_NE(g.world.get(id), nullptr);
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* w = g.find("roundgrubbit");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(double(w->x), 200 - 0.5);  // made at its place, one frame on its way
    EXPECT_EQ(double(w->y), 176);
    EXPECT_EQ(double(w->hspeed), -0.5);
}

// Wait 50, wind up, 10 frames, hop at -7.5 and 1.375 toward the hero (left without one); the hop
// comes down again and the cycle starts over.
TEST(Shoegrubbit, WaitsWindsUpAndHops) {
    for (bool hero : {false, true}) {
        SCOPED_TRACE(hero);
        Game g({floor_room(hero ? "place 1 velto 500 160\n" : "")});
        g.frames(1);
        rt::Instance* s = make("shoegrubbit", 200, kStand);
        int wound = -1, hopped = -1, landed = -1;
        for (int f = 1; f <= 300 && landed < 0; ++f) {
            g.frames(1);
            if (f == 3) { EXPECT_EQ(number_field(*s, "direct"), hero ? 1 : -1); }
            if (wound < 0 && number_field(*s, "ready") == 1) {
                wound = f;
            }
            if (hopped < 0 && number_field(*s, "amjump") == 1) {
                hopped = f;
                EXPECT_EQ(double(s->hspeed), hero ? 1.375 : -1.375);
                EXPECT_NEAR(double(s->vspeed), -7.5 + 0.3, 1e-9);
            }
            if (hopped > 0 && landed < 0 && number_field(*s, "amjump") == 0) landed = f;
        }
        EXPECT_EQ(wound, 50);
        EXPECT_GT(hopped, wound + 10);
        ASSERT_GT(landed, hopped);
        EXPECT_EQ(double(s->y), kStand);
        EXPECT_EQ(double(s->hspeed), 0);
        EXPECT_EQ(number_field(*s, "ready"), 0);
    }
}

// A bumped block knocks it out of its shoe: a `getshoe` jumps up at -5, nothing dead is left.
TEST(Shoegrubbit, ABumpedBlockLeavesTheShoe) {
    ensure_enemy_sounds();
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* s = still("shoegrubbit", 200, kStand);
    make("rg_block", 200, kStand + 14)->vspeed = -2;
    g.frames(1);
    EXPECT_EQ(count_of("shoegrubbit"), 0);
    EXPECT_EQ(count_of("enemy_dead"), 0);
    rt::Instance* shoe = g.find("getshoe");
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(double(shoe->x), 200);
    EXPECT_EQ(double(shoe->vspeed), -5);
    EXPECT_EQ(rt::score(), 100);
    (void)s;
}

}  // namespace
