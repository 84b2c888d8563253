// The map hero on a small map: steps, the way-back rule, and the clear and death sequences.
#include <gtest/gtest.h>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "worldmap/mapspots.hpp"
#include "worldmap/mapvelto.hpp"

namespace {

using testing_game::Game;

// Three spots in a row, the start S at (32, 32), panel A at (64, 32) and panel B at (96, 32),
// and a path down from A to an empty point at (64, 64). Every other way is a border.
std::string small_map(const std::string& extra = "") {
    // Cells are 16 pixels, so a 32-pixel step crosses one link cell between spots. The open cells
    // of the third row run from x 32 to x 96, and the gap in the two rows below it leads from (64,
    // 32) through (64, 48) to (64, 64). Extra lines go in before the hero, who stays the last
    // instance placed. The place numbers are the instance ids the tests use: 2 for panel A and 3
    // for panel B.
    return R"(room tmMap
size 320 240
tiles 16 16 0 0
legend # mapborder
row ################
row ################
row ##.....#########
row ####.###########
row ####.###########
row ################
place 1 start 32 32
place 2 levelpanel 64 32 levelnumb=1 levelname="Level 1" myroom=1 midwayroom=2
place 3 levelpanel 96 32 levelnumb=2 levelname="Level 2" myroom=1 midwayroom=2
)" + extra + "place 9 mapvelto 32 32\n";
}
const char* kLevelRoom = "room tmLevel\nsize 320 240\n";
const char* kMidwayRoom = "room tmMidway\nsize 320 240\n";

// A game opened on the map, with frame 0 already run when the constructor ends. The base class is
// built first, then the sounds are made sure of, then the caller's values are set, and only then
// does the map build itself from them. Values set after construction come too late for the build.
struct MapGame : Game {
    // `before` sets the game-wide values the map finds when it opens (its build is frame 0).
    explicit MapGame(const std::string& map = small_map(), const std::function<void()>& before = {},
                     std::vector<std::string> rooms = {kLevelRoom, kMidwayRoom})
        : Game(with_map(map, std::move(rooms))) {
        for (const char* s : {"snd_bump", "snd_move", "snd_mapmusic", "snd_inventory", "snd_enterstage",
                              "snd_castlebreak"})
            testing_game::ensure_sound(s, 10);
        // Calling an empty std::function throws, so the default is skipped.
        if (before) before();
        frames(1);  // frame 0 builds the map
    }
    // The map goes to the front and becomes room 0. The default rooms follow as 1 and 2, which is
    // what myroom=1 and midwayroom=2 on the panels refer to.
    static std::vector<std::string> with_map(const std::string& map, std::vector<std::string> rooms) {
        rooms.insert(rooms.begin(), map);
        return rooms;
    }
    velto::MapVelto* hero() { return find<velto::MapVelto>("mapvelto"); }
    // The cast is unchecked, so the id must be that of a panel.
    velto::PanelParent* panel(int64_t id) { return static_cast<velto::PanelParent*>(world.get(rt::InstanceId(id))); }
    // Presses the key for one frame.
    void tap(rt::Key k) {
        press(k);
        frames(1);
        release(k);
    }
};

// Writes the stored progress: the point a death leads back to, the place where the hero stands,
// and the code of his last step. Call it before the build, which puts him at mapx, mapy whatever
// his place line says. In these tests a step right leaves 3 in from, a step down leaves 1, and a
// new game has 0.
void set_progress(double rx, double ry, double mx, double my, int from) {
    rt::StrMap& m = velto::global.mapscreen;
    m.replace("returnx", rx);
    m.replace("returny", ry);
    m.replace("mapx", mx);
    m.replace("mapy", my);
    m.replace("from", static_cast<double>(from));
}

