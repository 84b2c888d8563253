// The timed switches and what their 800 frames change: the coins and bricks, the switch coins,
// blue springs, hidden doors and switch platforms, the tunes, and the time carried to the next room.
#include "frame/camera.hpp"
#include "frame/fields.hpp"
#include "frame/musicplayer.hpp"
#include "frame/switch_effect.hpp"
#include "frame/frame_classes.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using velto::Camera;
using velto::global;
using velto::MusicPlayer;

const std::string kSwitchThings =
    "place 1 camera 0 0\n"
    "place 2 musicplayer 0 0 levelmusic=13\n"
    "place 5 pcoin 300 100\n"
    "place 6 spring_hidden 340 176\n"
    "place 7 door_hidden 380 160\n"
    "place 8 door_hidden_locked 420 160\n"
    "place 9 pplatform 460 120\n"
    "place 10 coin 500 100\n"
    "place 11 coin 516 100\n";

// A game whose sounds are ready and whose level-start card has been shown already.
struct SwitchGame : Game {
    explicit SwitchGame(const std::vector<std::string>& rooms) : Game(rooms) {
        for (const char* s : {"snd_switchsong", "snd_crunge", "snd_coin", "snd_spring", "snd_music_13"})
            testing_game::ensure_sound(s, 2000);
        global.veltostart = 1;
    }
    Camera* camera() { return find<Camera>("camera"); }
    bool playing(const char* s) { return world.audio().is_playing(rt::find_sound(s)); }
    // The hero falls from above onto the thing standing on the floor at `x`.
    void drop_hero_on(double x) {
        hero()->x = x + 8;
        hero()->y = 100;
        hero()->vspeed = 0;
    }
    // The solid standing where the switch platform is, if any.
    rt::Instance* platform_solid() {
        rt::Instance* p = find("pplatform");
        for (rt::Instance* s : rt::all(rt::find_class("solid")))
            if (s->x == p->x && s->y == p->y) return s;
        return nullptr;
    }
};

// Lands on the `pswitch` at 112; returns the frame the effect started.
int64_t press_pswitch(SwitchGame& g) {
    g.frames(1);
    g.drop_hero_on(112);
    EXPECT_TRUE(g.run_until([&] { return g.find("pswitch") == nullptr; }, 60));
    return g.world.frame_number();
}

