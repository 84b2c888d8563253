// The hero in water: strokes, sinking, steering, the frog's and penguin's free swimming, ceilings
// and the way out through the surface.
#include <cmath>

#include "stage/terrain_fixture.hpp"

namespace {

using rt::Key;
using testing_terrain::Game;
using velto::global;
using velto::Velto;

constexpr double kSurface = 160;
constexpr double kBottom = 400;
constexpr double kOnBottomY = kBottom - 32;

// A 640 by 480 room: water from y 160 down to a floor of solids at y 400, and whatever is given.
std::string pool(const std::string& extra) {
    return "room rmPoolTest\nsize 640 480\ntiles 16 16 0 400\nlegend # solid\nrow " + std::string(40, '#') +
           "\nrow " + std::string(40, '#') + "\nplace 1 swim 0 160 xscale=40 yscale=15\n" + extra;
}
const std::string kDeep = pool("place 2 velto 160 240\n");
const std::string kOnBottom = pool("place 2 velto 160 368\n");

// A game in the form given, its hero swimming after three frames.
struct Swim {
    Game g;
    Velto* v = nullptr;
    Swim(const std::string& room, int form) : g({room}) {
        global.state = form;
        g.frames(3);
        v = g.hero();
    }
};

void expect_near(double got, double want, const std::string& what) { EXPECT_NEAR(got, want, 1e-9) << what; }

rt::Instance* splash(Game& g) {
    for (rt::Instance* i : g.world.everything())
        if (i->class_name() == "smoke" && rt::sprite_name(i->sprite) == "spr_splash") return i;
    return nullptr;
}

TEST(Swim, EachPressOfTheJumpKeyStrokesByTheArrowHeld) {
    struct Case {
        const char* what;
        const std::string* room;
        int form;
        velto::Holding holding;
        Key arrow;     // Left stands for no arrow: a stroke takes no notice of the sides
        double after;  // the speed the frame leaves: the stroke, plus the water's gravity off the bottom
        int isduck;
    } cases[] = {
        {"plain", &kDeep, 1, velto::Holding::empty, Key::Left, -2.5 + 0.125, 0},
        {"Up", &kDeep, 1, velto::Holding::empty, Key::Up, -3.5 + 0.125, 0},
        {"Down", &kDeep, 1, velto::Holding::empty, Key::Down, -1 + 0.125, 0},
        {"Down, ducking on the bottom", &kOnBottom, 1, velto::Holding::empty, Key::Down, -2.5, 1},
        {"Down, on the bottom in a form that never ducks", &kOnBottom, 0, velto::Holding::empty, Key::Down, -1, 0},
        {"the frog holding something", &kDeep, 6, velto::Holding::in_front, Key::Up, -3.5 + 0.125, 0},
    };
    for (const Case& c : cases) {
        Swim s(*c.room, c.form);
        Velto* v = s.v;
        ASSERT_EQ(v->isswim, 1) << c.what;
        v->holding = c.holding;
        s.g.frames(1);
        s.g.press(c.arrow);
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_DOUBLE_EQ(v->vspeed, c.after) << c.what;
        EXPECT_EQ(v->isduck, c.isduck) << c.what;
        EXPECT_EQ(v->jumpnow, velto::Jump::rising) << c.what;
        EXPECT_EQ(s.g.starts_of("snd_swim"), 1) << c.what;
        // Every press strokes again, with no pause and no ground.
        s.g.release(velto::jumpkey);
        s.g.frames(1);
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_EQ(s.g.starts_of("snd_swim"), 2) << c.what;
    }
}

TEST(Swim, HeSinksOneAndFiveEighthsAFrameAndStandsOnTheBottom) {
    // The sink cap of 1.5 comes in the step; the water's gravity is added after it.
    Swim s(kDeep, 1);
    Velto* v = s.v;
    s.g.frames(20);
    for (int n = 0; n < 10; ++n) {
        const double y = v->y;
        s.g.frames(1);
        expect_near(v->y - y, 1.625, "sink " + std::to_string(n));
        EXPECT_EQ(v->vspeed, 1.625) << n;
        EXPECT_EQ(v->state, 2);
    }
    s.g.frames(100);
    EXPECT_EQ(v->y, kOnBottomY);
    EXPECT_EQ(v->vspeed, 0);
    EXPECT_EQ(v->state, 0);
    EXPECT_EQ(v->isswim, 1);
}

TEST(Swim, SidewaysAtHalfAPixelOnTheBottomAndOneAndAHalfOffIt) {
    struct Case {
        const std::string* room;
        double cap;
    } cases[] = {{&kOnBottom, 0.5}, {&kDeep, 1.5}};
    for (const Case& c : cases) {
        Swim s(*c.room, 1);
        Velto* v = s.v;
        s.g.press(Key::Right);
        s.g.frames(8);
        expect_near(v->hspeed, 0.48, "0.06 a frame");
        s.g.frames(20);
        EXPECT_EQ(v->hspeed, c.cap);
        const double x = v->x;
        s.g.frames(1);
        expect_near(v->x - x, c.cap, "a frame at the cap");
        EXPECT_EQ(v->direct, 1);
        // Turning back adds 0.075 while he still moves the other way; no arrow slows him by 0.05.
        s.g.release(Key::Right);
        s.g.press(Key::Left);
        s.g.frames(1);
        expect_near(v->hspeed, c.cap - 0.135, "turning");
        EXPECT_EQ(v->direct, -1);
        s.g.release(Key::Left);
        s.g.frames(1);
        expect_near(v->hspeed, c.cap - 0.185, "no arrow");
    }
}

TEST(Swim, FrogAndPenguinWithEmptyHandsSwimFreelyAndStopDead) {
    for (int form : {6, 14}) {
        Swim s(kDeep, form);
        Velto* v = s.v;
        rt::Audio& audio = s.g.world.audio();
        s.g.press(Key::Up);
        const double rises[] = {-0.5, -1, -1.5, -1.5};
        for (double r : rises) {
            s.g.frames(1);
            EXPECT_EQ(v->vspeed, r) << form;
        }
        EXPECT_EQ(v->swimtype, 1);
        EXPECT_EQ(v->gravity, 0);
        EXPECT_EQ(v->state, 1);
        EXPECT_EQ(v->noisy, 1);
        EXPECT_TRUE(audio.is_playing(rt::find_sound("snd_swim"))) << form;
        s.g.press(Key::Right);  // a diagonal shows the sideways pose
        s.g.frames(3);
        EXPECT_EQ(v->hspeed, 1.5);
        EXPECT_EQ(v->swimtype, 0);
        EXPECT_EQ(v->direct, 1);
        EXPECT_EQ(s.g.starts_of("snd_swim"), 1) << "the loop starts once";
        s.g.release(Key::Up);
        s.g.release(Key::Right);
        s.g.frames(1);
        const double x = v->x, y = v->y;
        s.g.frames(5);
        EXPECT_EQ(v->x, x);
        EXPECT_EQ(v->y, y);
        EXPECT_EQ(v->noisy, 0);
        EXPECT_FALSE(audio.is_playing(rt::find_sound("snd_swim"))) << form;
        // The jump key gives no stroke.
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_EQ(v->vspeed, 0);
        s.g.release(velto::jumpkey);
        s.g.press(Key::Down);
        s.g.frames(1);
        EXPECT_EQ(v->vspeed, 0.5);
        EXPECT_EQ(v->swimtype, 2);
        EXPECT_EQ(v->isduck, 0) << "the penguin does not duck in water";
    }
}

TEST(Swim, ACeilingBumpsAStrokeSwimmerAndPushesAFreeSwimmerDownSilently) {
    // A block in the water above him: its bottom row at y 223, his box's top at y + 6.
    const std::string room = pool("place 2 velto 160 240\nplace 3 solid 152 208\n");
    for (int form : {1, 6}) {
        Swim s(room, form);
        Velto* v = s.v;
        v->y = 219;  // his box's top row, y 225, two rows below the block
        v->vspeed = 0;
        if (form == 1) {
            s.g.press(velto::jumpkey);
            s.g.frames(1);  // a stroke at -2.5 takes his top row into the block's
            s.g.release(velto::jumpkey);
            s.g.frames(1);
            EXPECT_EQ(s.g.starts_of("snd_bump"), 1);
            EXPECT_EQ(v->vspeed, 1 + 0.125);
        } else {
            s.g.press(Key::Up);
            s.g.frames(4);
            EXPECT_EQ(s.g.starts_of("snd_bump"), 0);
            EXPECT_EQ(v->vspeed, -1.5);  // he keeps pressing up
            // and every frame is pushed down to the block's underside (his top row on its bottom
            // row, y 217), to rise 1.5 into it again.
            for (int n = 0; n < 6; ++n) {
                s.g.frames(1);
                EXPECT_GE(v->y, 217 - 2) << n;
                EXPECT_LE(v->y, 217 - 1.5) << n;
            }
        }
        EXPECT_EQ(v->jumpnow, velto::Jump::over) << form;
    }
}

TEST(Swim, OutThroughTheSurface) {
    // He strokes from just under the surface, his box's bottom row on the water's top row: the
    // frame's motion lifts him out by the stroke. At -3.5 his feet end more than two rows above
    // the water, and the way out is still through the surface.
    struct Case {
        Key arrow;
        bool jump_held;
        double stroke;
    } cases[] = {{Key::Up, true, -3.5}, {Key::Up, false, -3.5}, {Key::Left, true, -2.5}, {Key::Left, false, -2.5}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.stroke) + (c.jump_held ? " held" : " let go");
        Swim s(kDeep, 1);
        Velto* v = s.v;
        v->y = kSurface - 31;
        v->vspeed = 0;
        s.g.press(c.arrow);
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        ASSERT_EQ(v->isswim, 1) << what;
        EXPECT_DOUBLE_EQ(v->y, kSurface - 31 + c.stroke + 0.125) << what;
        if (!c.jump_held) s.g.release(velto::jumpkey);
        s.g.release(c.arrow);
        const double x = v->x, y = v->y;
        s.g.frames(1);
        EXPECT_EQ(v->isswim, 0) << what;
        rt::Instance* sp = splash(s.g);
        ASSERT_NE(sp, nullptr) << what;
        EXPECT_EQ(sp->xstart, x - 8);
        EXPECT_EQ(sp->ystart, y + 17);
        EXPECT_EQ(v->jumpnow, velto::Jump::rising) << what;
        EXPECT_DOUBLE_EQ(v->vspeed, (c.jump_held ? -3.85 : c.stroke + 0.125) + 0.125) << what;
        // On land the jump's low gravity holds while he rises fast.
        const double before = v->vspeed;
        s.g.frames(1);
        expect_near(v->vspeed - before, 0.1, what);
    }
}

