// The springs: the bounce, taking one up and letting it go, the timed spring's way home, the blue
// spring of the timed switch, and which springs come along into the next room.
#include "frame/camera.hpp"
#include "frame/fields.hpp"
#include "frame/frame_classes.hpp"
#include "player/hero.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using velto::Camera;
using velto::global;

struct SpringGame : Game {
    explicit SpringGame(const std::vector<std::string>& rooms) : Game(rooms) {
        for (const char* s : {"snd_spring", "snd_superspring", "snd_yahoo", "snd_kick", "snd_bump"})
            testing_game::ensure_sound(s, 5);
    }
    int held(const char* cls) { return static_cast<int>(velto::number_field(*find(cls), "held", -1)); }
    // Walks right with the run key held until the hero holds something.
    bool take_up() {
        press(velto::runkey);
        press(rt::Key::Right);
        return run_until([&] { return hero()->holding == 2; }, 60);
    }
};

TEST(Spring, LandedOnItThrowsTheHeroUpHigherWithTheJumpKey) {
    struct Case {
        const char* cls;
        bool jump;
        double rise;
        const char* sound;
        bool cheer;
    } cases[] = {
        {"spring", true, -9, "snd_spring", false},
        {"spring", false, -5, "snd_spring", false},
        {"spring_super", true, -11.5, "snd_superspring", true},
        {"spring_super", false, -5, "snd_spring", false},
        {"spring_timed", true, -9, "snd_spring", false},
        {"spring_blue", false, -5, "snd_spring", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.jump ? " with the jump key" : ""));
        SpringGame g({floor_room("place 1 velto 120 100\nplace 2 " + std::string(c.cls) + " 112 176\n", "rmBounce")});
        g.frames(2);
        if (c.jump) g.press(velto::jumpkey);
        rt::Instance* s = g.find(c.cls);
        ASSERT_TRUE(g.run_until([&] { return s->anim_speed == 1; }, 60));
        const double bounced_at = g.hero()->y;
        EXPECT_EQ(double(g.hero()->vspeed), c.rise);
        EXPECT_EQ(g.hero()->jumpnow, velto::Jump::over);  // the key does not lengthen it
        EXPECT_EQ(g.starts_of(c.sound), 1);
        EXPECT_EQ(g.starts_of("snd_yahoo"), c.cheer ? 1 : 0);
        EXPECT_EQ(g.held(c.cls), 0);
        // The bounce plays once and the spring is at rest again.
        g.frames(4);
        EXPECT_EQ(s->anim_speed, 0);
        EXPECT_EQ(s->frame, 0);
        EXPECT_LT(double(g.hero()->y), bounced_at);
    }
}

TEST(Spring, TheRunKeyTakesItUpFromBesideAndLettingGoTossesItForward) {
    SpringGame g({floor_room("place 1 velto 100 160\nplace 2 spring 140 176\n", "rmSpringTake")});
    g.frames(2);
    ASSERT_TRUE(g.take_up());
    rt::Instance* s = g.find("spring");
    EXPECT_EQ(g.held("spring"), 1);
    EXPECT_EQ(double(s->gravity), 0);
    g.frames(5);
    EXPECT_EQ(g.starts_of("snd_spring"), 0);  // held, it never bounces
    const double running = g.hero()->hspeed;
    g.release(velto::runkey);
    g.frames(1);
    EXPECT_EQ(g.held("spring"), 0);
    EXPECT_EQ(g.hero()->holding, 0);
    EXPECT_EQ(g.hero()->iamkicking, 1);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
    EXPECT_DOUBLE_EQ(double(s->hspeed), running + 1.5 - 0.075);  // less a frame of friction
    EXPECT_EQ(double(s->vspeed), -1);
}

TEST(Spring, WithoutTheRunKeyWalkingIntoItDoesNothing) {
    SpringGame g({floor_room("place 1 velto 100 160\nplace 2 spring 140 176\n", "rmSpringWalk")});
    g.frames(2);
    g.press(rt::Key::Right);
    g.frames(40);
    EXPECT_EQ(g.held("spring"), 0);
    EXPECT_EQ(g.hero()->holding, 0);
}

// His hands emptied some other way (a new hero out of a pipe in the same room): without the run
// key the spring goes at his speed plus 1.5, with a small toss.
TEST(Spring, HandsEmptiedWithoutTheRunKeyLetItGo) {
    SpringGame g({floor_room("place 1 velto 100 160\nplace 2 spring 140 176\n", "rmSpringLost")});
    g.frames(2);
    ASSERT_TRUE(g.take_up());
    g.release(rt::Key::Right);
    g.release(velto::runkey);
    rt::Instance* s = g.find("spring");
    const double x = g.hero()->x;
    g.hero()->destroy();
    auto* v = rt::create_as<velto::Velto>(rt::find_class("velto"), x, 160);
    g.frames(1);
    EXPECT_EQ(g.held("spring"), 0);
    EXPECT_EQ(v->holding, 0);
    EXPECT_DOUBLE_EQ(double(s->hspeed), 1.5 - 0.075);
    EXPECT_EQ(double(s->vspeed), -1);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
}