TEST(MapHero, StepsThirtyTwoPixelsTwoAFrame) {
    MapGame g;
    g.frames(2);
    g.tap(rt::Key::Right);
    EXPECT_EQ(g.hero()->x, 34);
    // The tap ran one frame, to x 34. Seven more at 2 pixels bring 34 + 14 = 48.
    g.frames(7);
    EXPECT_EQ(g.hero()->x, 48);  // 8 frames in
    g.press(rt::Key::Right);     // ignored while he moves
    g.frames(8);
    // Released on arrival, before another frame can run. Had the key held during the walk started
    // a second step, snd_move would have started twice.
    g.release(rt::Key::Right);
    EXPECT_EQ(g.hero()->x, 64);  // 16 frames of motion
    g.frames(1);
    EXPECT_EQ(g.hero()->x, 64);
    EXPECT_EQ(g.hero()->speed, 0);
    EXPECT_EQ(g.hero()->from, 3);
    g.frames(5);
    EXPECT_EQ(g.hero()->x, 64);
    EXPECT_EQ(g.starts_of("snd_move"), 1);
}

TEST(MapHero, BlockedWayBumps) {
    MapGame g;
    g.frames(2);
    // The start spot is closed on three sides, so each key gives one bump and no step. The two
    // extra frames keep the presses apart.
    for (rt::Key k : {rt::Key::Up, rt::Key::Down, rt::Key::Left}) {
        g.tap(k);
        g.frames(2);
    }
    EXPECT_EQ(g.hero()->x, 32);
    EXPECT_EQ(g.hero()->y, 32);
    EXPECT_EQ(g.starts_of("snd_bump"), 3);
    EXPECT_EQ(g.starts_of("snd_move"), 0);
}

TEST(MapHero, UnbeatenPanelLetsHimOnlyBackTheWayHeCame) {
    MapGame g;
    g.frames(2);
    g.tap(rt::Key::Right);
    // A step takes 16 frames; 20 leaves him standing still before the next key.
    g.frames(20);
    ASSERT_EQ(g.hero()->x, 64);
    g.tap(rt::Key::Right);  // on along the path: refused
    g.frames(2);
    g.tap(rt::Key::Down);   // the open path down: refused too
    g.frames(2);
    EXPECT_EQ(g.hero()->x, 64);
    EXPECT_EQ(g.hero()->y, 32);
    EXPECT_EQ(g.starts_of("snd_bump"), 2);
    g.tap(rt::Key::Left);
    g.frames(20);
    EXPECT_EQ(g.hero()->x, 32);
}

TEST(MapHero, BeatenPanelOpensEveryFreeWay) {
    // Entries are keyed by the instance id as text, so "2" is panel A, and 1 marks it beaten. The
    // panel reads this during the build, so beaten is already set when the constructor returns.
    MapGame g(small_map(), [] { velto::global.mapscreen.replace("2", 1.0); });
    EXPECT_EQ(g.panel(2)->beaten, 1);
    g.frames(2);
    g.tap(rt::Key::Right);
    g.frames(20);
    g.tap(rt::Key::Down);
    g.frames(20);
    EXPECT_EQ(g.hero()->x, 64);
    EXPECT_EQ(g.hero()->y, 64);
    EXPECT_EQ(g.hero()->from, 1);
}

TEST(MapHero, NewGameStoresHisPlaceAndStartsTheTune) {
    MapGame g;
    const rt::StrMap& m = velto::global.mapscreen;
    EXPECT_EQ(m.find_number("returnx"), 32);
    EXPECT_EQ(m.find_number("mapy"), 32);
    EXPECT_EQ(m.find_number("from"), 0);
    // The default of -1 tells an entry of 0 apart from one that was not added.
    EXPECT_EQ(m.find_number("2", -1), 0);  // a panel adds its entry
    g.frames(2);
    EXPECT_EQ(g.started_at("snd_mapmusic"), 1);
}

TEST(MapHero, ArrivalClearsTheCarryOverValues) {
    // Each value starts away from 0, so finding 0 after the build proves that the arrival reset
    // it.
    MapGame g(small_map(), [] {
        velto::global.time = 120;
        velto::global.veltostart = 1;
        velto::global.star = 200;
        velto::global.pswitch = 90;
        velto::global.onoffblock = 1;
        velto::global.drubo = 2;
        velto::global.acecoins.replace("77", 1.0);
    });
    EXPECT_EQ(velto::global.time, 0);
    EXPECT_EQ(velto::global.veltostart, 0);
    EXPECT_EQ(velto::global.star, 0);
    EXPECT_EQ(velto::global.pswitch, 0);
    EXPECT_EQ(velto::global.onoffblock, 0);
    EXPECT_EQ(velto::global.drubo, 0);  // the shoe stays behind
    EXPECT_EQ(velto::global.acecoins.size(), 0u);
}

