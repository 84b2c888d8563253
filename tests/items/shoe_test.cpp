// The shoe: taken up from the side, kicked, climbed into from above; the ridden shoe's hop, its
// rider, its spin stomp and colour powers; stepping out, damage, the goal and death; and the shoe
// carried, held or ridden, into the next room.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;
using velto::Holding;
using velto::Mount;
using velto::MountColor;
using velto::number_field;
using velto::Velto;

constexpr double kRest = 176;  // a shoe's y on the floor
const std::string kLevel = floor_room("place 1 velto 100 160\n");

void ensure_shoe_sounds() {
    testing_enemies::ensure_enemy_sounds();
    for (const char* s : {"snd_magic", "snd_kick", "snd_lick", "snd_ow", "snd_spinstomp"})
        testing_game::ensure_sound(s, 5);
}

rt::Instance* lay_shoe(Game& g, double x, const char* look = "spr_tumbelshoe") {
    rt::Instance* s = g.make("getshoe", x, kRest);
    s->sprite = rt::find_sprite(look);
    return s;
}

// Drops the hero onto a shoe below him until he is in it; the frames it took, or -1.
int drop_into(Game& g, Velto& v, rt::Instance& shoe) {
    v.y = shoe.y - 60;
    v.vspeed = 0;
    for (int n = 1; n <= 60; ++n) {
        g.frames(1);
        if (g.count("tumbelshoe") > 0) return n;
    }
    return -1;
}

// A hero riding a shoe of this look, settled on the floor.
struct Riding {
    Game g;
    Velto* v = nullptr;
    rt::Instance* shoe = nullptr;

    explicit Riding(const char* look = "spr_tumbelshoe", int form = 1, const std::string& room = kLevel)
        : g({room}) {
        ensure_shoe_sounds();
        global.state = form;
        g.frames(2);
        v = g.hero();
        rt::Instance* s = lay_shoe(g, v->x - 8, look);
        if (drop_into(g, *v, *s) < 0) return;
        g.frames(10);
        shoe = g.find("tumbelshoe");
    }
};

// ---------------------------------------------------------------- the shoe lying about

