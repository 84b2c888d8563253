// The hero's look in his fifteen forms: the form animation, the pose scripts the stand-ins use,
// the pluck test, and the shipped art the rules depend on.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/camera.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "player/formlooks.hpp"
#include "player/forms.hpp"
#include "player/poses.hpp"
#include "player/velto.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_game::Game;
using velto::global;
using velto::Pose;
using velto::Velto;

// A bare instance that is not a Velto, for checking that the pose scripts work on other objects
// too.
struct StandIn : rt::Instance {};
rt::Registration<StandIn> reg_standin("tf_forms_standin", "");

// There is no floor. SetUp runs the one frame these fixture tests need; after that they call the
// animation directly and the hero does not fall.
const char* kRoom = R"(
room rmFormsTest
size 640 480
place 1 camera 0 0
place 2 velto 200 200
)";

std::string name_of(rt::SpriteId s) { return rt::sprite_name(s); }

// Form 2 with Pose::walk gives spr_velto_fire_walk. The form must be 0 to 14: form_look returns
// null outside that range, and the result is dereferenced here.
std::string sprite_for(int form, Pose pose) {
    return std::string("spr_velto_") + velto::form_look(form)->word + "_" + velto::pose_word(pose);
}

// The hero in a room with a camera; the form animation and pose scripts are run by hand on
// fields set directly, so the movement never interferes.
class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        testing_game::ensure_sound("snd_skid");
        g.frames(1);
        v = g.find<Velto>("velto");
        cam = velto::the_camera();
        // Stops the test here if either object is missing, because fresh() writes through both
        // pointers.
        ASSERT_NE(v, nullptr);
        ASSERT_NE(cam, nullptr);
        fresh(1);
    }

    // Standing still on the ground with empty hands, facing right, in `form`.
    void fresh(int form) {
        global.state = form;
        // Not the form, which is global.state, but the way he moves: 0 standing, 1 walking, 2 in
        // the air, 3 climbing, 4 clinging to a wall.
        v->state = 0;
        // 0 is empty hands, 1 carrying, 2 holding in front, 3 riding.
        v->holding = 0;
        v->direct = 1;
        v->hspeed = 0;
        v->vspeed = 0;
        v->isjump = v->isduck = v->isswim = v->stompstyle = v->iamkicking = 0;
        v->isfloating = v->noisy = v->swimtype = 0;
        v->firing = v->wiggle = 0;
        v->frame = 0;
        v->anim_speed = 0;
        cam->pmeter = 0;
        // skidnow records that the looping sound is on. Clearing the flag without stopping the
        // sound would let one form's skid run on into the next case.
        if (v->skidnow) g.world.audio().stop(rt::find_sound("snd_skid"));
        v->skidnow = 0;
    }
    // Stands for one end step of the animation. Nothing else moves or counts between two calls.
    void animate() { velto::run_form_animation(*v); }
    std::string sprite() const { return name_of(v->sprite); }
    bool skid_playing() { return g.world.audio().is_playing(rt::find_sound("snd_skid")); }

    Game g{{kRoom}};
    Velto* v = nullptr;
    velto::Camera* cam = nullptr;
};

constexpr int kSmall = 0, kBig = 1, kLeaf = 4, kRuffko = 5, kFrog = 6, kCarrot = 10, kNinja = 11, kBee = 12,
              kPenguin = 14;

// set is applied on top of fresh(), so a situation names just the fields that differ from standing
// still and facing right. Forms other than the frog and the small one are expected to show pose.
struct Situation {
    const char* what;
    std::function<void(Velto&, velto::Camera&)> set;
    Pose pose;
    Pose frog;   // what the frog shows instead
    Pose small;  // what the small form shows instead
};

