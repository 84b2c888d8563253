// Things pulled up and carried overhead, what each does once thrown, the boomerang's round trip,
// the two quakes and the bouncing coin. A pulled thing starts at the hero's head with his hands
// full, the way a pull ends.
#include <cmath>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;
using velto::Velto;

// A foe of the tests' own: a 16 by 16 stompable walker that stands still.
struct StillFoe : testing_enemies::BoxMember {
    void create() {
        BoxMember::create();
        hspeed = 0;
    }
};
testing_enemies::TestMember<StillFoe> foe_member("ct_foe", "parenemy", velto::Contact{});

int field(const rt::Instance* i, const char* name) { return int(velto::number_field(*i, name)); }

int asleep_or_awake(Game& g, const char* cls) {
    int n = 0;
    for (rt::Instance* i : g.world.everything()) n += i->class_name() == cls;
    return n;
}

// The thing as a pull leaves it: at his head, his hands full.
rt::Instance* pull(Game& g, Velto& v, const char* cls) {
    rt::Instance* thing = g.make(cls, v.x - 8, v.y - 5);
    v.holding = velto::Holding::overhead;
    return thing;
}

void ensure_sounds() {
    for (const char* s : {"snd_hah", "snd_throw", "snd_crunge", "snd_stomp2", "snd_coin"})
        testing_game::ensure_sound(s, 30);
}

// The hero standing at (100, 160), big unless told, facing as told, after the room's build.
Velto* standing_hero(Game& g, int facing = 1, velto::Form form = velto::Form::big) {
    ensure_sounds();
    global.state = form;
    g.frames(2);
    Velto* v = g.hero();
    v->direct = facing;
    return v;
}

void throw_it(Game& g) {
    g.press(velto::runkey);
    g.frames(1);
    g.release(velto::runkey);
}

TEST(Carried, EachIsCarriedAtHisHeadAndThrownUpAndForward) {
    struct Case {
        const char* cls;
        double across;  // from his x
        double small_y, big_y;
        double yscale;
    } cases[] = {
        {"vegetable_small", -8, 5, -5, 1},  {"vegetable_large", -8, 5, -5, 1}, {"grassbomb", -8, 5, -5, 1},
        {"pow", -8, 21, 11, -1},         {"mblockup", -8, 21, 11, -1},      {"vegenemy", 0, 21, 11, -1},
    };
    for (const Case& c : cases)
        for (velto::Form form : {velto::Form::small, velto::Form::big})
            for (int facing : {1, -1}) {
                SCOPED_TRACE(std::string(c.cls) + (form == velto::Form::small ? " small " : " big ") +
                             std::to_string(facing));
                Game g({floor_room("place 1 velto 100 160\n")});
                Velto* v = standing_hero(g, facing, form);
                rt::Instance* t = pull(g, *v, c.cls);
                if (t->sprite == rt::SpriteId()) t->sprite = rt::find_sprite("spr_vegetable_small");
                g.frames(1);
                EXPECT_EQ(double(t->x), v->x + c.across);
                EXPECT_EQ(double(t->y), v->y + (form == velto::Form::small ? c.small_y : c.big_y));
                EXPECT_EQ(double(t->yscale), c.yscale);
                EXPECT_EQ(v->holding, velto::Holding::overhead);
                throw_it(g);
                EXPECT_EQ(field(t, "held"), 1);
                EXPECT_EQ(double(t->hspeed), 2.0 * facing);  // he stands: his speed is 0
                EXPECT_EQ(double(t->vspeed), -2 + 0.25);     // and the frame's gravity
                EXPECT_EQ(g.starts_of("snd_throw"), 1);
                g.frames(1);
                EXPECT_EQ(v->holding, velto::Holding::empty);
            }
}

