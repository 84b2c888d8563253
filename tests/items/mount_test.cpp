// The dinosaur mount: the egg and its hatching, riding, the tongue and what it catches, the spit,
// the fire, the colour powers, damage and the runaway, the dismount and the abandoned mount, and
// the mouth carried into the next room.
#include <string>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "items/items_fixture.hpp"
#include "items/mount/mount.hpp"
#include "items/shell.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::Drubo;
using velto::global;
using velto::Velto;

// Still enemies of the test's own: a small one and one 34 pixels tall.
struct MtBox : velto::ContactEnemy {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
struct MtTall : velto::ContactEnemy {
    void create() { sprite = rt::find_sprite("mt_box34"); }
};
// The initialiser runs at program start, before a test can make an mt_tall, whose creation looks
// the sprite up by name.
const bool kTallArt = [] {
    rt::define_box_sprite("mt_box34", 16, 34);
    return true;
}();
testing_enemies::TestMember<MtBox> reg_box("mt_box", "parenemy", velto::Contact{});
testing_enemies::TestMember<MtTall> reg_tall("mt_tall", "parenemy", velto::Contact{});

// Adds the mount's own sounds to the enemy set and to the item set the base fixture registers, so
// that starts_of() can count them.
void ensure_mount_sounds() {
    testing_enemies::ensure_enemy_sounds();
    for (const char* s : {"snd_hatch", "snd_drubo", "snd_drubo_happy", "snd_lick", "snd_spit", "snd_flames", "snd_eat",
                          "snd_losedrubo", "snd_drubo_hurt", "snd_bump", "snd_stomp"})
        testing_game::ensure_sound(s, 5);
}

struct MountGame : Game {
    // The base class needs the complete room list while it is being built, which is why rooms() is
    // static. The closing frame lets the placed things settle before a test touches them.
    explicit MountGame(const std::string& extra, std::vector<std::string> more = {})
        : Game(rooms(extra, std::move(more))) {
        ensure_mount_sounds();
        frames(1);
    }
    static std::vector<std::string> rooms(const std::string& extra, std::vector<std::string> more) {
        std::vector<std::string> r{floor_room(extra)};
        for (auto& m : more) r.push_back(m);
        return r;
    }
    // The colour is written before the mount is made, so it is already there for the mount's first
    // look at it. The hero has to exist by then, as the tests read the ride from him afterwards.
    Drubo* ride(velto::MountColor c = velto::MountColor::plain) {
        global.ycolor = c;
        make("drubo", 0, 0);
        frames(1);
        return mount();
    }
    Drubo* mount() { return find<Drubo>("drubo"); }
    // The key is down for exactly one frame and released before the next, so one call stands for
    // one press.
    void fire() {
        press(velto::firekey);
        frames(1);
        release(velto::firekey);
    }
    // Fire, and run until the tongue is in and the lick is over.
    void lick() {
        // 41 frames in all. An empty lick shows its tongue in the 6th frame, has it back at zero
        // in the 30th, loses it in the 31st, and is over by the 41st.
        fire();
        frames(40);
    }
};

const std::string kHero = "place 1 velto 100 160\n";

// ---------------------------------------------------------------- the egg

TEST(MountEgg, PlainEggGivesALifeWhileAnotherMountOrEggExistsColouredOnesAlwaysHatch) {
    // With a plain egg the presence of another mount or egg decides between hatching and a life.
    // The last two cases repeat the same company with a coloured egg, which hatches regardless.
    struct Case {
        const char* other;  // what exists first, or null
        const char* look;   // the egg's colour
        bool hatches;
    };
    for (const Case& c : {Case{nullptr, "spr_hatch", true}, Case{"drubo_abandon", "spr_hatch", false},
                          Case{"drubo_runaway", "spr_hatch", false}, Case{"hatch", "spr_hatch", false},
                          Case{"drubo_abandon", "spr_hatch_r", true}, Case{"hatch", "spr_hatch_b", true}}) {
        SCOPED_TRACE(std::string(c.other ? c.other : "alone") + " " + c.look);
        MountGame g("");
        // The other one stands 200 pixels from the egg, so it is its existence that counts and not
        // contact.
        if (c.other) g.make(c.other, 400, 160);
        rt::Instance* egg = g.make("hatch", 200, 176);
        egg->sprite = rt::find_sprite(c.look);
        const rt::InstanceId id = egg->id();
        // Long enough for a plain egg that may not hatch to have turned into its 1up, and too
        // short for a hatching one to have finished.
        g.frames(13);
        EXPECT_EQ(rt::exists(id), c.hatches);
        EXPECT_EQ(g.count("1up"), c.hatches ? 0 : 1);
        if (!c.hatches) continue;
        // Five images at 0.15 a frame last 34 frames (5 / 0.15 = 33.3), and 13 + 25 = 38 is past
        // that. The baby then stands 8 pixels right of the egg's place and 16 above it.
        g.frames(25);  // the five frames of the egg at 0.15
        ASSERT_TRUE(rt::exists(id));
        EXPECT_EQ(double(egg->x), 208);
        EXPECT_EQ(double(egg->y), 160);
        EXPECT_EQ(velto::number_field(*egg, "ready"), 0);
        // Ready is still 0 at frame 38 and has to be 1 by frame 48, so there is a short wait
        // between hatching and being mountable.
        g.frames(10);
        EXPECT_EQ(velto::number_field(*egg, "ready"), 1);
    }
}

TEST(MountEgg, BabyIsMountedOnlyByAFallingVisibleHeroWithEmptyHands) {
    // The first case meets all the conditions, and each of the others breaks just one of them, so
    // a failure points at the condition that was not kept.
    struct Case {
        const char* what;
        double vspeed;
        bool visible;
        velto::Holding hands;
        bool mounts;
    };
    for (const Case& c : {Case{"falling", 1, true, velto::Holding::empty, true},
                          Case{"rising", -1, true, velto::Holding::empty, false},
                          Case{"hidden", 1, false, velto::Holding::empty, false},
                          Case{"hands full", 1, true, velto::Holding::in_front, false}}) {
        SCOPED_TRACE(c.what);
        MountGame g(kHero);
        rt::Instance* egg = g.make("hatch", 292, 176);
        egg->sprite = rt::find_sprite("spr_hatch_y");
        // Readiness comes within 48 frames of the egg's making, so 60 leaves some to spare. The
        // assertion keeps the refusals below from passing merely because the baby was not ready
        // yet.
        g.frames(60);
        ASSERT_EQ(velto::number_field(*egg, "ready"), 1);
        Velto* v = g.hero();
        v->x = egg->x;
        v->y = egg->y - 2;
        // The frame adds gravity to the speed before the two meet, so it is taken off here and the
        // meeting sees exactly the case's speed, 1 or -1.
        v->vspeed = c.vspeed - v->gravity;
        v->visible = c.visible;
        v->holding = c.hands;
        g.frames(1);
        EXPECT_EQ(g.mount() != nullptr, c.mounts);
        if (!c.mounts) continue;
        // The colour comes from the egg's look, spr_hatch_y. The hero himself is hidden while he
        // rides, and his hands count as taken.
        EXPECT_EQ(global.ycolor, velto::MountColor::yellow);
        EXPECT_EQ(global.drubo, velto::Mount::drubo);
        EXPECT_FALSE(v->visible);
        EXPECT_EQ(v->holding, velto::Holding::riding);
        EXPECT_EQ(g.starts_of("snd_drubo_happy"), 1);
    }
}

// ---------------------------------------------------------------- the tongue

TEST(MountTongue, GoesOutTwoPixelsAFrameToTwentyFourAndBack) {
    MountGame g(kHero);
    Drubo* m = g.ride();
    g.fire();
    // With the frame inside fire() this is five frames without a tongue, which comes out in the
    // sixth.
    g.frames(4);
    EXPECT_EQ(g.count("tounge"), 0);
    g.frames(1);
    ASSERT_EQ(g.count("tounge"), 1);
    EXPECT_EQ(m->ttttt, 1);
    rt::Instance* t = g.find("tounge");
    std::vector<double> reach{velto::number_field(*t, "t4")};
    for (int i = 0; i < 26 && g.count("tounge"); ++i) {
        g.frames(1);
        // The tongue may have been removed in this very frame, so its field is read after checking
        // that it is still there.
        if (g.count("tounge")) reach.push_back(velto::number_field(*t, "t4"));
    }
    // Twelve steps out, the full length held for a second frame, then twelve steps back to zero:
    // 25 values, one a frame.
    const std::vector<double> want{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0};
    EXPECT_EQ(reach, want);
    EXPECT_EQ(g.count("tounge"), 0);
    // The lick outlasts the tongue. The mount still counts as licking once the tongue is gone, and
    // is free again within ten frames.
    EXPECT_EQ(m->licking, 1);
    g.frames(10);
    EXPECT_EQ(m->licking, 0);
    EXPECT_EQ(m->ttttt, 0);
    EXPECT_EQ(m->fullmouth, 0);
}

TEST(MountTongue, CatchesOneThingOnTheWayOutAndSettlesItByColour) {
    struct Case {
        const char* what;
        const char* placed;  // at x 126, in reach of the tip
        velto::MountColor colour;
        int fullmouth;
        const char* inmouth;
        int eat_sounds;
    };
    // The same enemy is swallowed with a sound by a plain mount but becomes fire in the mouth of a
    // red one. A shell stays a shell even for red, and each brick is kept as its thrown kind.
    for (const Case& c : {Case{"enemy, plain mount", "mt_box", velto::MountColor::plain, 0, nullptr, 1},
                          Case{"enemy, red mount", "mt_box", velto::MountColor::red, 1, "drubofire", 0},
                          Case{"shell, red mount", "shell", velto::MountColor::red, 1, "shell", 0},
                          Case{"blue brick", "bluebrick", velto::MountColor::plain, 1, "thrownbrick", 0},
                          Case{"red brick", "redbrick", velto::MountColor::plain, 1, "redbrick_th", 0},
                          Case{"tall enemy", "mt_tall", velto::MountColor::plain, 0, nullptr, 0},
                          Case{"timed spring", "spring_timed", velto::MountColor::plain, 0, nullptr, 0}}) {
        SCOPED_TRACE(c.what);
        MountGame g(kHero);
        Drubo* m = g.ride(c.colour);
        // The test on the letters picks out "mt_tall" from "mt_box". A 34-pixel enemy has to start
        // at 158 to have its feet at 192, where a 16-pixel thing put at 176 has them.
        rt::Instance* thing = g.make(c.placed, 126, c.placed[0] == 'm' && c.placed[3] == 't' ? 158 : 176);
        const rt::InstanceId id = thing->id();
        g.lick();
        // A catch shows either as a full mouth or as an eating sound. The tall enemy and the timed
        // spring give neither, so those two have to be still standing after the lick.
        const bool caught = c.fullmouth == 1 || c.eat_sounds == 1;
        EXPECT_EQ(rt::exists(id), !caught);
        EXPECT_EQ(m->fullmouth, c.fullmouth);
        if (c.inmouth) EXPECT_EQ(std::string(rt::class_name_of(m->inmouth)), c.inmouth);
        EXPECT_EQ(g.starts_of("snd_eat"), c.eat_sounds);
        // These two stand in for a catch while it rides on the tongue, so none may be left once
        // the lick is over.
        EXPECT_EQ(g.count("enemy_eaten") + g.count("item_eaten"), 0);
        EXPECT_FALSE(g.hero()->visible);  // still riding: nothing touched him
    }
}

TEST(MountTongue, PowerUpsOfAnySizeReappearWhereTheHeroStandsAndAreTaken) {
    for (const char* p : {"mushroom", "fireflower", "3upmoon"}) {
        SCOPED_TRACE(p);
        MountGame g(kHero);
        Drubo* m = g.ride();
        rt::Instance* item = g.make(p, 126, 176);
        // A power-up that moves by itself would leave the tongue's reach before the tip arrives,
        // so it is stopped.
        item->hspeed = 0;
        const double score = rt::score(), lives = rt::lives();
        g.lick();
        EXPECT_EQ(g.count(p), 0);
        EXPECT_EQ(m->fullmouth, 0);
        // Each of the three gives something different, so a gain in score, in lives or in the
        // hero's form counts as taken.
        EXPECT_TRUE(rt::score() > score || rt::lives() > lives || global.state != velto::Form::small);
    }
}

TEST(MountTongue, AfterACatchNothingMoreIsCaught) {
    MountGame g(kHero);
    Drubo* m = g.ride();
    // The two boxes are 16 pixels wide and stand side by side, 118 to 133 and 134 onwards, so the
    // tongue meets the near one first.
    rt::Instance* near = g.make("mt_box", 118, 176);
    rt::Instance* far = g.make("mt_box", 134, 176);
    const rt::InstanceId near_id = near->id(), far_id = far->id();
    g.lick();
    EXPECT_FALSE(rt::exists(near_id));
    EXPECT_TRUE(rt::exists(far_id));
    // One eating sound confirms a single catch, and the mouth is empty because a plain mount
    // swallows an enemy.
    EXPECT_EQ(g.starts_of("snd_eat"), 1);
    EXPECT_EQ(m->fullmouth, 0);
}

TEST(MountTongue, ABubblePopsIntoItsWalkerInsteadOfBeingCaught) {
    MountGame g(kHero);
    g.ride();
    rt::Instance* b = g.make("bubblegrubbit", 126, 172);
    // Stopped in place, so the bubble neither drifts out of the tongue's way nor touches the hero
    // first.
    b->hspeed = b->vspeed = 0;
    g.fire();
    int walkers = 0;
    for (int i = 0; i < 40; ++i) {
        g.frames(1);
        // The highest number seen in a single frame is kept, so a walker that is gone before the
        // loop ends still counts. The exact count leaves out other kinds derived from grubbit.
        walkers = std::max(walkers, g.count_exact("grubbit"));
    }
    EXPECT_EQ(g.count("bubblegrubbit"), 0);
    EXPECT_EQ(walkers, 1);
    EXPECT_EQ(g.starts_of("snd_eat"), 0);
}

// ---------------------------------------------------------------- the mouth

TEST(MountMouth, FireKeySpitsAShellWithItsLookAtTheBrickAndShellSpeed) {
    MountGame g(kHero);
    Drubo* m = g.ride();
    // The mouth is filled by hand instead of by a lick, so the test starts from a known content
    // and look and covers the spit alone.
    m->fullmouth = 1;
    m->inmouth = rt::find_class("shell");
    m->shellsprite = rt::find_sprite("spr_shell_red");
    g.fire();
    auto* s = g.find<velto::Shell>("shell");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(look_of(s), "spr_shell_red");
    EXPECT_EQ(s->bam, 1);
    // At (x - 8, y), 2 pixels ahead, then the frame's own motion at 3 and -1 under gravity.
    EXPECT_EQ(double(s->hspeed), 3);
    // That is 97: 92 for the spot, 2 for the step ahead and 3 for one frame of motion.
    EXPECT_EQ(double(s->x), 100 - 8 + 2 + 3);
    EXPECT_EQ(double(s->y), 160 - 0.5);
    EXPECT_EQ(double(s->vspeed), -0.75);
    EXPECT_EQ(m->fullmouth, 0);
    // A spit also counts as a lick, but a short one that is over within five frames.
    EXPECT_EQ(m->licking, 1);
    g.frames(5);
    EXPECT_EQ(m->licking, 0);
}

TEST(MountMouth, RedMountBreathesThreeFlamesThatBurnEnemiesAndFlyOn) {
    MountGame g(kHero + "place 2 mt_box 160 150\nplace 3 mt_box 200 150\n");
    Drubo* m = g.ride(velto::MountColor::red);
    m->fullmouth = 1;
    m->inmouth = rt::find_class("drubofire");
    g.fire();
    ASSERT_EQ(g.count("drubofire"), 3);
    std::vector<double> vs;
    // The flames leave at the same speed across and differ in their vertical speed: one rises, one
    // sinks and one flies level. The comparison below also depends on the order in which they are
    // listed.
    for (rt::Instance* f : rt::all(rt::find_class("drubofire"))) {
        EXPECT_EQ(double(f->hspeed), 3);
        vs.push_back(f->vspeed);
    }
    EXPECT_EQ(vs, (std::vector<double>{-1, 1, 0}));
    EXPECT_EQ(m->fullmouth, 0);
    // At 3 pixels a frame this is 120 pixels, enough to take the flames to the farther box at 200.
    g.frames(40);
    EXPECT_EQ(g.count("mt_box"), 0);
    EXPECT_EQ(g.count("enemy_dead"), 2);
    EXPECT_EQ(g.count("drubofire"), 3);  // they fly on
    double chain = 0;
    // Which of the three meets the boxes is left open, so the highest value among them is taken. A
    // 2 with two boxes burnt shows that one flame went on from the first to the second.
    for (rt::Instance* f : rt::all(rt::find_class("drubofire"))) chain = std::max(chain, velto::number_field(*f, "hitpoint"));
    EXPECT_EQ(chain, 2);
    g.frames(200);
    EXPECT_EQ(g.count("drubofire"), 0);  // gone once well out of view
}

TEST(MountMouth, AFlameGoesOutOnAnEnemyThatShrugsOffShots) {
    MountGame g(kHero);
    Drubo* m = g.ride(velto::MountColor::red);
    rt::Instance* e = g.make("spiketop", 128, 152);
    const rt::InstanceId id = e->id();
    m->fullmouth = 1;
    m->inmouth = rt::find_class("drubofire");
    g.fire();
    // The enemy is about 30 pixels ahead and the flames make 3 a frame, so 12 frames are enough
    // for them to reach it. One puff of smoke for each flame shows that they ended there and not
    // by leaving the view.
    g.frames(12);
    EXPECT_TRUE(rt::exists(id));
    EXPECT_EQ(g.count("drubofire"), 0);  // all three met it
    EXPECT_EQ(g.count("smoke"), 3);
    EXPECT_EQ(g.count("enemy_dead"), 0);
}

TEST(MountMouth, ShellInTheMouthTravelsToTheNextRoomWithItsLook) {
    // Forty solid tiles of 16 pixels make a floor across the whole 640-pixel room, with its top at
    // 192. The hero is placed where he stands in the first room.
    const std::string second = "room rmMountNext\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow " +
                               std::string(40, '#') + "\nplace 1 velto 100 160\n";
    MountGame g(kHero, {second});
    Drubo* m = g.ride();
    m->fullmouth = 1;
    m->inmouth = rt::find_class("shell");
    m->shellsprite = rt::find_sprite("spr_shell_red");
    rt::goto_room("rmMountNext");
    g.frames(2);
    // The mount is looked up afresh, because the one ridden so far belonged to the room just left.
    // What the mouth held has to have been handed on to this one.
    Drubo* n = g.mount();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->fullmouth, 1);
    EXPECT_EQ(std::string(rt::class_name_of(n->inmouth)), "shell");
    EXPECT_EQ(rt::sprite_name(n->shellsprite), "spr_shell_red");
    EXPECT_EQ(g.count("shell"), 0);  // in the mouth, not in the hands
    // A shell in the mouth must not also be recorded as an item in the hero's hands, or he would
    // arrive with a second one.
    EXPECT_FALSE(global.carrieditem);
    // An empty mouth after a spit carries nothing and leaves the carried look alone.
    g.fire();
    // A known look is planted here after the spit, so that the way back with an empty mouth would
    // show if it overwrote it.
    global.carriedsprite = rt::find_sprite("spr_shell_red");
    rt::goto_room(0);
    g.frames(2);
    EXPECT_EQ(g.mount()->fullmouth, 0);
    EXPECT_EQ(rt::sprite_name(global.carriedsprite), "spr_shell_red");
}