// Several rows set two rival conditions to fix which one wins: the spin beats the running jump
// although pmeter is 6, carrying beats the jump, and the kick beats the walk. Skidding is motion
// against the facing, here hspeed -1 with direct 1. The frog falls back to walk or jump where it
// has no skid, run, running jump or duck sprite.
const std::vector<Situation> kSituations = {
    {"standing", [](Velto&, velto::Camera&) {}, Pose::walk, Pose::walk, Pose::walk},
    {"walking", [](Velto& v, velto::Camera&) { v.state = 1; v.hspeed = 1; }, Pose::walk, Pose::walk, Pose::walk},
    {"skidding", [](Velto& v, velto::Camera&) { v.state = 1; v.hspeed = -1; }, Pose::skid, Pose::walk, Pose::skid},
    {"running", [](Velto& v, velto::Camera& c) { v.state = 1; v.hspeed = 2.5; c.pmeter = 6; }, Pose::run,
     Pose::walk, Pose::run},
    {"jumping", [](Velto& v, velto::Camera&) { v.state = 2; }, Pose::jump, Pose::jump, Pose::jump},
    {"running jump", [](Velto& v, velto::Camera& c) { v.state = 2; c.pmeter = 7; }, Pose::runjump, Pose::jump,
     Pose::runjump},
    {"spin jump", [](Velto& v, velto::Camera& c) { v.state = 2; v.stompstyle = 1; c.pmeter = 6; }, Pose::warp,
     Pose::warp, Pose::warp},
    {"swimming", [](Velto& v, velto::Camera&) { v.state = 2; v.isswim = 1; }, Pose::swim, Pose::swim, Pose::swim},
    {"carrying", [](Velto& v, velto::Camera&) { v.holding = 1; v.state = 2; }, Pose::carry, Pose::carry,
     Pose::carry},
    {"holding", [](Velto& v, velto::Camera&) { v.holding = 2; v.state = 1; v.hspeed = 1; }, Pose::hold,
     Pose::hold, Pose::hold},
    {"climbing", [](Velto& v, velto::Camera&) { v.state = 3; }, Pose::climb, Pose::climb, Pose::climb},
    {"kicking", [](Velto& v, velto::Camera&) { v.state = 1; v.hspeed = 1; v.iamkicking = 1; }, Pose::kick,
     Pose::kick, Pose::kick},
    {"ducking", [](Velto& v, velto::Camera&) { v.isduck = 1; }, Pose::duck, Pose::walk, Pose::walk},
};

TEST_F(Forms, EachFormShowsItsOwnSpriteForEachPose) {
    for (int form = 0; form < velto::kFormCount; ++form)
        for (const Situation& s : kSituations) {
            fresh(form);
            s.set(*v, *cam);
            animate();
            Pose want = form == kFrog ? s.frog : form == kSmall ? s.small : s.pose;
            EXPECT_EQ(sprite(), sprite_for(form, want)) << "form " << form << ", " << s.what;
            // The animation derives isjump from state whatever sprite it picks, so carrying in the
            // air sets it too.
            EXPECT_EQ(v->isjump, v->state == 2 ? 1 : 0) << "form " << form << ", " << s.what;
        }
}

TEST_F(Forms, SmallAndFrogNeverDuckTheOthersDuckOnTheSmallBox) {
    for (int form = 0; form < velto::kFormCount; ++form) {
        fresh(form);
        // Ducking and airborne at once, with odd values in the frame, speed and counters. A form
        // that ducks must leave those four alone, while the small form and the frog must clear
        // isduck and go on to the jump sprite.
        v->isduck = 1;
        v->state = 2;
        v->frame = 2;
        v->anim_speed = 0.3;
        v->firing = 6;
        v->wiggle = 10;
        animate();
        bool ducks = form != kSmall && form != kFrog;
        EXPECT_EQ(v->isduck, ducks ? 1 : 0) << form;
        EXPECT_EQ(v->isjump, 1) << form;
        if (ducks) {
            EXPECT_EQ(sprite(), sprite_for(form, Pose::duck)) << form;
            EXPECT_EQ(name_of(v->mask), "spr_smallmask") << form;
            EXPECT_EQ(v->frame, 2) << form;
            EXPECT_EQ(v->anim_speed, 0.3) << form;
            EXPECT_EQ(v->firing, 6) << form;  // the pose counters stand still while ducking
            EXPECT_EQ(v->wiggle, 10) << form;
        } else {
            EXPECT_EQ(sprite(), sprite_for(form, Pose::jump)) << form;
            EXPECT_EQ(name_of(v->mask), form == kSmall ? "spr_smallmask" : "spr_bigmask") << form;
        }
    }
}

// Checked without ducking, since the forms that can duck switch to the small box while they do.
TEST_F(Forms, BoxIsSmallOnlyForTheSmallForm) {
    for (int form = 0; form < velto::kFormCount; ++form) {
        fresh(form);
        animate();
        EXPECT_EQ(name_of(v->mask), form == kSmall ? "spr_smallmask" : "spr_bigmask") << form;
    }
}