TEST(TimedSpring, GoesHome500FramesAfterItsFirstPickUpBlinkingFrom400) {
    SpringGame g({floor_room("place 1 velto 100 160\nplace 2 spring_timed 140 176\n", "rmTimedSpring")});
    g.frames(2);
    ASSERT_TRUE(g.take_up());
    const int64_t first = g.world.frame_number();
    rt::Instance* s = g.find("spring_timed");
    EXPECT_EQ(velto::number_field(*s, "timed"), 1);
    // Dropped and taken up again: the countdown runs on from the first pick-up.
    g.release(velto::runkey);
    g.release(rt::Key::Right);
    g.frames(30);
    g.press(velto::runkey);
    g.press(rt::Key::Right);
    ASSERT_TRUE(g.run_until([&] { return g.hero()->holding == 2; }, 60));
    g.run_to(first + 399);
    EXPECT_EQ(double(s->alpha), 1);
    g.frames(1);
    EXPECT_DOUBLE_EQ(double(s->alpha), 0.4);
    g.frames(2);
    EXPECT_EQ(double(s->alpha), 1);
    g.run_to(first + 499);
    EXPECT_EQ(g.held("spring_timed"), 1);
    g.frames(1);
    EXPECT_EQ(double(s->x), 140);
    EXPECT_EQ(double(s->y), 176);
    EXPECT_EQ(g.held("spring_timed"), 0);
    EXPECT_EQ(g.hero()->holding, 0);
    EXPECT_EQ(velto::number_field(*s, "timed"), 0);
    EXPECT_EQ(double(s->alpha), 1);
    EXPECT_NE(g.find("smoke"), nullptr);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    // Nothing more runs until the next pick-up.
    g.frames(500);
    EXPECT_EQ(double(s->alpha), 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
}

TEST(TimedSpring, FallenIntoAPitItIsBackHomeOneFrameLater) {
    // A floor with a gap from x 160 to 191.
    const std::string floor = std::string(10, '#') + "  " + std::string(28, '#');
    SpringGame g({"room rmSpringPit\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow " + floor + "\nrow " + floor +
                  "\nplace 1 spring_timed 168 100\nplace 2 spring 200 100\n"});
    g.frames(1);
    rt::Instance* timed = g.find("spring_timed");
    rt::Instance* plain = g.find("spring");
    plain->x = 168;  // over the pit too
    ASSERT_TRUE(g.run_until([&] { return timed->y > 240; }, 120));
    EXPECT_EQ(g.find("smoke"), nullptr);
    g.frames(1);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(double(puff->x), 168);
    EXPECT_EQ(double(puff->y), 100);
    EXPECT_EQ(double(timed->x), 168);
    EXPECT_GT(double(timed->y), 100);  // home, then a frame of its fall at its speed
    EXPECT_LE(double(timed->y), 100 + 4.25);
    EXPECT_EQ(g.find("spring"), nullptr);  // a plain spring falls out of the game
}

TEST(BlueSpring, HeldWhenTheSwitchEndsItGoesInAPuffAndEmptiesTheHands) {
    SpringGame g({floor_room("place 1 camera 0 0\nplace 2 velto 100 160\nplace 3 spring_blue 140 176\n",
                             "rmBlueSpring")});
    g.frames(2);
    ASSERT_TRUE(g.take_up());
    Camera* cam = g.find<Camera>("camera");
    cam->switchon = 1;
    cam->alarm[Camera::switchtimer] = 1;
    const double x = g.find("spring_blue")->x;
    g.frames(1);
    EXPECT_EQ(g.find("spring_blue"), nullptr);
    EXPECT_EQ(g.hero()->holding, 0);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(double(puff->x), x);
}

TEST(Spring, OnlyThePlainAndTheSuperSpringComeAlongIntoTheNextRoom) {
    struct Case {
        const char* cls;
        bool comes;
    } cases[] = {{"spring", true}, {"spring_super", true}, {"spring_timed", false}, {"spring_blue", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        SpringGame g({floor_room("place 1 velto 100 160\nplace 2 " + std::string(c.cls) +
                                     " 140 176\nplace 3 tf_goer 0 0 target=1\n",
                                 "rmSpringOut"),
                      floor_room("place 1 camera 0 0\nplace 20 velto 100 160\n", "rmSpringIn")});
        g.frames(2);
        ASSERT_TRUE(g.take_up());
        g.find("tf_goer")->alarm[0] = 1;
        g.frames(3);
        ASSERT_EQ(g.world.room_name(), "rmSpringIn");
        rt::Instance* s = g.find(c.cls);
        EXPECT_EQ(s != nullptr, c.comes);
        EXPECT_EQ(g.hero()->holding, c.comes ? 2 : 0);
        if (s) { EXPECT_EQ(g.held(c.cls), 1); }
    }
}

}  // namespace
