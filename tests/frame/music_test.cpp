// The music player: the level clock, hurry-up, time-up, and which tune plays across rooms.
#include "frame/frame_classes.hpp"
#include "frame/musicplayer.hpp"
#include "game_fixture.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

// The hero stands on a floor: the clock, not a fall, is what kills him here.
using testing_terrain::Game;
using velto::global;

// The 40 cells of 16 pixels floor the whole 640 width. leveltime is what gives the room a clock;
// the room without it in a later test keeps its time.
const char* kLevel = R"(
room rmClockTest
size 640 240
tiles 16 16 0 192
legend # solid
row ########################################
place 1 persistent 0 0
place 2 musicplayer 0 0 levelmusic=13 leveltime=300
place 3 velto 100 100
)";

TEST(Clock, OneUnitEverySixtyFrames) {
    Game g({kLevel});
    g.frames(1);
    EXPECT_EQ(global.time, 300);
    g.run_to(59);
    EXPECT_EQ(global.time, 300);
    g.run_to(60);
    EXPECT_EQ(global.time, 299);
    g.run_to(120);
    EXPECT_EQ(global.time, 298);
}

TEST(Clock, RoomWithoutClockKeepsTheTimeFrozen) {
    Game g({R"(
room rmNoClock
size 320 240
place 1 persistent 0 0
place 2 musicplayer 0 0 levelmusic=13
)"});
    g.frames(1);
    global.time = 123;
    // 200 frames would be three ticks of a running clock, taking 123 to 120.
    g.frames(200);
    EXPECT_EQ(global.time, 123);
}

TEST(Clock, RunningClockIsNotResetByTheNextRoom) {
    Game g({kLevel});
    g.frames(1);
    global.time = 250;  // as if carried in from the start room
    auto* mp = g.find<velto::MusicPlayer>("musicplayer");
    // Called by hand, as on entering a room: the 250 left on the clock has to win over the room's
    // own leveltime of 300.
    mp->room_start();
    EXPECT_EQ(global.time, 250);
}

TEST(Clock, HurryUpAtOneHundredStopsAndRestartsTheTune) {
    Game g({kLevel});
    testing_game::ensure_sound("snd_hurryup");
    testing_game::ensure_sound("snd_music_13", 600);
    g.frames(1);
    // Set after the first frame, which would put 300 over it. The ticks at 60 and 120 then take it
    // to 101 and 100.
    global.time = 102;
    g.run_to(60);  // 101 now
    EXPECT_EQ(global.time, 101);
    g.run_to(119);
    EXPECT_EQ(g.starts_of("snd_hurryup"), 0);
    g.run_to(120);
    EXPECT_EQ(g.started_at("snd_hurryup"), 120);
    g.run_to(121);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_music_13")));
    g.run_to(240);
    EXPECT_EQ(g.started_at("snd_music_13"), 240);
}

TEST(Clock, HurryUpWaitsForTheStarTune) {
    Game g({kLevel});
    testing_game::ensure_sound("snd_hurryup");
    rt::SoundId star = testing_game::ensure_sound("snd_starman");
    g.frames(1);
    // The clock reaches 100 at frame 120 while the star tune plays, and 99 at 180, the first tick
    // after it stops. So the hurry-up is checked at ticks and still comes below 100.
    global.time = 102;
    g.run_to(59);
    g.world.audio().play(star, 0, true);  // the star loops from frame 59 until it is stopped at 158
    g.run_to(158);
    g.world.audio().stop(star);
    g.run_to(200);
    EXPECT_EQ(g.started_at("snd_hurryup"), 180);
}

TEST(Clock, TimeUpKillsTheHeroWhenTheDisplayShowsZero) {
    Game g({kLevel});
    g.frames(1);
    global.time = 2;
    g.run_to(60);
    EXPECT_EQ(global.time, 1);
    g.run_to(119);
    EXPECT_NE(g.find("velto"), nullptr);
    g.run_to(120);
    EXPECT_EQ(global.time, 0);
    EXPECT_EQ(g.find("velto"), nullptr);
    ASSERT_NE(g.find("deadvelto"), nullptr);
    EXPECT_EQ(double(g.find("deadvelto")->x), 100);
}

TEST(Clock, ClockStartedAtOneReachesZeroWithoutTimeUp) {
    Game g({kLevel});
    g.frames(1);
    // Starting from 2, as in the test above, the step from 1 to 0 kills; here the same step at
    // frame 60 leaves him alive.
    global.time = 1;
    g.run_to(200);
    EXPECT_EQ(global.time, 0);
    EXPECT_NE(g.find("velto"), nullptr);
}

TEST(Clock, TimeUpWaitsForAHeroWhoCanDie) {
    Game g({kLevel});
    g.frames(1);
    global.time = 2;
    g.run_to(100);
    // Taken away 20 frames before the clock reaches 0 at frame 120, so time runs out with nobody
    // to kill, and the next hero dies in his first frame.
    g.find("velto")->destroy();  // he is inside a door
    g.run_to(200);
    EXPECT_EQ(g.find("deadvelto"), nullptr);
    rt::create(rt::find_class("velto"), 50, 60);  // and comes out
    g.frames(1);
    EXPECT_EQ(g.find("velto"), nullptr);
    EXPECT_NE(g.find("deadvelto"), nullptr);
}

const char* kNext13 = R"(
room rmNext13
size 320 240
place 10 musicplayer 0 0 levelmusic=13 leveltime=300
place 11 velto 100 100
)";
const char* kNext2 = R"(
room rmNext2
size 320 240
place 10 musicplayer 0 0 levelmusic=2 leveltime=300
place 11 velto 100 100
)";

TEST(Tunes, SameTunePlaysOnDifferentTuneRestarts) {
    for (bool same : {true, false}) {
        Game g({R"(
room rmTuneA
size 320 240
place 1 persistent 0 0
place 2 musicplayer 0 0 levelmusic=13 leveltime=300
place 3 tf_goer 0 0 alarm[0]=20 target=1
)",
                same ? kNext13 : kNext2});
        testing_game::ensure_sound("snd_music_13", 6000);
        testing_game::ensure_sound("snd_music_2", 6000);
        global.veltostart = 1;
        g.run_to(100);
        ASSERT_EQ(g.world.room(), 1);
        // One start either way: with the same tune it is still the first room's, playing on across
        // the change; with another tune it is the one that was cut off.
        EXPECT_EQ(g.starts_of("snd_music_13"), 1) << same;
        EXPECT_EQ(g.world.audio().is_playing(rt::find_sound("snd_music_13")), same);
        EXPECT_EQ(g.starts_of("snd_music_2"), same ? 0 : 1);
        EXPECT_EQ(global.levelmusic, same ? 13 : 2);
    }
}

}  // namespace
