// Plucking things out of the ground: when the pull key does nothing, how long the hero stays
// behind his pull pose, what each spot gives, the blocks lifted only from above, and the pose
// that gives the hero back when the thing plucked has gone.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "enemies/enemy_fixture.hpp"
#include "enemies/parents.hpp"
#include "frame/codes.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using testing_items::kStandY;
using testing_items::look_of;
using velto::Form;
using velto::global;
using velto::Holding;
using velto::Velto;

void ensure_pull_sounds() {
    for (const char* s : {"snd_ya", "snd_eeegh", "snd_yah", "snd_break", "snd_pickup", "snd_fireball", "snd_sprout"})
        testing_game::ensure_sound(s, 5);
}

// The hero standing in a tuft at x 96 (his x is his middle).
struct Tuft {
    Game g;
    Velto* v = nullptr;
    explicit Tuft(const char* spot, const std::string& fields = "", int form = 1)
        : g(({
              ensure_pull_sounds();
              std::vector<std::string>{floor_room("place 1 velto 104 160\nplace 2 " + std::string(spot) +
                                                  " 96 176 " + fields + "\n")};
          })) {
        global.state = form;
        g.frames(3);
        v = g.hero();
    }
    void pull() {
        g.press(velto::pullkey);
        g.frames(1);
        g.release(velto::pullkey);
    }
    int count(const char* cls) { return g.count(cls); }
};

