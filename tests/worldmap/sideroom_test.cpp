// The side rooms off the map: the battle prize, the palace switch, the passage between the map
// pipes, and the palace tune.
#include <gtest/gtest.h>

#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "game_fixture.hpp"

namespace {

using testing_game::Game;

// The battle, palace and passage tests end here, so this room has to be in their room lists; they
// read nothing of it but its name.
const char* kMap = "room rmMapScreen\nsize 320 240\n";

// Two rows of 20 tiles, 16 pixels square and starting at y = 208, fill the bottom 32 pixels of the
// room, so things stand on a floor whose top is y = 208. The text in things follows the rows
// directly and must consist of whole placement lines.
std::string floor_room(const std::string& name, const std::string& things) {
    return "room " + name + R"(
size 320 240
tiles 16 16 0 208
legend # solid
row ####################
row ####################
)" + things;
}

// The fixtures call this after the Game is built and before its first frame, so a tune that starts
// in that frame already has its sound.
void sounds() {
    for (const char* s : {"snd_crunge", "snd_flagsong", "snd_palacemusic", "snd_switchsong", "snd_chest",
                          "snd_music_8", "snd_music_under"})
        testing_game::ensure_sound(s, 10);
}

// ---- the battle prize ----

struct Battle : Game {
    // The fixed placements take ids 1 to 3, so a test's own things start at id 4; the tests look
    // throwers up by those ids.
    explicit Battle(const std::string& things)
        : Game({floor_room("rmHammerBattle", "place 1 musicplayer 0 0 levelmusic=8 leveltime=0\n"
                                              "place 2 velto 48 176\nplace 3 hammerprize 152 192\n" + things),
                kMap}) {
        sounds();
        // Set before the first frame runs. The same 3 later turns up in the inventory as the item
        // won.
        velto::global.powerup[0] = 3;  // a hammer suit
        frames(1);
    }
    rt::Instance* prize() { return find_any("hammerprize"); }
    // As the tests show, 0 is hidden, 1 is shown and waiting, 2 is taken. The prize must exist,
    // since the pointer is not checked.
    int ready() { return static_cast<int>(std::get<double>(prize()->def().field("ready")->get(*prize()))); }
};

// Only awake throwers hold it back: one asleep off the view does not.
TEST(BattlePrize, ShowsOnlyOnceNoAwakeThrowerIsLeftAndCannotBeTakenBefore) {
    // The room is 320 wide, so the thrower at x = 240 stands in view and the one at x = 900 far
    // outside it.
    Battle g("place 4 shoegrubbit 240 192\nplace 5 shoegrubbit 900 192\n");
    g.find("velto")->x = 160;  // on the hidden prize
    g.frames(20);
    EXPECT_FALSE(g.prize()->visible);
    EXPECT_EQ(g.ready(), 0);
    // He has to step off before the thrower goes; still on the prize he could take it as it
    // appears, and ready would read 2 instead of 1.
    g.find("velto")->x = 48;
    g.world.get(rt::InstanceId(4))->destroy();
    g.frames(1);
    EXPECT_TRUE(g.prize()->visible);
    // The second thrower must still exist here, or the prize might have shown just because no
    // thrower was left at all.
    ASSERT_NE(g.world.get(rt::InstanceId(5)), nullptr);
    EXPECT_FALSE(g.world.get(rt::InstanceId(5))->awake());
    EXPECT_EQ(g.ready(), 1);
    EXPECT_NE(g.find("smoke"), nullptr);
}

TEST(BattlePrize, TouchedItStopsTheTuneHidesAndReturnsWithAClearAndTheItem) {
    Battle g("");
    g.frames(2);
    ASSERT_EQ(g.ready(), 1);
    g.find("velto")->x = 160;
    g.frames(1);
    // frame_number() is the number of the next frame to run, so one less is the frame in which the
    // touch happened. The times below count from it.
    const int64_t touched = g.world.frame_number() - 1;
    EXPECT_EQ(g.ready(), 2);
    EXPECT_EQ(g.prize()->frame, 1);
    // The countdown reads 199 at the end of the touching frame, which fits the room change
    // expected below between frames touched + 200 and touched + 201.
    EXPECT_EQ(velto::the_musicplayer()->alarm[velto::MusicPlayer::musicstop], 199);
    g.frames(1);
    rt::Instance* item = g.find("getpowerup");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rt::sprite_name(item->sprite), "spr_hammersuit");
    g.find("velto")->x = 48;  // away again: nothing more happens
    g.run_to(touched + 50);  // frame touched + 49 has run
    EXPECT_TRUE(g.prize()->visible);
    g.run_to(touched + 51);
    EXPECT_FALSE(g.prize()->visible);
    g.run_to(touched + 102);
    EXPECT_EQ(velto::global.clear, 1);
    // Entry 0 counts the filled slots and the items follow from entry 1, so one won suit gives {1,
    // 3}.
    EXPECT_EQ(velto::global.inventory[0], 1);  // one item, in slot 1
    EXPECT_EQ(velto::global.inventory[1], 3);
    g.run_to(touched + 200);
    EXPECT_EQ(g.world.room_name(), "rmHammerBattle");
    g.run_to(touched + 202);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
}

// ---- the palace switch ----

struct Palace : Game {
    // The look is glued onto the switch's placement line, so a non-empty one must begin with a
    // space.
    explicit Palace(const std::string& look = "")
        : Game({floor_room("rmSwitchPalaceBlue", "place 1 musicplayer 0 0 levelmusic=10 leveltime=0\n"
                                                  "place 2 velto 48 176\nplace 3 switch 144 192" + look + "\n"),
                kMap}) {
        sounds();
        frames(1);
    }
    rt::Instance* hero() { return find("velto"); }
};