// ---------------------------------------------------------------- the colour powers

TEST(MountPowers, YellowQuakesOnLandingWithAFullMouthOnly) {
    // The number serves as input and as expected result: 0 is an empty mouth and no quake, 1 a
    // full mouth and one quake.
    for (int full : {0, 1}) {
        SCOPED_TRACE(full);
        MountGame g(kHero);
        Drubo* m = g.ride(velto::MountColor::yellow);
        m->fullmouth = full;
        m->inmouth = rt::find_class("thrownbrick");
        // Lifted 40 pixels above his standing place and already falling, so he lands within the 30
        // frames below.
        g.hero()->y = 120;
        g.hero()->vspeed = 1;
        int quakes = 0;
        for (int i = 0; i < 30; ++i) {
            g.frames(1);
            // The quake may be over before the loop ends, so the largest number seen in one frame
            // is what counts.
            quakes = std::max(quakes, g.count("stomp"));
        }
        EXPECT_EQ(quakes, full);
    }
}

TEST(MountPowers, YellowMouthFilledOnTheGroundAfterASpitInTheAirDoesNotQuake) {
    MountGame g(kHero);
    Drubo* m = g.ride(velto::MountColor::yellow);
    m->fullmouth = 1;
    m->inmouth = rt::find_class("thrownbrick");
    g.hero()->y = 100;
    g.hero()->vspeed = 1;
    // Two frames of falling with a full mouth let the mount notice the fall, while the 60-pixel
    // drop is far from over when the brick is spat.
    g.frames(2);
    g.fire();  // spat in the air
    g.frames(40);
    // The spat bricks are removed so that they play no part in the frame measured below.
    for (rt::Instance* b : rt::all(rt::find_class("thrownbrick"))) b->destroy();
    ASSERT_TRUE(velto::hero::on_feet(*g.hero()));
    // The count is taken before the mouth is filled again and compared one frame later. A fall
    // remembered from before the spit would show here as a quake on level ground.
    const int landed = g.count("stomp");
    m->fullmouth = 1;
    g.frames(1);
    EXPECT_EQ(g.count("stomp"), landed);
}