TEST(MapHero, ClearMarkerBeatsThePanelThirtyFramesLater) {
    // The timeline counts from the build at frame 0: the marker appears and the panel is beaten at
    // 30, the sequence ends at 90, and the tune starts at 91. Checks sit on both sides of the
    // changes at 30 and 90, so a shift of one frame fails.
    MapGame g(small_map(), [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.clear = 1;
    });
    g.frames(1);
    EXPECT_EQ(g.hero()->ready, 1);
    g.run_to(29);
    EXPECT_EQ(g.panel(2)->beaten, 0);
    EXPECT_FALSE(g.find("opener"));
    g.run_to(30);
    EXPECT_TRUE(g.find("opener"));
    EXPECT_EQ(g.panel(2)->beaten, 1);
    EXPECT_EQ(g.started_at("snd_inventory"), 30);
    g.run_to(89);
    EXPECT_EQ(g.hero()->ready, 1);
    EXPECT_EQ(velto::global.clear, 1);
    g.run_to(90);
    EXPECT_EQ(velto::global.clear, 0);
    // The beaten panel becomes the new return point; it was (32, 32) until now.
    EXPECT_EQ(g.hero()->returnx, 64);
    // started_at gives -1 for a sound that has not started.
    EXPECT_EQ(g.started_at("snd_mapmusic"), -1);
    g.run_to(91);
    EXPECT_EQ(g.started_at("snd_mapmusic"), 91);
    // The ways on from the beaten panel are open now.
    g.tap(rt::Key::Right);
    g.frames(20);
    EXPECT_EQ(g.hero()->x, 96);
}

TEST(MapHero, ClearOutweighsDeath) {
    MapGame g(small_map(), [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.clear = 1;
        velto::global.died = 1;
    });
    EXPECT_EQ(g.hero()->ready, 1);
    // The death is dropped during the build and not kept for later. Ten frames on he still stands
    // at 64, where a walk back at one pixel a frame would have him at 54.
    EXPECT_EQ(velto::global.died, 0);
    g.frames(10);
    EXPECT_EQ(g.hero()->x, 64);
}

TEST(MapHero, SecretExitOpensTheLockItReachesAndBeatsThePanel) {
    // The lock stands at (64, 48), the link cell just below panel A, which is why a secret exit
    // there reaches it. Clear is 2 for a secret exit and 1 for a plain one.
    MapGame g(small_map("place 7 lock 64 48\n"), [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.clear = 2;
    });
    g.run_to(30);
    EXPECT_FALSE(g.world.get(rt::InstanceId(7)));
    EXPECT_EQ(velto::global.mapscreen.find_number("7"), 1);
    EXPECT_EQ(g.panel(2)->beaten, 1);
}