TEST(Pull, RefusedUnlessStandingFreeHanded) {
    struct Case {
        const char* what;
        std::function<void(Tuft&)> set;
    } cases[] = {
        {"jumping",
         [](Tuft& t) {
             t.g.press(velto::jumpkey);
             t.g.frames(4);
         }},
        {"ducking",
         [](Tuft& t) {
             t.g.press(rt::Key::Down);
             t.g.frames(2);
         }},
        {"holding", [](Tuft& t) { t.v->holding = Holding::in_front; }},
        {"in a tail spin", [](Tuft& t) { t.g.make("spinner", t.v->x, t.v->y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tuft t("veggie_coin", "", c.what == std::string("in a tail spin") ? 4 : 1);
        c.set(t);
        t.pull();
        EXPECT_EQ(t.count("puller"), 0);
        EXPECT_EQ(t.g.starts_of("snd_ya"), 0);
        if (t.g.world.all(rt::find_class("spinner")).size() == 0 && c.what == std::string("in a tail spin"))
            ADD_FAILURE() << "the refused pull cut the spin short";
        t.g.frames(25);
        EXPECT_EQ(t.count("veggie_coin"), 1);
        EXPECT_EQ(t.count("veggiecoin"), 0);
    }
}

// A rideable enemy that stands where it is put and offers the hero its pluck, short or long.
struct Mount : velto::ContactEnemy {
    int wide = 0;
    void create() {}
    void step() {
        rt::user_event(this, wide ? velto::Enemy::rideandpluckwide_event : velto::Enemy::rideandpluck_event);
    }
};
velto::Contact untouched() {
    velto::Contact c;
    c.rule = velto::ContactRule::None;
    return c;
}
testing_enemies::TestMember<Mount> reg_mount("pt_mount", "parenemy", untouched(), [](auto& c) {
    c.field("wide", &Mount::wide);
    c.on_step(&Mount::step);
});

// Standing on such an enemy the hero plucks it by the same pull: the pose in his place, his hands
// full, the voice and the enemy's own countdown.
TEST(Pull, AnEnemyRiddenIsPluckedTheSameWay) {
    struct Case {
        int wide;
        const char* voice;
        int frames;
    } cases[] = {{0, "snd_ya", 20}, {1, "snd_eeegh", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        ensure_pull_sounds();
        Game g({floor_room("place 1 velto 104 160\nplace 2 pt_mount 104 192 wide=" + std::to_string(c.wide) + "\n")});
        g.frames(3);
        Velto* v = g.hero();
        ASSERT_EQ(g.count("puller"), 0);
        g.press(velto::pullkey);
        g.frames(1);
        g.release(velto::pullkey);
        EXPECT_EQ(g.count("puller"), 1);
        EXPECT_FALSE(v->visible);
        EXPECT_EQ(v->holding, Holding::overhead);
        EXPECT_EQ(g.starts_of(c.voice), 1);
        EXPECT_EQ(g.find("pt_mount")->alarm[velto::Enemy::pluck_timer], c.frames);
    }
}

// A short pull hides the hero 20 frames, a long one 90; then he is back, the spot is gone and
// what grew is out: a coin leaves his hands empty, the big tuft bursts in four pieces.
TEST(Pull, ShortAndLongPulls) {
    struct Case {
        const char* spot;
        int frames;
        const char* voice;
        int shards;
        bool yah;
    } cases[] = {{"veggie_coin", 20, "snd_ya", 0, false},
                 {"veggie_large", 90, "snd_eeegh", 4, true},
                 {"veggie_multicoin", 90, "snd_eeegh", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        Tuft t(c.spot, "", 2);
        t.v->direct = -1;
        t.pull();
        const long long start = t.g.world.frame_number();
        rt::Instance* p = t.g.find("puller");
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(t.v->visible);
        EXPECT_EQ(t.v->holding, Holding::overhead);
        EXPECT_EQ(t.g.starts_of(c.voice), 1);
        EXPECT_EQ(p->frame, 2);  // the fire form's
        EXPECT_EQ(double(p->xscale), -1);
        t.g.frames(c.frames - 1);
        EXPECT_FALSE(t.v->visible);
        EXPECT_EQ(t.count(c.spot), 1);
        t.g.frames(1);
        EXPECT_TRUE(t.v->visible);
        EXPECT_EQ(t.count("puller"), 0);
        EXPECT_EQ(t.count(c.spot), 0);
        EXPECT_EQ(t.g.started_at("snd_pickup"), start + c.frames);
        EXPECT_EQ(t.g.starts_of("snd_yah"), c.yah ? 1 : 0);
        EXPECT_EQ(t.g.starts_of("snd_break"), c.yah ? 1 : 0);
        EXPECT_EQ(t.count("shard"), c.shards);
        // The big vegetable stays in his hands; the coins leave them empty.
        const bool carried = c.spot == std::string("veggie_large");
        EXPECT_EQ(t.v->holding, carried ? Holding::overhead : Holding::empty);
    }
}

TEST(Pull, TheBigTuftsPiecesFlyFromBothItsSides) {
    Tuft t("veggie_large");
    t.pull();
    t.g.frames(90);
    // Where each started and its speed across, which the fall leaves alone: 3 at 45, 60, 120, 135.
    std::vector<std::pair<double, double>> pieces;
    for (rt::Instance* s : t.g.world.all(rt::find_class("shard"))) pieces.push_back({s->xstart, s->hspeed});
    std::sort(pieces.begin(), pieces.end(), [](auto a, auto b) { return a.second > b.second; });
    const std::pair<double, double> want[] = {{104, 3 * std::cos(M_PI / 4)}, {104, 1.5}, {96, -1.5},
                                              {96, -3 * std::cos(M_PI / 4)}};
    ASSERT_EQ(pieces.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i].first, want[i].first) << i;
        EXPECT_NEAR(pieces[i].second, want[i].second, 1e-9) << i;
    }
}

TEST(Pull, TheCoinSpraySpreadsFiveTheMiddleOneStraightUp) {
    Tuft t("veggie_multicoin");
    t.pull();
    t.g.frames(90);
    std::vector<double> speeds;
    for (rt::Instance* c : t.g.world.all(rt::find_class("multiveggiecoin"))) speeds.push_back(c->hspeed);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<double>{-1.5, -0.75, 0, 0.75, 1.5}));
}

// The sprout launches what its code says, toward where the hero faces; an unknown code a mushroom.
TEST(Pull, TheSproutGrowsByItsCodeTowardTheFacing) {
    struct Case {
        int code;
        const char* look;
        const char* item;
    } cases[] = {{0, "spr_mushroom", "mushroom"}, {1, "spr_bombshroom", "bombshroom"},
                 {2, "spr_beeshroom", "beeshroom"}, {3, "spr_1up", "1up"},
                 {4, "spr_poison", "poison"},     {5, "spr_star", "star"},
                 {9, "spr_mushroom", "mushroom"}};
    for (int facing : {1, -1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + (facing == 1 ? " right" : " left"));
            Tuft t("veggie_sprout", "sprout=" + std::to_string(c.code));
            t.v->direct = facing;
            t.pull();
            t.g.frames(20);
            rt::Instance* launch = t.g.find("grasspowerup");
            ASSERT_NE(launch, nullptr);
            EXPECT_EQ(look_of(launch), c.look);
            EXPECT_EQ(double(launch->hspeed), facing);
            EXPECT_EQ(launch->xstart, 96);
            EXPECT_EQ(t.v->holding, Holding::empty);
            for (int n = 0; n < 80 && t.g.count("grasspowerup"); ++n) t.g.frames(1);
            rt::Instance* item = t.g.find(c.item);
            ASSERT_NE(item, nullptr);
            if (c.code == 5) { EXPECT_GT(item->hspeed * facing, 0); }
        }
}

// The hero is gone before the pull ends: the spot stays. The spot is gone instead: the pose gives
// the hero back after 95 frames, hands empty.
TEST(Pull, WhenOneSideOfThePullVanishes) {
    {
        Tuft t("veggie_small");
        t.pull();
        rt::destroy(t.v);
        t.g.frames(1);
        EXPECT_EQ(t.count("puller"), 0);
        t.g.frames(30);
        EXPECT_EQ(t.count("veggie_small"), 1);
        EXPECT_EQ(t.g.starts_of("snd_pickup"), 0);
    }
    {
        Tuft t("veggie_large");
        t.pull();
        rt::destroy(t.g.find("veggie_large"));
        t.g.frames(94);
        EXPECT_FALSE(t.v->visible);
        EXPECT_EQ(t.count("puller"), 1);
        t.g.frames(1);
        EXPECT_TRUE(t.v->visible);
        EXPECT_EQ(t.v->holding, Holding::empty);
        EXPECT_EQ(t.count("puller"), 0);
    }
}

// The blocks give way only to a hero standing on them, never to one beside them.
TEST(Pull, BlocksAreLiftedOnlyFromAbove) {
    struct Case {
        const char* block;
        bool on_top;
        const char* left;  // what the pull leaves, or null
    } cases[] = {{"powblock", true, nullptr}, {"powblock", false, nullptr}, {"mblock", true, nullptr},
                 {"digsand", true, "smoke"},  {"digsand", false, nullptr},  {"pullmush", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + (c.on_top ? " stood on" : " beside"));
        ensure_pull_sounds();
        // Stood on: the block in the floor under him. Beside: on the floor, his side against it.
        const std::string room = c.on_top ? floor_room("place 1 velto 104 160\nplace 2 " + std::string(c.block) +
                                                       " 96 192\n")
                                          : floor_room("place 1 velto 91 160\nplace 2 " + std::string(c.block) +
                                                       " 96 176\n");
        Game g({room});
        g.frames(3);
        Velto* v = g.hero();
        g.press(velto::pullkey);
        g.frames(1);
        g.release(velto::pullkey);
        EXPECT_EQ(g.count("puller"), c.on_top ? 1 : 0);
        g.frames(20);
        EXPECT_EQ(g.count(c.block), c.on_top ? 0 : 1);
        EXPECT_TRUE(v->visible);
        if (c.left) {
            rt::Instance* what = g.find(c.left);
            ASSERT_NE(what, nullptr);
            EXPECT_EQ(look_of(what), "spr_digsand");
        }
        if (c.block == std::string("pullmush")) { EXPECT_EQ(global.state, Form::big); }  // out where he stands
    }
}

// Standing in a tuft or on a quake block, the fire key throws nothing; on the plain floor it does.
TEST(Pull, NoShotInATuftOrOnAQuakeBlock) {
    struct Case {
        const char* what;
        std::string place;
        int shots;
    } cases[] = {{"in a tuft", "place 2 veggie_small 96 176\n", 0},
                 {"on a quake block", "place 2 powblock 96 192\n", 0},
                 {"on a mushroom block", "place 2 mblock 96 192\n", 0},
                 {"on the floor", "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_pull_sounds();
        Game g({floor_room("place 1 velto 104 160\n" + c.place)});
        global.state = to_int(Form::fire);
        g.frames(3);
        g.press(velto::firekey);
        g.frames(2);
        EXPECT_EQ(g.count("fireball"), c.shots);
    }
}

}  // namespace
