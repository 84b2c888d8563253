// The quit and restart keys, and the game-over room.
#include "frame/frame_classes.hpp"
#include "game_fixture.hpp"

namespace {

using testing_game::Game;
using velto::global;

const char* kRoom = R"(
room rmKeysTest
size 320 240
place 1 persistent 0 0
)";
const char* kTitle = R"(
room rmTitleScreen
size 320 240
)";

TEST(Keys, AltF4EndsTheGameF4AloneDoesNothing) {
    Game g({kRoom});
    g.frames(2);
    g.press(rt::Key::F4);
    g.frames(2);
    EXPECT_FALSE(g.world.ended());
    g.release(rt::Key::F4);
    // F4 is let go first and Alt goes down a frame ahead, so the second F4 is a fresh press made
    // while Alt is held.
    g.press(rt::Key::Alt);
    g.frames(1);
    g.press(rt::Key::F4);
    g.frames(1);
    EXPECT_TRUE(g.world.ended());
}

TEST(Keys, AltRResetsAndGoesToTheTitle) {
    Game g({kRoom, kTitle});
    g.frames(2);
    // Each value starts away from its reset value, so none of the checks can pass by nothing
    // having happened: lives go from 2 to 5, cardscore from 160000 to 80000, the others to 0.
    rt::lives() = 2;
    rt::score() = 1234;
    global.cardscore = 160000;
    global.inventory[0] = 3;
    global.midwaypoint = 1;
    global.star = 300;
    g.press(rt::Key::Alt);
    g.press(rt::Key::R);
    g.frames(1);
    // Written after the frame that saw the keys, so the 0 checked below has to come from a
    // clearing in the next frame.
    global.star = 300;  // as a room-end handler would write it again
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
    EXPECT_EQ(rt::lives(), 5);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(global.cardscore, 80000);
    EXPECT_EQ(global.inventory[0], 0);
    EXPECT_EQ(global.midwaypoint, 0);
    EXPECT_EQ(global.star, 0);
}

TEST(Keys, GameOverPlaysItsJingleThenResetsToTheTitle) {
    Game g({R"(
room rmGameOverTest
size 320 240
place 1 persistent 0 0
place 2 gameover 0 0
)",
            kTitle});
    testing_game::ensure_sound("snd_gameover");
    g.frames(1);
    rt::lives() = 0;
    g.run_to(2);
    EXPECT_EQ(g.started_at("snd_gameover"), 2);
    // Frame 300 still shows the old room and frame 301 the title, which pins the change to a
    // single frame.
    g.run_to(300);
    EXPECT_EQ(g.world.room_name(), "rmGameOverTest");
    g.run_to(301);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
    EXPECT_EQ(rt::lives(), 5);
}

}  // namespace