TEST_F(Forms, GroundAndAirAnimationSpeeds) {
    // Walking plays at a tenth of hspeed with its sign kept, so -1.2 gives -0.12 and the frames
    // run backwards; the frog uses a fixed 0.15 instead. Where the speed is 0, the rule often
    // picks the frame itself: 1 for a rising swim stroke, 0 for sinking, 2 for carrying in the
    // air, or 1 in the small form.
    struct Case {
        int form;
        const char* what;
        std::function<void(Velto&, velto::Camera&)> set;
        double speed;
        double frame;  // -1: left as it was (3 before the animation)
    } cases[] = {
        {kBig, "standing", [](Velto&, velto::Camera&) {}, 0, 0},
        {kBig, "walking left", [](Velto& v, velto::Camera&) { v.state = 1; v.hspeed = -1.2; v.direct = -1; }, -0.12, -1},
        {kFrog, "frog walking left", [](Velto& v, velto::Camera&) { v.state = 1; v.hspeed = -1.2; v.direct = -1; }, 0.15, -1},
        {kBig, "jump", [](Velto& v, velto::Camera&) { v.state = 2; }, 0.5, -1},
        {kBig, "running jump", [](Velto& v, velto::Camera& c) { v.state = 2; c.pmeter = 6; }, 0, -1},
        {kFrog, "frog jump", [](Velto& v, velto::Camera&) { v.state = 2; }, 0, -1},
        {kBig, "swim stroke up", [](Velto& v, velto::Camera&) { v.state = 2; v.isswim = 1; v.vspeed = -1; }, 0, 1},
        {kBig, "swim sinking", [](Velto& v, velto::Camera&) { v.state = 2; v.isswim = 1; v.vspeed = 0.5; }, 0, 0},
        {kCarrot, "floating", [](Velto& v, velto::Camera&) { v.state = 2; v.isfloating = 1; }, 0.15, -1},
        {kBee, "flying", [](Velto& v, velto::Camera& c) { v.state = 2; v.isfloating = 1; c.pmeter = 6; }, 0.15, -1},
        {kCarrot, "not floating", [](Velto& v, velto::Camera&) { v.state = 2; }, 0, 0},
        {kCarrot, "float spin", [](Velto& v, velto::Camera&) { v.state = 2; v.stompstyle = 1; v.isfloating = 1; }, 0.5, -1},
        {kBig, "carry standing", [](Velto& v, velto::Camera&) { v.holding = 1; }, 0, 0},
        {kBig, "carry walking", [](Velto& v, velto::Camera&) { v.holding = 1; v.state = 1; v.hspeed = 0.8; }, 0.08, -1},
        {kFrog, "frog carry walking", [](Velto& v, velto::Camera&) { v.holding = 2; v.state = 1; v.hspeed = 0.8; }, 0.15, -1},
        {kBig, "carry in the air", [](Velto& v, velto::Camera&) { v.holding = 1; v.state = 2; }, 0, 2},
        {kBig, "hold in the air", [](Velto& v, velto::Camera&) { v.holding = 2; v.state = 2; }, 0, 2},
        {kSmall, "small carry in the air", [](Velto& v, velto::Camera&) { v.holding = 1; v.state = 2; }, 0, 1},
        {kSmall, "small hold in the air", [](Velto& v, velto::Camera&) { v.holding = 2; v.state = 2; }, 0, 1},
        {kBig, "climbing still", [](Velto& v, velto::Camera&) { v.state = 3; }, 0, -1},
        {kBig, "climbing", [](Velto& v, velto::Camera&) { v.state = 3; v.vspeed = -1; }, 0.15, -1},
    };
    for (const Case& c : cases) {
        fresh(c.form);
        // The table expects no frame 3, so a 3 afterwards means that the animation did not write
        // the frame.
        v->frame = 3;
        c.set(*v, *cam);
        animate();
        EXPECT_DOUBLE_EQ(v->anim_speed, c.speed) << c.what;
        EXPECT_EQ(v->frame, c.frame < 0 ? 3 : c.frame) << c.what;
    }
}

TEST_F(Forms, ShotPoseShowsFramesZeroZeroZeroOneOneZeroZeroZero) {
    // The same forms that own a shoot sprite in the table test below. In the air the penguin has
    // shoot2, while the others borrow their swim sprite.
    const int shooters[] = {2, 3, 7, 8, 9, 11, 14};
    for (int form : shooters)
        for (int air = 0; air < 2; ++air) {
            fresh(form);
            v->state = air ? 2 : 0;
            // Each call takes one off the counter, so the eight shown calls leave 8 down to 1.
            // Frame 1 appears on the calls that leave 5 and 4. The ninth call reaches 0 and the
            // normal sprite returns.
            v->firing = 9;
            Pose pose = !air ? Pose::shoot : form == kPenguin ? Pose::shoot2 : Pose::swim;
            std::vector<double> frames;
            for (int i = 0; i < 8; ++i) {
                animate();
                EXPECT_EQ(sprite(), sprite_for(form, pose)) << form << " end step " << i;
                EXPECT_EQ(v->anim_speed, 0);
                frames.push_back(v->frame);
            }
            EXPECT_EQ(frames, (std::vector<double>{0, 0, 0, 1, 1, 0, 0, 0})) << form;
            animate();
            EXPECT_EQ(v->firing, 0);
            EXPECT_EQ(sprite(), sprite_for(form, air ? Pose::jump : Pose::walk)) << form;
        }
}