TEST(MountPowers, BlueFliesWhileJumpIsHeldAfterAFallBegan) {
    for (int full : {0, 1}) {
        SCOPED_TRACE(full);
        MountGame g(kHero);
        Drubo* m = g.ride(velto::MountColor::blue);
        m->fullmouth = full;
        m->inmouth = rt::find_class("thrownbrick");
        Velto* v = g.hero();
        // He starts in the air with a downward speed, so the key is pressed when the fall has
        // already begun, and it stays down for ten frames.
        v->y = 100;
        v->vspeed = 1;
        g.press(velto::jumpkey);
        g.frames(10);
        EXPECT_EQ(m->flying, full);
        // Flying holds him at a steady rise of 2 pixels a frame, with gravity no longer adding up.
        // With an empty mouth the same key press gives no flight.
        if (full) EXPECT_EQ(double(v->vspeed), -2);
        g.release(velto::jumpkey);
        // One frame without the key is enough to end the flight.
        g.frames(1);
        EXPECT_EQ(m->flying, 0);
    }
}

// ---------------------------------------------------------------- damage, runaway, dismount

TEST(MountLoss, HurtSendsTheMountRunningAndSpitsTheMouth) {
    MountGame g(kHero);
    Drubo* m = g.ride(velto::MountColor::red);
    m->fullmouth = 1;
    m->inmouth = rt::find_class("shell");
    m->shellsprite = rt::find_sprite("spr_shell_red");
    Velto* v = g.hero();
    // No frame runs after the hit, so the speeds below are exactly those it sets, before motion or
    // gravity has changed them.
    velto::hero::hurt(*v);
    EXPECT_EQ(g.count("drubo"), 0);
    EXPECT_EQ(global.drubo, velto::Mount::none);
    rt::Instance* r = g.find("drubo_runaway");
    ASSERT_NE(r, nullptr);
    // The runaway keeps the colour of the mount that was ridden, which here is the red look.
    EXPECT_EQ(look_of(r), "spr_drubo_hold_r");
    EXPECT_EQ(double(r->hspeed), 2);
    EXPECT_EQ(double(v->vspeed), -4);
    EXPECT_TRUE(v->visible);
    EXPECT_EQ(v->holding, velto::Holding::empty);
    // The hit costs the mount and not the hero: he was small, and he is still small and alive.
    EXPECT_EQ(global.state, velto::Form::small);
    auto* s = g.find<velto::Shell>("shell");
    ASSERT_NE(s, nullptr);
    // A shell lost through a hit leaves at 2.5, slower than the 3 of one spat with the fire key.
    EXPECT_EQ(double(s->hspeed), 2.5);
    EXPECT_EQ(s->bam, 1);
    EXPECT_EQ(look_of(s), "spr_shell_red");
}

