// The map's status panel and item bar: opening it, moving along the slots, and putting on an
// item or the reserve; and the bar shown after a prize.
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frontend_fixture.hpp"
#include "worldmap/mapvelto.hpp"

namespace {

using testing_frontend::TextCapture;
using testing_game::Game;
using velto::global;

const char* kMap = R"(
room rmMapScreen
size 640 416
place 20001 mapvelto 64 64
place 20003 mapboxdrawer 0 0
)";

struct ItemBar : ::testing::Test {
    std::unique_ptr<Game> g;

    // The Game is made first and the values are set before its first frame. In inventory, entry 0
    // is the number of items and the items start at entry 1, so {2, 2, 4} holds two items, 2 and
    // 4; the rest are zero.
    void start(int form, std::array<int, 16> inventory, int reserve = 0) {
        g = std::make_unique<Game>(std::vector<std::string>{kMap});
        global.state = form;
        global.inventory = inventory;
        global.reserveitem = reserve;
        g->frames(3);
    }
    // Takes two frames, one with the key down and one with it up, so the next call counts as a new
    // press.
    void key(rt::Key k) {
        g->press(k);
        g->frames(1);
        g->release(k);
        g->frames(1);
    }
    rt::Instance& panel() { return *g->find("mapboxdrawer"); }
    rt::Instance& hero() { return *g->find("mapvelto"); }
    int field(rt::Instance& i, const char* f) { return static_cast<int>(velto::number_field(i, f)); }
    // Slots count from 1, 16 is the reserve and 0 means there is nothing to choose.
    int selection() { return field(panel(), "boxselection"); }
    bool open() { return field(panel(), "inventory") == 1; }
};

TEST_F(ItemBar, ASmallHeroUsesUpTheItem) {
    start(0, {2, 2, 4});
    key(velto::itemkey);
    ASSERT_TRUE(open());
    EXPECT_EQ(selection(), 1);
    // The hero's ready is 1 while the bar is open and back to 0 once it closes.
    EXPECT_EQ(field(hero(), "ready"), 1);
    key(velto::jumpkey);
    EXPECT_FALSE(open());
    EXPECT_EQ(field(hero(), "ready"), 0);
    EXPECT_EQ(global.state, 2);
    // Item 2 became the form, so the count drops from 2 to 1 and item 4 moves down into slot 1.
    EXPECT_EQ(global.inventory[0], 1);
    EXPECT_EQ(global.inventory[1], 4);
    EXPECT_EQ(g->starts_of("snd_inventory"), 1);
    EXPECT_EQ(g->starts_of("snd_gotcha"), 1);
}

TEST_F(ItemBar, AnyOtherFormWaitsInTheSlot) {
    start(1, {2, 2, 4});
    key(velto::itemkey);
    key(rt::Key::Right);
    EXPECT_EQ(selection(), 2);
    key(velto::jumpkey);
    EXPECT_EQ(global.state, 4);
    // Form 1 takes the place of item 4 in slot 2, so the count stays 2.
    EXPECT_EQ(global.inventory, (std::array<int, 16>{2, 2, 1}));
}

TEST_F(ItemBar, SlotsRunFromTheFirstToTheReserveAndBack) {
    start(0, {2, 2, 4}, 3);
    key(velto::itemkey);
    // With two items and a reserve, Right from slot 2 skips the empty slots and lands on 16; Left
    // goes straight back to 2.
    const std::pair<rt::Key, int> moves[] = {{rt::Key::Left, 1},  {rt::Key::Right, 2}, {rt::Key::Right, 16},
                                             {rt::Key::Right, 16}, {rt::Key::Left, 2},  {rt::Key::Left, 1}};
    for (auto [k, want] : moves) {
        key(k);
        EXPECT_EQ(selection(), want) << rt::key_name(k);
    }
    // Of the six presses, the Left at slot 1 and the Right at 16 change nothing and stay silent.
    EXPECT_EQ(g->starts_of("snd_move"), 4);
}

TEST_F(ItemBar, WithNothingToChooseTheBarOnlyOpensAndCloses) {
    start(1, {});
    key(velto::itemkey);
    ASSERT_TRUE(open());
    EXPECT_EQ(selection(), 0);
    key(rt::Key::Left);
    key(rt::Key::Right);
    key(velto::jumpkey);
    // The jump key does not close an empty bar; the item key does, and sounds again.
    EXPECT_TRUE(open());
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(global.state, 1);
    EXPECT_EQ(g->starts_of("snd_move"), 0);
    key(velto::itemkey);
    EXPECT_FALSE(open());
    EXPECT_EQ(field(hero(), "ready"), 0);
    EXPECT_EQ(g->starts_of("snd_inventory"), 2);
}

TEST_F(ItemBar, TheReserveSwapsWithTheForm) {
    start(2, {}, 6);
    key(velto::itemkey);
    // With no items, the selection begins on the reserve.
    EXPECT_EQ(selection(), 16);
    key(velto::jumpkey);
    EXPECT_FALSE(open());
    EXPECT_EQ(global.state, 6);
    EXPECT_EQ(global.reserveitem, 2);
    EXPECT_EQ(field(hero(), "ready"), 0);
}

TEST_F(ItemBar, TheItemKeyWaitsForAStandingFreeHero) {
    // He owns an item, so the refusal below comes from his moving and not from an empty bar.
    start(0, {1, 2});
    g->press(rt::Key::Right);  // a step starts
    g->frames(1);
    g->release(rt::Key::Right);
    ASSERT_NE(static_cast<double>(hero().speed), 0);
    key(velto::itemkey);
    EXPECT_FALSE(open());
    EXPECT_EQ(g->starts_of("snd_inventory"), 0);
}

TEST_F(ItemBar, TheStripShowsLivesScoreAndTheCaptionOfAStandingHero) {
    start(0, {});
    rt::lives() = 4;
    rt::score() = 1200;
    velto::set_caption("YELLOW SWITCH PALACE");
    TextCapture capture;
    g->world.set_renderer(&capture);
    g->frames(1);
    // Lives are padded with spaces to two places and the score with zeros to seven.
    EXPECT_EQ(capture.texts, (std::vector<std::string>{"YELLOW SWITCH PALACE", " 4", "0001200"}));
    // A moving hero blanks the caption.
    g->press(rt::Key::Down);
    g->frames(1);
    g->release(rt::Key::Down);
    g->frames(20);
    // The capture has gathered text from the frames in between, so it is emptied to hold just the
    // next one.
    capture.texts.clear();
    g->frames(1);
    // The capture is a local that ends before the game does, so the world must let go of it here.
    g->world.set_renderer(nullptr);
    EXPECT_EQ(capture.texts, (std::vector<std::string>{" 4", "0001200"}));
}

TEST(InventoryPreview, PlaysItsSoundWhenItAppears) {
    Game g({R"(
room rmPrize
size 320 240
)"});
    g.frames(1);
    // No frame runs between this and the check, so the sound has to come from the creation itself.
    rt::create(rt::find_class("inventoryprev"), 0, 0);
    EXPECT_EQ(g.starts_of("snd_inventory"), 1);
}

}  // namespace
