// The command line: the options' reader, and the velto binary run headless on a hand-written room.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "fixture.hpp"

namespace {

// Checks the command line at two levels. The CommandLine tests call the options' reader directly
// and compare its result or its exact error text, except the last, which runs the binary. The
// Binary tests write rooms and key files into a temporary folder, run velto through the shell and
// then read back its exit code, the first line of stderr and the JSON dump. Each run replaces the
// captured stderr and output files, so a test must check them before it runs velto again.
TEST(CommandLine, ReadsTheOptions) {
    rt::Options o;
    // Starts as true so that the check below proves the reader clears it, not merely that it left
    // it alone.
    bool help = true;
    ASSERT_EQ(rt::parse_options({"--headless", "--room-file", "a.room", "--frames", "30", "--input", "keys.txt", "--seed",
                                 "7", "--save-dir", "s", "--dump", "d.json", "--dump-at", "3,10", "--shot", "p.png",
                                 "--data-dir", "data", "--set", "coins=3", "--set", "inventory[2]=9", "--dump-classes",
                                 "velto,parenemy"},
                                o, help),
              "");
    EXPECT_FALSE(help);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.room_file, "a.room");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.input_file, "keys.txt");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.save_dir, "s");
    EXPECT_EQ(o.dump_file, "d.json");
    EXPECT_EQ(o.dump_at, (std::vector<long long>{3, 10}));
    EXPECT_EQ(o.shot_file, "p.png");
    EXPECT_EQ(o.data_dir, "data");
    // --set may be repeated: each use adds one entry, in the order given, and the text is kept
    // whole. Splitting it into name and value, and checking that the name exists, comes later,
    // when velto runs.
    EXPECT_EQ(o.sets, (std::vector<std::string>{"coins=3", "inventory[2]=9"}));
    EXPECT_EQ(o.dump_classes, (std::vector<std::string>{"velto", "parenemy"}));
    // A fresh Options, but the same `help`, which the checks above left false, so the true below
    // must come from --help.
    rt::Options h;
    EXPECT_EQ(rt::parse_options({"--help"}, h, help), "");
    EXPECT_TRUE(help);
}

TEST(CommandLine, ABadCommandLineIsNamed) {
    // The rows cover an option without its value, a value out of range, and options that need or
    // exclude each other. The limits are tested just beyond the edge: 1000000000001 is one more
    // than the largest frame number allowed, and 0 is one less than the smallest --frames.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--room"}, "--room needs a value"},
        {{"--headless", "--dump", ""}, "--dump needs a value"},
        {{"--headless", "--frames", "0"}, "--frames needs a whole number of at least 1"},
        {{"--headless", "--frames", "ten"}, "--frames needs a whole number of at least 1"},
        {{"--headless", "--frames"}, "--frames needs a whole number of at least 1"},
        {{"--headless", "--seed", "-1"}, "--seed needs a whole number of at least 0"},
        {{"--headless", "--dump", "d", "--dump-at", "1,x"}, "--dump-at needs frame numbers separated by commas"},
        {{"--headless", "--dump-at", "1"}, "--dump-at needs --dump FILE"},
        {{"--headless", "--room", "a", "--room-file", "b"}, "--room and --room-file cannot be used together"},
        {{"--frames", "3"}, "--frames, --input, --dump, --dump-at and --shot need --headless"},
        {{"--headless", "--frames", "1000000000001"}, "--frames is at most 1000000000000"},
        {{"--headless", "--dump", "d", "--dump-at", "1000000000001"}, "--dump-at needs frame numbers separated by commas"},
        {{"--headless", "--dump", "d", "--dump-at", "1,"}, "--dump-at needs frame numbers separated by commas"},
        {{"--headless", "--set"}, "--set needs NAME=VALUE"},
        {{"--headless", "--set", "coins"}, "--set needs NAME=VALUE"},
        {{"--headless", "--set", "=3"}, "--set needs NAME=VALUE"},
        {{"--headless", "--dump", "d", "--dump-classes", "velto,,camera"}, "--dump-classes needs class names separated by commas"},
        {{"--headless", "--dump-classes", "velto"}, "--dump-classes needs --dump FILE"},
    };
    for (const Case& c : cases) {
        // New for every row, or a value from an earlier one could hide an error: a leftover --dump
        // would satisfy the row that expects "--dump-at needs --dump FILE".
        rt::Options o;
        bool help;
        // The last argument labels a failure, so every row needs at least one argument.
        EXPECT_EQ(rt::parse_options(c.args, o, help), c.error) << c.args.back();
    }
}

