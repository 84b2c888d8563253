// Item blocks: the bump from below, what each block pays, the hidden blocks and the popped coin.
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using testing_items::look_of;
using velto::global;

// A hero standing at x 100 under a block whose cell is (92, 128), 23 pixels above a big hero's
// head.
std::string under_block(const std::string& block, const std::string& fields = "") {
    return floor_room("place 1 velto 100 160\nplace 2 " + block + " 92 128 " + fields + "\n");
}

// Jumps until the block starts its bump (the frame of the hit); false if it never does.
bool jump_into(Game& g, rt::Instance* block) {
    g.press(velto::jumpkey);
    for (int n = 0; n < 40; ++n) {
        g.frames(1);
        if (velto::number_field(*block, "ready") == 1) return true;
    }
    return false;
}

TEST(ItemBlock, CoinBlockRisesAndSinksEightFramesThenShowsItsUsedLook) {
    Game g({under_block("block_coin")});
    global.state = 1;
    g.frames(3);
    rt::Instance* block = g.find("block_coin");
    ASSERT_TRUE(jump_into(g, block));
    // The frame of the hit: the coin is paid at once and the block has made its first move.
    EXPECT_EQ(global.coins, 1);
    EXPECT_EQ(g.count("blockcoin"), 1);
    std::vector<double> rise{block->y - 128};
    std::vector<std::string> looks{look_of(block)};
    for (int n = 0; n < 8; ++n) {
        g.frames(1);
        rise.push_back(block->y - 128);
        looks.push_back(look_of(block));
    }
    EXPECT_EQ(rise, (std::vector<double>{-2, -4, -6, -8, -6, -4, -2, 0, 0}));
    EXPECT_EQ(looks[7], "spr_qblock");
    EXPECT_EQ(looks[8], "spr_qblock_empty");
    rt::Instance* solid = g.world.get(static_cast<velto::Block*>(block)->mysolid);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(double(solid->y), 128);  // the solid never moved
    // The popped coin turns into its points, 16 pixels above where it started.
    rt::Instance* coin = g.find("blockcoin");
    ASSERT_NE(coin, nullptr);
    const double start = coin->ystart;
    for (int n = 0; n < 100 && g.count("blockcoin") > 0; ++n) g.frames(1);
    EXPECT_EQ(g.count("blockcoin"), 0);
    rt::Instance* points = g.find("100pts");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->ystart, start - 16);
    EXPECT_EQ(rt::score(), 100);
    EXPECT_EQ(g.starts_of("snd_coin"), 1);
    // Used for good: nothing bumps it again.
    EXPECT_FALSE(velto::sidebump(*block, false));
    g.release(velto::jumpkey);
    g.frames(40);
    g.press(velto::jumpkey);
    g.frames(40);
    EXPECT_EQ(global.coins, 1);
}

TEST(ItemBlock, CoinBlockBumpedFromTheSidePaysAtTheTopOfItsRise) {
    Game g({floor_room("place 2 block_coin 92 128\n")});
    g.frames(2);
    rt::Instance* block = g.find("block_coin");
    ASSERT_TRUE(velto::sidebump(*block, false));
    g.frames(3);
    EXPECT_EQ(global.coins, 0);
    g.frames(1);
    EXPECT_EQ(global.coins, 1);
    g.frames(8);
    EXPECT_EQ(double(block->y), 128);
    EXPECT_EQ(look_of(block), "spr_qblock_empty");
}

TEST(ItemBlock, SproutBlockReleasesByItsCodeAndTheHerosForm) {
    struct Case {
        int code, form;
        const char* cls;   // what comes out, nullptr: nothing
        const char* look;  // the look it shows
        bool sprout_sound;
    } cases[] = {
        {0, 0, "mushroom", "spr_mushroom", true},   {0, 2, nullptr, nullptr, false},
        {1, 0, "mushroom", "spr_mushroom", true},   {1, 1, "fireflower", "spr_fireflower", true},
        {3, 0, "mushroom", "spr_mushroom", true},   {3, 2, "leaf", "spr_leaf", false},
        {6, 3, "bombshroom", "spr_bombshroom", true}, {13, 1, "penguinsuit", "spr_penguinsuit", true},
        {-5, 0, "mushroom", "spr_mushroom", true},  {-5, 1, nullptr, nullptr, false},
        {15, 0, "hatch", "spr_hatch_r", true},      {21, 1, "getshoe", "spr_cumbrashoe", true},
        {22, 2, "1up", "spr_1up", true},            {25, 0, "star", "spr_star", true},
        {30, 1, "eswitch", "spr_eswitch", true},    {31, 0, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " form " << c.form);
        Game g({under_block("block_sprout", "sprout=" + std::to_string(c.code))});
        global.state = c.form;
        g.frames(3);
        rt::Instance* block = g.find("block_sprout");
        ASSERT_TRUE(jump_into(g, block));
        g.frames(8);
        EXPECT_EQ(look_of(block), "spr_qblock_empty");
        for (int n = 0; n < 40 && g.count("powerupsprout") > 0; ++n) g.frames(1);
        EXPECT_EQ(g.count("powerupsprout"), 0);
        EXPECT_EQ(g.starts_of("snd_sprout"), c.sprout_sound ? 1 : 0);
        for (const char* other : {"mushroom", "fireflower", "leaf", "bombshroom", "penguinsuit", "hatch", "getshoe",
                                  "1up", "star", "eswitch"})
            if (!c.cls || std::string(other) != c.cls) {
                EXPECT_EQ(g.count_exact(other), 0) << other;
            }
        if (!c.cls) continue;
        rt::Instance* thing = g.find(c.cls);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(look_of(thing), c.look);
    }
}

