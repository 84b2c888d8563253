// The ice ball and the frozen block it leaves of a small enemy: which enemies freeze into which
// block, where the block stands, its blink and its end, and what shatters it.
#include <algorithm>
#include <cmath>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "items/carryparents.hpp"
#include "items_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;

// Registers the sounds these tests count or that the things under test play. make() calls it
// before each creation, so a sound played from creation onwards is already known when starts_of()
// counts it.
void ensure_freeze_sounds() {
    for (const char* s : {"snd_fireball", "snd_bump", "snd_magic", "snd_shatter", "snd_explode"})
        testing_game::ensure_sound(s, 5);
}

// An enemy that stands still in the air, in whatever look the test gives it.
struct Statue : velto::ContactEnemy {
    // Creation leaves the sprite alone, so the size under test comes wholly from the sprite a test
    // assigns after make().
    void create() {}
};
testing_enemies::TestMember<Statue> reg_statue("ft_statue", "parenemy", velto::Contact{});

// An overhead thing of the test's own, for the block to meet.
rt::Registration<velto::Carried> reg_carried("ft_carried", "parcarry", [](auto& c) {
    c.on_create([](velto::Carried& i) { i.sprite = rt::find_sprite("tf_box16"); });
});

// The size is part of the name, so 18 by 16 gives "ft_box18x16". The lookup comes first because
// one case asks twice for the same size, and the second call has to return the sprite the enemy
// already wears.
rt::SpriteId box_sprite(int w, int h) {
    std::string name = "ft_box" + std::to_string(w) + "x" + std::to_string(h);
    if (rt::SpriteId s = rt::find_sprite(name)) return s;
    return rt::define_box_sprite(name, w, h);
}

rt::Instance* make(Game& g, const char* cls, double x, double y) {
    ensure_freeze_sounds();
    return g.make(cls, x, y);
}

// A frozen block made as the ice ball makes it: at a place, with a look.
rt::Instance* frozen(Game& g, double x, double y, const char* look = "spr_grubbit") {
    // The look is set after creation and before the next frame, so the block's first step is the
    // earliest code that can see it.
    rt::Instance* b = make(g, "enemy_frozen", x, y);
    b->sprite = rt::find_sprite(look);
    return b;
}

// The ball's sparkles and its puff are both of class smoke, so the look tells them apart. Returns
// null when no puff exists, and callers assert on that before reading its place.
rt::Instance* puff_at_ball(Game& g) {
    for (rt::Instance* p : g.world.all(rt::find_class("smoke")))
        if (look_of(p) == "spr_smoke") return p;
    return nullptr;
}

TEST(Freezing, SmallEnemiesFreezeIntoABlockOfTheirSizeWithoutPoints) {
    // The table brackets the size limit from both sides: 33 by 33 still freezes, while a side of
    // 34 does not, whichever side it is. Sizes between the four block shapes, such as 18 by 16,
    // freeze but keep the enemy's own sprite.
    struct Case {
        int w, h;
        const char* look;  // null: not frozen; "own": the enemy's look stays
    };
    const Case cases[] = {
        {16, 16, "spr_frozenenemy"}, {16, 32, "spr_frozenenemy_tall"}, {32, 16, "spr_frozenenemy_wide"},
        {32, 32, "spr_frozenenemy_big"}, {33, 33, "spr_frozenenemy_big"}, {18, 16, "own"}, {16, 18, "own"},
        {18, 32, "own"}, {34, 16, nullptr}, {16, 34, nullptr}, {48, 16, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " by " + std::to_string(c.h));
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* enemy = make(g, "ft_statue", 200, 100);
        enemy->sprite = box_sprite(c.w, c.h);
        // The enemy may be gone after the next frame, so its id is kept and looked up again
        // instead of following the old pointer.
        rt::InstanceId enemy_id = enemy->id();
        rt::InstanceId ball = make(g, "iceball", 204, 96)->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(ball), nullptr);
        rt::Instance* puff = puff_at_ball(g);
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(double(puff->x), 207);  // where the ball was when it touched
        EXPECT_EQ(g.starts_of("snd_bump"), 1);
        // Freezing earns nothing, so the score has to be zero whether or not the enemy froze.
        EXPECT_EQ(rt::score(), 0);
        rt::Instance* block = g.find("enemy_frozen");
        if (!c.look) {
            EXPECT_NE(g.world.get(enemy_id), nullptr);
            EXPECT_EQ(block, nullptr);
            EXPECT_EQ(g.starts_of("snd_magic"), 0);
            continue;
        }
        EXPECT_EQ(g.world.get(enemy_id), nullptr);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(g.starts_of("snd_magic"), 1);
        // The block stays hidden in the frame it is made. Its look and place are therefore checked
        // one frame later, after its own first step.
        EXPECT_FALSE(block->visible);
        g.frames(1);  // its setup
        EXPECT_TRUE(block->visible);
        // Asking for the same size again finds the sprite defined above, so this is the name the
        // enemy wore.
        std::string own = rt::sprite_name(box_sprite(c.w, c.h));
        EXPECT_EQ(look_of(block), std::string(c.look) == "own" ? own : c.look);
        // The enemy was made at x 200, and the left edge stays there for each size that freezes,
        // including those that change to another sprite.
        EXPECT_EQ(block->bbox_left(), 200);
    }
}