// Thrown on the run, a thing takes his speed and 2 more.
TEST(Carried, AThingThrownOnTheRunTakesHisSpeedAndTwoMore) {
    Game g({floor_room("place 1 velto 100 160\n")});
    Velto* v = standing_hero(g);
    rt::Instance* veg = pull(g, *v, "vegetable_small");
    g.press(rt::Key::Right);
    g.frames(20);
    const double his = v->hspeed;
    ASSERT_GT(his, 0.5);
    throw_it(g);
    EXPECT_EQ(double(veg->hspeed), his + 2);
}

// A vegetable goes through the wall and the floor, kills each foe on its way at 100, 200 and
// 400, bouncing up off each, and is gone below the room.
TEST(Carried, AThrownVegetablePassesEverythingAndPaysUpTheLadder) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 solid 112 144\nplace 3 solid 112 128\n"
                       "place 4 ct_foe 128 176\nplace 5 ct_foe 170 176\nplace 6 ct_foe 214 176\n")});
    Velto* v = standing_hero(g);
    rt::Instance* veg = pull(g, *v, "vegetable_small");
    const rt::InstanceId id = veg->id();
    g.frames(1);
    const double score = rt::score();
    throw_it(g);
    double lowest = 0;
    int bounces = 0;
    for (int f = 0; f < 200 && g.world.get(id); ++f) {
        double before = veg->vspeed;
        g.frames(1);
        if (!g.world.get(id)) break;
        if (veg->vspeed < before - 1) ++bounces;
        lowest = std::max(lowest, double(veg->y));
    }
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_GT(lowest, 224);  // through the floor, and gone once past the room's bottom
    EXPECT_EQ(g.count("ct_foe"), 0);
    EXPECT_EQ(bounces, 3);
    EXPECT_EQ(rt::score() - score, 700);
}

// The bomb goes off where it first meets a wall, a slope or the floor; carried, it never does.
TEST(Carried, AThrownBombExplodesAtItsFirstContact) {
    struct Case {
        const char* name;
        std::string place;
        double min_x, max_x;  // where the explosion may be
    } cases[] = {
        {"floor", "", 92, 200},
        {"wall", "place 2 solid 112 144\nplace 3 solid 112 128\n", 98, 98},
        {"slope", "place 2 slope_r 128 176\n", 100, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 100 160\n" + c.place)});
        Velto* v = standing_hero(g);
        rt::Instance* bomb = pull(g, *v, "grassbomb");
        const rt::InstanceId id = bomb->id();
        g.frames(30);
        EXPECT_EQ(g.count("explosion"), 0);
        throw_it(g);
        for (int f = 0; f < 60 && g.world.get(id); ++f) g.frames(1);
        EXPECT_EQ(g.world.get(id), nullptr);
        rt::Instance* blast = g.find("explosion");
        ASSERT_NE(blast, nullptr);
        EXPECT_GE(double(blast->x), c.min_x);
        EXPECT_LE(double(blast->x), c.max_x);
        EXPECT_LE(double(blast->y), 192);
    }
}

// The quake block thrown onto the floor: every foe in view dies up the ladder, the one beyond the
// view lives, the view shakes while the crunch plays, and a squash puff marks the spot.
TEST(Carried, AQuakeBlockOnTheFloorKillsEveryFoeInViewAndShakesIt) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 ct_foe 20 176\nplace 3 ct_foe 250 176\n"
                       "place 4 ct_foe 280 60\nplace 5 ct_foe 290 176\nplace 6 ct_foe 600 176\n")});
    Velto* v = standing_hero(g);
    rt::Instance* pow = pull(g, *v, "pow");
    const rt::InstanceId id = pow->id();
    g.frames(1);
    const double score = rt::score();
    throw_it(g);
    for (int f = 0; f < 60 && g.world.get(id); ++f) g.frames(1);
    ASSERT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);
    rt::Instance* quake = g.find("powkiller");
    ASSERT_NE(quake, nullptr);
    EXPECT_EQ(double(quake->x), rt::view().x);
    EXPECT_EQ(double(quake->y), rt::view().y);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(look_of(puff), "spr_powsquish");
    g.frames(1);
    EXPECT_EQ(asleep_or_awake(g, "ct_foe"), 1);  // the one at 600
    EXPECT_EQ(rt::score() - score, 100 + 200 + 400 + 800);
    bool shook = false;
    const double still = rt::view().y;
    for (int f = 0; f < 20; ++f) {
        g.frames(1);
        shook = shook || rt::view().y != still;
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(g.count("powkiller"), 0);  // gone with its animation
}

