// The hero on vines and nets, and the ninja clinging to walls.
#include "stage/terrain_fixture.hpp"

namespace {

using rt::Key;
using testing_terrain::floor_room;
using testing_terrain::Game;
using testing_terrain::kStandY;
using velto::global;
using velto::HeroState;
using velto::Jump;
using velto::Velto;

// A net from x 48 to 175 and y 64 to 191 over the floor, the hero standing in front of it.
const std::string kNet = floor_room("place 1 climb 48 64 xscale=8 yscale=8\nplace 2 velto 104 160\n", "rmNetTest");
// A vine 16 px wide and 64 high, from y 128 to the floor.
const std::string kVine = floor_room("place 1 climb 96 128 yscale=4\nplace 2 velto 104 160\n", "rmVineTest");

void expect_near(double got, double want, const std::string& what) { EXPECT_NEAR(got, want, 1e-9) << what; }

struct Climb {
    Game g;
    Velto* v = nullptr;
    explicit Climb(const std::string& room, int form = 1) : g({room}) {
        global.state = form;
        g.frames(3);
        v = g.hero();
    }
    // Up for a frame takes hold; `frames` more climb him up the area.
    void take_hold(int frames = 0) {
        g.press(Key::Up);
        g.frames(1 + frames);
        g.release(Key::Up);
    }
    // Runs frames while `going` holds, at most `most`; his box where the last frame began.
    template <class Going>
    Velto::Box run_while(Going going, int most) {
        Velto::Box began = v->box();
        for (int n = 0; n < most && going(); ++n) {
            began = v->box();
            g.frames(1);
        }
        EXPECT_FALSE(going()) << "still going after " << most << " frames";
        return began;
    }
};

TEST(Climb, UpTakesHoldInAClimbAreaWithEmptyHandsOnly) {
    struct Case {
        const char* what;
        void (*set)(Velto&);
        bool climbs;
    } cases[] = {
        {"empty hands", [](Velto&) {}, true},
        {"holding something", [](Velto& v) { v.holding = velto::Holding::in_front; }, false},
        {"carrying something", [](Velto& v) { v.holding = velto::Holding::overhead; }, false},
        {"swimming", [](Velto& v) { v.isswim = 1; }, false},
        {"beside the net", [](Velto& v) { v.x = 200; }, false},
    };
    for (const Case& c : cases) {
        Climb s(kNet);
        Velto* v = s.v;
        ASSERT_EQ(v->y, kStandY);
        v->hspeed = 0.5;
        c.set(*v);
        s.g.press(Key::Up);
        s.g.frames(1);
        EXPECT_EQ(v->state == HeroState::climbing, c.climbs) << c.what;
        if (!c.climbs) continue;
        EXPECT_EQ(v->gravity, 0) << c.what;
        EXPECT_EQ(v->hspeed, 0) << c.what;
        EXPECT_EQ(v->vspeed, -0.5) << c.what;  // taken hold before the step, which climbs at once
    }
}

TEST(Climb, HalfAPixelAFramePerArrowUpToOneAndStillWithNone) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        double h, v;
        int direct;
    } cases[] = {
        {"Up", {Key::Up}, 0, -1, 1},
        {"Down", {Key::Down}, 0, 1, 1},
        {"Up and Down climb up", {Key::Up, Key::Down}, 0, -1, 1},
        {"Left and Right move left", {Key::Left, Key::Right}, -1, 0, -1},
        {"Right and Down", {Key::Right, Key::Down}, 1, 1, 1},
        {"nothing", {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Climb s(kNet);
        Velto* v = s.v;
        s.take_hold(40);
        ASSERT_EQ(v->state, HeroState::climbing);
        s.g.frames(1);
        ASSERT_EQ(v->vspeed, 0) << "letting go of the arrows stops him at once";
        for (Key k : c.keys) s.g.press(k);
        s.g.frames(1);
        EXPECT_EQ(v->hspeed, c.h / 2) << c.what;
        EXPECT_EQ(v->vspeed, c.v / 2) << c.what;
        s.g.frames(1);
        const double x = v->x, y = v->y;
        s.g.frames(1);
        EXPECT_EQ(v->hspeed, c.h) << c.what;
        EXPECT_EQ(v->vspeed, c.v) << c.what;
        EXPECT_EQ(v->x - x, c.h) << c.what;
        EXPECT_EQ(v->y - y, c.v) << c.what;
        EXPECT_EQ(v->direct, c.direct) << c.what;
        EXPECT_EQ(v->state, HeroState::climbing) << c.what;
        EXPECT_EQ(v->gravity, 0) << c.what;
    }
}

TEST(Climb, OffTheTopOfAVineOrTheSideOfANetTheClimbEndsThatFrame) {
    struct Case {
        const std::string* room;
        Key arrow;
    } cases[] = {{&kVine, Key::Up}, {&kNet, Key::Right}};
    for (const Case& c : cases) {
        Climb s(*c.room);
        Velto* v = s.v;
        v->jumpnow = Jump::over;
        s.take_hold(30);  // well off the floor
        s.g.press(c.arrow);
        const Velto::Box began = s.run_while([v] { return v->state == HeroState::climbing; }, 200);
        EXPECT_EQ(v->state, HeroState::standing);
        EXPECT_EQ(v->jumpnow, Jump::ready);
        // The frame that let go began with his box just off the area.
        if (c.arrow == Key::Up) EXPECT_EQ(began.bottom, 127);
        else EXPECT_EQ(began.left, 176);
        s.g.frames(1);  // the land step finds him in the air
        EXPECT_EQ(v->state, HeroState::in_air);
        EXPECT_EQ(v->gravity, 0.3);
    }
}

TEST(Climb, TheJumpKeyJumpsOffAndWithUpHeldOnlyHops) {
    // Up let go: he jumps on; in the area the held jump's low gravity follows.
    {
        Climb s(kNet);
        Velto* v = s.v;
        s.take_hold(20);
        const double y = v->y;
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_EQ(v->state, HeroState::in_air);
        EXPECT_EQ(v->jumpnow, Jump::rising);
        EXPECT_EQ(v->y - y, -3.75);
        EXPECT_EQ(s.g.starts_of("snd_jump"), 1);
        s.g.frames(1);
        expect_near(v->vspeed, -3.75 + 0.1, "low gravity");
        EXPECT_EQ(s.g.starts_of("snd_spin"), 0);
    }
    // Up held: the next frame's Up takes hold again, so he rises 3.75 and climbs on.
    {
        Climb s(kNet);
        Velto* v = s.v;
        s.take_hold(20);
        const double y = v->y;
        s.g.press(Key::Up);
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_EQ(v->y - y, -3.75);
        s.g.frames(1);
        EXPECT_EQ(v->state, HeroState::climbing);
        EXPECT_EQ(v->y - y, -3.75 - 0.5);
        EXPECT_EQ(s.g.starts_of("snd_spin"), 0);
    }
    // At the area's edge the same frame lets go: no low gravity.
    {
        Climb s(kVine);
        Velto* v = s.v;
        s.take_hold();
        v->y = 128 - 32;  // his box's bottom row just above the vine
        s.g.press(velto::jumpkey);
        s.g.frames(1);
        EXPECT_EQ(v->state, HeroState::standing);
        EXPECT_EQ(v->jumpnow, Jump::ready);
        s.g.frames(1);
        expect_near(v->vspeed, -3.75 + 0.3, "full gravity");
    }
}

TEST(Climb, ASolidOverheadStopsTheClimb) {
    const std::string room =
        floor_room("place 1 climb 48 64 xscale=8 yscale=8\nplace 2 solid 96 32\nplace 3 velto 104 160\n", "rmNetRoof");
    Climb s(room);
    Velto* v = s.v;
    s.g.press(Key::Up);
    s.g.frames(140);
    EXPECT_EQ(v->state, HeroState::climbing);
    EXPECT_EQ(v->jumpnow, Jump::over);
    EXPECT_GE(v->bbox_top(), 48);
    const double y = v->y;
    s.g.frames(5);
    EXPECT_EQ(v->y, y);
}

// ---- the wall cling ----

// A wall from x 200, 64 px high from y 64, with water below it from y 200; the ninja falls beside
// it from y 60 and clings.
const std::string kWall =
    "room rmClingTest\nsize 640 480\nplace 1 solid1x4 200 64\nplace 2 swim 0 200 xscale=40 yscale=17\n"
    "place 3 velto 194 40\n";

struct Cling : Climb {
    explicit Cling(const std::string& room = kWall) : Climb(room, 11) {
        v->x = 195;  // his box's right edge on the column left of the wall
        g.press(Key::Right);
        for (int n = 0; n < 60 && v->state != HeroState::clinging; ++n) g.frames(1);
        g.release(Key::Right);
    }
};

TEST(Cling, HangsStillSlidesDownAndCreepsUpAtOne) {
    Cling s;
    Velto* v = s.v;
    ASSERT_EQ(v->state, HeroState::clinging);
    ASSERT_LT(v->y, 80);
    double y = v->y;
    s.g.frames(5);
    EXPECT_EQ(v->y, y);
    EXPECT_EQ(v->gravity, 0);
    struct Step {
        std::vector<Key> keys;
        double v;
    } steps[] = {{{Key::Down}, 0.5}, {{Key::Down}, 1}, {{Key::Down}, 1}, {{}, 0},
                 {{Key::Up}, -0.5},  {{Key::Up}, -1},  {{Key::Up, Key::Down}, -1}};
    for (const Step& st : steps) {
        for (Key k : {Key::Up, Key::Down}) s.g.release(k);
        for (Key k : st.keys) s.g.press(k);
        y = v->y;
        s.g.frames(1);
        EXPECT_EQ(v->vspeed, st.v);
        EXPECT_EQ(v->y - y, st.v);
        EXPECT_EQ(v->hspeed, 0);
        EXPECT_EQ(v->state, HeroState::clinging);
    }
}

TEST(Cling, AWallJumpSendsHimUpAndAwayFacingAway) {
    Cling s;
    Velto* v = s.v;
    ASSERT_EQ(v->state, HeroState::clinging);
    const double x = v->x, y = v->y;
    s.g.press(Key::Down);
    s.g.press(velto::jumpkey);
    s.g.frames(1);
    EXPECT_EQ(v->state, HeroState::in_air);
    EXPECT_EQ(v->jumpnow, Jump::rising);
    EXPECT_EQ(v->vspeed, -3.75);
    EXPECT_EQ(v->hspeed, -1.5);
    EXPECT_EQ(v->direct, -1);
    EXPECT_EQ(v->y - y, -3.75);
    EXPECT_EQ(v->x - x, -1.5);
    EXPECT_EQ(s.g.starts_of("snd_jump"), 1);
    s.g.release(Key::Down);
    s.g.frames(1);
    expect_near(v->vspeed, -3.75 + 0.1, "a held jump");
}

TEST(Cling, WhereTheWallEndsHeFalls) {
    struct Case {
        Key arrow;
        bool off_the_bottom;
    } cases[] = {{Key::Down, true}, {Key::Up, false}};
    for (const Case& c : cases) {
        Cling s;
        Velto* v = s.v;
        ASSERT_EQ(v->state, HeroState::clinging);
        v->jumpnow = Jump::over;
        s.g.press(c.arrow);
        const Velto::Box began = s.run_while([v] { return v->state == HeroState::clinging; }, 120);
        EXPECT_EQ(v->state, HeroState::in_air);
        EXPECT_EQ(v->jumpnow, Jump::ready);
        EXPECT_EQ(v->isswim, 0);
        // The frame that let go began with the wall strip (from 4 rows under his box's top to the
        // row above its bottom) just off the wall, rows 64 to 127.
        if (c.off_the_bottom) EXPECT_EQ(began.top + 4, 128);
        else EXPECT_EQ(began.bottom - 1, 63);
        s.g.release(c.arrow);
        const double fall = v->vspeed;
        s.g.frames(1);
        expect_near(v->vspeed - fall, 0.3, "he falls");
    }
}

TEST(Cling, HeLetsGoWhenHeIsNoLongerTheNinja) {
    Cling s;
    Velto* v = s.v;
    ASSERT_EQ(v->state, HeroState::clinging);
    v->jumpnow = Jump::over;
    global.state = 1;
    s.g.frames(1);
    EXPECT_EQ(v->state, HeroState::standing);
    EXPECT_EQ(v->jumpnow, Jump::ready);
    s.g.frames(1);
    EXPECT_EQ(v->state, HeroState::in_air);
}

TEST(Cling, SlidingDownAWallIntoWaterStartsSwimming) {
    // A wall reaching into the water.
    const std::string room =
        "room rmClingWater\nsize 640 480\nplace 1 solid1x4 200 64\nplace 2 solid1x4 200 128\n"
        "place 3 swim 0 200 xscale=40 yscale=17\nplace 4 velto 194 40\n";
    Cling s(room);
    Velto* v = s.v;
    ASSERT_EQ(v->state, HeroState::clinging);
    s.g.press(Key::Down);
    const Velto::Box began = s.run_while([v] { return v->isswim == 0; }, 200);
    EXPECT_EQ(v->state, HeroState::standing);
    EXPECT_EQ(began.bottom, 200);  // his box's bottom row had just reached the water
    bool splashed = false;
    for (rt::Instance* i : s.g.world.everything())
        splashed = splashed || (i->class_name() == "smoke" && rt::sprite_name(i->sprite) == "spr_splash");
    EXPECT_TRUE(splashed);
    s.g.frames(1);  // from here on he swims
    EXPECT_EQ(v->gravity, 0.125);
}

}  // namespace