TEST(ItemBlock, MultiCoinBlockPaysEveryHitFor200FramesAndOneMore) {
    // The hero's head in the row under the block: he bumps it each time it is ready again.
    Game g({floor_room("place 1 velto 100 160\nplace 2 block_multicoin 92 150\n")});
    global.state = 1;
    g.frames(1);
    rt::Instance* block = g.find("block_multicoin");
    std::vector<int64_t> paid;
    for (int n = 0; n < 300; ++n) {
        const int before = global.coins;
        g.frames(1);
        if (global.coins > before) paid.push_back(g.world.frame_number());
    }
    ASSERT_EQ(paid.size(), 26u);  // one every 8 frames through the window, and the one during which it closes
    for (size_t i = 1; i < paid.size(); ++i) EXPECT_EQ(paid[i] - paid[i - 1], 8);
    EXPECT_EQ(velto::number_field(*block, "cointime"), 2);
    EXPECT_EQ(look_of(block), "spr_qblock_empty");
    EXPECT_EQ(velto::number_field(*block, "ready"), 1);
}

TEST(ItemBlock, MushroomMultiCoinBlockGivesTheMushroomOnTheHitAfterItsWindow) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 block_multicoin_shroom 92 150\n")});
    global.state = 3;  // a powered hero gets it too
    g.frames(1);
    rt::Instance* block = g.find("block_multicoin_shroom");
    rt::Instance* sprout = nullptr;
    for (int n = 0; n < 300 && !sprout; ++n) {
        g.frames(1);
        sprout = g.find("powerupsprout");
    }
    ASSERT_NE(sprout, nullptr);
    EXPECT_EQ(look_of(sprout), "spr_mushroom");
    EXPECT_EQ(global.coins, 26);
    EXPECT_EQ(velto::number_field(*block, "mush"), 1);
    EXPECT_EQ(look_of(block), "spr_qblock_empty");
    g.frames(60);
    EXPECT_EQ(global.coins, 26);
}

TEST(HiddenBlock, OnlyAHeroComingFromBelowRevealsIt) {
    struct Case {
        const char* name;
        std::string room;
        rt::Key key;  // held from frame 3
        bool reveals;
    } cases[] = {
        {"jumping up into it", floor_room("place 1 velto 100 160\nplace 2 block_hidden 92 128\n"), velto::jumpkey, true},
        {"falling through it", floor_room("place 1 velto 100 20\nplace 2 block_hidden 92 100\n"), rt::Key::None, false},
        {"walking through it", floor_room("place 1 velto 100 160\nplace 2 block_hidden 140 176\n"), rt::Key::Right,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({c.room});
        global.state = 1;
        g.frames(3);
        if (c.key != rt::Key::None) g.press(c.key);
        double lowest = 128;
        for (int n = 0; n < 80; ++n) {
            g.frames(1);
            if (rt::Instance* b = g.find("block_coin")) lowest = std::min(lowest, double(b->y));
        }
        EXPECT_EQ(g.count("block_hidden"), c.reveals ? 0 : 1);
        EXPECT_EQ(g.count("block_coin"), c.reveals ? 1 : 0);
        EXPECT_EQ(global.coins, c.reveals ? 1 : 0);
        if (!c.reveals) continue;
        rt::Instance* b = g.find("block_coin");
        // Revealed already bumping: up 6 (its first move comes a frame later), down 8, home.
        EXPECT_EQ(lowest, 122);
        EXPECT_EQ(double(b->y), 128);
        EXPECT_EQ(look_of(b), "spr_qblock_empty");
    }
}

TEST(HiddenBlock, HandsItsContentsOnToTheBlockItBecomes) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 sproutblock_hidden 92 128 sprout=22\n")});
    g.frames(3);
    g.press(velto::jumpkey);
    g.frames(30);
    rt::Instance* b = g.find("block_sprout");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(velto::number_field(*b, "sprout"), 22);
    // 8 frames of bump and 32 of emerging later, the extra life is out.
    int n = 0;
    for (; n < 60 && g.count("1up") == 0; ++n) g.frames(1);
    EXPECT_LT(n, 60);
}

}  // namespace