TEST(Freezing, TheBlockOfAWalkerStandsOnItsFeet) {
    Game g({floor_room("place 1 grubbit 200 176\n")});
    g.frames(1);
    rt::InstanceId ball = make(g, "iceball", 160, 176)->id();
    rt::Instance* block = nullptr;
    // The ball starts 40 pixels left of the walker, so the test steps until the block appears and
    // gives up after 30 frames.
    for (int f = 0; f < 30 && !block; ++f) {
        g.frames(1);
        block = g.find("enemy_frozen");
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(g.world.get(ball), nullptr);
    EXPECT_EQ(g.count("grubbit"), 0);
    EXPECT_EQ(rt::score(), 0);
    // Adding a half and taking the floor rounds to the nearest whole pixel: 187.4 gives 187 and
    // 187.5 gives 188. The value is taken now, because the block is expected to have settled on
    // that pixel five frames later.
    const double left = std::floor(block->x + 0.5);  // where the walker stood
    g.frames(5);
    EXPECT_EQ(look_of(block), "spr_frozenenemy");
    EXPECT_EQ(double(block->x), left);
    // Ten frames in a row show that the block neither sinks nor hops. Row 191 is the last one of a
    // 16-pixel block whose top is at 176.
    for (int f = 0; f < 10; ++f) {
        g.frames(1);
        EXPECT_EQ(block->bbox_bottom(), 191) << "frame " << f;
    }
}

TEST(Freezing, AShellFreezesToo) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* s = make(g, "shell", 200, 176);
    s->sprite = rt::find_sprite("tf_box16");  // a shell's size, whatever its art
    rt::InstanceId shell = s->id();
    // The shell gets two frames to itself first, and the assertion shows that it was still there
    // before the ball came, so its loss afterwards is the ball's doing.
    g.frames(2);
    ASSERT_NE(g.world.get(shell), nullptr);
    make(g, "iceball", 204, 172);
    g.frames(1);
    EXPECT_EQ(g.world.get(shell), nullptr);
    EXPECT_EQ(g.count("enemy_frozen"), 1);
}

TEST(IceBall, SparklesFollowItAndComeEvery25Frames) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* ball = make(g, "iceball", 40, 150);
    auto sparkles = [&] {
        std::vector<rt::Instance*> found;
        for (rt::Instance* p : g.world.all(rt::find_class("smoke")))
            if (look_of(p) == "spr_sparkles") found.push_back(p);
        return found;
    };
    // The first sparkle exists before a single frame has run, so it comes with the ball's
    // creation, 8 pixels above it: 150 - 8 = 142.
    ASSERT_EQ(sparkles().size(), 1u);
    EXPECT_EQ(double(sparkles()[0]->y), 142);
    g.frames(3);
    ASSERT_EQ(sparkles().size(), 1u);
    EXPECT_EQ(double(sparkles()[0]->x), double(ball->x));
    EXPECT_EQ(double(sparkles()[0]->y), ball->y - 8);
    // With the 3 frames above this makes 24 since the ball was made. The next frame is the 25th
    // and brings the second sparkle.
    g.frames(21);
    EXPECT_EQ(g.count("smoke"), 0);  // the first has twinkled out
    g.frames(1);
    ASSERT_EQ(sparkles().size(), 1u);
}