TEST(TimedSwitch, APressShowsTheSwitchThingsForEightHundredFramesThenPutsThemBack) {
    SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n", "rmSwitchMain")});
    g.frames(3);
    EXPECT_TRUE(g.playing("snd_music_13"));
    EXPECT_FALSE(g.find("pcoin")->visible);
    g.drop_hero_on(112);
    ASSERT_TRUE(g.run_until([&] { return g.starts_of("snd_crunge") == 1; }, 60));
    // The press sinks first: the effect waits for its last frame.
    const int64_t pressed = g.world.frame_number();
    rt::Instance* sw = g.find("pswitch");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(g.camera()->switchon, 0);
    g.run_until([&] { return g.find("pswitch") == nullptr; }, 20);
    const int64_t started = g.world.frame_number();
    EXPECT_EQ(started - pressed, 7);  // eight steps of its four frames, the press's own frame the first
    EXPECT_NE(g.find("smoke"), nullptr);

    Camera* cam = g.camera();
    EXPECT_EQ(cam->switchon, 1);
    EXPECT_EQ(cam->alarm[Camera::switchtimer], velto::switch_effect::kFrames);
    EXPECT_TRUE(g.playing("snd_switchsong"));
    g.frames(1);
    EXPECT_FALSE(g.playing("snd_music_13"));  // the level tune stops the frame after
    EXPECT_TRUE(g.find("pcoin")->visible);
    rt::Instance* blue = g.find("spring_blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(double(blue->x), 340);
    EXPECT_NE(g.find("spring_hidden"), nullptr);  // the marker stays for the next press
    EXPECT_TRUE(g.find("door_hidden")->visible);
    EXPECT_TRUE(g.find("door_hidden_locked")->visible);
    rt::Instance* solid = g.platform_solid();
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(double(solid->x), 460);
    EXPECT_EQ(double(solid->y), 120);
    EXPECT_EQ(rt::sprite_name(g.find("pplatform")->sprite), "spr_pplatform");

    g.run_to(started + velto::switch_effect::kFrames - 1);
    EXPECT_EQ(cam->switchon, 1);
    g.frames(1);
    EXPECT_EQ(cam->switchon, 0);
    EXPECT_FALSE(g.find("pcoin")->visible);
    EXPECT_EQ(g.find("spring_blue"), nullptr);
    EXPECT_FALSE(g.find("door_hidden")->visible);
    EXPECT_FALSE(g.find("door_hidden_locked")->visible);
    EXPECT_EQ(g.count("solid"), 80);  // only the floor's
    EXPECT_EQ(rt::sprite_name(g.find("pplatform")->sprite), "spr_poutline");
    EXPECT_FALSE(g.playing("snd_switchsong"));
    g.frames(1);
    EXPECT_TRUE(g.playing("snd_music_13"));
    EXPECT_EQ(g.starts_of("snd_music_13"), 2);  // from its start again
}

// Coins and bricks trade places for the effect and come back, less what was taken meanwhile.
TEST(TimedSwitch, CoinsAndBricksTradePlacesAndComeBackMinusWhatWasTaken) {
    const std::string things = kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n" +
                               "place 20 brick 560 96\nplace 21 brick 576 96\nplace 22 brick 592 96\n";
    SwitchGame g({floor_room(things, "rmSwitchCoins")});
    const int64_t started = press_pswitch(g);
    g.frames(1);
    EXPECT_EQ(g.count("coin"), 0);
    EXPECT_EQ(g.count("coinchange"), 3);
    EXPECT_EQ(g.count("brick"), 2);
    // One switch coin taken, one brick of a coin gone: neither comes back.
    g.find("coinchange")->destroy();
    g.find("brick")->destroy();
    g.run_to(started + velto::switch_effect::kFrames + 1);
    EXPECT_EQ(g.count("coinchange"), 0);
    EXPECT_EQ(g.count("brick"), 2);
    EXPECT_EQ(g.count("coin"), 1);
}

TEST(TimedSwitch, ACoinWhereABrickStoodIsTakenLikeACoin) {
    SwitchGame g({floor_room("place 1 velto 100 160\nplace 2 coinchange 140 176\n", "rmCoinChange")});
    g.frames(2);
    g.press(rt::Key::Right);
    ASSERT_TRUE(g.run_until([&] { return g.find("coinchange") == nullptr; }, 60));
    EXPECT_EQ(global.coins, 1);
    EXPECT_EQ(g.starts_of("snd_coin"), 1);
    EXPECT_NE(g.find("100pts"), nullptr);
}

TEST(TimedSwitch, ASecondPressRestartsTheTimeWithoutASecondTrade) {
    SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n"
                                             "place 12 eswitch_red 200 176\n",
                             "rmSwitchTwice")});
    const int64_t first = press_pswitch(g);
    g.run_to(first + 300);
    g.drop_hero_on(200);
    ASSERT_TRUE(g.run_until([&] { return g.find("eswitch_red")->frame == 1; }, 60));
    const int64_t second = g.world.frame_number();
    EXPECT_EQ(g.camera()->alarm[Camera::switchtimer], velto::switch_effect::kFrames);
    EXPECT_EQ(g.count("spring_blue"), 1);  // a second trade would put a second one on the marker
    EXPECT_EQ(g.starts_of("snd_switchsong"), 1);
    g.run_to(first + velto::switch_effect::kFrames + 1);
    EXPECT_EQ(g.camera()->switchon, 1);
    g.run_to(second + velto::switch_effect::kFrames);
    EXPECT_EQ(g.camera()->switchon, 0);
}