TEST(MapHero, DeathWalksBackAtOnePixelAFrameAndThePanelKeepsTheCheckpoint) {
    // He starts on panel B at x 96 and is 96 - n at frame n, reaching 32 at frame 64. He passes
    // panel A on the way without stopping. At 65 ready drops from 2 to 1, 60 frames later it
    // becomes 0, and the tune follows at 126.
    MapGame g(small_map(), [] {
        velto::global.mapscreen.replace("2", 1.0);
        velto::global.mapscreen.replace("3", 0.0);
        set_progress(32, 32, 96, 32, 3);
        velto::global.died = 1;
        velto::global.midwaypoint = 1;
    });
    EXPECT_EQ(g.hero()->ready, 2);
    EXPECT_EQ(velto::global.died, 0);
    g.run_to(1);
    EXPECT_EQ(g.hero()->x, 95);
    // The checkpoint moves from the global to the panel he died on. Clearing the global keeps it
    // from applying to another panel.
    EXPECT_EQ(g.panel(3)->varmidway, 1);
    EXPECT_EQ(velto::global.midwaypoint, 0);
    g.run_to(10);
    EXPECT_EQ(g.hero()->x, 86);
    g.run_to(64);
    EXPECT_EQ(g.hero()->x, 32);
    EXPECT_EQ(g.hero()->ready, 2);
    g.run_to(65);
    EXPECT_EQ(g.hero()->ready, 1);
    EXPECT_EQ(g.hero()->speed, 0);
    g.run_to(124);
    EXPECT_EQ(g.hero()->ready, 1);
    g.run_to(125);
    EXPECT_EQ(g.hero()->ready, 0);
    g.run_to(126);
    EXPECT_EQ(g.started_at("snd_mapmusic"), 126);
    EXPECT_FALSE(g.find("opener"));
    // Leaving the map stores the held checkpoint: panel state 2.
    g.world.goto_room(1);
    g.frames(2);
    EXPECT_EQ(velto::global.mapscreen.find_number("3"), 2);
    EXPECT_EQ(velto::global.mapscreen.find_number("2"), 1);
    // The place stored is the one he walked back to, not panel B.
    EXPECT_EQ(velto::global.mapscreen.find_number("mapx"), 32);
}

TEST(MapHero, NoLivesLeftGoesToTheGameOverRoom) {
    MapGame g(
        small_map(),
        [] {
            velto::global.died = 1;
            rt::lives() = 0;
        },
        {"room rmGameOver\nsize 320 240\n"});
    // This list replaces the default level rooms, so the game holds just the map and rmGameOver.
    g.frames(2);
    EXPECT_EQ(g.world.room_name(), "rmGameOver");
}

TEST(MapHero, ReserveSwapTradesFormAndReserve) {
    // The swap goes both ways: form 4 with reserve 1 becomes form 1 with reserve 4. With an empty
    // reserve nothing is traded, the form stays and no sound starts, which the null sound stands
    // for.
    struct Case {
        int state, reserve;
        int new_state, new_reserve;
        const char* look;
        const char* sound;
    } cases[] = {{0, 2, 2, 0, "spr_mapvelto_fire", "snd_gotcha"},
                 {4, 1, 1, 4, "spr_mapvelto_big", "snd_jwin"},
                 {3, 0, 3, 0, "spr_mapvelto_hammer", nullptr}};
    for (const Case& c : cases) {
        MapGame g(small_map(), [&] {
            velto::global.state = c.state;
            velto::global.reserveitem = c.reserve;
        });
        for (const char* s : {"snd_retrieve", "snd_jwin", "snd_gotcha"}) testing_game::ensure_sound(s, 10);
        // No frame runs between the event and the checks, so the trade, the new look and the
        // sounds must all happen within this call.
        rt::user_event(g.hero(), velto::MapVelto::reserveswap_event);
        EXPECT_EQ(velto::global.state, c.new_state);
        EXPECT_EQ(velto::global.reserveitem, c.new_reserve);
        EXPECT_EQ(rt::sprite_name(g.hero()->sprite), c.look);
        EXPECT_EQ(g.starts_of("snd_retrieve"), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(g.starts_of(c.sound), 1);
        }
    }
}

// Confirm on a panel enters its start room, or its checkpoint room while it holds the checkpoint.
TEST(MapPanels, ConfirmEntersTheStartOrTheCheckpointRoom) {
    // Entries 0 and 1 lead to the start room, 2 and 3 to the checkpoint room. In the last case the
    // entry is 0, but the game-wide checkpoint is still set on arrival; the panel under the hero
    // takes it over, so Confirm leads to tmMidway.
    struct Case {
        double entry;
        int midwaypoint;
        const char* room;
    } cases[] = {{0, 0, "tmLevel"}, {1, 0, "tmLevel"}, {2, 0, "tmMidway"}, {3, 0, "tmMidway"}, {0, 1, "tmMidway"}};
    for (const Case& c : cases) {
        MapGame g(small_map(), [&] {
            set_progress(32, 32, 64, 32, 3);
            velto::global.mapscreen.replace("2", c.entry);
            velto::global.midwaypoint = c.midwaypoint;
        });
        g.frames(2);
        g.tap(velto::jumpkey);
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), c.room) << c.entry << " " << c.midwaypoint;
        // Entering hands the checkpoint back to the global: with entry 2 it goes from 0 to 1,
        // while a start room leaves it at 0.
        EXPECT_EQ(velto::global.midwaypoint, std::string(c.room) == "tmMidway" ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_enterstage"), 1);
    }
}