TEST(IceBall, FizzlesAtAWallAndBouncesAsTheFireBall) {
    // The wall is the eighth column of 16-pixel tiles, so its face is at x 112. It stands two rows
    // high, from y 160 down to the floor at 192.
    Game g({"room rmWall\nsize 320 240\ntiles 16 16 0 160\nlegend # solid\nrow .......#\nrow .......#\nrow " +
            std::string(20, '#') + "\n"});
    g.frames(1);
    rt::Instance* ball = make(g, "iceball", 60, 170);
    rt::InstanceId id = ball->id();
    double steepest = 0;
    for (int f = 0; f < 30 && g.world.get(id); ++f) {
        // The ball is gone by the time its puff can be seen, so its place is noted before each
        // frame.
        double x = ball->x;
        g.frames(1);
        if (!g.world.get(id)) {
            rt::Instance* puff = puff_at_ball(g);
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(double(puff->x), x - 8);
            break;
        }
        // Upward speed is negative, so the minimum over the flight is the strongest bounce, which
        // has to be exactly -3.
        steepest = std::min(steepest, double(ball->vspeed));
    }
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(steepest, -3);
    EXPECT_EQ(g.count("enemy_frozen"), 0);
}

TEST(FrozenBlock, BlinksFrom400AndShattersWithSoundAt500) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* block = frozen(g, 100, 176);
    rt::InstanceId id = block->id();
    const int64_t made = g.world.frame_number();
    g.run_to(made + 399);
    EXPECT_EQ(block->alpha, 1);
    EXPECT_EQ(block->bbox_bottom(), 191);
    // Frames 400 to 406. The pattern repeats every four frames, two dim and two full, so 404 is
    // dim again and 406 is full.
    const double blinks[] = {0.4, 0.4, 1, 1, 0.4, 0.4, 1};
    for (double alpha : blinks) {
        g.frames(1);
        EXPECT_EQ(block->alpha, alpha) << "frame " << g.world.frame_number() - made;
    }
    g.run_to(made + 499);
    ASSERT_NE(g.world.get(id), nullptr);
    EXPECT_EQ(g.starts_of("snd_shatter"), 0);
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.starts_of("snd_shatter"), 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    // Four pieces from its corner at 3 pixels a frame, at 45, 60, 120 and 135 degrees: their first
    // move, before the pull of their fall shows across.
    std::vector<double> across;
    // The order in which the pieces are listed should not matter, so their speeds are collected
    // and sorted. Taking one frame's motion off x gives back the place where each was made.
    for (rt::Instance* s : g.world.all(rt::find_class("shard_snieg"))) {
        EXPECT_NEAR(s->x - s->hspeed, 100, 1e-9);
        across.push_back(s->hspeed);
    }
    std::sort(across.begin(), across.end());
    ASSERT_EQ(across.size(), 4u);
    const double d = std::acos(-1) / 180;
    // Listed from left to right to match the sorted speeds: about -2.12, -1.5, 1.5 and 2.12.
    const double want[] = {3 * std::cos(135 * d), 3 * std::cos(120 * d), 3 * std::cos(60 * d), 3 * std::cos(45 * d)};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(across[i], want[i], 1e-9);
}

TEST(FrozenBlock, VanishesSilentlyIfOffTheViewWhenItsLifeEnds) {
    Game g({floor_room("")});
    g.frames(1);
    rt::InstanceId id = frozen(g, 100, 176)->id();
    const int64_t made = g.world.frame_number();
    g.run_to(made + 499);
    // The view is moved for the last frame alone, so the block has lived its first 499 frames
    // inside it.
    rt::view().x = 200;  // the block at x 100 is now more than 16 pixels left of it
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.starts_of("snd_shatter"), 0);
    EXPECT_EQ(g.count("shard_snieg"), 0);
}