class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, not a pointer to a literal: mkdtemp overwrites the six X's in
        // place with a unique ending. The path is copied into `dir` before the array goes out of
        // scope.
        char tmpl[] = "/tmp/velto_cli_XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir / "data");
        // The game's art, fonts and sounds, which the code names, but none of its rooms.
        for (const char* folder : {"sprites", "backgrounds", "fonts", "sounds"})
            std::filesystem::create_directory_symlink(game_data() / folder, dir / "data" / folder);
    }
    // VELTO_DATA from the environment wins over the folder built in at compile time; set but
    // empty, it counts as not set.
    static std::filesystem::path game_data() {
        const char* d = std::getenv("VELTO_DATA");
        return d && *d ? d : VELTO_DATA_DIR;
    }
    // remove_all deletes symbolic links without following them, so the linked folders of the
    // game's real data keep their contents.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before velto
    // is started. An existing file of that name is replaced.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A file that cannot be opened reads as an empty string, so a dump that was never written
    // shows up later as JSON that does not parse.
    std::string read(const std::string& name) {
        std::ifstream f(dir / name);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Runs velto with the arguments (all plain words here) over a data folder without rooms, so
    // only the rooms given count; returns the exit code, with stderr in `err`.
    int run(const std::string& args) {
        // `args` goes to the shell unquoted, so that it splits into words; only the paths added
        // here are quoted. An argument with a space or a quote in it would break the command.
        std::string cmd = std::string("'") + VELTO_BINARY + "' " + args + " --data-dir '" + (dir / "data").string() +
                          "' --save-dir '" + (dir / "save").string() + "' >'" + (dir / "out.txt").string() + "' 2>'" +
                          (dir / "err.txt").string() + "'";
        // std::system returns a wait status, not the exit code, hence the macros. If velto dies
        // from a signal, the result is -1 or, when the shell reports it, 128 plus the signal
        // number, so a crash cannot pass for the 0, 1 or 2 the tests expect.
        int status = std::system(cmd.c_str());
        err = read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) { return (dir / name).string(); }
    // The same over the game's own data (and an empty save folder).
    int run_game(const std::string& args) {
        // Unlike run(), this passes no --data-dir, so velto finds its data by itself, rooms
        // included.
        std::string cmd = std::string("'") + VELTO_BINARY + "' " + args + " --save-dir '" + (dir / "save").string() +
                          "' >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        err = read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The last argument, false, turns off exceptions: bad or empty text gives a discarded value.
    // Callers must test is_discarded() before they index into it.
    nlohmann::json dump(const std::string& name) { return nlohmann::json::parse(read(name), nullptr, false); }

    std::filesystem::path dir;
    // Stderr of the latest run only, since the shell's redirection empties the file each time.
    std::string err;
};

TEST_F(Binary, RunsAHandWrittenRoomHeadlessAndDumpsIt) {
    write("mine.room", "# hand-written\nroom rmCliTest\nsize 400 300\ncolor #336699\n");
    ASSERT_EQ(run("--headless --room-file " + path("mine.room") + " --frames 5 --dump " + path("out.json") +
                  " --dump-at 2"),
              0)
        << err;
    // This local hides the fixture's dump() for the rest of the test, so the file is read and
    // parsed by hand.
    nlohmann::json dump = nlohmann::json::parse(read("out.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    // One snapshot for --dump-at 2 and one for the last frame, which is dumped without being asked
    // for: five frames are numbered 0 to 4.
    ASSERT_EQ(dump["snapshots"].size(), 2u);
    EXPECT_EQ(dump["snapshots"][0]["frame"], 2);
    EXPECT_EQ(dump["snapshots"][1]["frame"], 4);  // frames count from 0
    EXPECT_EQ(dump["snapshots"][1]["room"], "rmCliTest");
    EXPECT_TRUE(dump["snapshots"][1]["instances"].is_array());
    EXPECT_TRUE(dump["sounds"].is_array());
}

// The exit code tells the kinds of problem apart: 2 for a mistake in the options, including
// unknown names in --set and --dump-classes, and 1 for a file or room that cannot be used.
TEST_F(Binary, ProblemsGiveAClearMessageAndANonZeroExit) {
    write("bad.room", "room rmBad\nsize 400 300\nplace 1 no_such_class 0 0\n");
    write("keys.txt", "1 press banana\n");
    write("ok.room", "room rmOk\nsize 64 64\n");
    // The largest signed 64-bit number: it still reads as a number, so the range check has to
    // refuse it.
    write("late.txt", "9223372036854775807 tap x\n");
    std::filesystem::create_directories(dir / "folder");
    // The device files stand for hard cases: every write to /dev/full fails as on a full disk, and
    // /dev/zero never ends, so only a size limit while reading stops it.
    struct Case {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--headless --bogus", 2, "velto: unknown option '--bogus'"},
        {"--headless --frames 0", 2, "velto: --frames needs a whole number of at least 1"},
        {"--headless --room-file " + path("missing.room"), 1, "velto: " + path("missing.room") + ": cannot open the room file"},
        {"--headless --room-file " + path("bad.room"), 1, "velto: " + path("bad.room") + ":3: unknown class 'no_such_class'"},
        {"--headless --room-file " + path("ok.room") + " --input " + path("keys.txt"), 1,
         "velto: " + path("keys.txt") + ":1: unknown key 'banana'"},
        {"--headless --room-file " + path("ok.room") + " --input " + path("nokeys.txt"), 1,
         "velto: " + path("nokeys.txt") + ": cannot open the input file"},
        {"--headless --room-file " + path("ok.room") + " --dump " + path("no/such/dir/out.json"), 1,
         "velto: " + path("no/such/dir/out.json") + ": cannot write the dump"},
        {"--headless --room-file " + path("ok.room") + " --dump /dev/full", 1, "velto: /dev/full: cannot write the dump"},
        {"--headless --room-file " + path("ok.room") + " --shot /dev/full", 1,
         "velto: /dev/full: cannot be written (is the disk full?)"},
        {"--headless --room-file " + path("ok.room") + " --input " + path("folder"), 1,
         "velto: " + path("folder") + ": the input file is a folder, not a file"},
        {"--headless --room-file " + path("folder"), 1, "velto: " + path("folder") + ": the room file is a folder, not a file"},
        {"--headless --room-file /dev/zero", 1, "velto: /dev/zero: the room file is larger than 4 MiB"},
        {"--headless --room-file " + path("ok.room") + " --input /dev/zero", 1,
         "velto: /dev/zero: the input file is larger than 4 MiB"},
        {"--headless --room-file " + path("ok.room") + " --input " + path("late.txt"), 1,
         "velto: " + path("late.txt") + ":1: the frame 9223372036854775807 is out of range (from 0 to 1000000000000)"},
        {"--headless --room-file " + path("ok.room") + " --set nothing=1", 2,
         "velto: --set nothing=1: no game-wide value named 'nothing'"},
        {"--headless --room-file " + path("ok.room") + " --set coins=1.5", 2, "velto: --set coins=1.5: expected a whole number"},
        {"--headless --room-file " + path("ok.room") + " --dump " + path("d.json") + " --dump-classes nobody", 2,
         "velto: --dump-classes: no class named 'nobody'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.args;
        // Only the first line is compared. Without a line break find gives npos, and substr then
        // takes the whole text.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.message) << c.args;
    }
    // A room name that is not in the list (here there is no list at all) is refused too.
    EXPECT_EQ(run("--headless --room rmNoSuchRoom"), 1);
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with "velto: ".
    EXPECT_EQ(err.rfind("velto: ", 0), 0u) << err;
}

// --set changes game-wide values after the new-game values and before the first room is built:
// the hero takes the item `shallihold` names into his hands as he is made, at frame 0.
TEST_F(Binary, SetsGameValuesBeforeTheFirstRoomAndDumpsOnlyTheKindsAskedFor) {
    // A room of its own: the shipped levels change as they are designed.
    write("kinds.room", "room rmKinds\nsize 640 240\ntiles 16 16 0 208\nlegend # solid\nrow " + std::string(40, '#') +
                            "\nplace 9990001 velto 48 176\nplace 9990002 grubbit 200 192\nplace 9990003 grubbit 260 192\n"
                            "place 9990004 waz 320 192\nplace 9990005 block_coin 100 140\n");
    // The brackets in inventory[3]=9 are a shell pattern; it reaches velto unchanged as long as no
    // file in the working folder matches it.
    ASSERT_EQ(run_game("--headless --room-file " + path("kinds.room") + " --frames 1 --set shallihold=2 --set coins=7 --set inventory[3]=9 "
                       "--set score=1234 --dump " + path("d.json") + " --dump-classes velto,parenemy"),
              0)
        << err;
    nlohmann::json d = dump("d.json");
    ASSERT_FALSE(d.is_discarded());
    const nlohmann::json& snap = d["snapshots"].back();
    EXPECT_EQ(snap["room_built"], 0);
    EXPECT_EQ(snap["values"]["coins"], 7);
    EXPECT_EQ(snap["values"]["score"], 1234);
    EXPECT_EQ(snap["values"]["inventory"][3], 9);
    EXPECT_EQ(snap["values"]["shallihold"], 0);  // taken by the hero
    std::map<std::string, int> kinds;
    // The whole map is compared afterwards, so a class that should have been filtered out fails
    // the test as surely as a wrong count.
    for (const nlohmann::json& i : snap["instances"]) ++kinds[i["class"].get<std::string>()];
    // The enemy parent brings its members; the tiles, blocks and controllers stay out.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"grubbit", 2}, {"velto", 1}, {"waz", 1}}));
    for (const nlohmann::json& i : snap["instances"])
        if (i["class"] == "velto") {
            // The 2 given to `shallihold` has moved here, which is why that value reads 0 above.
            EXPECT_EQ(i["fields"]["holding"], 2);
            for (const char* f : {"alpha", "xscale", "yscale"}) EXPECT_EQ(i[f], 1) << f;
            for (const char* f : {"angle", "speed", "direction"}) EXPECT_EQ(i[f], 0) << f;
            EXPECT_EQ(i["anim_speed"], 1);
        }
}

// Starting a game on the title stops its tune: the log holds both, each snapshot the sounds
// playing and the frame its room was built.
TEST_F(Binary, TheSoundLogListsStartsAndStopsAndEachSnapshotWhatPlays) {
    write("keys.txt", "3 tap x\n");
    // Frames 0 to 5 run. The snapshot at 2 comes before the key in frame 3, and the one at the
    // end, frame 5, after the new room was built at 4.
    ASSERT_EQ(run_game("--headless --room rmTitleScreen --frames 6 --input " + path("keys.txt") + " --dump " +
                       path("d.json") + " --dump-at 2 --dump-classes titlescreen"),
              0)
        << err;
    nlohmann::json d = dump("d.json");
    ASSERT_FALSE(d.is_discarded());
    ASSERT_EQ(d["snapshots"].size(), 2u);
    const nlohmann::json& title = d["snapshots"][0];
    EXPECT_EQ(title["room"], "rmTitleScreen");
    EXPECT_EQ(title["room_built"], 0);
    EXPECT_EQ(title["playing"], nlohmann::json({"snd_titlemusic"}));
    EXPECT_EQ(title["instances"].size(), 1u);
    const nlohmann::json& map = d["snapshots"][1];
    EXPECT_EQ(map["room"], "rmMapScreen");
    EXPECT_EQ(map["room_built"], 4);  // the room change asked for in frame 3 happens after it
    EXPECT_EQ(map["playing"], nlohmann::json({"snd_enterstage", "snd_letsgo"}));
    // Empty because the dump is limited to `titlescreen`, not because the map room has no
    // instances.
    EXPECT_TRUE(map["instances"].empty());
    nlohmann::json want = nlohmann::json::parse(R"([
        {"frame": 1, "event": "start", "sound": "snd_titlemusic", "loop": true, "priority": 99},
        {"frame": 3, "event": "start", "sound": "snd_enterstage", "loop": false, "priority": 0},
        {"frame": 3, "event": "start", "sound": "snd_letsgo", "loop": false, "priority": 0},
        {"frame": 3, "event": "stop", "sound": "snd_titlemusic"}])");
    // The order of the entries counts as well as their contents, so in frame 3 both starts must be
    // logged before the stop.
    EXPECT_EQ(d["sounds"], want);
}

// Every name the code gives must exist in the data: a deleted art file or a whole missing folder
// stops start-up with the names and the places in the code that ask for them.
TEST_F(Binary, AMissingAssetStopsStartUpNamingItAndItsSource) {
    namespace fs = std::filesystem;
    write("ok.room", "room rmOk\nsize 64 64\n");
    // Removes only the link. The folder is then copied for real, so that deleting a file below
    // touches the copy and not the game's own art.
    fs::remove(dir / "data" / "sprites");
    fs::copy(game_data() / "sprites", dir / "data" / "sprites", fs::copy_options::recursive);
    // remove returns false when there was nothing to delete; a renamed art file stops the test
    // here.
    ASSERT_TRUE(fs::remove(dir / "data" / "sprites" / "enemies" / "spr_grubbit.art"));
    EXPECT_EQ(run("--headless --room-file " + path("ok.room")), 1);
    EXPECT_EQ(err.substr(0, err.find('\n')), "velto: the code names what does not exist:");
    // The text stops at the colon before the line number, so edits to that source file do not
    // break the test.
    EXPECT_NE(err.find("\n  sprite 'spr_grubbit' (src/enemies/walkers/grubbit.cpp:"), std::string::npos) << err;

    // The sprite is still missing in this run, so the sound has to be listed along with it.
    fs::remove(dir / "data" / "sounds");
    EXPECT_EQ(run("--headless --room-file " + path("ok.room")), 1);
    EXPECT_NE(err.find("\n  sound 'snd_stomp' (src/enemies/walkers/contract.cpp:"), std::string::npos) << err;
}

// The classes still to come, with the places that name them.
TEST(CommandLine, ListPendingPrintsTheClassesStillToCome) {
    // This test does not use the Binary fixture, so it names its own output file and removes it
    // itself.
    const std::string out_file = testing::TempDir() + "velto_pending.txt";
    const std::string cmd = std::string("'") + VELTO_BINARY + "' --list-pending >'" + out_file + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(out_file);
    std::set<std::string> classes;
    std::string kind, name;
    // Takes the first two words of each line and keeps the second where the first is "class";
    // other lines are skipped, and the set drops repeats.
    for (std::string line; std::getline(f, line);)
        if (std::istringstream(line) >> kind >> name && kind == "class") classes.insert(name);
    std::remove(out_file.c_str());
    for (const char* later : {"vigilo"})
        EXPECT_EQ(classes.count(later), 1u) << later;
    // A class that already exists must not be listed, which shows that the list is not simply
    // every class named.
    EXPECT_EQ(classes.count("grubbit"), 0u);
}

}  // namespace
