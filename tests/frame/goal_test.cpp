// The goal pole and the goal walk, the checkpoint tape and spot, and the two level-entry figures.
#include "frame/musicplayer.hpp"
#include "player/goalvelto.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using testing_passage::kFloor;
using testing_passage::kStandY;
using velto::GoalVelto;
using velto::global;

// The room text below writes these places as plain numbers, so both must change together: the pole
// stands at 300, 32 and the gate at x 400.
constexpr double kPoleX = 300, kPoleY = kFloor - 160;
constexpr double kGateX = 400;

// Ids 1 to 3 are taken here, so the lines passed in extra start at 4.
std::string goal_room(const std::string& extra) {
    return floor_room("place 1 musicplayer 0 0 levelmusic=13 leveltime=300\n"
                      "place 2 flagpole 300 32\n"
                      "place 3 goalgate 400 128\n" +
                          extra,
                      "rmGoalTest");
}
const std::string kMap = testing_passage::plain_room("rmMapScreen");

TEST(Goal, TheWholeWalkFromTheGrabToTheMap) {
    Game g({goal_room("place 4 velto 250 160\n"), kMap});
    rt::SoundId flagsong = testing_game::ensure_sound("snd_flagsong", 150);
    // The length is read back from the sound's definition because the room change at the end is
    // timed by it.
    const int tune = rt::sound_def(flagsong)->length_frames;
    global.midwaypoint = 1;
    g.frames(2);
    g.press(rt::Key::Right);
    ASSERT_TRUE(g.run_until([&] { return g.find("goalvelto") != nullptr; }, 200));
    auto* walker = g.find<GoalVelto>("goalvelto");
    EXPECT_EQ(g.find("velto"), nullptr);
    EXPECT_EQ(global.clear, 1);
    EXPECT_EQ(global.midwaypoint, 0);
    EXPECT_EQ(g.find<velto::MusicPlayer>("musicplayer")->alarm[velto::MusicPlayer::clocktick], 0);
    EXPECT_EQ(double(walker->x), kPoleX + 9);
    EXPECT_EQ(double(walker->vspeed), 1.5);
    EXPECT_EQ(double(g.find("flag")->vspeed), 1.5);
    EXPECT_EQ(rt::score(), 100);  // grabbed standing: 128 px below the pole's top
    g.release(rt::Key::Right);
    // The level clock was found stopped above, so these 7 units stay untouched through the slide
    // and the walk until the tally at the gate.
    global.time = 7;

    // At the foot, facing left, until the flag has landed and 45 frames more.
    ASSERT_TRUE(g.run_until([&] { return walker->ready == 1; }, 100));
    EXPECT_EQ(double(walker->x), kPoleX + 7);
    EXPECT_EQ(walker->direct, -1);
    ASSERT_TRUE(g.run_until([&] { return g.find("flag")->vspeed == 0; }, 200));
    EXPECT_EQ(double(g.find("flag")->y), kFloor - 16);
    const int64_t landed = g.world.frame_number();
    ASSERT_TRUE(g.run_until([&] { return walker->ready3 == 1; }, 100));
    EXPECT_EQ(g.world.frame_number(), landed + 45);
    EXPECT_EQ(walker->direct, 1);
    EXPECT_EQ(g.started_at("snd_flagsong"), landed + 45);

    // Walks right on the floor at 1 px a frame to the gate.
    ASSERT_TRUE(g.run_until([&] { return walker->ready3 == 2; }, 100));
    EXPECT_EQ(double(walker->y), kStandY);
    EXPECT_EQ(double(walker->hspeed), 1);
    ASSERT_TRUE(g.run_until([&] { return walker->ready2 == 1; }, 200));
    EXPECT_EQ(double(walker->x), kGateX);
    EXPECT_EQ(double(walker->hspeed), 0);

    // 7 units: 500 and 100 at the first tick, 100 at the second, 4 frames apart.
    g.frames(1);
    EXPECT_EQ(global.time, 1);
    EXPECT_EQ(rt::score(), 100 + 600);
    EXPECT_EQ(g.starts_of("snd_count"), 1);
    g.frames(3);
    EXPECT_EQ(global.time, 1);
    g.frames(1);
    EXPECT_EQ(global.time, 0);
    EXPECT_EQ(rt::score(), 100 + 700);
    EXPECT_EQ(g.starts_of("snd_countend"), 1);

    // Time is up but the flag tune plays on: the map comes when it has ended.
    ASSERT_TRUE(g.world.audio().is_playing(flagsong));
    ASSERT_TRUE(g.run_until_room("rmMapScreen", 300));
    // The tune starts 45 frames after the flag lands, and the room changes one frame after it has
    // run out. With a length of 150 that is landed + 196.
    EXPECT_EQ(g.world.frame_number(), landed + 45 + tune + 1);
    EXPECT_EQ(g.starts_of("snd_countend"), 2);  // at 0, and at the tick after, which finds 0
}