TEST(MountLoss, HurtWithAnEnemyOnTheTongueSpitsOneFlameFromARedMount) {
    MountGame g(kHero);
    g.ride(velto::MountColor::red);
    g.make("mt_box", 120, 176);
    g.fire();
    // Steps to the moment when the catch is on the tongue and has not reached the mouth yet. The
    // tongue needs about six frames to appear, so 20 is a generous limit.
    for (int i = 0; i < 20 && g.count("enemy_eaten") == 0; ++i) g.frames(1);
    ASSERT_EQ(g.count("enemy_eaten"), 1);
    velto::hero::hurt(*g.hero());
    EXPECT_EQ(g.count("tounge") + g.count("enemy_eaten"), 0);
    // The catch is settled as if it had arrived, so it turns to fire in a red mount. The hit lets
    // out a single flame, where the fire key gives three.
    EXPECT_EQ(g.count("drubofire"), 1);
}

TEST(MountLoss, RunawayBouncesBetweenWallsAndIsMountableOnlyAfter80Frames) {
    // The two solids leave a gap from x 80 to 160, and the runaway starts inside it at 112.
    MountGame g("place 1 velto 100 60\nplace 2 solid 64 176\nplace 3 solid 160 176\n");
    rt::Instance* r = g.make("drubo_runaway", 112, 160);
    r->sprite = rt::find_sprite("spr_drubo_hold_b");
    Velto* v = g.hero();
    std::vector<double> speeds;
    int frames = 0;
    const rt::InstanceId id = r->id();
    // The hero is put 4 pixels above the runaway and falling before each frame, so a landing is on
    // offer all the time and the mount's own readiness decides when it succeeds.
    while (rt::exists(id) && frames < 120) {
        v->x = r->x;
        v->y = r->y - 4;
        v->vspeed = 1;
        // A speed is noted when it differs from the last one, so the list holds the turns: off to
        // the right, back from the right wall, and back again from the left one.
        if (speeds.empty() || speeds.back() != r->hspeed) speeds.push_back(r->hspeed);
        g.frames(1);
        ++frames;
    }
    EXPECT_EQ(speeds, (std::vector<double>{2, -2, 2}));
    EXPECT_EQ(frames, 80);  // landed on in every frame, caught in the frame it becomes ready
    EXPECT_EQ(g.count("drubo_runaway"), 0);
    EXPECT_EQ(global.ycolor, velto::MountColor::blue);
    EXPECT_EQ(global.drubo, velto::Mount::drubo);
}