TEST(FrozenBlock, RemovedUnbrokenOutsideTheViewsMargins) {
    struct Case {
        double x, y;  // where the enemy froze; its 16-pixel block stands a pixel higher
        bool stays;
    };
    // The cases come in pairs one pixel apart, on either side of a 16-pixel margin that still
    // counts as inside. At the bottom 257 puts the block at 256 and it stays, while 258 puts it at
    // 257 and it goes.
    const Case cases[] = {
        {-17, 100, false}, {-16, 100, true}, {337, 100, false}, {336, 100, true},
        {100, 258, false}, {100, 257, true}, {100, -16, false}, {100, -15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Game g({floor_room("")});
        g.frames(1);
        rt::InstanceId id = frozen(g, c.x, c.y)->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) != nullptr, c.stays);
        EXPECT_EQ(g.count("shard_snieg"), 0);
    }
}

TEST(FrozenBlock, AFireBallShattersItAndFliesOn) {
    Game g({floor_room("")});
    g.frames(1);
    rt::InstanceId id = frozen(g, 120, 176)->id();
    g.frames(3);
    rt::Instance* ball = make(g, "fireball", 100, 176);
    rt::InstanceId ball_id = ball->id();
    for (int f = 0; f < 10 && g.world.get(id); ++f) g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.count("shard_snieg"), 4);
    EXPECT_EQ(g.starts_of("snd_shatter"), 1);
    g.frames(10);
    ASSERT_NE(g.world.get(ball_id), nullptr);
    EXPECT_EQ(double(ball->hspeed), 3.8);
    // The block covered x 120 to 135, so a ball beyond 136 has passed right through its place,
    // still at its full speed of 3.8.
    EXPECT_GT(double(ball->x), 136);
}

TEST(FrozenBlock, WhatShattersIt) {
    struct Case {
        const char* hitter;
        double hspeed, vspeed;
        int held;  // -1: as made
        bool shatters;
    };
    // A key and a coin block appear in several states because the state decides: a key shatters
    // the block when it moves or is held, a coin block when it moves upwards. Two frozen blocks
    // leave each other whole.
    const Case cases[] = {
        {"explosion", 0, 0, -1, true},  {"powkiller", 0, 0, -1, true},    {"stomp", 0, 0, -1, true},
        {"enemy_stomped", 0, 0, -1, true}, {"hammer", 0, 0, -1, true},    {"ft_carried", 0, 0, -1, true},
        {"key", 0, 0, 0, false},        {"key", 2, 0, 0, true},           {"key", 0, 0, 1, true},
        {"block_coin", 0, 0, -1, false}, {"block_coin", 0, -2, -1, true}, {"enemy_frozen", 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hitter) + " hspeed " + std::to_string(c.hspeed) + " vspeed " +
                     std::to_string(c.vspeed) + " held " + std::to_string(c.held));
        Game g({floor_room("")});
        g.frames(1);
        rt::InstanceId id = frozen(g, 100, 100)->id();
        // The block gets its first frame alone, so its setup is over before the hitter appears on
        // it.
        g.frames(1);
        const std::string name = c.hitter;
        // The flattened corpse is drawn upside down, above its place.
        rt::Instance* h = make(g, c.hitter, 100, name == "enemy_stomped" ? 116 : 100);
        if (name == "enemy_stomped" || name == "enemy_frozen") h->sprite = rt::find_sprite("spr_grubbit");
        if (name == "powkiller" || name == "stomp") h->sprite = rt::find_sprite("tf_box16");  // their reach
        h->hspeed = c.hspeed;
        h->vspeed = c.vspeed;
        // The hitter is known here as a plain instance, so the field is set by name. Cases with -1
        // skip this and keep the value the class gave itself.
        if (c.held >= 0) velto::set_number_field(*h, "held", c.held);
        rt::InstanceId hitter = h->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.shatters);
        EXPECT_EQ(g.count("shard_snieg"), c.shatters ? 4 : 0);
        if (name == "hammer") { EXPECT_NE(g.world.get(hitter), nullptr); }  // the shot flies on
    }
}

}  // namespace
