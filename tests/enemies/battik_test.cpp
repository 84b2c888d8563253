// The bat swoops every 200 frames while the hero is there, drops at 7, drifts toward him and hangs
// under the first block it meets rising. The beetle lifts a grab brick it faces in 16 frames,
// holds it while the hero is high above, and throws it at him; without its beetle the brick goes
// up in smoke.
#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "player/hero.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::number_field;

// Hanging under the ceiling, give or take the upward pull's creep.
void expect_hanging(const rt::Instance* b) {
    EXPECT_GT(double(b->y), 111.5);
    EXPECT_LE(double(b->y), 112);
}

// A ceiling of blocks 96..111 from x 160 to 287; the bat hangs under it.
const std::string kCeiling =
    "place 10 solid 160 96\nplace 11 solid 176 96\nplace 12 solid 192 96\nplace 13 solid 208 96\n"
    "place 14 solid 224 96\nplace 15 solid 240 96\nplace 16 solid 256 96\nplace 17 solid 272 96\n";

TEST(Battik, SwoopsEvery200FramesAtTheHeroAndHangsUnderTheNextBlock) {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_battik", 5);
    Game g({floor_room(kCeiling)});
    g.frames(1);
    rt::Instance* b = make("battik", 200, 112);
    g.frames(100);
    expect_hanging(b);  // no hero: it waits
    make("velto", 260, 160);
    int swoop = -1, drift = -1;
    double low = b->y;
    for (int f = 101; f <= 200 + 80; ++f) {
        g.frames(1);
        if (swoop < 0 && b->vspeed > 0) {
            swoop = f;
            EXPECT_EQ(double(b->vspeed), 7 - 0.25);  // the upward pull already acts
            EXPECT_EQ(g.starts_of("snd_battik"), 1);
        }
        if (drift < 0 && b->hspeed != 0) {
            drift = f;
            EXPECT_EQ(double(b->hspeed), 1);  // toward the hero, on his right
        }
        low = std::max(low, double(b->y));
    }
    EXPECT_EQ(swoop, 200);
    EXPECT_EQ(drift, 202);
    EXPECT_GT(low, 150);
    expect_hanging(b);  // back under the ceiling, further along
    EXPECT_GT(double(b->x), 200);
    EXPECT_EQ(double(b->hspeed), 0);
    EXPECT_EQ(rt::sprite_name(b->sprite), "spr_battik");
    EXPECT_EQ(number_field(*b, "direct"), 1);
}

// The beetle on the floor walking right into a grab brick at 240; the hero held at (hx, hy).
struct BeetleRoom {
    Game g;
    rt::Instance* beetle;
    explicit BeetleRoom(const char* brick)
        : g({floor_room(std::string("place 1 velto 320 40\nplace 2 ") + brick + " 240 176\n")}) {
        ensure_enemy_sounds();
        g.frames(1);
        beetle = make("busterbeetle", 220, 176);
    }
    void run(int n, double hx, double hy) {
        for (int k = 0; k < n; ++k) {
            hold_in_air(*g.hero(), hx, hy);
            g.frames(1);
        }
    }
};

TEST(BusterBeetle, LiftsTheBrickItFacesHoldsItWhileTheHeroIsHighAndThrowsIt) {
    struct Case {
        const char* brick;
        const char* thrown;
    } cases[] = {{"bluebrick", "thrownbrick"}, {"redbrick", "redbrick_th"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brick);
        BeetleRoom r(c.brick);
        int lifted = -1;
        for (int f = 1; f <= 60 && lifted < 0; ++f) {
            r.run(1, 320, 40);
            if (count_of("busterpickup") > 0) lifted = f;
        }
        ASSERT_GT(lifted, 0);
        EXPECT_EQ(double(r.beetle->hspeed), 0);
        EXPECT_EQ(rt::sprite_name(r.beetle->sprite), "spr_busterbeetle_throw");
        rt::Instance* p = r.g.find("busterpickup");
        const double beetle_x = r.beetle->x;
        r.run(16, 320, 40);
        EXPECT_EQ(count_of(c.brick), 0);  // taken from the wall
        EXPECT_EQ(double(p->x), beetle_x - 8);  // on its head
        EXPECT_EQ(double(p->y), 176 - 16);
        // The hero 48 or more above: it holds on.
        r.run(60, 320, 160 - 48);
        EXPECT_EQ(count_of("busterpickup"), 1);
        EXPECT_EQ(count_of(c.thrown), 0);
        r.run(1, 320, 160 - 47);
        EXPECT_EQ(count_of("busterpickup"), 0);
        rt::Instance* t = r.g.find(c.thrown);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(double(t->hspeed), 3);
        EXPECT_EQ(number_field(*t, "harmvelto"), 1);
        EXPECT_EQ(double(r.beetle->hspeed), 0.5);
        EXPECT_EQ(number_field(*r.beetle, "noturns"), 0);
        EXPECT_EQ(rt::sprite_name(r.beetle->sprite), "spr_busterbeetle");
    }
}

// Thrown at him, the brick is never his to take, run key or not: it hurts and breaks.
TEST(BusterBeetle, ItsThrownBrickHurtsAndIsNeverTaken) {
    BeetleRoom r("bluebrick");
    r.run(100, 320, 40);
    r.run(1, 320, 150);
    rt::Instance* t = r.g.find("thrownbrick");
    ASSERT_NE(t, nullptr);
    r.run(6, 320, 40);  // clear of the beetle
    velto::global.state = 1;
    r.g.press(velto::runkey);
    Velto* v = r.g.hero();
    v->invincible = 0;
    hold_in_air(*v, t->x + 3, t->y - 8);
    r.g.frames(1);
    EXPECT_EQ(count_of("thrownbrick"), 0);
    EXPECT_TRUE(velto::hero::hands_empty(*v));
    EXPECT_EQ(v->invincible, 1);  // hurt
}

TEST(BusterBeetle, ABrickWhoseBeetleIsGoneVanishesInSmoke) {
    for (int wait : {4, 40}) {  // while it rises, and while it is held
        SCOPED_TRACE(wait);
        BeetleRoom r("bluebrick");
        for (int f = 0; f < 60 && count_of("busterpickup") == 0; ++f) r.run(1, 320, 40);
        ASSERT_EQ(count_of("busterpickup"), 1);
        r.run(wait, 320, 40);
        rt::Instance* p = r.g.find("busterpickup");
        const rt::InstanceId id = p->id();
        r.beetle->destroy();
        double px = p->x, py = p->y;
        for (int f = 0; f < 30 && r.g.world.get(id); ++f) {
            px = p->x;
            py = p->y;
            r.run(1, 320, 40);
        }
        EXPECT_EQ(count_of("busterpickup"), 0);
        EXPECT_EQ(count_of("thrownbrick"), 0);
        rt::Instance* puff = r.g.find("smoke");
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(double(puff->x), px);
        EXPECT_EQ(double(puff->y), py);
    }
}

}  // namespace
