// The string map and its text form, text files in the data folder, and logical audio.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "fixture.hpp"

namespace {

// add keeps an existing value and reports false, while replace stores whether or not the key is
// there. A failed lookup gives nullopt from find and the caller's default from find_number.
TEST(StrMap, AddFindReplaceDeleteSizeClear) {
    rt::StrMap m;
    EXPECT_TRUE(m.add("mapx", 48.0));
    EXPECT_FALSE(m.add("mapx", 64.0));  // only if absent
    EXPECT_EQ(m.find_number("mapx"), 48);
    m.replace("mapx", 64.0);
    m.replace("from", std::string("left"));
    EXPECT_EQ(m.find("mapx"), rt::MapValue(64.0));
    EXPECT_EQ(m.find("from"), rt::MapValue(std::string("left")));
    EXPECT_EQ(m.find("nothing"), std::nullopt);
    EXPECT_EQ(m.find_number("from", -1), -1);  // a text is not a number
    EXPECT_EQ(m.find_number("nothing", -2), -2);
    EXPECT_TRUE(m.exists("from"));
    EXPECT_EQ(m.size(), 2u);
    m.remove("from");
    // Removing an absent key changes nothing, so the size below drops only by the one for "from".
    m.remove("never there");
    EXPECT_FALSE(m.exists("from"));
    EXPECT_EQ(m.size(), 1u);
    m.clear();
    EXPECT_EQ(m.size(), 0u);
}

// Numbers, texts and keys must survive write and read bit for bit, including the smallest and
// largest doubles.
TEST(StrMap, TheOneLineTextRoundTripsExactly) {
    rt::StrMap m;
    m.replace("", 0.0);
    m.replace("10000123", 3.0);
    m.replace("tenth", 0.1);
    m.replace("third", 1.0 / 3);
    m.replace("tiny", 5e-324);
    m.replace("huge", 1.7976931348623157e308);
    // This is 2^53 + 1, which no double can hold; the literal is already rounded to
    // 9007199254740992 before it is stored, and that value must come back.
    m.replace("big id", 9007199254740993.0);
    m.replace("negative", -12.5);
    m.replace("minus zero", -0.0);
    m.replace("empty", std::string());
    m.replace("quotes", std::string("say \"hi\" \\ / {}:,"));
    m.replace("lines", std::string("one\ntwo\r\nthree\t#"));
    m.replace("bytes", std::string("\x01\x7f\xc3\xa9\xe2\x82\xac", 7));
    // The explicit length of 12 carries the key past its NUL, where a plain C string would end at
    // "with".
    m.replace(std::string("key\nwith\0nul", 12), std::string("v"));
    std::string text = m.write();
    // Line ends in keys and values must be escaped, so that the whole map fits on one line of a
    // text file; file_write_lines refuses a line that holds a newline.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    rt::StrMap back;
    // An entry the text lacks must vanish, because read replaces the contents and does not merge
    // into them.
    back.replace("stale", 1.0);
    ASSERT_TRUE(back.read(text));
    EXPECT_EQ(back.entries(), m.entries());
    // -0.0 == 0.0 is true, so comparing the entries cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(std::get<double>(*back.find("minus zero"))));
    EXPECT_EQ(back.write(), text);

    rt::StrMap none;
    // The map still holds the entries from before, so this shows that an empty map's text clears
    // it.
    ASSERT_TRUE(back.read(none.write()));
    EXPECT_EQ(back.size(), 0u);
}

// A lone 0xE9 or 0xFF is not valid UTF-8, and write must turn it into U+FFFD (bytes EF BF BD)
// without throwing. Keys change as well, so the second entry is found under the replacement
// character.
TEST(StrMap, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    rt::StrMap m;
    m.replace("latin", std::string("caf\xe9!"));
    m.replace(std::string("\xff"), std::string("ok"));
    std::string text;
    ASSERT_NO_THROW(text = m.write());
    rt::StrMap back;
    ASSERT_TRUE(back.read(text));
    EXPECT_EQ(back.find("latin"), rt::MapValue(std::string("caf\xef\xbf\xbd!")));
    EXPECT_EQ(back.find("\xef\xbf\xbd"), rt::MapValue(std::string("ok")));
}

TEST(StrMap, ABadTextIsRejectedAndTheMapUntouched) {
    const char* bad[] = {"",
                         "   ",
                         "{",
                         "[1,2]",
                         "\"text\"",
                         "3",
                         "{\"a\":true}",
                         "{\"a\":null}",
                         "{\"a\":[1]}",
                         "{\"a\":{\"b\":1}}",
                         "{\"a\":1} trailing",
                         "{\"a\":1,}",
                         "{a:1}",
                         "{\"a\":1e999}",
                         "{\"a\":\"\\ud800\"}",
                         "{\"a\":1}\n{\"b\":2}"};
    for (const char* t : bad) {
        rt::StrMap m;
        m.replace("keep", 7.0);
        // Some texts only go wrong after a good entry, as {"a":1,} does, so nothing may reach the
        // map until the whole text has been accepted.
        EXPECT_FALSE(m.read(t)) << t;
        EXPECT_EQ(m.size(), 1u) << t;
        EXPECT_EQ(m.find_number("keep"), 7) << t;
    }
    rt::StrMap m;
    EXPECT_TRUE(m.read(" {\"b\": \"x\", \"a\": 2} "));  // any well-formed object of numbers and texts
    EXPECT_EQ(m.size(), 2u);
}

// JSON has no spelling for NaN or infinity, so letting one in would spoil the written text. add
// reports the refusal, while replace just stores nothing.
TEST(StrMap, ANumberThatIsNotFiniteIsNotStored) {
    rt::StrMap m;
    EXPECT_FALSE(m.add("nan", std::numeric_limits<double>::quiet_NaN()));
    m.replace("inf", std::numeric_limits<double>::infinity());
    m.replace("ok", 1.0);
    EXPECT_FALSE(m.exists("nan"));
    EXPECT_FALSE(m.exists("inf"));
    rt::StrMap back;
    ASSERT_TRUE(back.read(m.write()));
    EXPECT_EQ(back.entries(), m.entries());
}

// ---------------------------------------------------------------- text files

class TextFiles : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X's, so the template has to be a writable array. The
    // data folder is a process-wide setting, hence it is remembered here for TearDown to put back.
    void SetUp() override {
        char tmpl[] = "/tmp/velto_files_XXXXXX";
        dir = mkdtemp(tmpl);
        saved = rt::data_folder();
        rt::set_data_folder((dir / "save").string());  // made on the first write
    }
    void TearDown() override {
        rt::set_data_folder(saved);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string saved;
};

// Dots are fine inside a name but not at its start, separators and blanks are refused, and the
// length may reach 128 but not 129.
TEST_F(TextFiles, OnlyPlainFileNamesAreValid) {
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {{"SaveA.sav", true},  {"a", true},          {"x-y_z.1", true},          {"a..b", true},
                 {"", false},          {".hidden", false},   {"..", false},              {"../SaveA.sav", false},
                 {"dir/file", false},  {"/etc/passwd", false}, {"a\\b", false},          {"a b", false},
                 {"a\nb", false},      {std::string("a\0b", 3), false}, {std::string(129, 'a'), false},
                 {std::string(128, 'a'), true}};
    for (const Case& c : cases) {
        EXPECT_EQ(rt::valid_file_name(c.name), c.ok) << c.name;
        // The file functions must refuse a bad name themselves, since a caller may not have asked
        // valid_file_name first.
        if (!c.ok) {
            EXPECT_FALSE(rt::file_write_lines(c.name, {"x"})) << c.name;
            EXPECT_FALSE(rt::file_exists(c.name)) << c.name;
            EXPECT_FALSE(rt::file_delete(c.name)) << c.name;
            EXPECT_EQ(rt::file_read_lines(c.name), std::nullopt) << c.name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "passwd"));
}

TEST_F(TextFiles, WriteReadByLinesExistsDelete) {
    // The number of lines must survive: no lines, one empty line and two empty lines are three
    // different files. Every list goes to the same name, so a short one must also replace a longer
    // one completely.
    const std::vector<std::vector<std::string>> contents = {
        {"29", "{\"mapx\":48.0}", "", "last"}, {}, {""}, {"", ""}, {"with\ttab", "trailing space "}};
    for (const auto& lines : contents) {
        ASSERT_TRUE(rt::file_write_lines("SaveA.sav", lines));
        EXPECT_TRUE(rt::file_exists("SaveA.sav"));
        EXPECT_EQ(rt::file_read_lines("SaveA.sav"), lines);
    }
    EXPECT_TRUE(rt::file_delete("SaveA.sav"));
    EXPECT_FALSE(rt::file_exists("SaveA.sav"));
    EXPECT_FALSE(rt::file_delete("SaveA.sav"));
    EXPECT_EQ(rt::file_read_lines("SaveA.sav"), std::nullopt);
}

TEST_F(TextFiles, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(rt::file_write_lines("SaveB.sav", {"old", "file"}));
    // A newline inside an entry would read back as two lines, so the write is refused. The entry
    // before it is fine, which shows that nothing is written over the old file on the way to the
    // bad one.
    EXPECT_FALSE(rt::file_write_lines("SaveB.sav", {"new", "two\nlines"}));
    EXPECT_EQ(rt::file_read_lines("SaveB.sav"), (std::vector<std::string>{"old", "file"}));
    // The write goes through a temporary file that never stays behind.
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir / "save")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"SaveB.sav"});
}