TEST(Swim, OutOfTheSideOfThePoolWithoutSplashOrJump) {
    // A pool 64 px wide on the floor; he walks out of its side on the bottom.
    const std::string room =
        "room rmSidePool\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(40, '#') +
        "\nrow " + std::string(40, '#') + "\nplace 1 swim 64 128 xscale=4 yscale=4\nplace 2 velto 110 160\n";
    Swim s(room, 1);
    Velto* v = s.v;
    ASSERT_EQ(v->isswim, 1);
    v->jumpnow = velto::Jump::rising;
    s.g.press(Key::Right);
    for (int n = 0; n < 120 && v->isswim == 1; ++n) s.g.frames(1);
    ASSERT_EQ(v->isswim, 0);
    EXPECT_EQ(splash(s.g), nullptr);
    EXPECT_EQ(v->jumpnow, velto::Jump::ready);
}

TEST(Swim, WaterEndsTheSpinAndTheRunExceptTheShoesSpin) {
    for (velto::Mount mount : {velto::Mount::none, velto::Mount::shoe}) {
        Swim s(kDeep, 1);
        Velto* v = s.v;
        global.drubo = mount;
        v->stompstyle = 1;
        v->isrun = 1;
        s.g.frames(1);
        EXPECT_EQ(v->stompstyle, mount == velto::Mount::shoe ? 1 : 0);
        EXPECT_EQ(v->isrun, 0);
        global.drubo = velto::Mount::none;
    }
}

// The float's loop flag goes with its sound, so a float after the swim loops it again.
TEST(Swim, AFloatIntoWaterStopsItsSound) {
    Swim s(kDeep, 10);
    Velto* v = s.v;
    rt::Audio& audio = s.g.world.audio();
    audio.play(rt::find_sound("snd_spin"), 0, true);
    v->floatnow = 1;
    s.g.frames(1);
    EXPECT_FALSE(audio.is_playing(rt::find_sound("snd_spin")));
    EXPECT_EQ(v->floatnow, 0);
}

}  // namespace