// The `eswitch` and the red one: pressed, they rest 800 frames from their own press before they
// can be pressed again.
TEST(TimedSwitch, AReusableSwitchCanBePressedAgainEightHundredFramesAfterItsOwnPress) {
    for (const char* cls : {"eswitch", "eswitch_red"}) {
        SCOPED_TRACE(cls);
        SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 " + cls + " 200 176\n",
                                 "rmESwitch")});
        g.frames(1);
        rt::Instance* sw = g.find(cls);
        g.drop_hero_on(200);
        ASSERT_TRUE(g.run_until([&] { return sw->frame == 1; }, 60));
        const int64_t pressed = g.world.frame_number();
        EXPECT_EQ(g.camera()->switchon, 1);
        EXPECT_EQ(g.starts_of("snd_crunge"), 1);
        // Landed on again while it rests: nothing.
        g.run_to(pressed + 400);
        g.drop_hero_on(200);
        g.frames(40);
        EXPECT_EQ(g.starts_of("snd_crunge"), 1);
        g.run_to(pressed + velto::switch_effect::kFrames - 1);
        EXPECT_EQ(sw->frame, 1);
        g.frames(1);
        EXPECT_EQ(sw->frame, 0);
        EXPECT_EQ(g.camera()->switchon, 0);
        g.drop_hero_on(200);
        ASSERT_TRUE(g.run_until([&] { return sw->frame == 1; }, 60));
        EXPECT_EQ(g.camera()->switchon, 1);
        EXPECT_EQ(g.starts_of("snd_crunge"), 2);
    }
}

TEST(TimedSwitch, BesideASwitchTheRunKeyTakesItUpButNotTheRedOneNorASinkingOne) {
    struct Case {
        const char* cls;
        bool taken;
    } cases[] = {{"pswitch", true}, {"eswitch", true}, {"eswitch_red", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        SwitchGame g({floor_room(kSwitchThings + "place 3 velto 100 160\nplace 4 " + c.cls + " 140 176\n",
                                 "rmSwitchTake")});
        g.frames(2);
        g.press(velto::runkey);
        g.press(rt::Key::Right);
        g.frames(40);
        EXPECT_EQ(g.hero()->holding, c.taken ? 2 : 0);
        EXPECT_EQ(velto::number_field(*g.find(c.cls), "held"), c.taken ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_crunge"), 0);
        EXPECT_EQ(g.camera()->switchon, 0);
    }
    // Landed on with the run key held: once it sinks it is no longer a thing to take up.
    SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n", "rmSwitchSink")});
    g.frames(1);
    g.press(velto::runkey);
    g.drop_hero_on(112);
    ASSERT_TRUE(g.run_until([&] { return g.find("pswitch") == nullptr; }, 60));
    EXPECT_EQ(g.hero()->holding, 0);
    EXPECT_EQ(g.camera()->switchon, 1);
}

TEST(TimedSwitch, ASwitchHeldAtTheRoomsEndIsCarriedIntoTheNextRoom) {
    for (const char* cls : {"pswitch", "eswitch"}) {
        SCOPED_TRACE(cls);
        SwitchGame g({floor_room(kSwitchThings + "place 3 velto 100 160\nplace 4 " + cls +
                                     " 140 176\nplace 30 tf_goer 0 0 target=1\n",
                                 "rmSwitchOut"),
                      floor_room("place 1 camera 0 0\nplace 20 velto 100 160\n", "rmSwitchIn")});
        g.frames(2);
        g.press(velto::runkey);
        g.press(rt::Key::Right);
        ASSERT_TRUE(g.run_until([&] { return g.hero()->holding == 2; }, 60));
        g.find("tf_goer")->alarm[0] = 1;
        g.frames(3);
        ASSERT_EQ(g.world.room_name(), "rmSwitchIn");
        rt::Instance* sw = g.find(cls);
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(velto::number_field(*sw, "held"), 1);
        EXPECT_EQ(g.hero()->holding, 2);
    }
}

TEST(TimedSwitch, TheTimeLeftGoesToTheNextRoomAtLeastThirtyFrames) {
    struct Case {
        int left;
        int arrives;
    } cases[] = {{10, 30}, {200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n"
                                                 "place 30 tf_goer 0 0 target=1\n",
                                 "rmSwitchLeave"),
                      floor_room("place 1 camera 0 0\nplace 2 musicplayer 0 0 levelmusic=13\n"
                                 "place 20 velto 100 160\nplace 21 spring_hidden 200 176\nplace 22 pcoin 240 100\n",
                                 "rmSwitchArrive")});
        press_pswitch(g);
        g.camera()->alarm[Camera::switchtimer] = c.left + 1;  // counts down once more before the change
        g.find("tf_goer")->alarm[0] = 1;
        g.frames(1);
        EXPECT_EQ(global.pswitch, c.left);
        g.frames(1);  // the new room's build
        ASSERT_EQ(g.world.room_name(), "rmSwitchArrive");
        Camera* cam = g.camera();
        EXPECT_EQ(global.pswitch, 0);
        EXPECT_EQ(cam->alarm[Camera::switchtimer], c.arrives);
        EXPECT_EQ(cam->switchon, 0);
        EXPECT_FALSE(g.find("pcoin")->visible);
        g.frames(1);  // the restart: the swap on this room's things, the tune still the same
        EXPECT_EQ(cam->switchon, 1);
        EXPECT_TRUE(g.find("pcoin")->visible);
        EXPECT_NE(g.find("spring_blue"), nullptr);
        EXPECT_EQ(g.starts_of("snd_switchsong"), 1);
        EXPECT_TRUE(g.playing("snd_switchsong"));
        EXPECT_FALSE(g.playing("snd_music_13"));
        g.frames(c.arrives - 2);
        EXPECT_EQ(cam->switchon, 1);
        g.frames(1);
        EXPECT_EQ(cam->switchon, 0);
        EXPECT_EQ(g.find("spring_blue"), nullptr);
    }
}