TEST(MountLoss, RunawayLeavingTheRoomIsLost) {
    MountGame g("place 1 velto 100 60\n");
    g.make("drubo_runaway", 620, 160);
    // At 2 pixels a frame it covers 60 pixels, from 620 to 680, which takes it out of the room.
    g.frames(30);
    EXPECT_EQ(g.count("drubo_runaway"), 0);
}

TEST(MountDismount, JumpWithUpLeavesAStandingMountTheHeroLandsBackOn) {
    MountGame g(kHero);
    Drubo* m = g.ride(velto::MountColor::red);
    m->fullmouth = 1;
    m->inmouth = rt::find_class("thrownbrick");
    g.press(rt::Key::Up);
    g.press(velto::jumpkey);
    // Up is already down when the jump key goes down, so the frame that sees the jump sees both
    // keys.
    g.frames(2);
    g.release(velto::jumpkey);
    g.release(rt::Key::Up);
    EXPECT_EQ(g.count("drubo"), 0);
    rt::Instance* a = g.find("drubo_abandon");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(look_of(a), "spr_drubo_walk_r");
    EXPECT_EQ(global.drubo, velto::Mount::none);
    EXPECT_TRUE(g.hero()->visible);
    EXPECT_EQ(g.hero()->stompstyle, 1);
    // The brick in the mouth is let go with the dismount and does not stay with the waiting mount.
    EXPECT_EQ(g.count("thrownbrick"), 1);
    // The colour is overwritten on purpose, so the red found after landing can come from nowhere
    // but the waiting mount.
    global.ycolor = velto::MountColor::plain;
    for (int i = 0; i < 120 && !g.mount(); ++i) g.frames(1);
    ASSERT_NE(g.mount(), nullptr);
    EXPECT_EQ(global.ycolor, velto::MountColor::red);
}

TEST(MountDismount, AbandonedMountOverAPitIsRemovedBelowTheRoomAndEggsHatchAgain) {
    MountGame g("");
    g.make("drubo_abandon", 300, 300);
    g.frames(20);
    EXPECT_EQ(g.count("drubo_abandon"), 0);
    rt::Instance* egg = g.make("hatch", 200, 176);
    // A plain egg in the company of a waiting mount has become a 1up by frame 13. Still being an
    // egg after 14 shows that the lost mount no longer counts.
    g.frames(14);
    EXPECT_TRUE(rt::exists(egg->id()));
    EXPECT_EQ(g.count("1up"), 0);
}

TEST(MountDeath, DeathLosesTheMount) {
    MountGame g(kHero);
    g.ride();
    velto::hero::hurt(*g.hero());  // the mount
    // The first hit leaves the hero invincible for a while. Clearing that lets the second hit
    // strike at once, now that he has no mount to lose.
    g.hero()->invincible = 0;
    velto::hero::hurt(*g.hero());  // small: dead
    g.frames(2);
    EXPECT_EQ(global.drubo, velto::Mount::none);
    EXPECT_EQ(g.count("drubo"), 0);
}

}  // namespace