TEST_F(Forms, ShotWhileWalkingShowsNoPoseButStillCountsDown) {
    fresh(2);
    v->state = 1;
    v->hspeed = 1;
    // Walking hides the pose but the count still runs, 9 to 8. If it froze, the shot pose would
    // turn up late, when he next stood still.
    v->firing = 9;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_fire_walk");
    EXPECT_EQ(v->firing, 8);
    fresh(kBig);  // not a shooter: nothing counts
    v->firing = 9;
    animate();
    EXPECT_EQ(v->firing, 9);
    EXPECT_EQ(sprite(), "spr_velto_big_walk");
}

TEST_F(Forms, TailWagRunsItsFramesUntilLanding) {
    for (int form : {kLeaf, kRuffko}) {
        fresh(form);
        v->state = 2;
        cam->pmeter = 6;
        // The wag picks its frames from this counter, so anim_speed stays 0. The 17 calls show
        // frame 3 three times, 2 four times, 1 four times, 2 three times and 1 three times. That
        // needs a running jump sprite with frames 0 to 3, which the art test at the end asks for.
        v->wiggle = 16;
        std::vector<double> frames;
        for (int i = 0; i < 17; ++i) {
            animate();
            EXPECT_EQ(v->anim_speed, 0);
            EXPECT_EQ(sprite(), sprite_for(form, Pose::runjump));
            frames.push_back(v->frame);
        }
        EXPECT_EQ(frames, (std::vector<double>{3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1})) << form;
        // Landing throws away what is left of the wag, so the next jump does not resume it. Frame
        // 3 is put back before that jump to show that the rule resets it to 0.
        v->state = 0;
        animate();
        EXPECT_EQ(v->wiggle, 0);
        v->state = 2;
        v->frame = 3;
        animate();  // a jump without a wag shows frame 0
        EXPECT_EQ(v->frame, 0);
        EXPECT_EQ(sprite(), sprite_for(form, Pose::runjump));
        v->wiggle = 16;
        v->stompstyle = 1;
        animate();  // a spin ends the wag, and the warp sprite plays on
        EXPECT_EQ(v->wiggle, 0);
        EXPECT_EQ(sprite(), sprite_for(form, Pose::warp));
        EXPECT_EQ(v->anim_speed, 0.5);
    }
}

TEST_F(Forms, FreeSwimmersPickTheirSpriteBySwimType) {
    for (int form : {kFrog, kPenguin}) {
        // Indexed by swimtype. The free-swim sprites show whether he stands, walks or floats, as
        // long as his hands are empty.
        const Pose by_type[] = {Pose::swim, Pose::swim2, Pose::swim3};
        for (int type = 0; type < 3; ++type)
            for (int state : {0, 1, 2}) {
                fresh(form);
                v->isswim = 1;
                v->state = state;
                v->hspeed = state == 1 ? 1 : 0;
                v->swimtype = type;
                // Set together with type 1, the one case that animates, at 0.15. The test
                // therefore does not tell which of the two fields drives the speed.
                v->noisy = type == 1;
                v->frame = 1;
                animate();
                EXPECT_EQ(sprite(), sprite_for(form, by_type[type])) << form << " type " << type << " state " << state;
                EXPECT_DOUBLE_EQ(v->anim_speed, type == 1 ? 0.15 : 0);
                // Standing resets the frame to 0; in the other two states the 1 set above stays.
                EXPECT_EQ(v->frame, state == 0 ? 0 : 1);
            }
        fresh(form);  // carrying, the free-swim sprites do not show
        v->isswim = 1;
        v->holding = 1;
        v->state = 2;
        animate();
        EXPECT_EQ(sprite(), sprite_for(form, Pose::carry));
    }
}

TEST_F(Forms, NinjaClingsWithTheWallClimbSprite) {
    fresh(kNinja);
    v->state = 4;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_ninja_wallclimb");
    EXPECT_EQ(v->anim_speed, 0);
    // Any vertical motion on the wall starts the animation. Clinging is state 4, not 2, so isjump
    // stays 0.
    v->vspeed = 1;
    animate();
    EXPECT_EQ(v->anim_speed, 0.15);
    EXPECT_EQ(v->isjump, 0);
}

