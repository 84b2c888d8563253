// The slope slide and the shell slide: downhill 0.1 a frame faster up to 3, the brakes on flat
// ground, the ends, the hero's safety and speed afterwards, the shell's bounce and bump at walls,
// the penguin's stop, and the jump.
#include <cmath>
#include <string>

#include "frame/fields.hpp"
#include "player/form_scene.hpp"

namespace {

using rt::Key;
using testing_player::FormScene;
using velto::Form;
using velto::Velto;

rt::Instance* find(const char* cls) { return rt::first(rt::find_class(cls)); }

// Slopes rising to the right from the floor at x 200, `n` pieces of `w` by 16, each one 16 higher.
std::string staircase(const char* piece, int w, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "place " + std::to_string(10 + i) + " " + piece + " " + std::to_string(200 + w * i) + " " +
             std::to_string(176 - 16 * i) + "\n";
    return s;
}

// The hero settled on the slopes at `x`, then Down held.
struct SlopeScene : FormScene {
    SlopeScene(Form form, const std::string& room, double at) : FormScene(form, room) {
        v->x = at;
        v->y = 40;
        g.frames(60);
        g.press(Key::Down);
        g.frames(1);
    }
};

// ---------------------------------------------------------------- the slope slide

TEST(SlopeSlide, SteepOrGentleItGainsATenthAFrameDownhillUpToThree) {
    struct Case {
        const char* piece;
        int w, n;
        double at;
    } cases[] = {{"slope_r", 32, 4, 316}, {"slope_sr", 16, 6, 290}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        SlopeScene s(Form::big, staircase(c.piece, c.w, c.n), c.at);
        rt::Instance* slide = find("slider");
        ASSERT_NE(slide, nullptr);
        EXPECT_FALSE(s.v->visible);
        ASSERT_NEAR(double(slide->hspeed), -0.1, 1e-9) << "its first step came in the frame of the press";
        for (int n = 2; n <= 36; ++n) {
            s.g.frames(1);
            ASSERT_NEAR(double(slide->hspeed), std::max(-0.1 * n, -3.0), 1e-9) << "frame " << n;
        }
        EXPECT_NEAR(double(s.v->hspeed), -3, 1e-9) << "he goes at its speed";
        EXPECT_EQ(s.v->invincible, 1);
    }
}

// Off the bottom of the slope it brakes by 0.1 a frame and ends once stopped: he is back, hurtable,
// standing still.
TEST(SlopeSlide, OnTheFlatItBrakesByATenthAndEndsOnceStopped) {
    SlopeScene s(Form::big, staircase("slope_r", 32, 2), 250);
    rt::Instance* slide = find("slider");
    ASSERT_NE(slide, nullptr);
    while (rt::exists(rt::find_class("slider")) && slide->x > 170) s.g.frames(1);
    ASSERT_TRUE(rt::exists(rt::find_class("slider")));
    double was = slide->hspeed;
    ASSERT_LT(was, -1);
    while (rt::exists(rt::find_class("slider"))) {
        s.g.frames(1);
        if (!rt::exists(rt::find_class("slider"))) break;
        EXPECT_NEAR(double(slide->hspeed), std::min(was + 0.1, 0.0), 1e-9);
        was = slide->hspeed;
    }
    EXPECT_NEAR(was, 0, 0.05);
    EXPECT_TRUE(s.v->visible);
    EXPECT_EQ(s.v->invincible, 0);
    EXPECT_NEAR(double(s.v->hspeed), 0, 0.05);
}

TEST(SlopeSlide, LettingGoOfDownEndsItAndTheHeroKeepsItsSpeed) {
    SlopeScene s(Form::fire, staircase("slope_r", 32, 4), 316);
    s.g.frames(20);
    rt::Instance* slide = find("slider");
    ASSERT_NE(slide, nullptr);
    const double speed = slide->hspeed;
    ASSERT_NEAR(speed, -2.1, 1e-9);
    s.g.release(Key::Down);
    s.g.frames(1);
    EXPECT_FALSE(rt::exists(rt::find_class("slider")));
    EXPECT_TRUE(s.v->visible);
    EXPECT_EQ(double(s.v->hspeed), speed);
    EXPECT_EQ(s.v->invincible, 0);
}

// A wall at the foot of the slope stops it dead; stopped off the slope, it is over.
TEST(SlopeSlide, AWallStopsIt) {
    SlopeScene s(Form::big, staircase("slope_r", 32, 2) + "place 30 solid 160 176\n", 250);
    s.g.frames(40);
    EXPECT_FALSE(rt::exists(rt::find_class("slider")));
    EXPECT_EQ(double(s.v->hspeed), 0);
    EXPECT_GE(s.v->box().left, 176);
}

// ---------------------------------------------------------------- his safety

// Whatever kept him safe before the slide ends when it would have; what the slide gave him ends
// with the slide, unless he was made safe again meanwhile (a power-up, a star).
TEST(Slides, SafetyFromBeforeOrDuringTheSlideKeepsItsOwnEnd) {
    struct Case {
        const char* name;
        int before;  // frames of safety left as the slide starts (0: none)
        int during;  // frames of safety given on the slide's 5th frame (0: none)
        int safe_after;
        int safe_at_100;
    } cases[] = {
        {"none", 0, 0, 0, 0},
        {"outlasting the slide", 90, 0, 1, 0},
        {"running out during it", 10, 0, 0, 0},
        {"given during it", 0, 60, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormScene s(Form::shell);
        s.g.press(Key::Right);
        s.g.frames(30);
        s.g.release(Key::Right);
        if (c.before) velto::hero::make_safe(*s.v, c.before);
        s.g.press(Key::Down);
        s.g.frames(1);
        ASSERT_TRUE(rt::exists(rt::find_class("inshell")));
        s.g.frames(4);
        if (c.during) velto::hero::make_safe(*s.v, c.during);
        s.g.frames(25);
        EXPECT_EQ(s.v->invincible, 1) << "safe while sliding";
        s.g.release(Key::Down);
        s.g.frames(1);
        ASSERT_FALSE(rt::exists(rt::find_class("slider")));
        EXPECT_EQ(s.v->invincible, c.safe_after);
        s.g.frames(70);
        EXPECT_EQ(s.v->invincible, c.safe_at_100);
    }
}

TEST(Slides, WithTheHeroGoneTheSlideGoesToo) {
    for (const char* cls : {"slider", "inshell"}) {
        SCOPED_TRACE(cls);
        FormScene s(Form::shell);
        s.g.press(Key::Down);
        rt::create(rt::find_class(cls), s.v->x, s.v->y);
        s.g.frames(1);
        rt::destroy(s.v);
        s.g.frames(1);
        EXPECT_FALSE(rt::exists(rt::find_class("slider")));
    }
}

// ---------------------------------------------------------------- the shell slide

// Walking right, Down: the slide keeps his walking speed, braking by 0.02 a frame on the flat.
struct ShellScene : FormScene {
    explicit ShellScene(Form form, const std::string& extra = "") : FormScene(form, extra) {
        g.press(Key::Right);
        g.frames(30);
        g.release(Key::Right);
        g.press(Key::Down);
        g.frames(1);
        slide = find("inshell");
    }
    rt::Instance* slide = nullptr;
};

TEST(ShellSlide, KeepsTheWalkingSpeedAndBrakesByTwoHundredthsOnTheFlat) {
    for (Form form : {Form::shell, Form::penguin}) {
        SCOPED_TRACE(static_cast<int>(form));
        ShellScene s(form);
        ASSERT_NE(s.slide, nullptr);
        const double start = s.slide->hspeed;
        EXPECT_GT(start, 1.4);
        s.g.frames(10);
        EXPECT_NEAR(double(s.slide->hspeed), start - 10 * 0.02, 1e-9);
        EXPECT_NEAR(double(s.v->x), double(s.slide->x), 0.05) << "he rides along";
        EXPECT_FALSE(s.v->visible);
    }
}

// The shell turns into the spinning shell after 6 frames; the penguin lies still on frame 2 of its
// swim. Either ends when the form changes.
TEST(ShellSlide, LooksAndAFormChangeEndsIt) {
    ShellScene shell(Form::shell);
    ASSERT_NE(shell.slide, nullptr);
    EXPECT_EQ(rt::sprite_name(shell.slide->sprite), "spr_velto_shell_duck");
    shell.g.frames(6);
    EXPECT_EQ(rt::sprite_name(shell.slide->sprite), "spr_inshell");
    EXPECT_NEAR(double(shell.slide->anim_speed), double(shell.slide->hspeed) / 6, 0.01);
    velto::global.state = Form::penguin;
    shell.g.frames(1);
    EXPECT_FALSE(rt::exists(rt::find_class("inshell")));

    ShellScene penguin(Form::penguin);
    ASSERT_NE(penguin.slide, nullptr);
    EXPECT_EQ(rt::sprite_name(penguin.slide->sprite), "spr_velto_penguin_swim");
    penguin.g.frames(6);
    EXPECT_EQ(double(penguin.slide->frame), 2);
    EXPECT_EQ(double(penguin.slide->anim_speed), 0);
    velto::global.state = Form::shell;
    penguin.g.frames(1);
    EXPECT_FALSE(rt::exists(rt::find_class("inshell")));
}

// A coin block standing on the floor in its way: the shell bumps it and comes back, the penguin
// stops against it.
TEST(ShellSlide, TheShellBouncesOffAWallBumpingTheBlockThePenguinStops) {
    struct Case {
        Form form;
        bool bounces;
    } cases[] = {{Form::shell, true}, {Form::penguin, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        ShellScene s(c.form, "place 30 block_coin 176 176\n");
        ASSERT_NE(s.slide, nullptr);
        rt::Instance* block = find("block_coin");
        const int bumps = s.g.starts_of("snd_bump");
        double before = 0;
        for (int n = 0; n < 60 && s.slide->hspeed > 0; ++n) {
            before = s.slide->hspeed;
            s.g.frames(1);
        }
        ASSERT_GT(before, 0.5);
        EXPECT_LE(s.slide->bbox_right(), 175) << "backed out of the block";
        if (c.bounces) {
            EXPECT_NEAR(double(s.slide->hspeed), -before, 0.05);
            EXPECT_GT(s.g.starts_of("snd_bump"), bumps);
            s.g.frames(1);
            EXPECT_EQ(velto::number_field(*block, "ready"), 1) << "the bumper bumped it";
        } else {
            EXPECT_EQ(double(s.slide->hspeed), 0);
            EXPECT_EQ(s.g.starts_of("snd_bump"), bumps);
            EXPECT_FALSE(rt::exists(rt::find_class("blockbumper")));
        }
    }
}

TEST(ShellSlide, TheJumpKeyLiftsHimAtThreeAndTheSlideFollows) {
    for (Form form : {Form::shell, Form::penguin}) {
        SCOPED_TRACE(static_cast<int>(form));
        ShellScene s(form);
        ASSERT_NE(s.slide, nullptr);
        s.g.frames(2);
        const int jumps = s.g.starts_of("snd_jump");
        s.tap(velto::jumpkey);
        EXPECT_EQ(s.g.starts_of("snd_jump"), jumps + 1);
        EXPECT_DOUBLE_EQ(double(s.v->vspeed), -3 + 0.3) << "-3, then a frame of his gravity";
        s.g.frames(3);
        EXPECT_TRUE(rt::exists(rt::find_class("inshell")));
        EXPECT_LT(double(s.v->y), testing_terrain::kStandY);
        s.g.frames(1);
        EXPECT_EQ(double(s.slide->y), double(s.v->y) - double(s.v->vspeed)) << "a frame behind him";
        // In the air the key does nothing.
        s.tap(velto::jumpkey);
        EXPECT_EQ(s.g.starts_of("snd_jump"), jumps + 1);
    }
}

}  // namespace
