// The key: taking it up, letting it go, unlocking doors; the keyhole's secret exit.
#include "frame/fields.hpp"
#include "frame/overlay.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using velto::global;

// Listed second in the keyhole tests so that the secret exit has a room to go to; the game starts
// in the first one.
const std::string kMap = testing_passage::plain_room("rmMapScreen");

int held(rt::Instance* key) { return static_cast<int>(velto::number_field(*key, "held", -1)); }

// Walks right with the run key held until the hero holds the key.
void take_key(Game& g) {
    g.frames(2);
    g.press(velto::runkey);
    g.press(rt::Key::Right);
    // Both keys are still down on return, so callers go on walking right until they release them.
    // A holding of 2 means the key. A failed assertion here leaves this helper but not the calling
    // test, which carries on with empty hands.
    ASSERT_TRUE(g.run_until([&] { return g.hero() && g.hero()->holding == 2; }, 60));
}

TEST(Key, TheRunKeyTakesItUpAndItGoesWhereTheHeroFaces) {
    Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\n", "rmKeyTake")});
    take_key(g);
    rt::Instance* key = g.find("key");
    EXPECT_EQ(held(key), 1);
    g.frames(1);
    // The two offsets mirror each other for a 16 pixel wide box: at +2 it covers 2 to 18 right of
    // the hero's x, at -18 it covers 18 to 2 left of it.
    EXPECT_EQ(double(key->x), g.hero()->x + 2);
    EXPECT_EQ(double(key->y), g.hero()->y + 15);
    EXPECT_EQ(key->frame, 0);
    g.release(rt::Key::Right);
    g.press(rt::Key::Left);
    // Pressing Left need not turn a running hero at once, so wait for direct to flip, then give
    // the key a frame to follow.
    ASSERT_TRUE(g.run_until([&] { return g.hero()->direct == -1; }, 30));
    g.frames(1);
    EXPECT_EQ(double(key->x), g.hero()->x - 18);
    EXPECT_EQ(key->frame, 1);
}

TEST(Key, WithoutTheRunKeyItIsNotTakenUp) {
    Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\n", "rmKeyNoRun")});
    g.frames(2);
    g.press(rt::Key::Right);
    // Long enough to reach the key: it lies 20 pixels ahead, and at a walk of 1.5 a frame 40
    // frames cover up to 60.
    g.frames(40);
    EXPECT_EQ(held(g.find("key")), 0);
    EXPECT_EQ(g.hero()->holding, 0);
}

TEST(Key, LettingGoKicksItForwardAndAwayFromAWall) {
    struct Case {
        const char* wall;
        // True when the key must not fly the way the hero faces, because a wall stands there.
        bool away;
    } cases[] = {{"", false}, {"place 3 solid 160 160 yscale=2\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\n" + std::string(c.wall), "rmKeyLetGo")});
        take_key(g);
        rt::Instance* key = g.find("key");
        // Pushing on against the wall, or walking on in the open, before letting go.
        g.frames(c.away ? 20 : 1);
        // Right stays down, so the hero still faces the wall, or the open, when he lets go.
        g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(held(key), 0);
        EXPECT_EQ(g.hero()->holding, 0);
        EXPECT_EQ(g.hero()->iamkicking, 1);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
        EXPECT_EQ(double(key->hspeed) > 0, !c.away) << key->hspeed;
    }
}

TEST(Key, HeldAtTheKeyholeItFreezesTheGameThenGoesToTheMap) {
    Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\nplace 3 keyhole 200 160\n", "rmKeyHole"), kMap});
    rt::SoundId tune = testing_game::ensure_sound("snd_music_13", 600);
    // Started beforehand so that the check below can show the keyhole silencing it.
    g.world.audio().play(tune, 99, true);
    take_key(g);
    // The sleeper's appearance marks the frame of the freeze, and the sound and the room change
    // are timed from it.
    ASSERT_TRUE(g.run_until([&] { return g.find("sleeper") != nullptr; }, 60));
    const int64_t at = g.world.frame_number();
    EXPECT_EQ(global.clear, 2);
    EXPECT_FALSE(g.world.audio().is_playing(tune));
    EXPECT_EQ(g.started_at("snd_key"), at);
    EXPECT_FALSE(g.find_any("velto")->awake());
    EXPECT_FALSE(g.find_any("key")->awake());
    // Still here 119 frames after the freeze and gone by 121, which pins the change to the two
    // frames between.
    g.run_to(at + 119);
    EXPECT_EQ(g.world.room_name(), "rmKeyHole");
    g.run_to(at + 121);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
}

TEST(Key, ALooseKeyAtTheKeyholeDoesNothing) {
    Game g({floor_room("place 2 key 200 176\nplace 3 keyhole 200 160\n", "rmLooseKey"), kMap});
    // There is no hero in this room, so the key lies at the keyhole with nobody holding it.
    g.frames(10);
    EXPECT_EQ(g.find("sleeper"), nullptr);
    EXPECT_EQ(global.clear, 0);
}