TEST_F(Forms, RidingLeavesTheSpriteAndKickShowsOnTop) {
    fresh(kBig);
    // A climb sprite is one that state 2 would not choose, so finding it unchanged shows that
    // riding skipped the choice of pose. isjump is still updated, and a kick still replaces the
    // sprite.
    v->sprite = rt::find_sprite("spr_velto_big_climb");
    v->holding = 3;
    v->state = 2;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_big_climb");
    EXPECT_EQ(v->isjump, 1);
    v->iamkicking = 1;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_big_kick");
}

TEST_F(Forms, SkidSoundLoopsWhileTheSkidSpriteShows) {
    const int skidders[] = {kSmall, kBig, 2, kLeaf, kNinja, kPenguin};
    for (int form : skidders) {
        fresh(form);
        v->state = 1;
        v->hspeed = 1;
        v->direct = -1;  // facing left, moving right
        // The log still holds the previous form's start, which would spoil the count of one.
        g.world.audio().clear_log();
        // Two calls while skidding but one start: skidnow keeps the loop from being started again
        // at each step.
        animate();
        animate();
        EXPECT_EQ(v->skidnow, 1) << form;
        EXPECT_TRUE(skid_playing()) << form;
        EXPECT_EQ(g.starts_of("snd_skid"), 1) << form;
        v->hspeed = -1;  // now facing and motion agree
        animate();
        EXPECT_EQ(v->skidnow, 0) << form;
        EXPECT_FALSE(skid_playing()) << form;
    }
}

TEST_F(Forms, KickWhileSkiddingKeepsTheSkidSound) {
    fresh(kBig);
    v->state = 1;
    v->hspeed = -1;
    // The kick covers the sprite but does not end the skid underneath, so the sound and its flag
    // stay on.
    v->iamkicking = 1;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_big_kick");
    EXPECT_EQ(v->skidnow, 1);
}

TEST_F(Forms, FrogStopsASkidAnotherFormLeftPlaying) {
    fresh(kBig);
    v->state = 1;
    v->hspeed = -1;
    animate();
    ASSERT_TRUE(skid_playing());
    // Just the form changes here; the motion still runs against the facing. The frog has no skid
    // sprite, so its animation must switch off a loop that it did not start, or the loop would
    // play on.
    global.state = kFrog;
    animate();
    EXPECT_EQ(v->skidnow, 0);
    EXPECT_FALSE(skid_playing());
}

TEST_F(Forms, DuckingStopsTheSkidSound) {
    fresh(kBig);
    v->state = 1;
    v->hspeed = -1;
    animate();
    ASSERT_TRUE(skid_playing());
    // Ducking leaves the pose counters alone but must still end the loop, as no skid sprite is
    // showing any more.
    v->isduck = 1;
    animate();
    EXPECT_FALSE(skid_playing());
}

TEST_F(Forms, SmallFormSkidsSilentlyDuringASlide) {
    rt::ClassId slider = rt::find_class("slider");
    if (!slider) GTEST_SKIP() << "no slider class yet";
    fresh(kSmall);
    // The mere presence of a slider mutes the sound. The small form still shows its skid sprite,
    // and skidnow stays 0 because nothing was started.
    rt::Instance* s = rt::create(slider, 0, 0);
    v->state = 1;
    v->hspeed = -1;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_small_skid");
    EXPECT_EQ(v->skidnow, 0);
    EXPECT_FALSE(skid_playing());
    rt::destroy(s);
}

TEST_F(Forms, AnUnknownFormLeavesTheHeroAlone) {
    fresh(kBig);
    v->sprite = rt::find_sprite("spr_velto_big_goal");
    // One past the last form. State 2 would pick a jump sprite for a known form, so the goal
    // sprite staying shows that nothing was chosen.
    global.state = 15;
    v->state = 2;
    animate();
    EXPECT_EQ(sprite(), "spr_velto_big_goal");
}

// ---- pose scripts ----

