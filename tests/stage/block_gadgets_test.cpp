// The spiked block's turns, the vine and where it leads, the coin chain, the large blocks and the
// roulette block.
#include <algorithm>
#include <set>
#include <string>

#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/hero.hpp"
#include "player/velto.hpp"
#include "stage/blockparent.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;

// A hero standing at x 100 under a block whose cell is (92, 128).
std::string under_block(const std::string& block, const std::string& extra = "") {
    return floor_room("place 1 velto 100 160\nplace 2 " + block + "\n" + extra);
}

// Jumps until the block starts its bump; false if it never does.
bool jump_into(Game& g, rt::Instance* block) {
    g.press(velto::jumpkey);
    for (int n = 0; n < 40; ++n) {
        g.frames(1);
        if (velto::number_field(*block, "ready") == 1) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the spiked block

TEST(SpikedBlock, TurnsItsSpikesAfter100And16FramesInTurn) {
    Game g({floor_room("place 2 block_spiked 92 128\n")});
    g.frames(1);
    rt::Instance* b = g.find("block_spiked");
    ASSERT_NE(b, nullptr);
    std::vector<int> shown_for;
    int last = 0;
    long long since = g.world.frame_number();
    for (int n = 0; n < 500 && shown_for.size() < 5; ++n) {
        g.frames(1);
        if (int(b->frame) != last) {
            shown_for.push_back(int(g.world.frame_number() - since));
            since = g.world.frame_number();
            last = int(b->frame);
        }
    }
    EXPECT_EQ(shown_for, (std::vector<int>{100, 16, 100, 16, 100}));
    EXPECT_EQ(last, 1);  // round once and on to the right again
}

// A rider is thrown up and to the right at every turn; on top the spikes hurt him.
TEST(SpikedBlock, TossesItsRiderAtEachTurn) {
    Game g({floor_room("place 1 velto 100 96\nplace 2 block_spiked 92 128 frame=2\n")});
    global.state = 1;
    g.frames(2);
    velto::Velto* h = g.hero();
    ASSERT_NE(h, nullptr);
    rt::Instance* b = g.find("block_spiked");
    // Spikes underneath until frame 100 of the block's life.
    g.run_to(99);
    EXPECT_EQ(double(h->y), 96);
    EXPECT_EQ(int(b->frame), 2);
    g.frames(1);
    EXPECT_EQ(int(b->frame), 3);
    // Thrown at (1.5, -4) in the alarms; his own step has taken off a frame of friction and gravity.
    EXPECT_DOUBLE_EQ(double(h->hspeed), 1.45);
    EXPECT_DOUBLE_EQ(double(h->vspeed), -3.7);
    EXPECT_DOUBLE_EQ(double(h->x), 101.45);
    EXPECT_EQ(global.state, 1);
}

TEST(SpikedBlock, StandingOnTheSpikesHurtsUnlessInTheShoeOrInvincible) {
    struct Case {
        const char* what;
        bool shoe, safe, hurt;
    };
    for (const Case& c : {Case{"bare", false, false, true}, Case{"in the shoe", true, false, false},
                          Case{"invincible", false, true, false}}) {
        Game g({floor_room("place 1 velto 100 96\nplace 2 block_spiked 92 128\n")});
        global.state = 1;
        if (c.shoe) global.drubo = velto::Mount::shoe;
        g.frames(1);
        if (c.safe) velto::hero::make_safe(*g.hero(), 200);
        g.frames(10);
        EXPECT_EQ(global.state == 0, c.hurt) << c.what;
    }
}

// Hit from below it opens only while its spikes are on top; with them underneath it hurts instead.
TEST(SpikedBlock, OpensFromBelowOnlyWithItsSpikesOnTop) {
    struct Case {
        const char* fields;
        const char* becomes;
        int sprout;
    };
    for (const Case& c : {Case{"", "block_coin", 0}, Case{"sprout=5", "block_sprout", 5}}) {
        Game g({under_block(std::string("block_spiked 92 128 ") + c.fields)});
        global.state = 1;
        g.frames(3);
        g.press(velto::jumpkey);
        for (int n = 0; n < 40 && g.count("block_spiked") > 0; ++n) g.frames(1);
        EXPECT_EQ(g.count("block_spiked"), 0) << c.becomes;
        rt::Instance* b = g.find(c.becomes);
        ASSERT_NE(b, nullptr) << c.becomes;
        EXPECT_EQ(velto::number_field(*b, "ready"), 1);
        EXPECT_LT(double(b->vspeed), 0);  // already bumping
        if (c.sprout) EXPECT_EQ(velto::number_field(*b, "sprout"), c.sprout);
        else EXPECT_EQ(global.coins, 1);
        EXPECT_EQ(global.state, 1);
    }
    Game g({under_block("block_spiked 92 128 frame=2")});
    global.state = 1;
    g.frames(3);
    g.press(velto::jumpkey);
    g.frames(30);
    EXPECT_EQ(g.count("block_spiked"), 1);
    EXPECT_EQ(global.state, 0);
}

// ---------------------------------------------------------------- the vine

std::vector<double> vine_heights(Game& g) {
    std::vector<double> ys;
    for (rt::Instance* v : g.world.all(rt::find_class("vine"))) ys.push_back(v->y);
    std::sort(ys.begin(), ys.end());
    return ys;
}

// Grows up from the block a pixel a frame, a piece every 16, and stops under the ceiling.
TEST(VineBlock, GrowsUntilTheCeiling) {
    Game g({under_block("block_vine 92 128", "place 3 solid 92 48\n")});
    global.state = 1;
    g.frames(3);
    rt::Instance* b = g.find("block_vine");
    ASSERT_TRUE(jump_into(g, b));
    g.frames(8);
    EXPECT_EQ(g.starts_of("snd_sprout"), 1);
    EXPECT_EQ(look_of(b), "spr_qblock_empty");
    rt::Instance* head = g.find("viner");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(double(head->x), 92);
    g.frames(100);
    EXPECT_EQ(g.count("viner"), 0);
    EXPECT_EQ(vine_heights(g), (std::vector<double>{64, 80, 96, 112}));
}

// Out of the top of the room above a room-change marker it leaves a way to the marker's room;
// elsewhere it just ends.
TEST(VineBlock, LeadsOutOfTheTopToItsMarkersRoom) {
    struct Case {
        const char* marker;
        int leads_to;  // -1: nowhere
    };
    for (const Case& c : {Case{"place 4 warproom 92 128 myroom=3\n", 3}, Case{"place 4 warpnextroom 92 128\n", 1},
                          Case{"", -1}}) {
        Game g({under_block("block_vine 92 128", c.marker), floor_room("", "rmNext")});
        global.state = 1;
        g.frames(3);
        ASSERT_TRUE(jump_into(g, g.find("block_vine")));
        g.frames(8 + 128 + 40);
        EXPECT_EQ(g.count("viner"), 0) << c.marker;
        EXPECT_EQ(vine_heights(g).front(), 0) << c.marker;
        rt::Instance* exit = g.find("vinewarp");
        ASSERT_EQ(exit != nullptr, c.leads_to >= 0) << c.marker;
        if (!exit) continue;
        EXPECT_EQ(double(exit->x), 92);
        EXPECT_EQ(double(exit->y), -16);
        EXPECT_EQ(velto::number_field(*exit, "myroom"), c.leads_to);
    }
}

// The exit over the top takes only a climbing hero whose feet are above the room's top edge.
TEST(VineBlock, TheExitTakesAClimbingHeroToItsRoom) {
    for (bool climbing : {true, false}) {
        Game g({"room rmVineTop\nsize 320 240\nplace 1 velto 100 -32\nplace 2 vinewarp 92 -16 myroom=1\n"
                "place 3 vine 92 -16\nplace 4 vine 92 0\nplace 5 vine 92 16\n",
                floor_room("", "rmNext")});
        g.frames(1);
        if (climbing) velto::hero::start_climbing(*g.hero());
        for (int n = 0; n < 80 && g.world.room() == 0; ++n) g.frames(1);
        EXPECT_EQ(g.world.room(), climbing ? 1 : 0) << climbing;
    }
}

// The level entry's vine starts below the bottom edge and grows into the room.
TEST(VineBlock, TheEntryVineGrowsUpFromBelowTheRoom) {
    Game g({"room rmVineEntry\nsize 320 240\nplace 1 vinespawn 100 0\n"});
    g.frames(1);
    rt::Instance* head = g.find("viner");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(double(head->y), 240);
    g.frames(60);
    ASSERT_NE(g.find("viner"), nullptr);
    EXPECT_EQ(vine_heights(g), (std::vector<double>{192, 208, 224}));
}

// ---------------------------------------------------------------- the coin chain

std::set<std::pair<double, double>> coin_cells(Game& g) {
    std::set<std::pair<double, double>> cells;
    for (rt::Instance* c : g.world.all(rt::find_class("coin"))) cells.insert({c->x, c->y});
    return cells;
}

// Left alone it climbs for 513 frames, laying a coin in every cell.
TEST(CoinChain, LivesFor513Frames) {
    Game g({"room rmChainTest\nsize 320 800\n"});
    g.frames(1);
    rt::Instance* chain = g.make("coinchain", 160, 704);
    ASSERT_NE(chain, nullptr);
    const long long born = g.world.frame_number();
    while (g.count("coinchain") > 0 && g.world.frame_number() < born + 600) g.frames(1);
    EXPECT_EQ(g.world.frame_number() - born, 513);
    EXPECT_EQ(coin_cells(g).size(), 32u);
    EXPECT_EQ(coin_cells(g).count({160, 688}), 1u);  // the first, one cell up
    EXPECT_EQ(coin_cells(g).count({160, 192}), 1u);  // the last, 31 cells above
}

// Steered right and then down into the floor it ends where it meets the ground.
TEST(CoinChain, SteeredIntoTheGroundEndsAtOnce) {
    Game g({floor_room("place 2 block_coinchain 160 128\n")});
    g.frames(1);
    velto::sidebump(*g.find("block_coinchain"), false);
    g.frames(9);
    EXPECT_EQ(g.starts_of("snd_sprout"), 1);
    ASSERT_NE(g.find("coinchain"), nullptr);
    g.frames(20);
    g.press(rt::Key::Right);
    g.frames(1);
    g.release(rt::Key::Right);
    g.frames(30);
    g.press(rt::Key::Down);
    g.frames(1);
    g.release(rt::Key::Down);
    for (int n = 0; n < 100 && g.count("coinchain") > 0; ++n) g.frames(1);
    EXPECT_EQ(g.count("coinchain"), 0);
    const auto cells = coin_cells(g);
    EXPECT_EQ(cells, (std::set<std::pair<double, double>>{{160, 112}, {160, 96}, {176, 96}, {192, 96}, {192, 112},
                                                          {192, 128}, {192, 144}, {192, 160}, {192, 176}}));
}

// ---------------------------------------------------------------- the large blocks

// Each item comes out 8 pixels in from the left edge, the 1-ups three of them 48 frames apart.
TEST(LargeBlock, GivesItsItemsCentredAndTheOneUpsThree48FramesApart) {
    struct Case {
        const char* cls;
        const char* look;
        int items;
    };
    for (const Case& c : {Case{"largeblock_hammer", "spr_hammersuit", 1}, Case{"largeblock_1ups", "spr_1up", 3}}) {
        Game g({under_block(std::string(c.cls) + " 84 112")});
        global.state = 0;
        g.frames(3);
        rt::Instance* b = g.find(c.cls);
        ASSERT_TRUE(jump_into(g, b)) << c.cls;
        EXPECT_EQ(g.starts_of("snd_crunge"), 1);
        std::set<rt::InstanceId> seen;
        std::vector<long long> at;
        for (int n = 0; n < 200; ++n) {
            for (rt::Instance* s : g.world.all(rt::find_class("powerupsprout"))) {
                if (!seen.insert(s->id()).second) continue;
                at.push_back(g.world.frame_number());
                EXPECT_EQ(double(s->x), 92) << c.cls;
                EXPECT_EQ(look_of(s), c.look) << c.cls;
            }
            g.frames(1);
        }
        ASSERT_EQ(static_cast<int>(at.size()), c.items) << c.cls;
        for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 48) << c.cls;
        EXPECT_EQ(int(b->frame), 1);
        EXPECT_EQ(velto::number_field(*b, "ready"), 1);
    }
}

// ---------------------------------------------------------------- the roulette block

TEST(RouletteBlock, ChangesEvery16FramesAndGivesWhatItShowsWhenHit) {
    Game g({floor_room("place 2 block_view 92 128\n")});
    g.frames(1);
    rt::Instance* b = g.find("block_view");
    std::vector<int> shown;
    for (int n = 0; n < 4; ++n) {
        shown.push_back(int(b->frame));
        g.frames(16);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));

    struct Case {
        int frame;
        const char* look;  // nullptr: the leaf
    };
    for (const Case& c : {Case{0, "spr_mushroom"}, Case{3, nullptr}, Case{12, "spr_blueshell"}, Case{23, "spr_star"},
                          Case{25, "spr_3upmoon"}}) {
        // The change is due mid-bump; the frame shown at the hit is what it gives.
        Game g2({under_block("block_view 92 128 frame=" + std::to_string(c.frame) + " alarm[3]=10")});
        global.state = 1;
        g2.frames(3);
        rt::Instance* v = g2.find("block_view");
        ASSERT_TRUE(jump_into(g2, v));
        EXPECT_EQ(int(v->frame), c.frame);
        g2.frames(8);
        EXPECT_EQ(look_of(v), "spr_viewblock_em") << c.frame;
        rt::Instance* s = g2.find("powerupsprout");
        if (c.look) {
            ASSERT_NE(s, nullptr) << c.frame;
            EXPECT_EQ(look_of(s), c.look);
        } else {
            EXPECT_EQ(s, nullptr);
            EXPECT_EQ(g2.count("leaf"), 1);
        }
    }
}

}  // namespace
