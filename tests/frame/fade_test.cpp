// Room changes: the freeze-and-fade, the level-start card and the first room.
#include "frame/frame_classes.hpp"
#include "frame/musicplayer.hpp"
#include "frame/persistent.hpp"
#include "game_fixture.hpp"

namespace {

using testing_game::Game;
using velto::global;
using velto::Persistent;

const char* kStart = R"(
room rmStart
size 320 240
place 1 persistent 0 0
place 2 tf_goer 0 0 alarm[0]=5 target=1
)";

const char* kLevel = R"(
room rmLevelTest
size 640 240
place 3 musicplayer 0 0 levelmusic=13 leveltime=300
place 4 velto 100 100
place 5 midwayspot 400 160
)";

// Runs until the level room has been built; returns the frame of its build.
int64_t enter_level(Game& g) {
    while (g.world.room() != 1) g.frames(1);
    return g.world.frame_number();
}

TEST(Fade, FirstRoomFadesInFromBlackAndIsNeverFrozen) {
    Game g({kStart, kLevel});
    g.frames(1);
    auto* p = g.find<Persistent>("persistent");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mode, 0);
    g.frames(3);
    EXPECT_TRUE(g.find("tf_goer")->awake());
    EXPECT_NEAR(p->done, 4.0 / 30, 1e-12);
}

TEST(Fade, LevelFromTheMapShowsTheCardForSixtyFrames) {
    Game g({kStart, kLevel});
    global.veltostart = 0;
    int64_t b = enter_level(g);
    auto* p = g.find<Persistent>("persistent");
    ASSERT_NE(g.find_any("veltostart"), nullptr);
    EXPECT_EQ(p->mode, 1);
    EXPECT_FALSE(g.find_any("veltostart")->visible);

    g.run_to(b + 1);  // the freeze: all but persistent and the card asleep
    EXPECT_FALSE(g.find_any("velto")->awake());
    EXPECT_FALSE(g.find_any("musicplayer")->awake());
    EXPECT_TRUE(g.find_any("veltostart")->awake());

    g.run_to(b + 29);
    EXPECT_FALSE(g.find_any("veltostart")->visible);
    g.run_to(b + 30);  // the wake timer wakes nothing while the card stands; the card shows
    EXPECT_EQ(p->mode, 0);
    EXPECT_TRUE(g.find_any("veltostart")->visible);
    EXPECT_FALSE(g.find_any("velto")->awake());
    EXPECT_GE(p->done, 1.0);  // no fade drawn behind the card

    g.run_to(b + 89);
    EXPECT_NE(g.find_any("veltostart"), nullptr);
    g.run_to(b + 90);  // the card wakes the room and starts the fade-in
    EXPECT_EQ(g.find_any("veltostart"), nullptr);
    EXPECT_TRUE(g.find_any("velto")->awake());
    EXPECT_EQ(global.veltostart, 1);
    EXPECT_NEAR(p->done, 1.0 / 30, 1e-12);
    g.run_to(b + 118);
    EXPECT_LT(p->done, 1.0);
    g.run_to(b + 119);  // 120 frames in all
    EXPECT_EQ(p->done, 1.0);
}

TEST(Fade, PipeOrDoorChangeIsThirtyOutThirtyIn) {
    Game g({kStart, kLevel});
    global.veltostart = 1;
    int64_t b = enter_level(g);
    auto* p = g.find<Persistent>("persistent");
    EXPECT_EQ(g.find_any("veltostart"), nullptr);
    g.run_to(b + 1);
    EXPECT_FALSE(g.find_any("velto")->awake());
    g.run_to(b + 29);
    EXPECT_FALSE(g.find_any("velto")->awake());
    g.run_to(b + 30);
    EXPECT_TRUE(g.find_any("velto")->awake());
    EXPECT_EQ(p->mode, 0);
    g.run_to(b + 58);
    EXPECT_LT(p->done, 1.0);
    g.run_to(b + 59);
    EXPECT_EQ(p->done, 1.0);
}

TEST(Fade, CardPutsTheHeroOnTheCheckpoint) {
    Game g({kStart, kLevel});
    g.frames(1);  // after the start-up reset
    global.veltostart = 0;
    global.midwaypoint = 1;
    enter_level(g);
    rt::Instance* v = g.find_any("velto");
    EXPECT_EQ(double(v->x), 400);
    EXPECT_EQ(double(v->y), 160);
}

TEST(Fade, TeleportInsideARoomFreezesAndFades) {
    Game g({kStart, kLevel});
    g.frames(2);
    auto* p = g.find<Persistent>("persistent");
    velto::startfade();
    EXPECT_FALSE(g.find_any("tf_goer")->awake());
    EXPECT_EQ(p->mode, 1);
    // A second call only restarts the 30 frames.
    g.frames(10);
    velto::startfade();
    g.frames(29);
    EXPECT_FALSE(g.find_any("tf_goer")->awake());
    g.frames(1);
    EXPECT_TRUE(g.find_any("tf_goer")->awake());
}

}  // namespace

namespace {

TEST(Fade, OneControllerForTheWholeGame) {
    Game g({R"(
room rmTwoControllers
size 320 240
place 1 persistent 0 0
place 2 persistent 0 0
)"});
    g.frames(2);
    EXPECT_EQ(g.world.count(rt::find_class("persistent")), 1);
    EXPECT_NE(g.world.get(rt::InstanceId(1)), nullptr);
    EXPECT_EQ(g.world.get(rt::InstanceId(2)), nullptr);
}

}  // namespace
