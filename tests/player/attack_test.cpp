// The attack key and the moves on the jump and Down keys: the shots and their caps, the spin
// jump's two shots, what blocks the key, the net punch, the statue or tail spin of the tail forms,
// the tail wag and the slides.
#include <iterator>
#include <vector>

#include "enemies/enemy_fixture.hpp"
#include "player/form_scene.hpp"
#include "frame/camera.hpp"
#include "items/carryparents.hpp"

namespace {

using rt::Key;
using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::Form;
using velto::global;
using velto::Velto;

// A 16 by 16 enemy that does nothing at all, not even to the hero.
velto::Contact inert() {
    velto::Contact c;
    c.rule = velto::ContactRule::None;
    return c;
}
testing_enemies::TestMember<> gatefoe("tf_gatefoe", "parenemy", inert());

// A 16 by 16 thing to hold, left lying.
struct LyingThing : velto::Held {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<LyingThing> lying("tf_lyingthing", "holdparent", [](auto& c) { c.on_create(&LyingThing::create); });

int count(const char* cls) { return rt::count(rt::find_class(cls)); }

// The form scene, with a spin jump and the newest shot.
struct Scene : testing_player::FormScene {
    using FormScene::FormScene;
    // A spin jump, started in this frame.
    void spin_jump() {
        g.press(Key::Up);
        tap(velto::jumpkey);
        g.release(Key::Up);
        ASSERT_EQ(v->stompstyle, 1);
    }
    rt::Instance* newest(const char* cls) {
        rt::Instance* last = nullptr;
        for (rt::Instance* i : rt::all(rt::find_class(cls))) last = i;
        return last;
    }
};

// ---------------------------------------------------------------- shots

struct ShotCase {
    Form form;
    const char* cls;
    int cap;
    double dy;  // start point below his y
    double spin_speed;
};
const ShotCase kShotForms[] = {
    {Form::fire, "fireball", 2, 16, 3},   {Form::hammer, "hammer", 2, 16, 2},     {Form::ice, "iceball", 1, 16, 3},
    {Form::penguin, "iceball", 1, 16, 3}, {Form::super, "superball", 2, 16, 2},   {Form::ninja, "shuriken", 2, 20, 5},
};
// The bomb form throws with the key only, never on a spin jump.
const ShotCase kBombForm{Form::bomb, "minibomb", 1, 16, 0};

TEST(AttackKey, EachShootingFormThrowsFromItsStartPointUpToItsCap) {
    std::vector<ShotCase> forms(std::begin(kShotForms), std::end(kShotForms));
    forms.push_back(kBombForm);
    for (const ShotCase& c : forms) {
        SCOPED_TRACE(c.cls);
        Scene s(c.form);
        const double x = s.v->x, y = s.v->y;
        s.tap(velto::firekey);
        ASSERT_EQ(count(c.cls), 1);
        rt::Instance* shot = s.newest(c.cls);
        EXPECT_EQ(shot->xstart, x);
        EXPECT_EQ(shot->ystart, y + c.dy);
        EXPECT_EQ(s.v->firing, 8);  // 9, less the end step of the shot's own frame
        for (int n = 1; n <= c.cap; ++n) {
            s.g.frames(1);
            s.tap(velto::firekey);
        }
        EXPECT_EQ(count(c.cls), c.cap);
        EXPECT_EQ(s.v->firing, 6) << "a refused shot sets no pose";
    }
}

TEST(AttackKey, TheCapCountsShotsWhoeverMadeThem) {
    Scene s(Form::fire);
    for (int n = 0; n < 2; ++n) rt::create(rt::find_class("fireball"), 140, 100);
    s.tap(velto::firekey);
    EXPECT_EQ(count("fireball"), 2);
    EXPECT_EQ(s.v->firing, 0);
}

// Ducking stops every shot; the penguin in water and the ninja on a wall throw nothing.
TEST(AttackKey, NoShotWhileDuckingSwimmingAsAPenguinOrClingingAsANinja) {
    struct Case {
        const char* name;
        Form form;
        const char* cls;
        void (*set)(Velto&);
    } cases[] = {
        {"ducking", Form::fire, "fireball", [](Velto& v) { v.isduck = 1; }},
        {"penguin swimming", Form::penguin, "iceball", [](Velto& v) { v.isswim = 1; }},
        {"ninja clinging", Form::ninja, "shuriken", [](Velto& v) { v.state = velto::HeroState::clinging; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.form);
        c.set(*s.v);
        s.tap(velto::firekey);
        EXPECT_EQ(count(c.cls), 0);
    }
    // The fire form throws in water.
    Scene s(Form::fire);
    s.v->isswim = 1;
    s.tap(velto::firekey);
    EXPECT_EQ(count("fireball"), 1);
}

// ---------------------------------------------------------------- the spin jump's shots

TEST(SpinJumpShots, ForwardAtTenFramesAndBackwardAtTwentyUnderTheCap) {
    for (const ShotCase& c : kShotForms) {
        SCOPED_TRACE(c.cls);
        Scene s(c.form);
        s.spin_jump();
        s.g.frames(8);
        EXPECT_EQ(count(c.cls), 0);
        s.g.frames(1);
        const double x = s.v->x, y = s.v->y;
        s.g.frames(1);  // the 10th frame
        ASSERT_EQ(count(c.cls), 1);
        rt::Instance* first = s.newest(c.cls);
        EXPECT_EQ(first->xstart, x);
        EXPECT_EQ(first->ystart, y + c.dy);
        EXPECT_EQ(double(first->hspeed), c.spin_speed);
        EXPECT_EQ(s.v->alarm[Velto::backspinshot_timer], 10);
        EXPECT_EQ(s.v->firing, 0) << "no shooting pose";
        s.g.frames(9);
        EXPECT_EQ(count(c.cls), 1);
        s.g.frames(1);  // the 20th: a cap of one is still full
        ASSERT_EQ(count(c.cls), std::min(c.cap, 2));
        if (c.cap == 2) {
            EXPECT_EQ(double(s.newest(c.cls)->hspeed), -c.spin_speed);
        }
    }
}

TEST(SpinJumpShots, FacingLeftTheyGoLeftThenRight) {
    Scene s(Form::fire);
    s.g.press(Key::Left);
    s.g.frames(1);
    s.g.release(Key::Left);
    ASSERT_EQ(s.v->direct, -1);
    s.spin_jump();
    s.g.frames(10);
    ASSERT_EQ(count("fireball"), 1);
    EXPECT_EQ(double(s.newest("fireball")->hspeed), -3);
    s.g.frames(10);
    ASSERT_EQ(count("fireball"), 2);
    EXPECT_EQ(double(s.newest("fireball")->hspeed), 3);
}

TEST(SpinJumpShots, WithTwoOutNeitherIsThrownButTheBackwardTimerRuns) {
    Scene s(Form::fire);
    for (int n = 0; n < 2; ++n) rt::create(rt::find_class("fireball"), 120, 100);
    s.spin_jump();
    s.g.frames(10);
    EXPECT_EQ(count("fireball"), 2);
    EXPECT_EQ(s.v->alarm[Velto::backspinshot_timer], 10);
    s.g.frames(10);
    EXPECT_EQ(count("fireball"), 2);
}

// Only the shooting forms with a spin shot start the backward timer; the bomb throws nothing.
TEST(SpinJumpShots, TheBombAndTheNonShootersThrowNothingAndStartNoBackwardTimer) {
    for (Form form : {Form::bomb, Form::leaf, Form::big}) {
        SCOPED_TRACE(static_cast<int>(form));
        Scene s(form);
        s.spin_jump();
        s.g.frames(9);
        EXPECT_EQ(s.v->alarm[Velto::backspinshot_timer], 0);
        s.g.frames(15);
        for (const char* cls : {"fireball", "hammer", "iceball", "superball", "shuriken"}) EXPECT_EQ(count(cls), 0) << cls;
    }
}

// In water the penguin's key throws nothing, but a spin jump's timer once started still does.
TEST(SpinJumpShots, ThePenguinsTimerThrowsInWater) {
    Scene s(Form::penguin);
    s.v->isswim = 1;
    s.v->alarm[Velto::spinshot_timer] = 1;
    s.g.frames(1);
    EXPECT_EQ(count("iceball"), 1);
}

// ---------------------------------------------------------------- the gate and the net punch

TEST(AttackKey, TheGateBlocksEveryActionButTheNetPunch) {
    struct Case {
        const char* name;
        Form form;
        bool shoots;  // or spins, for the leaf
        void (*set)(Scene&);
    } cases[] = {
        {"free", Form::fire, true, [](Scene&) {}},
        {"carrying", Form::fire, false, [](Scene& s) { s.v->holding = velto::Holding::overhead; }},
        {"riding", Form::fire, false, [](Scene& s) { s.v->holding = velto::Holding::riding; }},
        {"spin jump", Form::fire, false, [](Scene& s) { s.v->stompstyle = 1; }},
        {"view busy", Form::fire, false, [](Scene&) { velto::the_camera()->docamera = 1; }},
        {"touching an enemy", Form::fire, false, [](Scene&) { testing_enemies::make("tf_gatefoe", 96, 170); }},
        {"standing on an enemy", Form::fire, false, [](Scene&) { testing_enemies::make("tf_gatefoe", 92, 192); }},
        {"an enemy a row lower", Form::fire, true, [](Scene&) { testing_enemies::make("tf_gatefoe", 92, 193); }},
        {"at a held thing", Form::fire, false, [](Scene&) { testing_enemies::make("tf_lyingthing", 96, 176); }},
        {"leaf on an enemy", Form::leaf, false, [](Scene&) { testing_enemies::make("tf_gatefoe", 92, 192); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.form);
        c.set(s);
        s.tap(velto::firekey);
        EXPECT_EQ(count(c.form == Form::leaf ? "spinner" : "fireball"), c.shoots ? 1 : 0);
        EXPECT_EQ(s.v->kk, 0);
    }
}

TEST(NetPunch, ClimbingTheKeyPunchesForTwoFramesWhateverTheForm) {
    for (Form form : {Form::small, Form::fire}) {
        // A net around him, so that he stays on it.
        Scene s(form, "place 2 climb 96 144\nplace 3 climb 96 160\nplace 4 climb 96 176\n");
        velto::hero::start_climbing(*s.v);
        s.v->vspeed = 0;
        s.tap(velto::firekey);
        EXPECT_EQ(s.v->kk, 1);
        EXPECT_EQ(count("fireball"), 0);
        EXPECT_EQ(s.g.starts_of("snd_bump"), 1);
        s.g.frames(1);
        EXPECT_EQ(s.v->kk, 1);
        s.g.frames(1);
        EXPECT_EQ(s.v->kk, 0);
        s.tap(velto::firekey);
        EXPECT_EQ(s.g.starts_of("snd_bump"), 2);
    }
}

// ---------------------------------------------------------------- statue or tail spin

TEST(AttackKey, TheRuffkoWithDownMakesAStatueElseTheTailFormsSpin) {
    struct Case {
        const char* name;
        Form form;
        bool down, in_air;
        int statues, spinners;
    } cases[] = {
        {"ruffko ducking", Form::ruffko, true, false, 1, 0}, {"ruffko in the air", Form::ruffko, true, true, 1, 0},
        {"ruffko", Form::ruffko, false, false, 0, 1},        {"ruffko in the air", Form::ruffko, false, true, 0, 1},
        {"leaf ducking", Form::leaf, true, false, 0, 0},     {"leaf in the air", Form::leaf, true, true, 0, 1},
        {"leaf", Form::leaf, false, false, 0, 1},            {"fire", Form::fire, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.form);
        s.g.press(velto::runkey);
        if (c.in_air) {
            s.v->y = 100;
            s.g.frames(1);
        }
        if (c.down) {
            s.g.press(Key::Down);
            s.g.frames(1);
            EXPECT_EQ(s.v->isduck, c.in_air || c.form == Form::fire ? 0 : 1);
        }
        s.tap(velto::firekey);
        EXPECT_EQ(count("statue"), c.statues);
        EXPECT_EQ(count("spinner"), c.spinners);
    }
}

// A second press while a statue stands makes no second one (the first one's end would show him
// under it) and no tail spin.
TEST(AttackKey, OneStatueAtATime) {
    Scene s(Form::ruffko);
    s.g.press(velto::runkey);
    s.g.press(Key::Down);
    s.tap(velto::firekey);
    s.g.frames(10);
    s.tap(velto::firekey);
    EXPECT_EQ(count("statue"), 1);
    EXPECT_EQ(count("spinner"), 0);
    s.g.frames(110);
    EXPECT_EQ(count("statue"), 0);
    EXPECT_TRUE(s.v->visible);
    EXPECT_EQ(s.v->invincible, 0);
}

TEST(AttackKey, NoSecondTailSpinWhileOneRuns) {
    Scene s(Form::leaf);
    s.tap(velto::firekey);
    const rt::InstanceId first = s.newest("spinner")->id();
    s.g.frames(1);
    s.tap(velto::firekey);
    EXPECT_EQ(count("spinner"), 1);
    EXPECT_EQ(s.newest("spinner")->id(), first);
}

// ---------------------------------------------------------------- the tail wag

TEST(TailWag, InTheAirTheJumpKeyFloatsOrWithAFullMeterFlies) {
    struct Case {
        const char* name;
        Form form;
        int pmeter;
        void (*set)(Scene&);
        bool wags;
        double rise;  // the wag's speed
    } cases[] = {
        {"leaf, full meter", Form::leaf, 6, [](Scene&) {}, true, -4},
        {"leaf, meter at 5", Form::leaf, 5, [](Scene&) {}, true, -0.5},
        {"ruffko", Form::ruffko, 0, [](Scene&) {}, true, -0.5},
        {"fire", Form::fire, 6, [](Scene&) {}, false, 0},
        {"spinning", Form::leaf, 6, [](Scene& s) { s.v->stompstyle = 1; }, false, 0},
        {"swimming", Form::leaf, 6, [](Scene& s) { s.v->isswim = 1; }, false, 0},
        {"in quicksand", Form::leaf, 6, [](Scene&) { rt::create(rt::find_class("quicksand"), 96, 96); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.form);
        velto::Camera* cam = velto::the_camera();
        cam->alarm[velto::Camera::metertick_timer] = 0;
        cam->pmeter = c.pmeter;
        s.v->y = 100;
        s.g.frames(2);
        ASSERT_EQ(s.v->state, velto::HeroState::in_air);
        s.v->jumpnow = velto::Jump::over;
        c.set(s);
        s.tap(velto::jumpkey);
        if (c.wags) {
            EXPECT_DOUBLE_EQ(s.v->vspeed, c.rise + 0.3);  // and the frame's gravity
            EXPECT_EQ(s.v->wiggle, 15);                   // 16, counted down once
            EXPECT_EQ(s.v->frame, 3);
        } else {
            EXPECT_EQ(s.v->wiggle, 0);
        }
        EXPECT_EQ(s.g.starts_of("snd_spin"), c.wags ? 1 : 0);
    }
}

TEST(TailWag, EachPressWagsAgainAndAStatueStopsIt) {
    Scene s(Form::ruffko);
    s.v->y = 60;
    s.g.frames(2);
    for (int n = 0; n < 3; ++n) {
        s.tap(velto::jumpkey);
        EXPECT_DOUBLE_EQ(s.v->vspeed, -0.2);
        s.g.frames(1);
    }
    s.g.press(velto::runkey);
    s.g.press(Key::Down);
    s.tap(velto::firekey);
    ASSERT_EQ(count("statue"), 1);
    s.g.frames(3);
    const double falling = s.v->vspeed;
    s.tap(velto::jumpkey);
    EXPECT_GT(double(s.v->vspeed), falling);
    EXPECT_EQ(s.g.starts_of("snd_spin"), 3);
}

// ---------------------------------------------------------------- the slides on Down

TEST(DownPress, TheShellAndPenguinSlideOffAWalk) {
    struct Case {
        Form form;
        bool walking;
        int slides;
    } cases[] = {{Form::shell, true, 1}, {Form::penguin, true, 1}, {Form::shell, false, 0}, {Form::big, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        Scene s(c.form);
        if (c.walking) {
            s.g.press(Key::Right);
            s.g.frames(2);
            ASSERT_EQ(s.v->state, velto::HeroState::walking);
        }
        s.tap(Key::Down);
        EXPECT_EQ(count("inshell"), c.slides);
        EXPECT_EQ(count("slider"), c.slides) << "a shell slide is a slide";
        s.g.frames(1);
        EXPECT_EQ(count("slider"), 0) << "letting go of Down ends it";
    }
}

const std::string kSlope = "place 2 slope_r 200 176\n";  // rising to the right from the floor

// On a slope, a Down press starts a slope slide; on flat ground, with a flat top under his feet
// too, or holding or swimming, it does not.
TEST(DownPress, ASlopeUnderTheFeetStartsASlopeSlide) {
    struct Case {
        const char* name;
        double x;  // where he stands: on the floor or on the slope placed at 200
        void (*set)(Velto&);
        int slides;
    } cases[] = {
        {"on the slope", 216, [](Velto&) {}, 1},
        {"on the floor", 100, [](Velto&) {}, 0},
        {"carrying", 216, [](Velto& v) { v.holding = velto::Holding::overhead; }, 0},
        {"swimming", 216, [](Velto& v) { v.isswim = 1; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(Form::shell, kSlope);
        s.v->x = c.x;
        s.v->y = 100;
        s.g.frames(40);
        ASSERT_LT(s.v->state, velto::HeroState::in_air);
        c.set(*s.v);
        s.tap(Key::Down);
        EXPECT_EQ(count("slider"), c.slides);
        EXPECT_EQ(count("inshell"), 0);
    }
    // A flat top under his feet on the slope: no slide.
    Scene s(Form::big, kSlope);
    s.v->x = 216;
    s.v->y = 100;
    s.g.frames(40);
    const Velto::Box b = s.v->box();
    rt::create(rt::find_class("solidtop"), b.left, b.bottom + 2);
    s.tap(Key::Down);
    EXPECT_EQ(count("slider"), 0);
}

}  // namespace