TEST_F(TextFiles, ReadsWindowsLineEndsAndRefusesHugeFiles) {
    // No write through the runtime has made the folder yet, and ofstream does not create
    // directories.
    std::filesystem::create_directories(dir / "save");
    // Binary mode keeps the \r\n bytes as given. The last line has no line end and still counts.
    std::ofstream(dir / "save" / "crlf.txt", std::ios::binary) << "a\r\nb\r\nc";
    EXPECT_EQ(rt::file_read_lines("crlf.txt"), (std::vector<std::string>{"a", "b", "c"}));
    std::ofstream(dir / "save" / "big.txt", std::ios::binary) << std::string(2000, 'x');
    // A file of 2000 bytes over a limit of 1000 gives nothing at all, not its first part.
    EXPECT_EQ(rt::file_read_lines("big.txt", 1000), std::nullopt);
    std::filesystem::create_directories(dir / "save" / "folder");
    // A directory is not a file, even though its name is valid and its path exists.
    EXPECT_FALSE(rt::file_exists("folder"));
    EXPECT_EQ(rt::file_read_lines("folder"), std::nullopt);
}

// ---------------------------------------------------------------- audio

TEST(Audio, IsPlayingFollowsTheFrameClock) {
    rt::SoundDef d;
    d.name = "ut_beep";
    d.length_frames = 3;
    rt::SoundId beep = rt::define_sound(d);
    d.name = "ut_tune";
    d.length_frames = 2;
    rt::SoundId tune = rt::define_sound(d);

    rt::Audio a;
    a.set_frame(10);
    EXPECT_FALSE(a.is_playing(beep));
    a.play(beep, 1);
    a.play(tune, 99, true);
    // A sound of n frames started at frame f plays from f to f + n - 1: beep starts at 10 with 3
    // frames, so it is heard at 12 and over at 13. The looped tune has only 2 frames but goes on
    // until it is stopped.
    struct Case {
        uint64_t frame;
        bool beep, tune;
    } cases[] = {{10, true, true}, {12, true, true}, {13, false, true}, {100, false, true}};
    for (const Case& c : cases) {
        a.set_frame(c.frame);
        EXPECT_EQ(a.is_playing(beep), c.beep) << c.frame;
        EXPECT_EQ(a.is_playing(tune), c.tune) << c.frame;
    }
    a.play(beep);  // again at 100: plays to 102
    a.set_frame(102);
    EXPECT_TRUE(a.is_playing(beep));
    a.stop(tune);
    EXPECT_FALSE(a.is_playing(tune));
    EXPECT_TRUE(a.is_playing(beep));
    a.play(tune, 0, true);
    a.stop_all();
    EXPECT_FALSE(a.is_playing(beep));
    EXPECT_FALSE(a.is_playing(tune));
    a.play(rt::SoundId());  // none: nothing

    // Four starts had a real sound: beep, tune, beep again and tune again. The empty id adds no
    // entry, and neither do the stops.
    ASSERT_EQ(a.log().size(), 4u);
    EXPECT_EQ(a.log()[0].frame, 10u);
    EXPECT_EQ(a.log()[0].priority, 1);
    EXPECT_FALSE(a.log()[0].loop);
    EXPECT_EQ(a.log()[1].sound, tune);
    EXPECT_TRUE(a.log()[1].loop);
    EXPECT_EQ(a.log()[1].priority, 99);
    EXPECT_EQ(a.log()[2].frame, 100u);

    // Gain is clamped to the range 0 to 1, so -1 becomes 0 and 3 becomes 1.
    for (auto [g, want] : {std::pair{0.5, 0.5}, {-1.0, 0.0}, {3.0, 1.0}}) {
        a.set_gain(g);
        EXPECT_EQ(a.gain(), want);
    }
}

