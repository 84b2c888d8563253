// The spiked crawler circles a block, resting 7 frames at each outer corner, and turns back at
// walls and at other crawlers. The lava lurker sends its attacker 152 frames after it is made and
// every 292 after; the attacker leaps toward the hero and is gone off the lava.
#include <algorithm>
#include <set>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::number_field;

// A lone block 192..207 by 128..143, the crawler on its top, no hero: it sets off leftward.
TEST(Spiketop, CirclesABlockKeepingItsSenseAndRestsSevenFramesAtEachCorner) {
    ensure_enemy_sounds();
    Game g({floor_room("place 2 solid 192 128\n")});
    g.frames(1);
    rt::Instance* c = make("spiketop", 200, 112);
    std::vector<int> sides;
    int turning = 0, longest = 0;
    for (int f = 1; f <= 600; ++f) {
        g.frames(1);
        const int dir = static_cast<int>(number_field(*c, "dir"));
        if (sides.empty() || sides.back() != dir) sides.push_back(dir);
        if (rt::sprite_name(c->sprite) == "spr_spiketop_turn") {
            ++turning;
            EXPECT_EQ(double(c->hspeed), 0);
            EXPECT_EQ(double(c->vspeed), 0);
        } else {
            longest = std::max(longest, turning);
            turning = 0;
        }
        // It never leaves the block: its box stays beside one of its faces.
        EXPECT_GE(double(c->x), 184);
        EXPECT_LE(double(c->x), 216);
        EXPECT_GE(double(c->y), 112);
        EXPECT_LE(double(c->y), 144);
        if (f >= 2) {
            EXPECT_EQ(number_field(*c, "direct"), -1);  // from its facing timer on
        }
    }
    // Floor, then the left face, the underside and the right face, and round again.
    ASSERT_GE(sides.size(), 6u);
    const std::vector<int> lap = {0, 1, 2, 3, 0, 1};
    EXPECT_EQ(std::vector<int>(sides.begin(), sides.begin() + 6), lap);
    EXPECT_EQ(longest, 7);
}

// Two crawlers meeting on the floor turn each other back, and a wall turns one back too.
TEST(Spiketop, TurnsBackAtAnotherCrawlerAndAtAWallInsteadOfClimbing) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 120 40\nplace 2 solid 240 176\n")});
    g.frames(1);
    rt::Instance* a = make("spiketop", 100, 176);
    rt::Instance* b = make("spiketop", 140, 176);
    rt::Instance* w = make("spiketop", 220, 176);
    for (int f = 0; f < 3; ++f) {
        hold_in_air(*g.hero(), 120, 40);
        g.frames(1);
    }
    EXPECT_EQ(double(a->hspeed), 0.5);
    EXPECT_EQ(double(b->hspeed), -0.5);
    velto::set_number_field(*w, "direct", 1);
    w->hspeed = 0.5;
    for (int f = 0; f < 60; ++f) {
        hold_in_air(*g.hero(), 120, 40);
        g.frames(1);
    }
    EXPECT_EQ(double(a->hspeed), -0.5);
    EXPECT_EQ(double(b->hspeed), 0.5);
    EXPECT_LT(double(a->x) + 8, double(b->x) - 8 + 1);  // they never overlapped
    EXPECT_EQ(number_field(*a, "direct"), -1);
    EXPECT_EQ(double(w->hspeed), -0.5);  // back from the wall at 240
    EXPECT_EQ(double(w->y), 176);
    EXPECT_EQ(number_field(*w, "dir"), 0);
}

// A lava pool 160..239 wide, from `top` down to 175.
std::string lava_pool(int top = 112) {
    std::string s;
    int id = 10;
    for (int x = 160; x < 240; x += 16)
        for (int y = top; y < 176; y += 16) s += "place " + std::to_string(id++) + " lava " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return s;
}

TEST(Glurm, SendsAnAttackerAt152ThenEvery292AndNeverHurtsItself) {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_glurm", 5);
    Game g({floor_room("place 1 velto 300 40\n" + lava_pool(160))});
    g.frames(1);
    rt::Instance* l = make("glurm", 192, 140);
    velto::global.state = 1;
    EXPECT_EQ(double(l->y), 160);  // hidden 20 below
    std::vector<int> launches;
    double top = l->y;
    int made = 0;
    for (int f = 1; f <= 460; ++f) {
        Velto* v = g.hero();
        ASSERT_NE(v, nullptr);
        // Over the pool while it peeks into him, then out of its attackers' way.
        if (f < 150) hold_in_air(*v, 200, 124);
        else hold_in_air(*v, 300, 40);
        g.frames(1);
        EXPECT_EQ(v->invincible, 0) << f;  // the lurker touches nothing
        top = std::min(top, double(l->y));
        const int now = g.starts_of("snd_glurm");
        if (now > made) {
            launches.push_back(f);
            rt::Instance* j = g.find("glurm_jump");
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(double(j->x), 200 + 1.5);  // made at its x + 8, and off at once toward the hero
        }
        made = now;
    }
    EXPECT_EQ(top, 144);  // it peeks 4 below its place
    EXPECT_EQ(launches, (std::vector<int>{152, 152 + 292}));
}

TEST(GlurmJump, LeapsTowardTheHeroOrLeftAndIsGoneOffTheLava) {
    struct Case {
        const char* hero;
        double hspeed;
    } cases[] = {{"place 1 velto 400 40\n", 1.5}, {"place 1 velto 20 40\n", -1.5}, {"", -1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hspeed);
        ensure_enemy_sounds();
        Game g({floor_room(std::string(c.hero) + lava_pool())});
        g.frames(1);
        rt::Instance* j = make("glurm_jump", 200, 160);
        const rt::InstanceId id = j->id();
        EXPECT_EQ(double(j->hspeed), c.hspeed);
        EXPECT_EQ(double(j->vspeed), -3.2);
        double last_x = j->x;
        for (int f = 0; f < 80 && g.world.get(id); ++f) {
            last_x = j->x;
            g.frames(1);
        }
        EXPECT_EQ(g.world.get(id), nullptr);
        // Its box, 4 lower, left the pool at its side.
        if (c.hspeed > 0) {
            EXPECT_GT(last_x + c.hspeed, 239);
        } else {
            EXPECT_LT(last_x + c.hspeed + 15, 160);
        }
    }
}

}  // namespace
