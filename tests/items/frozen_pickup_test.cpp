// The frozen block plucked from above: the pull, the block carried overhead, thrown at an enemy
// and shattering where it comes down, and carried into the next room with its look.
#include <vector>

#include "items/carryparents.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;
using velto::Holding;
using velto::Velto;

void ensure_pluck_sounds() {
    for (const char* s : {"snd_ya", "snd_pickup", "snd_bump", "snd_shatter", "snd_hah", "snd_throw", "snd_kick"})
        testing_game::ensure_sound(s, 5);
}

// A small frozen block on the floor at x 96, its top at 176, and the hero over it or beside it.
TEST(FrozenPluck, FromAboveInTwentyFramesNeverJumping) {
    struct Case {
        const char* what;
        bool jump;
        bool plucked;
    } cases[] = {{"standing on it", false, true}, {"jumping on it", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_pluck_sounds();
        Game g({floor_room("place 1 velto 104 130\n")});
        global.state = to_int(velto::Form::big);
        g.make("enemy_frozen", 96, 176)->sprite = rt::find_sprite("spr_frozenenemy");
        g.frames(20);
        Velto* v = g.hero();
        rt::Instance* block = g.find("enemy_frozen");
        ASSERT_EQ(double(block->y), 176);
        ASSERT_NEAR(double(v->y), 176 - 32, 0.5);  // on its top
        if (c.jump) {
            g.press(velto::jumpkey);
            g.frames(3);
        }
        g.press(velto::pullkey);
        g.frames(1);
        g.release(velto::pullkey);
        EXPECT_EQ(g.count("puller"), c.plucked ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_ya"), c.plucked ? 1 : 0);
        if (!c.plucked) continue;
        EXPECT_FALSE(v->visible);
        g.frames(19);
        EXPECT_EQ(g.count("enemy_frozen"), 1);
        g.frames(1);
        EXPECT_EQ(g.count("enemy_frozen"), 0);
        EXPECT_EQ(g.count("puller"), 0);
        EXPECT_TRUE(v->visible);
        EXPECT_EQ(g.starts_of("snd_pickup"), 1);
        auto* p = g.find<velto::Carried>("frozenenemy_pickup");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(look_of(p), "spr_frozenenemy");
        EXPECT_EQ(double(p->yscale), -1);
        g.frames(1);
        EXPECT_EQ(p->held, 0);
        EXPECT_EQ(double(p->x), double(v->x) - 8);
        EXPECT_EQ(double(p->y), double(v->y) + 11);
        EXPECT_EQ(v->holding, Holding::overhead);
    }
}

// Thrown, the block kills the first walker it meets and bounces up off it at -3, then comes
// down and shatters on the floor: four pieces of ice from 16 pixels above its foot.
TEST(FrozenPickup, ThrownItKillsBouncesAndShattersOnLanding) {
    ensure_pluck_sounds();
    Game g({floor_room("place 1 velto 104 160\nplace 2 grubbit 136 176\n")});
    g.frames(2);
    Velto* v = g.hero();
    v->direct = 1;
    auto* p = static_cast<velto::Carried*>(g.make("frozenenemy_pickup", v->x, v->y + 11));
    p->sprite = rt::find_sprite("spr_frozenenemy");
    g.frames(1);
    const rt::InstanceId id = p->id();
    g.press(velto::runkey);
    g.frames(1);
    g.release(velto::runkey);
    ASSERT_EQ(p->held, 1);
    bool bounced = false;
    int n = 0;
    while (g.count("grubbit") == 1 && n++ < 60) g.frames(1);
    ASSERT_EQ(g.count("grubbit"), 0);
    ASSERT_NE(g.world.get(id), nullptr);
    bounced = double(p->vspeed) == -3;
    EXPECT_TRUE(bounced);
    EXPECT_EQ(g.starts_of("snd_shatter"), 0);
    double last_x = p->x, last_y = p->y;
    while (g.world.get(id) && n++ < 120) {
        last_x = p->x;
        last_y = p->y;
        g.frames(1);
    }
    ASSERT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.starts_of("snd_shatter"), 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    std::vector<rt::Instance*> pieces = g.world.all(rt::find_class("shard_snieg"));
    ASSERT_EQ(pieces.size(), 4u);
    for (rt::Instance* s : pieces) EXPECT_LE(std::abs(s->xstart - last_x), 3) << "near where it came down";
    for (rt::Instance* s : pieces) EXPECT_LT(s->ystart, last_y - 8);
}

// Thrown at a wall close by, it breaks on the wall while still in the air.
TEST(FrozenPickup, ThrownAtAWallItShattersOnIt) {
    ensure_pluck_sounds();
    Game g({floor_room("place 1 velto 104 160\nplace 2 solid 128 112 yscale=5\n")});
    global.state = to_int(velto::Form::big);
    g.frames(2);
    Velto* v = g.hero();
    v->direct = 1;
    rt::Instance* p = g.make("frozenenemy_pickup", v->x, v->y + 11);
    p->sprite = rt::find_sprite("spr_frozenenemy");
    g.frames(1);
    const rt::InstanceId id = p->id();
    g.press(velto::runkey);
    g.frames(1);
    g.release(velto::runkey);
    int n = 0;
    while (g.world.get(id) && n++ < 30) g.frames(1);
    EXPECT_LT(n, 12) << "it flew on";
    EXPECT_EQ(g.starts_of("snd_shatter"), 1);
    EXPECT_EQ(g.world.all(rt::find_class("shard_snieg")).size(), 4u);
}

// Through a room change the carried block comes back carried, with its look: a wide block
// stands 16 pixels left of the hero's middle.
TEST(FrozenPickup, KeepsItsLookThroughAPipe) {
    ensure_pluck_sounds();
    testing_passage::Game g({floor_room("place 1 persistent 0 0\nplace 2 velto 100 160\n", "rmFrozenOut"),
                             floor_room("place 20 velto 100 160\nplace 21 camera 0 0\n", "rmFrozenIn")});
    g.frames(2);
    rt::Instance* p = rt::create(rt::find_class("frozenenemy_pickup"), g.hero()->x, g.hero()->y + 11);
    p->sprite = rt::find_sprite("spr_frozenenemy_wide");
    g.frames(1);
    rt::goto_room(1);
    ASSERT_TRUE(g.run_until_room("rmFrozenIn", 5));
    g.frames(40);
    ASSERT_EQ(g.count("frozenenemy_pickup"), 1);
    auto* again = static_cast<velto::Carried*>(g.world.first(rt::find_class("frozenenemy_pickup")));
    EXPECT_EQ(look_of(again), "spr_frozenenemy_wide");
    EXPECT_EQ(again->held, 0);
    EXPECT_FALSE(global.carriedsprite);
    ASSERT_NE(g.hero(), nullptr);
    EXPECT_EQ(double(again->x), double(g.hero()->x) - 16);
    EXPECT_EQ(g.hero()->holding, Holding::overhead);
}

}  // namespace