TEST_F(Forms, PoseScriptsHandTheCurrentFormsSprite) {
    // For the frog, veltorunjump hands out the walk sprite, while the form animation shows jump
    // for a running jump. The two rules differ, so a change to one should not be copied to the
    // other.
    struct Script {
        void (*run)(rt::Instance&);
        Pose pose;
        Pose frog;
    } scripts[] = {
        {velto::veltowalk, Pose::walk, Pose::walk},    {velto::veltojump, Pose::jump, Pose::jump},
        {velto::veltorun, Pose::run, Pose::walk},      {velto::veltorunjump, Pose::runjump, Pose::walk},
        {velto::veltoclimb, Pose::climb, Pose::climb}, {velto::veltohold, Pose::hold, Pose::hold},
        {velto::veltocarry, Pose::carry, Pose::carry}, {velto::veltowarp, Pose::warp, Pose::warp},
        {velto::veltogoal, Pose::goal, Pose::goal},    {velto::veltoslide, Pose::slide, Pose::slide},
    };
    rt::Instance* stand_in = rt::create(rt::find_class("tf_forms_standin"), 50, 50);
    for (int form = 0; form < velto::kFormCount; ++form)
        for (const Script& s : scripts) {
            global.state = form;
            // Values unlike the defaults, to show that a script changes the sprite and leaves the
            // frame, speed and mirroring to the object that called it.
            stand_in->frame = 2;
            stand_in->anim_speed = 0.25;
            stand_in->xscale = -1;
            s.run(*stand_in);
            EXPECT_EQ(name_of(stand_in->sprite), sprite_for(form, form == kFrog ? s.frog : s.pose)) << form;
            EXPECT_EQ(stand_in->frame, 2);
            EXPECT_EQ(stand_in->anim_speed, 0.25);
            EXPECT_EQ(double(stand_in->xscale), -1);
        }
    // Forms outside 0 to 14 must leave the sprite alone. What remains is the result of the last
    // pass of the loop above: form 14 with the slide script, hence the penguin's slide.
    for (int bad : {-1, 15}) {
        global.state = bad;
        velto::veltowalk(*stand_in);
        EXPECT_EQ(name_of(stand_in->sprite), "spr_velto_penguin_slide");
    }
}

// ---- the pluck test ----

class Pluck : public Forms {
protected:
    // This frame's input with the pull key pressed (or only still held).
    void pull_key(bool down) {
        // begin_frame compares the key with the frame before, so down after up is a fresh press
        // and down after down is a held key. The world itself does not step.
        g.world.input().device_key(velto::pullkey, down);
        g.world.input().begin_frame();
    }
};

TEST_F(Pluck, NeedsAFreeStandingHeroAndAFreshPress) {
    // The hero must be standing or walking, with free hands, not ducking and not airborne. The
    // limit on rising lies at 0.1: -0.1 refuses the pluck and -0.09 allows it. Falling speed and
    // water do not matter.
    struct Case {
        const char* what;
        std::function<void(Velto&)> set;
        bool can;
    } cases[] = {
        {"standing", [](Velto&) {}, true},
        {"walking", [](Velto& v) { v.state = 1; }, true},
        {"in the air last frame", [](Velto& v) { v.isjump = 1; }, false},
        {"climbing", [](Velto& v) { v.state = 3; }, false},
        {"clinging", [](Velto& v) { v.state = 4; }, false},
        {"ducking", [](Velto& v) { v.isduck = 1; }, false},
        {"carrying", [](Velto& v) { v.holding = 1; }, false},
        {"holding", [](Velto& v) { v.holding = 2; }, false},
        {"riding", [](Velto& v) { v.holding = 3; }, false},
        {"rising at 0.1", [](Velto& v) { v.vspeed = -0.1; }, false},
        {"rising slower", [](Velto& v) { v.vspeed = -0.09; }, true},
        {"falling", [](Velto& v) { v.vspeed = 3; }, true},
        {"on the bottom of water", [](Velto& v) { v.isswim = 1; }, true},
    };
    for (const Case& c : cases) {
        fresh(kBig);
        c.set(*v);
        // The case before left the key down. Without this release, the next line would count as
        // holding it and not as a press.
        pull_key(false);
        pull_key(true);
        EXPECT_EQ(velto::canpull(), c.can) << c.what;
        pull_key(true);  // still held in the next frame
        EXPECT_FALSE(velto::canpull()) << c.what;
    }
    pull_key(false);
    EXPECT_FALSE(velto::canpull());
}

TEST_F(Pluck, NoHeroNoPluck) {
    pull_key(false);
    pull_key(true);
    // Confirms that the pluck is possible first, so the refusal below can come only from the
    // missing hero.
    ASSERT_TRUE(velto::canpull());
    rt::destroy(v);
    EXPECT_FALSE(velto::canpull());
}