// The tune ends with the effect whoever stands for the hero (he may be inside a door or flying
// off a note block), and no level tune starts while the star's or the switch's tune plays.
TEST(TimedSwitch, TheSwitchTuneEndsWithTheEffectAndHoldsTheLevelTuneBack) {
    SwitchGame g({floor_room(kSwitchThings + "place 3 velto 60 160\nplace 4 pswitch 112 176\n", "rmSwitchTune")});
    const int64_t started = press_pswitch(g);
    g.frames(2);
    // The star's end asks for the level tune while the switch tune plays: refused.
    g.find("musicplayer")->alarm[MusicPlayer::musicstart] = 1;
    g.frames(1);
    EXPECT_FALSE(g.playing("snd_music_13"));
    g.hero()->destroy();  // gone into a door: no `velto`, no `warpvelto`
    g.run_to(started + velto::switch_effect::kFrames);
    EXPECT_EQ(g.camera()->switchon, 0);
    EXPECT_FALSE(g.playing("snd_switchsong"));
    g.frames(1);
    EXPECT_TRUE(g.playing("snd_music_13"));
}

TEST(TimedSwitch, TheStarTuneHoldsTheLevelTuneBackToo) {
    SwitchGame g({floor_room("place 1 camera 0 0\nplace 2 musicplayer 0 0 levelmusic=13\n", "rmStarTune")});
    testing_game::ensure_sound("snd_starman", 2000);
    g.frames(3);
    g.world.audio().stop(rt::find_sound("snd_music_13"));
    g.world.audio().play(rt::find_sound("snd_starman"), 99, true);
    g.find("musicplayer")->alarm[MusicPlayer::musicstart] = 1;
    g.frames(2);
    EXPECT_FALSE(g.playing("snd_music_13"));
}

TEST(SwitchPlatform, OnTwiceKeepsOneSolidAndOffWithoutOneChangesNothing) {
    SwitchGame g({floor_room("place 9 pplatform 460 120\n", "rmPPlatform")});
    g.frames(1);
    rt::Instance* p = g.find("pplatform");
    const int floor = g.count("solid");
    rt::user_event(p, velto::switch_effect::platformoff_event);
    EXPECT_EQ(g.count("solid"), floor);
    EXPECT_EQ(rt::sprite_name(p->sprite), "spr_poutline");
    for (int i = 0; i < 2; ++i) rt::user_event(p, velto::switch_effect::platformon_event);
    g.frames(1);
    EXPECT_EQ(g.count("solid"), floor + 1);
    rt::user_event(p, velto::switch_effect::platformoff_event);
    g.frames(1);
    EXPECT_EQ(g.count("solid"), floor);
    // Removed while on, it takes its solid along.
    rt::user_event(p, velto::switch_effect::platformon_event);
    p->destroy();
    g.frames(1);
    EXPECT_EQ(g.count("solid"), floor);
}

}  // namespace