// From the side, only with the run key; from above he climbs in, run key or not, and the shoe's
// colour becomes the mount's.
TEST(Shoe, TakenFromTheSideWithTheRunKeyClimbedIntoFromAbove) {
    struct Case {
        const char* name;
        bool run, above;
        const char* look;
        int held;
        MountColor colour;
    } cases[] = {
        {"beside, run key", true, false, "spr_tumbelshoe", 1, MountColor::plain},
        {"beside, no key", false, false, "spr_tumbelshoe", 0, MountColor::plain},
        {"above, run key", true, true, "spr_bliskshoe", 0, MountColor::red},
        {"above, plain", false, true, "spr_tumbelshoe", 0, MountColor::plain},
        {"above, yellow", false, true, "spr_bashetshoe", 0, MountColor::yellow},
        {"above, blue", false, true, "spr_cumbrashoe", 0, MountColor::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shoe_sounds();
        Game g({kLevel});
        g.frames(2);
        Velto* v = g.hero();
        rt::Instance* s = lay_shoe(g, v->x - 10, c.look);
        const double sx = s->x, sy = s->y;
        if (c.run) g.press(velto::runkey);
        if (c.above) {
            ASSERT_GT(drop_into(g, *v, *s), 0);
            // The frame he climbs in: placed on the shoe, which gives way to the ridden one.
            EXPECT_EQ(double(v->x), sx + 8);
            EXPECT_EQ(double(v->y), sy - 16);
            EXPECT_EQ(g.count("getshoe"), 0);
            EXPECT_EQ(g.count("statuesmoke"), 1);
            EXPECT_EQ(g.starts_of("snd_magic"), 1);
            EXPECT_EQ(global.ycolor, c.colour);
            g.frames(1);
            rt::Instance* ridden = g.find("tumbelshoe");
            ASSERT_NE(ridden, nullptr);
            EXPECT_EQ(look_of(ridden), c.look);
            EXPECT_EQ(global.drubo, Mount::shoe);
            EXPECT_FALSE(v->visible);
            EXPECT_EQ(v->holding, Holding::riding);
            EXPECT_EQ(v->stompstyle, 1);
            EXPECT_EQ(double(ridden->x), double(v->x));
            EXPECT_EQ(double(ridden->y), v->y + 16);
        } else {
            g.frames(1);
            EXPECT_EQ(number_field(*s, "held"), c.held);
            EXPECT_EQ(v->holding, c.held ? Holding::in_front : Holding::empty);
            EXPECT_EQ(g.count("tumbelshoe"), 0);
            if (c.held) {
                EXPECT_EQ(double(s->gravity), 0);
                EXPECT_EQ(double(s->x), v->x + 2);  // in front of him
            }
        }
    }
}

// Neither a spin-jumping nor a ducking hero takes it up; a hero with full hands does not climb in.
TEST(Shoe, NotTakenWhileSpinningOrDuckingNorRiddenWithFullHands) {
    struct Case {
        const char* name;
        int spin, duck;
        Holding hands;
        bool above;
    } cases[] = {
        {"spinning", 1, 0, Holding::empty, false},
        {"ducking", 0, 1, Holding::empty, false},
        {"hands full, from above", 0, 0, Holding::overhead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shoe_sounds();
        Game g({kLevel});
        global.state = velto::Form::big;  // a small hero does not duck
        g.frames(2);
        Velto* v = g.hero();
        rt::Instance* s = lay_shoe(g, v->x - 10);
        g.press(velto::runkey);
        if (c.duck) g.press(rt::Key::Down);
        if (c.above) {
            v->holding = c.hands;
            EXPECT_LT(drop_into(g, *v, *s), 0);
        } else {
            if (c.spin) {  // coming down beside it in a spin jump
                v->y = s->y - 26;
                v->vspeed = 1;
                v->isjump = 1;
                v->jumpnow = velto::Jump::rising;
                v->stompstyle = 1;
            }
            g.frames(1);
            EXPECT_EQ(v->stompstyle, c.spin);
            EXPECT_EQ(v->isduck, c.duck);
            EXPECT_EQ(number_field(*s, "held"), 0);
        }
        EXPECT_EQ(g.count("tumbelshoe"), 0);
        EXPECT_EQ(g.count("getshoe"), 1);
    }
}

// Let go of the run key, he kicks it off at his own speed and 1.5 more, back the other way out of a
// wall it is in; it flies up a little and comes down to stand on the floor.
TEST(Shoe, KickedAtHisSpeedAndAHalfBackFromAWallThenLands) {
    struct Case {
        const char* name;
        int facing;
        double hero_speed;
        bool wall;
        double kicked;
    } cases[] = {
        {"right", 1, 1, false, 2.5},
        {"left", -1, -0.5, false, -2},
        {"into a wall", 1, 0, true, -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shoe_sounds();
        Game g({floor_room(std::string("place 1 velto 100 160\n") + (c.wall ? "place 2 solid 112 160\n" : ""))});
        g.frames(2);
        Velto* v = g.hero();
        v->direct = c.facing;
        rt::Instance* s = lay_shoe(g, v->x - 10);
        g.press(velto::runkey);
        g.frames(1);
        ASSERT_EQ(number_field(*s, "held"), 1);
        EXPECT_EQ(number_field(*s, "direct"), c.facing);
        g.release(velto::runkey);
        v->hspeed = c.hero_speed;
        g.frames(1);
        EXPECT_EQ(number_field(*s, "held"), 0);
        EXPECT_EQ(v->holding, Holding::empty);
        EXPECT_EQ(v->iamkicking, 1);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
        // One frame of the loose physics has slowed it by 0.075 already.
        EXPECT_DOUBLE_EQ(double(s->hspeed), c.kicked + (c.kicked > 0 ? -0.075 : 0.075));
        EXPECT_LT(double(s->y), kRest);
        g.frames(60);
        EXPECT_EQ(double(s->y), kRest);
        EXPECT_EQ(double(s->vspeed), 0);
        EXPECT_EQ(g.count("tumbelshoe"), 0);
    }
}

// The mount's spit marks what it spits with `bam`; a spat shoe takes the mark and ignores it.
TEST(Shoe, TakesTheSpitMark) {
    Game g({kLevel});
    g.frames(2);
    rt::Instance* s = lay_shoe(g, 300);
    EXPECT_TRUE(velto::set_number_field(*s, "bam", 1));
    g.frames(1);
    EXPECT_EQ(look_of(s), "spr_tumbelshoe");
    EXPECT_EQ(double(s->hspeed), 0);
}

// ---------------------------------------------------------------- the ridden shoe

// Walking, it hops 1 to 5 pixels and down again, a step every 2 frames; standing, it rests at 0.
TEST(Shoe, HopsWhileHeWalksAndRestsWhileHeStands) {
    Riding r;
    ASSERT_NE(r.shoe, nullptr);
    EXPECT_EQ(number_field(*r.shoe, "offset"), 0);
    r.g.press(rt::Key::Right);
    std::vector<int> seen;
    for (int n = 0; n < 60 && seen.size() < 24; ++n) {
        r.g.frames(1);
        const int o = int(number_field(*r.shoe, "offset"));
        if (!seen.empty() || o == 1) seen.push_back(o);
    }
    const std::vector<int> hop = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 1, 1, 2, 2};
    EXPECT_EQ(seen, hop);
    EXPECT_EQ(r.shoe->anim_speed, 0.15);
    EXPECT_EQ(double(r.shoe->x), double(r.v->x));
    r.g.release(rt::Key::Right);
    r.g.frames(40);
    EXPECT_EQ(r.v->state, velto::HeroState::standing);
    EXPECT_EQ(number_field(*r.shoe, "offset"), 0);
    EXPECT_EQ(number_field(*r.shoe, "offsetnext"), 0);
    EXPECT_EQ(r.shoe->anim_speed, 0);
    EXPECT_EQ(r.shoe->frame, 0);
}

// The rider is the figure of his form, and follows a change of form; a small rider sits 5 lower.
TEST(Shoe, TheRiderFollowsHisFormAndASmallOneSitsLower) {
    Riding r("spr_tumbelshoe", 0);
    ASSERT_NE(r.shoe, nullptr);
    const rt::FieldDef* f = r.shoe->def().field("myvelto");
    ASSERT_NE(f, nullptr);
    auto rider_name = [&] { return std::get<std::string>(f->get(*r.shoe)); };
    EXPECT_EQ(rider_name(), "spr_shoerider_small");
    EXPECT_EQ(number_field(*r.shoe, "yoffset"), 5);
    global.state = 2;
    r.v->invincible = 0;
    r.g.frames(3);
    EXPECT_EQ(rider_name(), "spr_shoerider_small");  // not while he is not blinking
    r.v->invincible = 1;
    r.g.frames(3);
    EXPECT_EQ(rider_name(), "spr_shoerider_fire");
    EXPECT_EQ(number_field(*r.shoe, "yoffset"), 0);
}

// Every stomp in the shoe is a spin stomp; the red shoe's puff also throws two fireballs.
TEST(Shoe, EveryStompIsASpinStompAndTheRedOneThrowsFire) {
    struct Case {
        const char* look;
        int fireballs;
    } cases[] = {{"spr_tumbelshoe", 0}, {"spr_bliskshoe", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Riding r(c.look);
        ASSERT_NE(r.shoe, nullptr);
        rt::Instance* w = r.g.make("grubbit", r.v->x - 8, kRest);
        w->alarm[velto::ContactEnemy::facetimer] = 0;
        w->hspeed = 0;
        r.v->y = 100;
        r.v->vspeed = 0;
        for (int n = 0; n < 40 && r.g.count("grubbit") > 0; ++n) r.g.frames(1);
        EXPECT_EQ(r.g.count("grubbit"), 0);
        EXPECT_EQ(r.g.count("spinsmoke"), 1);
        EXPECT_EQ(r.g.count("fireball"), c.fireballs);
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(global.drubo, Mount::shoe);
    }
}

// The yellow shoe shakes the ground on every landing, the others never.
TEST(Shoe, TheYellowShoeQuakesOnEveryLanding) {
    struct Case {
        const char* look;
        int quakes;
    } cases[] = {{"spr_bashetshoe", 2}, {"spr_tumbelshoe", 0}, {"spr_cumbrashoe", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Riding r(c.look);
        ASSERT_NE(r.shoe, nullptr);
        r.g.frames(30);
        // Each quake is seen the frame it is made, where the shoe then stands.
        std::set<rt::InstanceId> quakes;
        int off_x = 0, off_y = 0;
        auto watch = [&](int frames) {
            for (int n = 0; n < frames; ++n) {
                r.g.frames(1);
                for (rt::Instance* q : r.g.world.all(rt::find_class("stomp")))
                    if (quakes.insert(q->id()).second) {
                        off_x = int(q->x - r.shoe->x);
                        off_y = int(q->y - r.shoe->y);
                    }
            }
        };
        watch(1);
        quakes.clear();
        for (int jump = 0; jump < 2; ++jump) {
            r.g.press(velto::jumpkey);
            watch(1);
            r.g.release(velto::jumpkey);
            watch(60);
        }
        EXPECT_EQ(int(quakes.size()), c.quakes);
        EXPECT_EQ(off_x, 0);
        EXPECT_EQ(off_y, 0);
    }
}

// The blue shoe climbs at 2 a frame while the jump key stays held once a fall has begun, no further
// than a ceiling 3 pixels over his head; let go, he falls.
TEST(Shoe, TheBlueShoeFliesWhileTheJumpKeyIsHeld) {
    struct Case {
        const char* look;
        bool flies;
    } cases[] = {{"spr_cumbrashoe", true}, {"spr_bashetshoe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Riding r(c.look);
        ASSERT_NE(r.shoe, nullptr);
        r.g.press(velto::jumpkey);
        int top = 1000;
        for (int n = 0; n < 80; ++n) {
            r.g.frames(1);
            top = std::min(top, int(r.v->y));
        }
        if (c.flies) {
            EXPECT_EQ(number_field(*r.shoe, "flying"), 1);
            EXPECT_EQ(double(r.v->vspeed), -2);
            EXPECT_GE(r.g.starts_of("snd_lick"), 2);  // the wings flap every 15 frames
            EXPECT_LT(double(r.v->y), 40);  // well above any jump
        } else {
            EXPECT_EQ(number_field(*r.shoe, "flying"), 0);
            EXPECT_GT(top, 40);
        }
        r.g.release(velto::jumpkey);
        r.g.frames(1);
        EXPECT_EQ(number_field(*r.shoe, "flying"), 0);
    }
}

TEST(Shoe, TheBlueShoeStopsUnderACeiling) {
    // A ceiling high above a jump, its underside at y 35.
    Riding r("spr_cumbrashoe", 1, floor_room("place 1 velto 100 160\nplace 2 solid 84 20\nplace 3 solid 100 20\n"));
    ASSERT_NE(r.shoe, nullptr);
    r.g.press(velto::jumpkey);
    r.g.frames(80);
    int l, t, rr, b;
    ASSERT_TRUE(r.v->bbox(l, t, rr, b));
    EXPECT_GE(t, 36);
    EXPECT_LE(t, 39);
    EXPECT_EQ(number_field(*r.shoe, "flying"), 1);
}

// The jump with Up leaves the shoe standing as one to take, of its colour and his facing; he is
// seen again, spinning.
TEST(Shoe, TheJumpWithUpLeavesTheShoeStanding) {
    Riding r("spr_bliskshoe");
    ASSERT_NE(r.shoe, nullptr);
    r.v->direct = -1;
    r.g.press(rt::Key::Up);
    r.g.press(velto::jumpkey);
    // It follows him up until it is left, where it last stood.
    double sx = 0, sy = 0;
    for (int n = 0; n < 5 && r.g.count("getshoe") == 0; ++n) {
        if (rt::Instance* ridden = r.g.find("tumbelshoe")) sx = ridden->x, sy = ridden->y;
        r.g.frames(1);
    }
    EXPECT_EQ(r.g.count("tumbelshoe"), 0);
    EXPECT_LT(sy, kRest);  // already up with him
    rt::Instance* left = r.g.find("getshoe");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(double(left->x), sx - 8);
    EXPECT_DOUBLE_EQ(double(left->y), sy + 0.25);  // and has begun to fall
    EXPECT_EQ(look_of(left), "spr_bliskshoe");
    EXPECT_EQ(number_field(*left, "direct"), -1);
    EXPECT_EQ(global.drubo, Mount::none);
    EXPECT_TRUE(r.v->visible);
    EXPECT_EQ(r.v->holding, Holding::empty);
    EXPECT_EQ(r.v->stompstyle, 1);
    EXPECT_LT(double(r.v->vspeed), 0);
}

// A hit takes the shoe with a puff and leaves nothing; his form stays and he is safe a while.
TEST(Shoe, AHitTakesTheShoeAndLeavesNothing) {
    Riding r("spr_bashetshoe", 2);
    ASSERT_NE(r.shoe, nullptr);
    const int puffs = r.g.count("statuesmoke");
    velto::hero::hurt(*r.v);
    EXPECT_EQ(r.g.count("tumbelshoe"), 0);
    EXPECT_EQ(r.g.count("getshoe"), 0);
    EXPECT_EQ(r.g.count("statuesmoke"), puffs + 1);
    EXPECT_EQ(global.drubo, Mount::none);
    EXPECT_EQ(global.state, 2);
    EXPECT_TRUE(r.v->visible);
    EXPECT_EQ(r.v->holding, Holding::empty);
    EXPECT_EQ(r.v->stompstyle, 0);
    EXPECT_EQ(r.v->alarm[Velto::invincibletimer], 120);
    EXPECT_EQ(r.g.starts_of("snd_ow"), 1);
}

// At the goal and on death the shoe is lost.
TEST(Shoe, LostAtTheGoalAndOnDeath) {
    for (const char* figure : {"goalvelto", "deadvelto"}) {
        SCOPED_TRACE(figure);
        Riding r;
        ASSERT_NE(r.shoe, nullptr);
        const int magic = r.g.starts_of("snd_magic");
        r.g.make(figure, r.v->x, r.v->y);
        r.g.frames(1);
        EXPECT_EQ(r.g.count("tumbelshoe"), 0);
        EXPECT_EQ(r.g.count("getshoe"), 0);
        EXPECT_EQ(global.drubo, Mount::none);
        EXPECT_EQ(r.g.starts_of("snd_magic"), magic + 1);
    }
}

// While a figure stands in for him (shot up by a warp note block, or jumping in at a room's start)
// the shoe goes with it and hides it; without him it does not hop.
TEST(Shoe, GoesWithTheFigureThatStandsInForHim) {
    for (const char* figure : {"warpnoteblock", "jumpspawn"}) {
        SCOPED_TRACE(figure);
        Riding r;
        ASSERT_NE(r.shoe, nullptr);
        r.g.press(rt::Key::Right);
        r.g.frames(12);
        r.v->destroy();
        rt::Instance* f = r.g.make(figure, 200, 100);
        f->ystart = 0;  // the jumping figure goes on rising for a while
        for (int n = 0; n < 4; ++n) {
            r.g.frames(1);
            EXPECT_EQ(double(r.shoe->x), double(f->x));
            EXPECT_EQ(double(r.shoe->y), f->y + 16);
            EXPECT_FALSE(f->visible);
        }
        EXPECT_EQ(number_field(*r.shoe, "offset"), 0);
        EXPECT_EQ(global.drubo, Mount::shoe);
    }
}

// ---------------------------------------------------------------- into the next room

// A shoe held goes into the next room held, with its colour; one ridden is ridden there.
TEST(Shoe, HeldOrRiddenIntoTheNextRoom) {
    for (bool ride : {false, true}) {
        SCOPED_TRACE(ride ? "ridden" : "held");
        ensure_shoe_sounds();
        testing_passage::Game g({floor_room("place 1 persistent 0 0\nplace 2 velto 100 160\n", "rmShoeOut"),
                                 floor_room("place 20 velto 100 160\nplace 21 camera 0 0\n", "rmShoeIn")});
        g.frames(2);
        Velto* v = g.hero();
        rt::Instance* s = rt::create(rt::find_class("getshoe"), v->x - 10, kRest);
        s->sprite = rt::find_sprite("spr_cumbrashoe");
        if (ride) {
            v->y = s->y - 60;
            ASSERT_TRUE(g.run_until([&] { return g.count("tumbelshoe") > 0; }, 60));
        } else {
            g.press(velto::runkey);
            g.frames(1);
            ASSERT_EQ(number_field(*s, "held"), 1);
        }
        rt::goto_room(1);
        ASSERT_TRUE(g.run_until_room("rmShoeIn", 5));
        g.frames(40);
        v = g.hero();
        ASSERT_NE(v, nullptr);
        if (ride) {
            rt::Instance* again = g.find("tumbelshoe");
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(g.count("getshoe"), 0);
            EXPECT_EQ(look_of(again), "spr_cumbrashoe");
            EXPECT_EQ(double(again->x), double(v->x));
            EXPECT_EQ(double(again->y), v->y + 16);
            EXPECT_EQ(global.drubo, Mount::shoe);
            EXPECT_FALSE(v->visible);
            EXPECT_EQ(v->holding, Holding::riding);
        } else {
            rt::Instance* again = g.find("getshoe");
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(number_field(*again, "held"), 1);
            EXPECT_EQ(look_of(again), "spr_cumbrashoe");
            EXPECT_EQ(v->holding, Holding::in_front);
            EXPECT_FALSE(global.carriedsprite);
        }
    }
}

}  // namespace