// The local quake reaches 48 pixels to the left of where it is made, 47 to the right and 15 down.
TEST(Carried, TheLocalQuakeKillsWhatItsReachCovers) {
    struct Case {
        double foe_x, foe_y;
        bool dies;
    } cases[] = {
        {200 - 48 - 15, 176, true},  {200 - 48 - 16, 176, false}, {200 + 47, 176, true},
        {200 + 48, 176, false},      {200, 176 - 15, true},       {200, 176 - 16, false},
        {200, 176 + 15, true},       {200, 176 + 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foe_x);
        SCOPED_TRACE(c.foe_y);
        Game g({floor_room("place 1 velto 500 160\n")});
        standing_hero(g);
        g.make("ct_foe", c.foe_x, c.foe_y);
        g.make("stomp", 200, 176);
        EXPECT_EQ(g.count("smoke"), 2);
        EXPECT_EQ(g.starts_of("snd_stomp2"), 1);
        g.frames(1);
        EXPECT_EQ(g.count("ct_foe"), c.dies ? 0 : 1);
        g.frames(10);
        EXPECT_EQ(g.count("stomp"), 0);
    }
}

// Up 24 frames, level 60, down 12, turn, down 12 more and back level at the height it started
// from; it flies through him on the way out and he catches it on the way back.
TEST(Carried, TheBoomerangGoesOutAndComesBackToBeCaught) {
    Game g({floor_room("place 1 velto 100 160\n")});
    Velto* v = standing_hero(g);
    pull(g, *v, "bmangup");
    g.frames(1);
    throw_it(g);
    EXPECT_EQ(g.count("bmangup"), 0);
    rt::Instance* b = g.find("boomerang_b");
    ASSERT_NE(b, nullptr);
    const rt::InstanceId id = b->id();
    const double start_y = b->ystart;
    EXPECT_EQ(start_y, v->y - 5);
    EXPECT_EQ(double(b->hspeed), 1.5);
    struct Leg {
        int frames;
        double dy, dx;
        int catchable;
    } legs[] = {{24, -1, 1.5, 0}, {60, 0, 1.5, 0}, {12, 1, 1.5, 0}, {12, 1, -1.5, 1}};
    for (const Leg& leg : legs) {
        for (int f = 0; f < leg.frames; ++f) {
            double x = b->x, y = b->y;
            g.frames(1);
            ASSERT_EQ(g.world.get(id), b);
            EXPECT_EQ(double(b->y) - y, leg.dy);
            EXPECT_EQ(double(b->x) - x, leg.dx);
        }
        EXPECT_EQ(field(b, "catchable"), leg.catchable);
    }
    g.frames(1);
    EXPECT_EQ(double(b->y), start_y);
    EXPECT_EQ(double(b->vspeed), 0);
    for (int f = 0; f < 200 && g.world.get(id); ++f) g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_NE(g.find("smoke"), nullptr);
    EXPECT_LT(std::abs(g.find("smoke")->x - v->x), 24);  // caught at his side
}

TEST(Carried, ABoomerangThatLeavesTheViewNeverComesBack) {
    Game g({floor_room("place 1 velto 300 160\n")});
    Velto* v = standing_hero(g);
    pull(g, *v, "bmangup");
    g.frames(1);
    throw_it(g);
    const rt::InstanceId id = g.find("boomerang_b")->id();
    g.frames(40);  // past the view's right edge + 16 before its level leg is over
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.count("smoke"), 0);
}