TEST(Key, ItOpensALockedDoorHeldOrNot) {
    struct Case {
        const char* door;
        const char* opens_to;
        bool held;
        bool shown;  // the hidden kinds open only while shown
    } cases[] = {
        {"door_locked", "door", false, true},
        {"door_locked", "door", true, true},
        {"door_hidden_locked", "door_hidden", true, true},
        {"door_hidden_locked", "door_hidden", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.door) + (c.held ? " held" : " loose"));
        // The held key is carried from 140 to the door at 200. The loose one starts 4 pixels from
        // the door, with the hero standing far off at 60.
        const std::string things = c.held ? "place 1 velto 120 160\nplace 2 key 140 176\n"
                                          : "place 1 velto 60 160\nplace 2 key 196 176\n";
        Game g({floor_room(things + "place 3 " + c.door + " 200 176\n", "rmLocked")});
        g.frames(1);
        // Set once the room has run a frame and the door exists, and before the key gets near it.
        g.find(c.door)->visible = c.shown;
        if (c.held) take_key(g);
        // In the held cases Right is still down from take_key, so this walk brings the key to the
        // door.
        g.frames(80);
        if (!c.shown) {
            EXPECT_NE(g.find("key"), nullptr);
            EXPECT_NE(g.find(c.door), nullptr);
            continue;
        }
        EXPECT_EQ(g.find("key"), nullptr);
        EXPECT_EQ(g.find(c.door), nullptr);
        rt::Instance* d = g.find(c.opens_to);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(double(d->x), 200);
        // The door that replaces a shown hidden one must be shown as well.
        EXPECT_TRUE(d->visible);
        EXPECT_EQ(g.hero()->holding, 0);
        EXPECT_EQ(g.starts_of("snd_chest"), 1);
    }
}

TEST(Key, AHeldKeyIsCarriedIntoTheNextRoom) {
    Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\nplace 3 tf_goer 0 0 target=1\n", "rmKeyOut"),
            floor_room("place 20 velto 100 160\n", "rmKeyIn")});
    take_key(g);
    g.find("tf_goer")->alarm[0] = 1;
    g.frames(1);
    // What is handed over is the key's class, not the instance.
    EXPECT_EQ(global.carrieditem, rt::find_class("key"));
}

TEST(Key, OutOfAPipeInTheSameRoomTheRunKeyKeepsItInHand) {
    for (bool run : {true, false}) {
        SCOPED_TRACE(run);
        Game g({floor_room("place 1 velto 120 160\nplace 2 key 140 176\n", "rmKeyPipe")});
        take_key(g);
        g.release(rt::Key::Right);
        g.frames(1);
        rt::Instance* key = g.find("key");
        // The hero comes out of a pipe: a new hero, hands empty.
        const double x = g.hero()->x;
        g.hero()->destroy();
        auto* v = rt::create_as<velto::Velto>(rt::find_class("velto"), x, 160);
        // Released before the next frame runs, so the key first meets the new hero with the run
        // key already up.
        if (!run) g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(held(key), run ? 1 : 0);
        EXPECT_EQ(v->holding, run ? 2 : 0);
        if (!run) {
            EXPECT_LT(double(key->vspeed), 0);
            EXPECT_EQ(g.starts_of("snd_kick"), 1);
        }
    }
}

// The player holds the key with Z (mapped onto the run key) and walks right into a pipe whose
// mouth faces left; the next room gives it back held, the run key counting as held.
TEST(Key, ThroughAPipeLettingGoOfZLetsGoOfTheKey) {
    Game g({floor_room("place 1 persistent 0 0\n"
                       "place 2 velto 120 160\n"
                       "place 3 key 140 176\n"
                       "place 4 solid 240 160 xscale=2 yscale=2\n"
                       "place 5 warpleft 240 160\n"
                       "place 6 warproom 256 168 myroom=1\n",
                       "rmKeyPipeOut"),
            floor_room("place 20 velto 100 160\n", "rmKeyPipeIn")});
    g.frames(2);
    // take_key would press the run key itself; here it has to be down through Z alone, or
    // releasing Z later would prove nothing.
    g.press(rt::Key::Z);
    g.press(rt::Key::Right);
    ASSERT_TRUE(g.run_until_room("rmKeyPipeIn", 200));
    // Looked up with find_any because the key may still be asleep on arrival; it is checked to be
    // awake after the fade-in.
    rt::Instance* key = g.find_any("key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(held(key), 1);
    EXPECT_TRUE(rt::key_held(velto::runkey));
    g.frames(40);  // the fade-in; Z and Right stay down
    ASSERT_TRUE(key->awake());
    EXPECT_EQ(held(key), 1);
    EXPECT_EQ(g.hero()->holding, 2);
    g.release(rt::Key::Z);
    g.frames(1);
    EXPECT_FALSE(rt::key_held(velto::runkey));
    EXPECT_EQ(held(key), 0);
    EXPECT_EQ(g.hero()->holding, 0);
    g.frames(60);  // with only Right held he walks
    // Walking speed, so the run key no longer acts on the hero either.
    EXPECT_EQ(double(g.hero()->hspeed), 1.5);
}

}  // namespace