TEST(MapPanels, CastleBreaksOnceUnderTheMarker) {
    std::string map = small_map();
    // Turns panel A into a castle but keeps its id and rooms. The searched text must match
    // small_map exactly; if it is not found, replace throws std::out_of_range.
    map.replace(map.find("levelpanel 64 32 levelnumb=1 "), std::string("levelpanel 64 32 levelnumb=1 ").size(),
                "levelcastle 64 32 ");
    MapGame g(map, [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.clear = 1;
    });
    EXPECT_EQ(g.panel(2)->frame, 0);
    g.run_to(40);
    EXPECT_EQ(g.panel(2)->frame, 1);
    EXPECT_EQ(g.panel(2)->beaten, 1);
    EXPECT_EQ(g.starts_of("snd_castlebreak"), 1);
}

TEST(MapCard, PlacedWhenTheScorePassesTheThreshold) {
    MapGame g(small_map(), [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.clear = 1;
        rt::score() = 200000;
    });
    g.run_to(89);
    // The card waits for the end of the clear sequence at frame 90, the same frame in which the
    // return point moves to the panel.
    EXPECT_FALSE(g.find("mapcard"));
    g.run_to(90);
    rt::Instance* card = g.find("mapcard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->x, 24.5);  // from 8 pixels left of the old return point (32, 32), moving right
    EXPECT_EQ(card->y, 32);
    EXPECT_EQ(velto::global.cardscore, 160000);
    // The card moves half a pixel a frame: 24.5 at frame 90 plus 31 halves is 40 at 121, and 32
    // halves back is 24 at 153. It sweeps between 24 and 40, around the old return point at x 32.
    g.run_to(121);
    EXPECT_EQ(card->x, 40);
    g.run_to(153);
    EXPECT_EQ(card->x, 24);
    EXPECT_EQ(g.world.count(rt::find_class("mapcard")), 1);
}

// After a walk back the return point is where he stands, so the card goes to the start spot.
TEST(MapCard, AfterADeathOnTheStartSpot) {
    MapGame g(small_map(), [] {
        set_progress(32, 32, 64, 32, 3);
        velto::global.died = 1;
        rt::score() = 90000;
    });
    // The walk from 64 to 32 takes 32 frames and the wait after it about 60 more, so by 200 the
    // card is long out. Its exact place is left open and only the sweep from 24 to 40 is checked.
    g.run_to(200);
    rt::Instance* card = g.find("mapcard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->y, 32);
    EXPECT_LE(card->x, 40);
    EXPECT_GE(card->x, 24);
}

// The save prompt opens only after a clear, on a save spot.
TEST(MapHero, SavePromptOnlyAfterAClearOnASaveSpot) {
    struct Case {
        int clear, died;
        bool prompt;
    } cases[] = {{1, 0, true}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        MapGame g(small_map("place 8 saver 32 32\n"), [&] {
            // The hero stands on the start spot, which is also the save spot and the return point,
            // so the three cases differ only in how he arrived.
            set_progress(32, 32, 32, 32, 3);
            velto::global.clear = c.clear;
            velto::global.died = c.died;
        });
        bool seen = false;
        // Runs well past frame 90, so a prompt that opened late, or again after being destroyed,
        // would be caught by the frame check.
        for (int f = 0; f < 130; ++f) {
            g.frames(1);
            if (rt::Instance* m = g.world.first(rt::find_class("savemenu"))) {
                seen = true;
                EXPECT_EQ(g.world.frame_number(), 90);
                m->destroy();  // before it writes a file
            }
        }
        EXPECT_EQ(seen, c.prompt) << c.clear << c.died;
    }
}

}  // namespace
