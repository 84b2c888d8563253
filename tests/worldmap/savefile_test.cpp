// The save slots: the 29 lines a save writes and reads back, the slot names, and damaged files
// refused whole.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "frame/globals.hpp"
#include "frame/fields.hpp"
#include "game_fixture.hpp"
#include "worldmap/savefile.hpp"

namespace {

namespace fs = std::filesystem;
using testing_game::Game;
using velto::global;

// A room with nothing placed in it is enough for the slot tests, which work on globals and files
// and need the room just to build a Game.
const char* kRoom = R"(
room rmSaveTest
size 320 240
)";

// A save folder of its own for each test.
class SaveFiles : public ::testing::Test {
protected:
    // The current data folder is remembered before it is switched, since TearDown has to put it
    // back. Process id and test name together keep parallel runs and neighbouring tests apart, and
    // whatever an earlier run left under the same name is cleared first.
    void SetUp() override {
        kept_ = rt::data_folder();
        dir_ = fs::temp_directory_path() / ("velto_save_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        rt::set_data_folder(dir_.string());
        game = std::make_unique<Game>(std::vector<std::string>{kRoom});
    }
    // The shared data folder setting goes back first, so that no later test is left pointing at
    // the deleted folder. The Game is still alive here and goes with the fixture.
    void TearDown() override {
        rt::set_data_folder(kept_);
        fs::remove_all(dir_);
    }
    // Reads in binary so that line breaks compare byte for byte. A file that cannot be opened
    // gives an empty string, not an error.
    std::string text_of(const char* name) {
        std::ifstream f(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The unnamed stream closes at the end of the statement, so the text is on disk before a
    // following readsave. Binary mode also lets the NUL bytes of the damaged cases through
    // unchanged.
    void write_file(const char* name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

    // A play in progress with every saved value set apart from the new-game values.
    static void some_progress() {
        global.mapscreen.clear();
        global.mapscreen.replace("returnx", 96.0);
        global.mapscreen.replace("returny", 64.0);
        global.mapscreen.replace("mapx", 128.0);
        global.mapscreen.replace("mapy", 64.0);
        global.mapscreen.replace("from", 3.0);
        global.mapscreen.replace("20401", 1.0);
        global.mapscreen.replace("20402", 3.0);
        global.coins = 42;
        rt::lives() = 7;
        rt::score() = 1234560;
        global.state = 4;
        global.reserveitem = 2;
        global.palacered = 1;
        global.palaceblue = 0;
        global.palaceyellow = 1;
        global.palacegreen = 0;
        global.drubo = 1;
        global.ycolor = 3;
        global.cardscore = 1280000;
        // The first entry counts the filled slots: 3 covers the codes 2, 4 and 13. The 9 lies past
        // the count, and the round trip shows that it is saved and read back all the same.
        global.inventory = {3, 2, 4, 13, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }

    std::string kept_;
    fs::path dir_;
    std::unique_ptr<Game> game;
};

TEST(SaveSlots, NamesBySlot) {
    // Slots 0 and 1 have names of their own. The values 3 and -1 pin down that a number outside
    // the three slots falls to the last file.
    const std::pair<int, const char*> cases[] = {{0, "SaveA.sav"}, {1, "SaveB.sav"}, {2, "SaveC.sav"},
                                                 {3, "SaveC.sav"}, {-1, "SaveC.sav"}};
    for (auto [file, name] : cases) EXPECT_STREQ(velto::save_file_name(file), name) << file;
}

// Checks the exact text of a save first, then resets the globals and reads the file back, so that
// a mistake made alike in writing and reading cannot hide.
TEST_F(SaveFiles, WritesTwentyNineLinesAndReadsThemBack) {
    some_progress();
    global.file = 1;
    ASSERT_TRUE(velto::writesave());
    EXPECT_FALSE(fs::exists(dir_ / "SaveA.sav"));
    // The map table comes out with its keys sorted, although some_progress adds returnx first, and
    // its numbers keep a decimal part. The other lines are whole numbers: 1 + 5 + 4 + 3 + 16 makes
    // 29.
    const std::vector<std::string> expected = {
        R"({"20401":1.0,"20402":3.0,"from":3.0,"mapx":128.0,"mapy":64.0,"returnx":96.0,"returny":64.0})",
        "42", "7", "1234560", "4", "2",            // coins, lives, score, form, reserve
        "1", "0", "1", "0",                         // red, blue, yellow, green palaces
        "1", "3", "1280000",                        // mount, its colour, card threshold
        "3", "2", "4", "13", "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};  // inventory
    std::string joined;
    for (const std::string& l : expected) joined += (joined.empty() ? "" : "\n") + l;
    EXPECT_EQ(text_of("SaveB.sav"), joined);  // no line break after the last line

    // After the reset, the values compared below can come only from the file.
    velto::reset_globals();
    global.clear = 2;  // not saved: keeps its value
    global.file = 1;
    // readsave answers with the reason for a refusal, so an empty string means the file was
    // loaded.
    ASSERT_EQ(velto::readsave(), "");
    EXPECT_EQ(global.mapscreen.write(), expected[0]);
    EXPECT_EQ(global.coins, 42);
    EXPECT_EQ(rt::lives(), 7);
    EXPECT_EQ(rt::score(), 1234560);
    EXPECT_EQ(global.state, 4);
    EXPECT_EQ(global.reserveitem, 2);
    // Each flag has its own weight, so one sum checks all four: red 1 and yellow 4 give 5, while
    // blue and green swapped in would give 10.
    EXPECT_EQ(global.palacered + 2 * global.palaceblue + 4 * global.palaceyellow + 8 * global.palacegreen, 5);
    EXPECT_EQ(global.drubo, 1);
    EXPECT_EQ(global.ycolor, 3);
    EXPECT_EQ(global.cardscore, 1280000);
    EXPECT_EQ(global.inventory, (std::array<int, 16>{3, 2, 4, 13, 9}));
    EXPECT_EQ(global.clear, 2);
}

// Nothing is changed before the save, so the lines show the starting values: no map entries, 5
// lives and a card threshold of 80000.
TEST_F(SaveFiles, ANewGameWritesAnEmptyInventory) {
    global.file = 0;
    ASSERT_TRUE(velto::writesave());
    std::vector<std::string> lines = *rt::file_read_lines("SaveA.sav");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "{}");
    EXPECT_EQ(lines[2], "5");
    EXPECT_EQ(lines[12], "80000");
    for (int i = 13; i < 29; ++i) EXPECT_EQ(lines[i], "0") << "line " << i + 1;
}

TEST_F(SaveFiles, DamagedFilesAreRefusedWholeAndLoadNothing) {
    some_progress();
    global.file = 2;
    ASSERT_TRUE(velto::writesave());
    const std::vector<std::string> good = *rt::file_read_lines("SaveC.sav");
    auto with = [&](int line, const std::string& text) {
        std::vector<std::string> l = good;
        l[line - 1] = text;
        return l;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // A piece of text that the refusal must contain, so a file refused for some other reason
        // still fails the case.
        const char* reason;
    };
    std::vector<std::string> short_file(good.begin(), good.begin() + 20);
    std::vector<std::string> long_file = good;
    long_file.push_back("0");
    const Case cases[] = {
        {"cut short", short_file, "20 lines"},
        {"a line too many", long_file, "30 lines"},
        {"empty", {}, "0 lines"},
        {"map text broken", with(1, R"({"mapx":128.0,"ma)"), "line 1"},
        {"map text not an object", with(1, "[1,2]"), "line 1"},
        {"map entry a text", with(1, R"({"20401":"one"})"), "20401"},
        {"map key not a spot", with(1, R"({"hello":1.0})"), "hello"},
        {"map spot state out of range", with(1, R"({"20401":7.0})"), "20401"},
        {"hero off the map", with(1, R"({"from":0,"mapx":-5000,"mapy":0,"returnx":0,"returny":0})"), "mapx"},
        {"way back code out of range", with(1, R"({"from":9,"mapx":0,"mapy":0,"returnx":0,"returny":0})"), "from"},
        {"hero place incomplete", with(1, R"({"returnx":96.0})"), "incomplete"},
        {"not a number", with(3, "seven"), "line 3"},
        {"blank number", with(4, ""), "line 4"},
        {"fraction", with(4, "12.5"), "line 4"},
        {"trailing text", with(2, "42 coins"), "line 2"},
        {"form out of range", with(5, "15"), "line 5"},
        {"negative score", with(4, "-1"), "line 4"},
        {"reserve out of range", with(6, "99"), "line 6"},
        {"palace flag not 0 or 1", with(9, "2"), "line 9"},
        {"mount colour out of range", with(12, "4"), "line 12"},
        {"inventory count too big", with(14, "16"), "line 14"},
        {"inventory code out of range", with(17, "15"), "line 17"},
        {"counted slot empty", with(15, "0"), "line 15"},
        {"huge number", with(3, "99999999999999999999999"), "line 3"},
        // The map text's reader would take what comes before a NUL byte as the whole line.
        {"NUL after the map text", with(1, good[0] + std::string("\0{\"x\":1}", 8)), "line 1 holds a NUL byte"},
        {"NUL in a number", with(3, std::string("7\0", 2)), "line 3 holds a NUL byte"},
    };
    for (const Case& c : cases) {
        std::string text;
        // The break goes before each line once there is text, which relies on no case having an
        // empty first line. The case without lines gives a file of zero bytes.
        for (const std::string& l : c.lines) text += (text.empty() ? "" : "\n") + l;
        write_file("SaveC.sav", text);
        velto::reset_globals();
        global.file = 2;
        // An entry that no save holds: if a refused load cleared or replaced the table, the
        // comparison with `before` would show it.
        global.mapscreen.replace("kept", 1.0);
        const std::string before = global.mapscreen.write();
        const std::string why = velto::readsave();
        EXPECT_NE(why.find("SaveC.sav is damaged"), std::string::npos) << c.what << ": " << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(global.mapscreen.write(), before) << c.what;
        // The file holds 42 coins, 7 lives and form 4, so the new-game values here prove that the
        // good lines ahead of a damaged one were not applied either.
        EXPECT_EQ(global.coins, 0) << c.what;
        EXPECT_EQ(rt::lives(), 5) << c.what;
        EXPECT_EQ(global.state, 0) << c.what;
        EXPECT_EQ(global.inventory, (std::array<int, 16>{})) << c.what;
    }
}

TEST_F(SaveFiles, AFailedWriteKeepsTheOldFileAndSaysSo) {
    global.file = 0;
    ASSERT_TRUE(velto::writesave());
    const std::string old = text_of("SaveA.sav");
    // The temporary file cannot be made: a folder stands where it would go.
    fs::create_directories(dir_ / "SaveA.sav.tmp");
    // Makes the second save differ from the first, so that an unchanged file proves nothing was
    // written over it.
    global.coins = 77;
    EXPECT_FALSE(velto::writesave());
    EXPECT_EQ(text_of("SaveA.sav"), old);
}

}  // namespace

namespace {

// The save prompt on the map: ten frames after it opens it saves (entry 0), saves and ends the
// game (1) or goes on unsaved (2). Its entries show no captions, so the arrows cannot choose.
const char* kMapRoom = R"(
room rmMapScreen
size 640 416
place 20001 mapvelto 64 64
)";

// Puts the map hero in a room with slot 1 chosen, so saves go to SaveB.sav. The folder name holds
// only the process id, so tests of one run share it and rely on the constructor emptying it.
// `kept` is initialised before the constructor body switches the folder.
struct SavePrompt : ::testing::Test {
    std::string kept = rt::data_folder();
    fs::path dir = fs::temp_directory_path() / ("velto_prompt_" + std::to_string(::getpid()));
    std::unique_ptr<Game> g;

    SavePrompt() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt::set_data_folder(dir.string());
        g = std::make_unique<Game>(std::vector<std::string>{kMapRoom});
        global.file = 1;
        g->frames(3);
    }
    ~SavePrompt() override {
        rt::set_data_folder(kept);
        fs::remove_all(dir);
    }
    // Looked up afresh at each call, because some tests replace the Game and with it the hero.
    rt::Instance& hero() { return *g->find("mapvelto"); }
    // Opens the prompt with `choice` chosen and lets it close.
    void prompt(int choice) {
        rt::Instance* menu = rt::create(rt::find_class("savemenu"), 0, 0);
        // The hero's ready becomes 1 as soon as the menu is created, before a frame has run.
        EXPECT_EQ(velto::number_field(hero(), "ready"), 1);
        velto::set_number_field(*menu, "menu_choice", choice);
        // Two frames more than the ten the prompt stays open.
        g->frames(12);
        EXPECT_FALSE(g->find("savemenu"));
    }
};

TEST_F(SavePrompt, SavesWhereTheHeroStandsNow) {
    // Moves him off the return point, so that the saved mapx of 96 and returnx of 64 can be told
    // apart.
    hero().x = 96;  // he has stepped on since the map was built
    prompt(0);
    EXPECT_EQ(velto::number_field(hero(), "ready"), 0);
    std::vector<std::string> lines = *rt::file_read_lines("SaveB.sav");
    rt::StrMap table;
    ASSERT_TRUE(table.read(lines[0]));
    EXPECT_EQ(table.find_number("mapx"), 96);
    EXPECT_EQ(table.find_number("returnx"), 64);
    EXPECT_EQ(g->starts_of("snd_whistle"), 1);
    EXPECT_FALSE(g->world.ended());
}

TEST_F(SavePrompt, EntryOneSavesAndEndsTheGameEntryTwoSkipsSaving) {
    prompt(1);
    EXPECT_TRUE(rt::file_exists("SaveB.sav"));
    EXPECT_TRUE(g->world.ended());

    // The file from the first half has to go, or its presence would spoil the check that entry 2
    // writes nothing. The first Game has ended, so a new one is built.
    fs::remove(dir / "SaveB.sav");
    SavePrompt::g = std::make_unique<Game>(std::vector<std::string>{kMapRoom});
    g->frames(3);
    prompt(2);
    EXPECT_FALSE(rt::file_exists("SaveB.sav"));
    EXPECT_EQ(g->starts_of("snd_correct"), 1);
    EXPECT_EQ(g->starts_of("snd_whistle"), 0);
    EXPECT_FALSE(g->world.ended());
}

TEST_F(SavePrompt, AFailedSaveIsNotCheeredAndDoesNotEndTheGame) {
    // A folder in the place of the temporary file makes the save fail. Entry 1 would otherwise end
    // the game; here it must leave the game running and the hero free to move.
    fs::create_directories(dir / "SaveB.sav.tmp");
    prompt(1);
    EXPECT_FALSE(rt::file_exists("SaveB.sav"));
    EXPECT_EQ(g->starts_of("snd_whistle"), 0);
    EXPECT_FALSE(g->world.ended());
    EXPECT_EQ(velto::number_field(hero(), "ready"), 0);
}

// After a clear on a save spot the player walks on with the arrows while the prompt is open.
TEST_F(SavePrompt, StrayArrowsAfterAClearSaveAndGoOn) {
    const std::vector<std::vector<rt::Key>> cases = {
        {rt::Key::Down}, {rt::Key::Down, rt::Key::Down}, {rt::Key::Up}, {rt::Key::Down, rt::Key::Up}};
    for (const std::vector<rt::Key>& keys : cases) {
        SCOPED_TRACE(keys.size());
        fs::remove(dir / "SaveB.sav");
        // The saver stands on the hero's own spot, so the prompt opens by itself after the clear
        // instead of being created by the test.
        g = std::make_unique<Game>(std::vector<std::string>{std::string(kMapRoom) + "place 20002 saver 64 64\n"});
        testing_game::ensure_sound("snd_move", 5);
        global.file = 1;
        global.clear = 1;
        for (const char* k : {"returnx", "returny", "mapx", "mapy"}) global.mapscreen.replace(k, 64.0);
        global.mapscreen.replace("from", 3.0);
        rt::Instance* menu = nullptr;
        // Stops at the first frame that has a menu, so the key presses below start early in its
        // ten frames.
        for (int f = 0; f < 130 && !menu; ++f) {
            g->frames(1);
            menu = g->find("savemenu");
        }
        ASSERT_TRUE(menu);
        // A key takes two frames, so even two keys use four of the ten, and the menu is still
        // there when its choice is read.
        for (rt::Key k : keys) {
            g->press(k);
            g->frames(1);
            g->release(k);
            g->frames(1);
        }
        EXPECT_EQ(velto::number_field(*menu, "menu_choice", -1), 0);
        // With the two or four frames already spent, this carries the prompt past its tenth frame.
        g->frames(10);
        EXPECT_FALSE(g->find("savemenu"));
        EXPECT_TRUE(rt::file_exists("SaveB.sav"));
        EXPECT_EQ(g->starts_of("snd_whistle"), 1);
        EXPECT_EQ(g->starts_of("snd_move"), 0);
        EXPECT_FALSE(g->world.ended());
    }
}

}  // namespace