// A boomerang kills a foe for a flat 100 and is spent.
TEST(Carried, TheBoomerangIsOneOfHisShots) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 ct_foe 130 140\n")});
    Velto* v = standing_hero(g);
    pull(g, *v, "bmangup");
    g.frames(1);
    const double score = rt::score();
    throw_it(g);
    g.frames(30);
    EXPECT_EQ(g.count("ct_foe"), 0);
    EXPECT_EQ(g.count("boomerang_b"), 0);
    EXPECT_EQ(rt::score() - score, 100);
}

// The pulled-up shell goes off as a moving shell in its own look and spares the hero it leaves.
TEST(Carried, ThePulledUpShellIsLaunchedAndSparesTheHero) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Game g({floor_room("place 1 velto 300 160\n")});
        Velto* v = standing_hero(g, facing);
        rt::Instance* up = pull(g, *v, "zeb2shellup");
        g.frames(1);
        const double ux = up->x, uy = up->y;
        throw_it(g);
        rt::Instance* s = g.find("shell");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(double(s->xstart), ux);
        EXPECT_EQ(double(s->ystart), uy - 16);
        EXPECT_EQ(look_of(s), "spr_zeb2shell");
        EXPECT_EQ(field(s, "thrownow"), 1);
        EXPECT_EQ(double(s->hspeed) * facing, 3);
        g.frames(30);
        EXPECT_EQ(global.state, velto::Form::big);
        EXPECT_EQ(g.count("shell"), 1);
    }
}

// Thrown at a wall the mushroom block stops sideways and drops; thrown under a low ceiling it is
// pushed down out of it. It comes to rest on the floor and is gone a frame later (the block it
// becomes is made where it rests).
TEST(Carried, AMushroomBlockStopsAtWallsAndCeilingsAndSettlesOnTheFloor) {
    struct Case {
        const char* name;
        std::string place;
        double min_x, max_x;  // where it comes to rest
        double highest_top;   // the highest its box's top gets
    } cases[] = {
        {"open floor", "", 130, 200, 147},
        {"wall", "place 2 solid 120 112\nplace 3 solid 120 128\nplace 4 solid 120 144\n", 100, 104, 147},
        {"low ceiling", "place 2 solid 80 136\nplace 3 solid 96 136\nplace 4 solid 112 136\n", 100, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 100 160\n" + c.place)});
        Velto* v = standing_hero(g);
        rt::Instance* m = pull(g, *v, "mblockup");
        const rt::InstanceId id = m->id();
        g.frames(1);
        throw_it(g);
        double highest = 1000, rest_x = 0;
        int resting = 0;
        for (int f = 0; f < 120 && g.world.get(id); ++f) {
            g.frames(1);
            if (!g.world.get(id)) break;
            highest = std::min(highest, double(m->y) - 16);
            if (m->y == testing_items::kFloor && m->vspeed == 0) {
                ++resting;
                rest_x = m->x;
            }
        }
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_EQ(resting, 1);
        ASSERT_EQ(g.count("mblock"), 1) << "a mushroom block where it landed";
        EXPECT_EQ(double(g.find("mblock")->x), rest_x);
        EXPECT_GE(rest_x, c.min_x);
        EXPECT_LE(rest_x, c.max_x);
        EXPECT_GE(highest, c.highest_top - 1);
        EXPECT_LE(highest, c.highest_top + 1);
    }
}

// Carried into the next room, each kind of carried thing comes back overhead, the large vegetable
// and the plucked body too (its look with it), and is thrown there like any other.
TEST(Carried, ThingsCarriedIntoTheNextRoomComeBackOverhead) {
    for (const char* cls : {"vegetable_small", "vegetable_large", "vegenemy", "pow"}) {
        SCOPED_TRACE(cls);
        Game g({floor_room("place 1 velto 100 160\n"), floor_room("place 1 velto 200 160\n", "rmFloorTest2")});
        Velto* v = standing_hero(g);
        rt::Instance* t = pull(g, *v, cls);
        if (std::string(cls) == "vegenemy") t->sprite = rt::find_sprite("spr_mushroom");  // its plucker's look
        const rt::SpriteId look = t->sprite;
        g.frames(1);
        rt::goto_room(1);
        g.frames(3);
        ASSERT_EQ(g.world.room(), 1);
        rt::Instance* back = g.find(cls);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->class_name(), cls);
        EXPECT_EQ(back->sprite, look);
        EXPECT_EQ(field(back, "held"), 0);
        v = g.hero();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->holding, velto::Holding::overhead);
        throw_it(g);
        EXPECT_EQ(field(back, "held"), 1);
        g.frames(1);
        EXPECT_EQ(v->holding, velto::Holding::empty);
    }
}