TEST(PalaceSwitch, FallingHeroPressesItOnceAndThreeFramesLaterTheFlagAndTheFreeze) {
    Palace g(" sprite=spr_switch_blue");
    g.frames(2);
    g.hero()->x = 160;
    g.hero()->y = 150;  // above it, and falling
    g.hero()->vspeed = 2;
    int pressed_at = -1;
    // The exact landing frame depends on the fall, so the loop steps frame by frame until the
    // press is heard, giving up after 30 frames.
    for (int i = 0; i < 30 && pressed_at < 0; ++i) {
        g.frames(1);
        if (g.starts_of("snd_crunge") > 0) pressed_at = static_cast<int>(g.world.frame_number()) - 1;
    }
    ASSERT_GE(pressed_at, 0);
    // Frame pressed_at + 1 is the last one run here, and the flag is still down; after
    // run_to(pressed_at + 4) frame pressed_at + 3 has run and it is up.
    g.run_to(pressed_at + 2);
    EXPECT_EQ(velto::global.palaceblue, 0);
    g.run_to(pressed_at + 4);
    EXPECT_EQ(velto::global.palaceblue, 1);
    EXPECT_EQ(velto::global.palacered, 0);
    EXPECT_EQ(velto::global.clear, 1);
    EXPECT_EQ(g.starts_of("snd_flagsong"), 1);
    rt::Instance* sleeper = g.find_any("sleeper");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);  // once only
    g.frames(400);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
}

TEST(PalaceSwitch, RisingOrWalkingIntoItDoesNothing) {
    for (double vspeed : {0.0, -3.0}) {
        Palace g;
        g.frames(2);
        g.hero()->x = 140;  // beside it, in it at once
        g.hero()->vspeed = vspeed;
        g.frames(1);
        EXPECT_EQ(g.starts_of("snd_crunge"), 0) << vspeed;
        // A press takes three frames to reach the flags, so ten more frames would show one that
        // had made no sound.
        g.frames(10);
        EXPECT_EQ(velto::global.palacered, 0) << vspeed;
        EXPECT_EQ(velto::global.clear, 0) << vspeed;
    }
}

// Ten and eight are the levelmusic values given to the palace and battle rooms above.
TEST(PalaceTune, TuneTenIsThePalaceMusic) {
    EXPECT_EQ(velto::tune_sound(10), rt::find_sound("snd_palacemusic"));
    EXPECT_EQ(velto::tune_sound(8), rt::find_sound("snd_music_8"));
}

// ---- the passage under the map ----

// Entry 0 comes down from a ceiling pipe, entry 1 out of a side pipe; a floor pipe leads to each
// exit.
std::string pipe_room() {
    // Fifteen rows of 20 tiles fill the whole view. The ceiling pipe spans x = 32 to 64 and ends
    // at y = 64; the side pipe opens at x = 256, from y = 96 to 128. The pipetype on an exit is
    // the end it stands for.
    return R"(room rmMapPipeArea
size 320 240
tiles 16 16 0 0
legend # solid
row #.##..............##
row #.##..............##
row #.##..............##
row #.##..............##
row #.................##
row #.................##
row #...............####
row #...............####
row #...........########
row #..................#
row #..................#
row #....##...##.......#
row #....##...##.......#
row ####################
row ####################
place 1 mappipemanager 0 0
place 2 camera 0 0
place 3 down 40 32
place 4 left 264 96
place 5 warptop 80 176
place 6 warpmapscreen 80 192 pipetype=0
place 7 warptop 176 176
place 8 warpmapscreen 176 192 pipetype=1
)";
}

TEST(MapPipeRoom, TravellerComesOutAtTheEndHeWentInAndAnExitRecordsItsEnd) {
    struct Case {
        int pipetype;
        double outx, outy;  // where the traveller starts
    };
    // Both starting points lie 8 pixels right of the placed entries: 40 + 8 = 48 for the ceiling
    // pipe, 264 + 8 = 272 for the side pipe.
    for (const Case& c : {Case{0, 48, 32}, Case{1, 272, 96}}) {
        Game g({pipe_room(), kMap});
        sounds();
        // Must be set before the first frame, because the traveller already stands at his end when
        // that frame is over.
        velto::global.pipetype = c.pipetype;
        g.frames(1);
        rt::Instance* w = g.find("warpvelto");
        ASSERT_NE(w, nullptr) << c.pipetype;
        EXPECT_EQ(w->x, c.outx);
        EXPECT_EQ(w->y, c.outy);
        // Long enough for the traveller to come out and be replaced by the playable hero.
        g.frames(120);
        rt::Instance* hero = g.find("velto");
        ASSERT_NE(hero, nullptr) << c.pipetype;
        EXPECT_EQ(g.find("warpvelto"), nullptr);
        EXPECT_EQ(g.starts_of("snd_music_under"), 1);
        // Into the other end's exit.
        const double exitx = c.pipetype == 0 ? 176 : 80;
        // For the exit at 80 this gives 96, the middle of the two pipe tiles from 80 to 112. Down
        // then stays held for 60 frames.
        hero->x = exitx + 16;
        hero->y = 144;
        g.press(rt::Key::Down);
        g.frames(60);
        g.release(rt::Key::Down);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen") << c.pipetype;
        // In by end 0 means out by end 1, and the reverse. The map uses this value to decide where
        // the hero stands.
        EXPECT_EQ(velto::global.pipetype, 1 - c.pipetype);
        // Unlike the prize and the switch, a trip through the passage does not raise clear.
        EXPECT_EQ(velto::global.clear, 0);
    }
}

}  // namespace