TEST(Goal, GrabHeightPays) {
    // Each band is 16 px deep and includes its upper edge: 31 still pays 4000 while 32 pays 2000.
    // The fractions 15.5 and 111.9 show that a height is not rounded up into the next band. From
    // 112 down the pay stays at 100.
    struct Case {
        double below;  // the hero's top below the pole's
        double score, lives;
    } cases[] = {
        {0, 0, 1},     {15.5, 0, 1},   {16, 4000, 0}, {31, 4000, 0},  {32, 2000, 0},  {48, 1000, 0},
        {64, 800, 0},  {80, 400, 0},   {96, 200, 0},  {111.9, 200, 0}, {112, 100, 0}, {140, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        Game g({goal_room("")});
        g.frames(1);
        rt::lives() = 3;
        // The reward is paid on creation, so no frame needs to run before the checks.
        rt::create(rt::find_class("goalvelto"), kPoleX - 2, kPoleY + c.below);
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(rt::lives(), 3 + c.lives);
    }
}

TEST(Goal, ASecretPoleInTheRoomMakesEveryGoalTheSecretExit) {
    struct Case {
        const char* poles;
        int clear;
        int flag_frame;  // the secret pole stands on its frame 1
    } cases[] = {
        {"place 5 flagpole 300 32\n", 1, 0},
        {"place 5 flagpole_secret 300 32\n", 2, 1},
        {"place 5 flagpole 300 32\nplace 6 flagpole_secret 500 32\n", 2, 0},
    };
    // In the third case the figure appears at the ordinary pole, and the secret one 200 px away
    // still makes the result 2. What counts is that such a pole exists in the room, not which one
    // was grabbed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poles);
        Game g({floor_room(c.poles, "rmSecret")});
        g.frames(1);
        // The search also finds the secret kind: in the second case that is the only pole in the
        // room.
        EXPECT_EQ(g.find("flagpole")->frame, c.flag_frame);
        EXPECT_EQ(g.find("flag")->sprite.get(),
                  rt::find_sprite(c.flag_frame == 1 ? "spr_flag_secret" : "spr_flag"));
        rt::create(rt::find_class("goalvelto"), kPoleX, 100);
        EXPECT_EQ(global.clear, c.clear);
    }
}

TEST(Goal, EnemiesAndShellsTurnIntoSmokeWithoutPoints) {
    Game g({goal_room("place 4 tf_enemy 200 176\nplace 5 tf_enemy 100 176\n")});
    g.frames(2);
    rt::create(rt::find_class("goalvelto"), kPoleX, kPoleY + 140);
    // The score is read after the figure is made, because the grab itself pays 100 at this height.
    // Only points for the enemies would show up as a difference.
    double score = rt::score();
    g.frames(1);
    EXPECT_EQ(g.count("tf_enemy"), 0);
    EXPECT_EQ(g.count("smoke"), 2);
    EXPECT_EQ(rt::score(), score);
    // One a generator makes during the walk goes the same way at the next step.
    rt::create(rt::find_class("tf_enemy"), 150, 176);
    g.frames(1);
    EXPECT_EQ(g.count("tf_enemy"), 0);
}

