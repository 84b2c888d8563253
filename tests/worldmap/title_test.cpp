// The title screen: the three slots, the menu's ends, and the jump key that starts the chosen slot
// from the new-game values, loads its file when there is one, and opens the world map.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frontend_fixture.hpp"
#include "worldmap/savefile.hpp"

namespace {

using testing_frontend::SaveFolder;
using testing_frontend::TextCapture;
using testing_game::Game;
using velto::global;

const char* kTitle = R"(
room rmTitleScreen
size 320 240
place 11 titlescreen 160 140
)";
const char* kMap = R"(
room rmMapScreen
size 640 416
)";

struct Title : ::testing::Test {
    SaveFolder saves;
    Game g{{kTitle, kMap}};
    TextCapture capture;

    Title() { g.frames(2); }
    rt::Instance* title() { return g.find("titlescreen"); }
    int choice() { return static_cast<int>(std::get<double>(title()->def().field("menu_choice")->get(*title()))); }
    std::string message() { return std::get<std::string>(title()->def().field("message")->get(*title())); }
    void key(rt::Key k) {
        g.press(k);
        g.frames(1);
        g.release(k);
        g.frames(1);
    }
    std::vector<std::string> captions() {
        g.world.set_renderer(&capture);
        capture.texts.clear();
        g.frames(1);
        g.world.set_renderer(nullptr);
        return capture.texts;
    }
    // A file as a save of this play would write it.
    void save_slot(int file) {
        global.file = file;
        ASSERT_TRUE(velto::writesave());
    }
};

TEST_F(Title, ListsTheThreeFilesWithTheChosenOneInLowerCase) {
    EXPECT_EQ(captions(), (std::vector<std::string>{"file a", "FILE B", "FILE C"}));
    EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_titlemusic")));
    key(rt::Key::Down);
    EXPECT_EQ(captions(), (std::vector<std::string>{"FILE A", "file b", "FILE C"}));
}

TEST_F(Title, TheMenuStopsAtItsEnds) {
    key(rt::Key::Up);
    key(rt::Key::Left);
    EXPECT_EQ(choice(), 0);
    EXPECT_EQ(g.starts_of("snd_move"), 0);
    key(rt::Key::Right);
    key(rt::Key::Down);
    key(rt::Key::Down);
    EXPECT_EQ(choice(), 2);
    EXPECT_EQ(g.starts_of("snd_move"), 2);
}

TEST_F(Title, TheJumpKeyLoadsAnExistingSlotFromTheNewGameValues) {
    // Slot B holds a play with 7 lives, the leaf form and a beaten panel.
    rt::lives() = 7;
    global.state = 4;
    global.mapscreen.replace("20401", 1.0);
    save_slot(1);
    // What the last play left behind must not leak into the loaded one.
    velto::new_game_values();
    global.clear = 1;
    global.died = 1;
    global.midwaypoint = 1;
    global.star = 300;
    global.file = 0;
    key(rt::Key::Down);
    key(velto::jumpkey);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    EXPECT_EQ(global.file, 1);
    EXPECT_EQ(rt::lives(), 7);
    EXPECT_EQ(global.state, 4);
    EXPECT_EQ(global.mapscreen.find_number("20401"), 1);
    EXPECT_EQ(global.clear, 0);
    EXPECT_EQ(global.died, 0);
    EXPECT_EQ(global.midwaypoint, 0);
    EXPECT_EQ(global.star, 0);
    EXPECT_EQ(g.starts_of("snd_enterstage"), 1);
    EXPECT_EQ(g.starts_of("snd_letsgo"), 1);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_titlemusic")));
}

TEST_F(Title, AnEmptySlotStartsANewGameInThatSlot) {
    rt::lives() = 2;
    global.coins = 60;
    global.inventory = {1, 5};
    global.mapscreen.replace("20401", 3.0);
    key(rt::Key::Down);
    key(rt::Key::Down);
    key(velto::jumpkey);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    EXPECT_EQ(global.file, 2);
    EXPECT_EQ(rt::lives(), 5);
    EXPECT_EQ(global.coins, 0);
    EXPECT_EQ(global.inventory, (std::array<int, 16>{}));
    EXPECT_EQ(global.mapscreen.size(), 0u);
}

TEST_F(Title, ADamagedSlotIsRefusedOnTheTitleAndLoadsNothing) {
    saves.write("SaveA.sav", "{}\n12\n3");
    rt::lives() = 4;
    global.coins = 9;
    global.file = 2;
    key(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
    EXPECT_NE(message().find("SaveA.sav is damaged"), std::string::npos) << message();
    EXPECT_EQ(global.file, 2);
    EXPECT_EQ(rt::lives(), 4);
    EXPECT_EQ(global.coins, 9);
    EXPECT_EQ(g.starts_of("snd_enterstage"), 0);
    EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_titlemusic")));
    const std::vector<std::string> shown = captions();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[3].find("SaveA.sav is damaged"), std::string::npos);
}

// A slot whose map line holds a 90 KB key: the refusal quotes a few dozen characters of it, and
// the title lays the message out at once (quoting it whole once took minutes a frame).
TEST_F(Title, AHugeDamagedKeyGivesAShortMessageAndTheTitleGoesOn) {
    std::string spot;
    while (spot.size() < 90000) spot += "spot ";
    std::string text = "{\"" + spot + "\":1}";
    for (int line = 2; line <= velto::kSaveLines; ++line) text += "\n0";
    saves.write("SaveA.sav", text);
    key(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
    EXPECT_EQ(message(), "SaveA.sav is damaged (line 1: the map entry \"spot spot spot spot spot...\" names no map spot) "
                         "and was not loaded");
    const std::vector<std::string> shown = captions();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[3].find("names no map spot"), std::string::npos) << shown[3];
}

}  // namespace