TEST(Audio, TheWorldRunsTheClockByFrame) {
    rt::SoundDef d;
    d.name = "ut_blip";
    d.length_frames = 2;
    rt::SoundId blip = rt::define_sound(d);
    testing_rt::Scenario s("room r\nsize 64 64\n");
    // Frames count from 0, so after two of them the clock stands at 1. Two frames of sound then
    // cover 1 and 2, and it is over at 3.
    s.frames(2);
    s.world.audio().play(blip);  // as a handler of frame 1 would
    EXPECT_TRUE(s.world.audio().is_playing(blip));
    s.frames(1);
    EXPECT_TRUE(s.world.audio().is_playing(blip));
    s.frames(1);
    EXPECT_FALSE(s.world.audio().is_playing(blip));
    EXPECT_EQ(s.world.audio().log().at(0).frame, 1u);
}

// The dump's log: every start, and every stop that ends a sound still playing, in order; and the
// sounds playing now, each once, in the order they started.
TEST(Audio, TheHistoryHoldsStartsAndTheStopsThatEndASound) {
    rt::SoundDef d;
    d.name = "ut_short";
    d.length_frames = 2;
    rt::SoundId blip = rt::define_sound(d);
    d.name = "ut_tune";
    d.length_frames = 100;
    rt::SoundId tune = rt::define_sound(d);
    rt::Audio a;
    a.play(tune, 5, true);
    a.play(blip);
    // Starting a sound that is already playing logs another start but does not list it twice in
    // playing().
    a.play(blip);
    EXPECT_EQ(a.playing(), (std::vector<rt::SoundId>{tune, blip}));
    // blip started at 0 with 2 frames, so it has ended by itself at 3, and stopping it afterwards
    // ends nothing.
    a.set_frame(3);
    EXPECT_EQ(a.playing(), (std::vector<rt::SoundId>{tune}));
    a.stop(blip);  // over already: no stop to log
    a.set_frame(4);
    a.play(blip);
    a.stop_all();
    a.stop(tune);  // stopped already
    EXPECT_TRUE(a.playing().empty());
    struct Want {
        uint64_t frame;
        rt::SoundId sound;
        bool stop;
    };
    // Four starts and two stops. stop_all logs its stops in the order the sounds started, tune
    // from frame 0 before blip from frame 4.
    const Want want[] = {{0, tune, false}, {0, blip, false}, {0, blip, false}, {4, blip, false}, {4, tune, true}, {4, blip, true}};
    ASSERT_EQ(a.history().size(), std::size(want));
    for (size_t k = 0; k < std::size(want); ++k) {
        EXPECT_EQ(a.history()[k].frame, want[k].frame) << k;
        EXPECT_EQ(a.history()[k].sound, want[k].sound) << k;
        EXPECT_EQ(a.history()[k].stop, want[k].stop) << k;
    }
    EXPECT_EQ(a.log().size(), 4u);  // the starts alone, as before
    // Clearing the log empties the history along with it.
    a.clear_log();
    EXPECT_TRUE(a.history().empty());
}

}  // namespace