TEST(Goal, TallyAndFadeFromTheGate) {
    // The tick that takes the last unit runs once more and finds 0: the end sound twice.
    struct Case {
        double time;
        double points;
        int ticks;  // tally ticks, 4 frames apart, until the timer stops
        int counts, countends;
    } cases[] = {{0, 0, 1, 0, 1},    {1, 100, 2, 0, 2},    {4, 400, 5, 3, 2},        {5, 500, 2, 0, 2},
                 {7, 700, 3, 1, 2}, {12, 1200, 4, 2, 2}, {300, 30000, 61, 59, 2}};
    // A tick that leaves time over plays snd_count, and one that ends at 0 plays snd_countend. 300
    // units go in 60 ticks of 5: 59 counting sounds, an end sound at the 60th, and another at the
    // 61st, which finds 0. With 4 units they go one by one, giving three counting sounds and two
    // end sounds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Game g({goal_room("")});
        g.frames(1);
        auto* w = rt::create_as<GoalVelto>(rt::find_class("goalvelto"), kGateX, kStandY);
        // From here the figure is put straight into the last stretch of the walk. Position and
        // speeds are set again after creation, the pending jump is cancelled, and the ready values
        // are those the full walk has reached by then. At 1 px a frame the gate is 3 px away.
        w->x = kGateX - 3;
        w->y = kStandY;
        w->alarm[GoalVelto::goaljump] = 0;
        w->ready = 1;
        w->ready3 = 2;
        w->vspeed = 0;
        w->hspeed = 1;
        global.time = c.time;
        // This is taken after creation so that the pay for the grab stays out of the tally.
        double score = rt::score();
        ASSERT_TRUE(g.run_until([&] { return w->ready2 == 1; }, 10));
        EXPECT_EQ(double(w->x), kGateX);
        // The first tick comes one frame after he reaches the gate and the others every 4 frames.
        // 7 units need 3 ticks, so 9 frames run.
        g.frames(1 + 4 * (c.ticks - 1));
        EXPECT_EQ(global.time, 0);
        EXPECT_EQ(rt::score() - score, c.points);
        EXPECT_EQ(g.starts_of("snd_countend"), c.countends);
        EXPECT_EQ(g.starts_of("snd_count"), c.counts);
        EXPECT_EQ(w->alarm[GoalVelto::tally_timer], 0);
    }
}

TEST(Goal, TheFadeEndsAtZeroAfterTwentyFrames) {
    Game g({goal_room("")});
    g.frames(1);
    auto* w = rt::create_as<GoalVelto>(rt::find_class("goalvelto"), kGateX, kStandY);
    // Starting this timer by hand begins the fade in the next frame, without a walk or a tally
    // before it.
    w->alarm[GoalVelto::fade_timer] = 1;
    g.frames(19);
    EXPECT_GT(w->alpha, 0);
    g.frames(1);
    // The comparison is exact: the fade must finish on 0 itself with no rounding remainder, and
    // its timer must stop there.
    EXPECT_EQ(w->alpha, 0);
    EXPECT_EQ(w->alarm[GoalVelto::fade_timer], 0);
}

TEST(Goal, TheHeroCannotRunPastThePoleEvenBelowIt) {
    // The pole hangs above his head: he never touches it, and stays left of its x.
    Game g({floor_room("place 1 flagpole 300 -100\nplace 2 velto 200 160\n", "rmPoleBlock")});
    g.frames(2);
    g.press(rt::Key::Right);
    g.press(velto::runkey);
    double furthest = 0;
    for (int i = 0; i < 200; ++i) {
        g.frames(1);
        ASSERT_NE(g.hero(), nullptr);
        // The maximum over all frames is kept, since his final position alone would hide a moment
        // in which he had slipped past.
        furthest = std::max(furthest, double(g.hero()->x));
    }
    EXPECT_EQ(g.find("goalvelto"), nullptr);
    EXPECT_LE(furthest, kPoleX + 2.6);  // the pole holds him back at each step
}

TEST(Checkpoint, TheTapeTakenGivesASmallHeroAMushroom) {
    struct Case {
        int form;
        int mushrooms;
        int oneups;
    } cases[] = {{0, 1, 1}, {1, 0, 2}, {3, 0, 2}};
    // Form 0 gets the mushroom and one start of snd_1up. Forms 1 and 3 get no mushroom, and the
    // sound starts twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Game g({floor_room("place 1 velto 100 160\nplace 2 midwayline 100 180\n", "rmTape")});
        global.state = c.form;
        g.frames(2);
        EXPECT_EQ(global.midwaypoint, 1);
        EXPECT_EQ(g.find("midwayline"), nullptr);
        EXPECT_EQ(g.count("mushroom"), c.mushrooms);
        if (c.mushrooms) {
            EXPECT_EQ(double(g.find("mushroom")->x), 100);
        }
        EXPECT_EQ(g.starts_of("snd_1up"), c.oneups);
        ASSERT_EQ(g.count("smoke"), 1);
        EXPECT_EQ(double(g.find("smoke")->x), 108);
    }
}