// The plucked body keeps the look and facing its maker gives it, carried upside down.
TEST(Carried, ThePluckedBodyTakesItsMakersLookAndFacing) {
    Game g({floor_room("place 1 velto 100 160\n")});
    Velto* v = standing_hero(g);
    rt::Instance* body = pull(g, *v, "vegenemy");
    body->sprite = rt::find_sprite("spr_mushroom");
    body->xscale = -1;
    g.frames(5);
    EXPECT_EQ(look_of(body), "spr_mushroom");
    EXPECT_EQ(double(body->xscale), -1);
    EXPECT_EQ(double(body->yscale), -1);
    EXPECT_EQ(double(body->anim_speed), 0.15);
}

// A bouncing coin: it passes through him while it rises, pays once it falls onto him; one left
// alone lands, blinks in 10-frame cycles from frame 100 and is gone in a puff at frame 200; a
// wall turns it back.
TEST(Carried, ABouncingCoinIsTakenOnlyFallingAndVanishesAtFrame200) {
    {
        Game g({floor_room("place 1 velto 100 160\n")});
        standing_hero(g);
        rt::Instance* coin = g.make("multiveggiecoin", 96, 150);
        const rt::InstanceId id = coin->id();
        const int coins = global.coins;
        int rising_frames = 0;
        for (int f = 0; f < 80 && g.world.get(id); ++f) {
            if (coin->vspeed < 0) ++rising_frames;
            g.frames(1);
        }
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_GE(rising_frames, 30);  // over him all the while
        EXPECT_EQ(global.coins, coins + 1);
        EXPECT_EQ(g.starts_of("snd_coin"), 1);
        EXPECT_EQ(g.count("100pts"), 1);
    }
    {
        std::string wall;
        for (int y = 64; y < 192; y += 16) wall += "place " + std::to_string(y) + " solid 240 " + std::to_string(y) + "\n";
        Game g({floor_room("place 1 velto 500 160\n" + wall)});
        standing_hero(g);
        rt::Instance* coin = g.make("multiveggiecoin", 200, 150);
        coin->hspeed = 1;
        const rt::InstanceId id = coin->id();
        int lived = 90;
        g.frames(lived);
        EXPECT_LT(double(coin->x), 225);
        EXPECT_EQ(double(coin->y), testing_items::kFloor - 16);
        EXPECT_EQ(double(coin->hspeed), 0);
        struct Mark {
            int frame;
            double alpha;
            int voom;
        } marks[] = {{99, 1, 10}, {100, 0.6, 9}, {104, 0.6, 9}, {105, 1, 9}, {110, 0.6, 8}, {195, 1, 0}, {199, 1, 0}};
        for (const Mark& m : marks) {
            g.frames(m.frame - lived);
            lived = m.frame;
            ASSERT_EQ(g.world.get(id), coin) << m.frame;
            EXPECT_EQ(double(coin->alpha), m.alpha) << m.frame;
            EXPECT_EQ(field(coin, "voom"), m.voom) << m.frame;
        }
        g.frames(200 - lived);
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_EQ(g.count("smoke"), 1);
    }
}

}  // namespace