TEST_F(Pluck, NotDuringASlideOrATailSpin) {
    // A class that is not registered is noted and passed over, so the remaining ones are still
    // checked. Each object is destroyed before the next is made, so a refusal belongs to that one
    // alone.
    for (const char* mover : {"slider", "inshell", "spinner"}) {
        rt::ClassId cls = rt::find_class(mover);
        if (!cls) {
            std::printf("[ note ] no %s class yet: not checked\n", mover);
            continue;
        }
        fresh(kBig);
        pull_key(false);
        pull_key(true);
        rt::Instance* m = rt::create(cls, v->x, v->y);
        EXPECT_FALSE(velto::canpull()) << mover;
        rt::destroy(m);
    }
}

// ---- the table of forms ----

TEST(FormLooks, ExtraPosesBelongToTheirForms) {
    // Keep the form lists in ascending order: the loop below collects the forms from 0 upwards and
    // compares whole vectors.
    struct Extra {
        Pose pose;
        std::vector<int> forms;
    } extras[] = {
        {Pose::duck, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
        {Pose::shoot, {2, 3, 7, 8, 9, 11, 14}},
        {Pose::shoot2, {14}},
        {Pose::swim2, {6, 14}},
        {Pose::swim3, {6, 14}},
        {Pose::wallclimb, {11}},
        {Pose::spin, {5}},
        {Pose::skid, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
        {Pose::run, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
        {Pose::runjump, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Extra& e : extras) {
        std::vector<int> have;
        for (int f = 0; f < velto::kFormCount; ++f)
            if (velto::form_has_pose(f, e.pose)) have.push_back(f);
        EXPECT_EQ(have, e.forms) << velto::pose_word(e.pose);
    }
    // The position in this list is the form number used in global.state, and the word goes into
    // the sprite names. Reordering would give a form another one's art.
    const char* words[] = {"small", "big",   "fire",   "hammer", "leaf",  "ruffko", "frog",   "bomb",
                           "ice",   "super", "carrot", "ninja",  "bee",   "shell",  "penguin"};
    for (int f = 0; f < velto::kFormCount; ++f) EXPECT_STREQ(velto::form_look(f)->word, words[f]);
    EXPECT_EQ(velto::form_look(15), nullptr);
    EXPECT_EQ(velto::form_look(-1), nullptr);
}

}  // namespace

// ---- with the movement ----

TEST(FormScenario, TurningAtSpeedSkidsWithTheSoundUntilTheMotionTurnsToo) {
    testing_terrain::Game g({testing_terrain::floor_room("place 1 velto 100 160\n")});
    global.state = 2;
    g.frames(2);
    Velto* v = g.hero();
    g.press(rt::Key::Right);
    g.frames(30);
    EXPECT_EQ(name_of(v->sprite), "spr_velto_fire_walk");
    EXPECT_DOUBLE_EQ(v->anim_speed, v->hspeed / 10);
    g.release(rt::Key::Right);
    g.press(rt::Key::Left);
    // One frame is enough to turn his facing, while hspeed is still positive. That mismatch is
    // what makes the skid.
    g.frames(1);
    ASSERT_GT(v->hspeed, 0);
    EXPECT_EQ(v->direct, -1);
    EXPECT_EQ(name_of(v->sprite), "spr_velto_fire_skid");
    EXPECT_EQ(g.starts_of("snd_skid"), 1);
    int n = 0;
    // The skid has to last until he really moves left, so a speed of 0 still counts. The limit of
    // 60 ends the loop if he never turns.
    while (v->hspeed > -0.001 && n++ < 60) {
        EXPECT_EQ(name_of(v->sprite), "spr_velto_fire_skid");
        EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_skid")));
        g.frames(1);
    }
    EXPECT_EQ(name_of(v->sprite), "spr_velto_fire_walk");
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_skid")));
    EXPECT_EQ(g.starts_of("snd_skid"), 1);
}

TEST(FormScenario, AJumpShowsTheJumpPoseAndLandsOnTheStandingFrame) {
    testing_terrain::Game g({testing_terrain::floor_room("place 1 velto 100 160\n")});
    global.state = 1;
    g.frames(3);  // settled on the floor
    Velto* v = g.hero();
    g.press(velto::jumpkey);
    g.frames(2);  // the take-off frame still counts as on the ground
    EXPECT_EQ(name_of(v->sprite), "spr_velto_big_jump");
    EXPECT_EQ(v->isjump, 1);
    EXPECT_EQ(v->anim_speed, 0.5);
    g.release(velto::jumpkey);
    int n = 0;
    while (v->state == 2 && n++ < 120) g.frames(1);
    // The loop stops on the very frame that lands him, and no further frame is run, so the
    // standing sprite, frame 0 and isjump 0 must all be set in the step of the landing.
    EXPECT_EQ(v->y, testing_terrain::kStandY);
    EXPECT_EQ(v->isjump, 0);
    EXPECT_EQ(name_of(v->sprite), "spr_velto_big_walk");
    EXPECT_EQ(v->frame, 0);
    EXPECT_EQ(name_of(v->mask), "spr_bigmask");
}

// ---- the shipped art ----

TEST(HeroArt, EveryFormHasEveryPoseWithTheFramesTheRulesNeed) {
    testing_game::load_game_data_once();
    // The least count follows from the highest frame the rules set directly, plus one. Carrying in
    // the air shows frame 2, so carry needs three; a shot shows frames 0 and 1, so shoot needs
    // two.
    auto least_frames = [](int form, Pose p) {
        const std::string word = velto::form_look(form)->word;
        switch (p) {
        case Pose::walk: return 2;
        case Pose::warp:
        case Pose::carry:
        case Pose::hold: return 3;
        case Pose::jump:
        case Pose::runjump: return word == "leaf" || word == "ruffko" ? 4 : 1;  // the wag frames 0 to 3
        case Pose::swim: return word == "penguin" ? 3 : 2;
        case Pose::shoot:
        case Pose::shoot2: return 2;
        default: return 1;
        }
    };
    for (int form = 0; form < velto::kFormCount; ++form)
        for (int p = 0; p < velto::kPoseCount; ++p) {
            Pose pose = static_cast<Pose>(p);
            // Poses that belong to other forms are passed over, so no art is demanded for, say, a
            // ducking frog.
            if (!velto::form_has_pose(form, pose)) continue;
            const std::string name = sprite_for(form, pose);
            const rt::SpriteDef* d = rt::sprite_def(rt::find_sprite(name));
            ASSERT_NE(d, nullptr) << name;
            // With a width of 16 and an x origin of 8, mirroring turns him about his middle. With
            // y origin 0, his feet are 32 pixels below his y.
            EXPECT_EQ(d->width, 16) << name;
            EXPECT_EQ(d->height, 32) << name;
            EXPECT_EQ(d->xorigin, 8) << name;
            EXPECT_EQ(d->yorigin, 0) << name;
            EXPECT_GE(d->frame_count, least_frames(form, pose)) << name;
            ASSERT_EQ(static_cast<int>(d->frames.size()), d->frame_count) << name;
            for (const rt::Image& img : d->frames) {
                // Counts the pixels that are not fully transparent, out of 16 x 32 = 512 in a
                // frame, so a blank or nearly empty frame fails.
                int opaque = 0;
                for (int y = 0; y < img.height; ++y)
                    for (int x = 0; x < img.width; ++x) opaque += img.alpha_at(x, y) > 0;
                EXPECT_GT(opaque, 40) << name;  // a figure, not a speck
            }
        }
}

TEST(HeroArt, EachFormLooksDifferentStanding) {
    testing_game::load_game_data_once();
    // Starting b after a compares each pair once, 105 pairs for 15 forms. Two forms sharing a
    // copied first walk frame would fail.
    for (int a = 0; a < velto::kFormCount; ++a)
        for (int b = a + 1; b < velto::kFormCount; ++b) {
            const rt::SpriteDef* da = rt::sprite_def(rt::find_sprite(sprite_for(a, Pose::walk)));
            const rt::SpriteDef* db = rt::sprite_def(rt::find_sprite(sprite_for(b, Pose::walk)));
            ASSERT_TRUE(da && db);
            EXPECT_NE(da->frames[0].rgba, db->frames[0].rgba) << a << " and " << b;
        }
}

TEST(HeroArt, BoxesEndOnTheHerosBottomRow) {
    testing_game::load_game_data_once();
    const rt::SpriteDef* big = rt::sprite_def(rt::find_sprite("spr_bigmask"));
    const rt::SpriteDef* small = rt::sprite_def(rt::find_sprite("spr_smallmask"));
    ASSERT_TRUE(big && small);
    // Both boxes span -5 to 4 around his x and end on row 31; they differ only at the top.
    // Changing form or ducking therefore swaps the box without moving his feet or sides into the
    // terrain.
    for (const rt::SpriteDef* d : {big, small}) {
        EXPECT_EQ(d->yorigin, 0);
        EXPECT_EQ(d->bbox_bottom, 31);
        EXPECT_EQ(d->bbox_left - d->xorigin, -5);
        EXPECT_EQ(d->bbox_right - d->xorigin, 4);
    }
    EXPECT_LT(big->bbox_top, small->bbox_top);
}