TEST(Checkpoint, AHeldCheckpointShowsNoTapeAndTheSpotGoesAfterTwoFrames) {
    Game g({floor_room("place 1 midwayline 100 170\nplace 2 midwayspot 300 160\n", "rmHeld")});
    // The checkpoint is already held when the room starts. The tape is therefore gone after the
    // first frame, while the spot is still there after the second and disappears in the third.
    global.midwaypoint = 1;
    g.frames(1);
    EXPECT_EQ(g.find("midwayline"), nullptr);
    ASSERT_NE(g.find("midwayspot"), nullptr);
    EXPECT_FALSE(g.find("midwayspot")->visible);
    g.frames(1);
    EXPECT_NE(g.find("midwayspot"), nullptr);
    g.frames(1);
    EXPECT_EQ(g.find("midwayspot"), nullptr);
}

TEST(Entry, AJumpSpawnRisesFromTheBottomAndBecomesTheHeroAboveItsPlace) {
    Game g({"room rmJump\nsize 320 240\nplace 1 jumpspawn 100 140\n"});
    g.frames(1);
    rt::Instance* j = g.find("jumpspawn");
    ASSERT_NE(j, nullptr);
    // The placed y of 140 is the height to reach, not the start: the figure is moved to the room's
    // bottom edge at 240.
    EXPECT_EQ(double(j->y), 240);
    EXPECT_EQ(double(j->vspeed), -6);
    EXPECT_NE(g.find("camera"), nullptr);
    int frames = 0;
    while (g.find("jumpspawn") && frames < 40) {
        g.frames(1);
        ++frames;
    }
    // At 6 px a frame, 16 frames of rising reach y 144 and 17 reach 138, the first position above
    // 140.
    EXPECT_EQ(frames, 18);  // 17 frames of rising put it above its place; the next step hands over
    ASSERT_NE(g.hero(), nullptr);
    EXPECT_EQ(double(g.hero()->x), 100);
    EXPECT_LT(double(g.hero()->y), 140);
    EXPECT_LT(double(g.hero()->vspeed), -5);
}

TEST(Entry, AVineSpawnHandsOverAClimbingHeroAfter208Frames) {
    // A climb area stands in for the vine where he is handed over; Up keeps him climbing.
    Game g({"room rmVine\nsize 320 240\nplace 1 vinespawn 100 140\nplace 2 climb 96 176\n"});
    g.press(rt::Key::Up);
    g.run_to(207);
    ASSERT_NE(g.find("vinespawn"), nullptr);
    // Frames 128 to 207 are 80 frames of rising, which puts the figure at y 160.
    EXPECT_EQ(double(g.find("vinespawn")->y), 240 - 80);  // rising 1 px a frame from frame 128
    g.run_to(208);
    EXPECT_EQ(g.find("vinespawn"), nullptr);
    ASSERT_NE(g.hero(), nullptr);
    EXPECT_EQ(g.hero()->state, 3);
    EXPECT_EQ(g.hero()->gravity, 0);
    // The hero takes over at the same 1 px a frame and already moves in the frame of the handover,
    // so the climb goes on without a pause.
    EXPECT_EQ(double(g.hero()->vspeed), -1);
    EXPECT_EQ(double(g.hero()->y), 240 - 81);  // and on at his own speed
}

TEST(Entry, AnArrivalPointTakesPrecedenceOverTheEntry) {
    struct Case {
        const char* entry;
        int posttype;
        const char* figure;
    } cases[] = {{"jumpspawn", 0, "velto"}, {"jumpspawn", 1, "warpvelto"}, {"vinespawn", 0, "velto"},
                 {"vinespawn", 1, "warpvelto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.posttype));
        Game g({"room rmArrive\nsize 320 240\nplace 1 " + std::string(c.entry) + " 100 140\n"});
        // The arrival data must be in place before the first frame, in which the entry figure
        // gives way to it. A posttype of 0 brings the hero himself and 1 brings warpvelto.
        global.postchange = 1;
        global.posttype = c.posttype;
        global.postx = 200;
        global.posty = 64;
        g.frames(1);
        EXPECT_EQ(g.find(c.entry), nullptr);
        rt::Instance* f = g.find(c.figure);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(double(f->x), 200);
        EXPECT_EQ(double(f->y), 64);
        // The request is used up on arrival; left set, it would still be pending for the next
        // entry.
        EXPECT_EQ(global.postchange, 0);
        EXPECT_NE(g.find("camera"), nullptr);
    }
}

}  // namespace
