// The boss arena: the door's trigger and its three steps, the hit-point bosses' touch and hit
// table, the third hit, and the goal with its time tally.
#include "boss_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "items/projectile.hpp"

namespace {

using namespace testing_bosses;
using velto::global;
using velto::HitBoss;

// A hit-point boss with nothing of its own: it stands, wakes and is stunned for 30 frames.
struct TestBoss : HitBoss {
    void create() { create_boss(-1); }
    void step() {
        walls_and_ground();
        ceiling();
    }
    // The same handler ends the first sleep and every stun, since both go through the bosswake
    // alarm. It clears ready, which a hit sets to 1, and puts the normal sprite back.
    void wake() {
        moving = 1;
        ready = 0;
        sprite = look().normal;
    }
};

// The row is what hitboss_handlers needs to know about this boss. The death sprite set here is the
// one the third-stomp test looks for on the corpse.
velto::BossRow test_row() {
    velto::BossRow r;
    r.normal = "spr_thrashet";
    r.hurt = "spr_thrashet_hurt";
    r.death = "spr_thrashet_misc";
    // The stun only arms the alarm; wake() ends it when the alarm runs out 30 frames later. A row
    // whose stun armed nothing would leave this boss stunned.
    r.stun = [](HitBoss& b) { b.alarm[velto::Boss::bosswake] = 30; };
    return r;
}

rt::Registration<TestBoss> reg_testboss("tb_boss", "parboss", [](auto& c) {
    velto::hitboss_handlers(c, test_row());
    c.on_create(&TestBoss::create);
    c.on_step(&TestBoss::step);
    c.on_alarm(velto::Boss::bosswake, &TestBoss::wake);
});

// A shot of the hero's that stays where it is put.
struct StillShot : velto::Projectile {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<StillShot> reg_shot("tb_shot", "parprojectile", [](auto& c) { c.on_create(&StillShot::create); });

// These repeat the places written in the room texts (bossdoor 200 128, tb_boss 400), so a move
// there has to be made here too.
constexpr double kDoorX = 200, kDoorY = 128;
constexpr double kBossX = 400;

// The room starts on tune 3 with a time of 300, so both the change to tune 7 and the stopped clock
// show up as differences.
const std::string kDoorRoom = arena_room(R"(
place 1 musicplayer 0 0 levelmusic=3 leveltime=300
place 2 velto 120 160
place 3 bossdoor 200 128
place 4 tb_boss 400 160
place 5 endboss 320 32
place 6 stopmarker 480 0 yscale=15
)");

// Everything after the trigger is measured from its frame t: the first break sound and the seal
// come at once, then the door moves on at t + 20, t + 40 and t + 60.
TEST(BossDoor, ShutsInThreeStepsOnceTheHeroIsPastIt) {
    ensure_boss_sounds();
    Game g({kDoorRoom});
    g.frames(1);
    Velto* v = g.hero();
    rt::Instance* door = g.find("bossdoor");
    HitBoss* b = boss(g.find("tb_boss"));
    EXPECT_FALSE(door->visible);

    // At the door's x + 26 he may stand for ever.
    for (int i = 0; i < 100; ++i) {
        // The place is written again before every frame so that the hero's own movement cannot
        // carry him over the limit during the wait.
        v->x = kDoorX + 26;
        g.frames(1);
    }
    EXPECT_EQ(velto::number_field(*door, "ready"), 0);
    EXPECT_EQ(count_of("solid1x4"), 0);
    EXPECT_EQ(b->moving, 0);

    // Half a pixel more than the wait above is enough: 226 leaves the door open and 226.5 shuts
    // it, so the limit itself does not count and fractions do.
    v->x = kDoorX + 26.5;
    g.frames(1);
    // Read after the trigger frame and compared again after the whole sequence, which shows that
    // no tick slips through in between.
    const double time_then = global.time;
    const long long t = g.world.frame_number();
    auto* music = g.find<velto::MusicPlayer>("musicplayer");
    EXPECT_EQ(velto::number_field(*door, "ready"), 1);
    EXPECT_TRUE(door->visible);
    EXPECT_EQ(double(door->frame), 0);
    rt::Instance* seal = g.find("solid1x4");
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(double(seal->x), kDoorX);
    EXPECT_EQ(double(seal->y), kDoorY);
    EXPECT_EQ(music->alarm[velto::MusicPlayer::clocktick], 0);
    rt::Instance* scroll = g.find("autoscroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(double(scroll->speed), 3);
    EXPECT_EQ(g.starts_of("snd_castlebreak"), 1);

    struct Step {
        long long at;
        double frame;
    } steps[] = {{t + 19, 0}, {t + 20, 1}, {t + 39, 1}, {t + 40, 2}, {t + 59, 2}, {t + 60, 3}};
    // The steps come in pairs, the last frame before a change and the frame of the change, so a
    // door one frame early or late fails. At t + 19 the image is still 0 and at t + 20 it is 1.
    for (const Step& s : steps) {
        g.run_to(s.at);
        SCOPED_TRACE(s.at - t);
        EXPECT_EQ(double(door->frame), s.frame);
        // Each step puffs 16 px lower down the doorway.
        if ((s.at - t) % 20 == 0) {
            // Puffs of earlier steps may still be in the room, so all the smoke is searched for
            // one at this step's height: y 144 for image 1, 160 for image 2 and 176 for image 3.
            bool puffed = false;
            for (rt::Instance* p : g.world.everything())
                if (p->class_name() == "smoke" && p->x == kDoorX && p->y == kDoorY + 16 * s.frame) puffed = true;
            EXPECT_TRUE(puffed);
        }
        if (s.at == t + 40) {
            // With 19 left at t + 40 the alarm runs out at t + 59, one frame before the boss tune
            // starts at t + 60.
            EXPECT_EQ(music->alarm[velto::MusicPlayer::musicstop], 19);
        }
    }
    // One sound from the trigger and one from each of the three steps.
    EXPECT_EQ(g.starts_of("snd_castlebreak"), 4);
    EXPECT_EQ(music->levelmusic, 7);
    EXPECT_EQ(g.started_at("snd_music_boss"), t + 60);
    EXPECT_EQ(b->moving, 0);  // it wakes at the next timer pass
    g.frames(1);
    EXPECT_EQ(b->moving, 1);
    g.frames(120);
    EXPECT_EQ(global.time, time_then);  // the clock stopped at the trigger

    // It acts once: passing again does nothing more.
    v->x = kDoorX + 60;
    g.frames(100);
    EXPECT_EQ(count_of("solid1x4"), 1);
    EXPECT_EQ(g.starts_of("snd_castlebreak"), 4);
    EXPECT_EQ(g.starts_of("snd_music_boss"), 1);
}

// Tune 7 is the boss tune, so a restart of the room's tune after the door plays it.
TEST(BossDoor, TuneSevenIsTheBossTune) {
    ensure_boss_sounds();
    EXPECT_EQ(velto::tune_sound(7), rt::find_sound("snd_music_boss"));
    // Tune 3 stands for the ordinary case, where the sound's name carries the tune's number; 7 has
    // a name of its own.
    EXPECT_EQ(velto::tune_sound(3), rt::find_sound("snd_music_3"));
}

// ---- the hero's touch ----

enum class Touched { Nothing, Hurt, Hit, HitPaid, BounceOff };
// The names are indexed by the enum's value, so they must keep the order of Touched, and a new
// value needs its name at the same position.
const char* name_of(Touched t) {
    const char* n[] = {"nothing", "hurt", "hit", "hit and paid", "bounce off"};
    return n[static_cast<int>(t)];
}

enum class State { Asleep, Active, Stunned, ActiveStar };

// Builds a fresh room, brings the boss into the state, holds the hero the given height above it
// for one frame, and tells the outcome from what that frame changed. No touch can therefore
// influence the next one.
Touched touch(State s, double above, int stompstyle) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 120 160\nplace 2 tb_boss 400 160\n")});
    g.frames(1);
    global.state = 1;
    HitBoss* b = boss(g.find("tb_boss"));
    if (s != State::Asleep) {
        wake(*b);
        g.frames(1);
    }
    // Set by hand to what one hit leaves behind: 2 of 3 hit points and ready at 1. No bosswake
    // alarm is armed here.
    if (s == State::Stunned) {
        b->hitpoints = 2;
        b->ready = 1;
    }
    if (s == State::ActiveStar) idle_aura();
    Velto* v = g.hero();
    hold_in_air(*v, kBossX, kBossY - above);
    v->stompstyle = stompstyle;
    // Taken after the state is set up, so a stunned boss starting at 2 and an active one at 3 are
    // judged by the same comparison.
    const int hp = b->hitpoints;
    g.frames(1);
    const bool hit = b->hitpoints < hp;
    // The hit has to be asked about first. A spin that hits also leaves a spinthump, so the thump
    // means a mere bounce only when no hit point was lost. Points then separate a stomp, which
    // pays, from a spin, which does not.
    if (hit) return rt::score() > 0 ? Touched::HitPaid : Touched::Hit;
    if (count_of("spinthump") > 0) return Touched::BounceOff;
    if (v->invincible == 1) return Touched::Hurt;
    return Touched::Nothing;
}

TEST(BossContact, ByStateSpinAndHeight) {
    struct Case {
        State state;
        Touched spin_above, plain_above, side;
    } cases[] = {
        {State::Asleep, Touched::Nothing, Touched::Nothing, Touched::Nothing},
        {State::Active, Touched::Hit, Touched::HitPaid, Touched::Hurt},
        {State::Stunned, Touched::BounceOff, Touched::Nothing, Touched::Hurt},
        {State::ActiveStar, Touched::Nothing, Touched::Nothing, Touched::Nothing},
    };
    for (const Case& c : cases) {
        // The three touches follow the order of the wanted columns: 28 above with a spin, 28 above
        // without, and 20 above without. At 28 the hero counts as on top of the boss, at 20 as
        // beside it.
        const Touched got[] = {touch(c.state, 28, 1), touch(c.state, 28, 0), touch(c.state, 20, 0)};
        const Touched want[] = {c.spin_above, c.plain_above, c.side};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("state " + std::to_string(int(c.state)) + " touch " + std::to_string(k));
            // Comparing the names rather than the values makes a failure read as "hurt" against
            // "hit".
            EXPECT_STREQ(name_of(got[k]), name_of(want[k]));
        }
    }
}

// A spin jump on an active boss bounces the hero and leaves the thump, without points.
TEST(BossContact, ASpinHitBouncesWithoutPointsAndAStompPaysTheLadder) {
    ensure_boss_sounds();
    for (int spin : {1, 0}) {
        SCOPED_TRACE(spin);
        Game g({arena_room("place 1 velto 120 160\nplace 2 tb_boss 400 160\n")});
        g.frames(1);
        HitBoss* b = boss(g.find("tb_boss"));
        wake(*b);
        g.frames(1);
        Velto* v = g.hero();
        hold_in_air(*v, kBossX, kBossY - 28);
        v->stompstyle = spin;
        // With hitpoint at 2 a stomp pays 400, where the third-stomp test, which leaves it alone,
        // gets 100. It is set for the spin as well, so the spin's 0 is not just a low rung of the
        // ladder.
        v->hitpoint = 2;
        g.frames(1);
        EXPECT_EQ(b->hitpoints, 2);
        EXPECT_EQ(b->ready, 1);
        EXPECT_EQ(double(v->vspeed), -4);
        // The loop value doubles as the expected count: one thump for the spin, none for the
        // stomp.
        EXPECT_EQ(count_of("spinthump"), spin);
        EXPECT_EQ(rt::score(), spin ? 0 : 400);
        EXPECT_EQ(g.starts_of("snd_hurt"), 1);
    }
}

// ---- the hit table ----

struct Attack {
    // The tests also compare this text to pick out extra checks for "thrown carried thing" and
    // "fireball", so renaming a row means changing those comparisons too.
    const char* name;
    rt::Instance* (*make_at)(double x, double y);
    bool hits;        // on an active boss
    bool paid;        // pointscale runs
    bool survives;    // the attacker is still there after the hit
};

// Needs a hero in the room, since the first velto is used without a check. He is moved onto the
// boss together with the spinner, and is made invincible before that.
rt::Instance* spinner_at(double x, double y) {
    global.state = 4;  // the leaf: the spin lasts
    auto* v = static_cast<Velto*>(rt::first(rt::find_class("velto")));
    v->invincible = 1;
    v->x = x;
    v->y = y;
    return make("spinner", v->x, v->y);
}
rt::Instance* explosion_at(double x, double y) { return make("explosion", x - 16, y); }
rt::Instance* brick_at(double x, double y) { return make("thrownbrick", x - 8, y + 8); }
// A shell counts as kicked when it has harmvelto set and is moving. The speed of 0.01 is enough
// for that and still keeps it on the boss during the one frame that is tested.
rt::Instance* kicked_shell_at(double x, double y) {
    rt::Instance* s = make("shell", x, y + 8);
    velto::set_number_field(*s, "harmvelto", 1);
    s->hspeed = 0.01;
    return s;
}
rt::Instance* kicked_cave_shell_at(double x, double y) {
    rt::Instance* s = make("shell_cave", x, y + 8);
    velto::set_number_field(*s, "harmvelto", 1);
    s->hspeed = 0.01;
    return s;
}
// Same place as the kicked shell but without harmvelto and speed, so the two rows of the table
// differ only in what makes a shell dangerous.
rt::Instance* resting_shell_at(double x, double y) { return make("shell", x, y + 8); }
rt::Instance* body_at(double x, double y) {
    rt::Instance* b = make("roundgrubbit_hold", x - 8, y + 8);
    velto::set_number_field(*b, "thrown", 1);
    return b;
}
// Differs from carried_egg_at only in held being 1, and that is the value with which the egg hits
// the boss.
rt::Instance* thrown_egg_at(double x, double y) {
    rt::Instance* e = make("vegenemy", x - 8, y + 8);
    velto::set_number_field(*e, "held", 1);
    e->sprite = rt::find_sprite("spr_eggla_egg");
    return e;
}
rt::Instance* carried_egg_at(double x, double y) {
    rt::Instance* e = make("vegenemy", x - 8, y + 8);
    e->sprite = rt::find_sprite("spr_eggla_egg");
    return e;
}
rt::Instance* fireball_on(double x, double y) { return make("tb_shot", x - 8, y + 8); }
// Speed and gravity are cleared so that the shot is still over the boss when the contact is
// tested.
rt::Instance* iceball_on(double x, double y) {
    rt::Instance* f = make("iceball", x, y + 8);
    f->hspeed = 0;
    f->vspeed = 0;
    f->gravity = 0;
    return f;
}

// Each attacker gets its own room and a freshly woken boss with 3 hit points. The hero waits at x
// 100, far from the boss at 400, so the attacker alone makes the difference; only the tail spin
// brings him along.
TEST(BossHitTable, EachAttackerOnAnActiveBoss) {
    const Attack attacks[] = {
        {"tail spin", spinner_at, true, true, true},
        {"explosion", explosion_at, true, true, true},
        {"thrown block", brick_at, true, true, false},
        {"kicked shell", kicked_shell_at, true, true, false},
        {"kicked cave shell", kicked_cave_shell_at, true, true, false},
        {"resting shell", resting_shell_at, false, false, true},
        {"thrown body", body_at, true, true, false},
        {"thrown carried thing", thrown_egg_at, true, true, true},
        {"carried thing", carried_egg_at, false, false, true},
        {"fireball", fireball_on, true, false, false},
        {"ice shot", iceball_on, false, false, false},
    };
    for (const Attack& a : attacks) {
        SCOPED_TRACE(a.name);
        ensure_boss_sounds();
        Game g({arena_room("place 1 velto 100 160\nplace 2 tb_boss 400 160\n")});
        g.frames(1);
        HitBoss* b = boss(g.find("tb_boss"));
        wake(*b);
        g.frames(1);
        // The id is kept instead of the pointer because many attackers are destroyed by their own
        // hit; looking the id up afterwards gives null for those.
        rt::InstanceId who = a.make_at(kBossX, kBossY)->id();
        g.frames(1);
        EXPECT_EQ(b->hitpoints, a.hits ? 2 : 3);
        EXPECT_EQ(b->ready, a.hits ? 1 : 0);
        // The shot pays a flat 100 by its pop-up; the others by the ladder, which starts at 100.
        EXPECT_EQ(rt::score(), a.hits ? 100 : 0);
        EXPECT_EQ(count_of("100pts"), a.hits ? 1 : 0);
        // The kick sound goes with the ladder. The fireball scores its 100 without it, which is
        // why hits and paid are separate columns.
        EXPECT_EQ(g.starts_of("snd_kick"), a.paid ? 1 : 0);
        // Being used up does not depend on hitting: the ice shot disappears without taking a hit
        // point, while the tail spin and the explosion hit and stay.
        EXPECT_EQ(g.world.get(who) != nullptr, a.survives);
        if (std::string(a.name) == "thrown carried thing") {
            EXPECT_EQ(double(g.world.get(who)->vspeed), -3);
        }
    }
}

// Asleep nothing reaches it and a shot flies through; stunned, a shot puffs out and the rest do nothing.
TEST(BossHitTable, AsleepOrStunnedNothingCounts) {
    // Only the name and the maker of these rows are used. What is expected is written in the loop,
    // where the fireball's fate depends on the state and not on its survives value.
    const Attack attacks[] = {
        {"explosion", explosion_at, false, false, true},
        {"thrown block", brick_at, false, false, true},
        {"kicked shell", kicked_shell_at, false, false, true},
        {"fireball", fireball_on, false, false, true},
    };
    for (bool stunned : {false, true})
        for (const Attack& a : attacks) {
            SCOPED_TRACE(std::string(a.name) + (stunned ? " stunned" : " asleep"));
            ensure_boss_sounds();
            Game g({arena_room("place 1 velto 100 160\nplace 2 tb_boss 400 160\n")});
            g.frames(1);
            HitBoss* b = boss(g.find("tb_boss"));
            if (stunned) {
                wake(*b);
                g.frames(1);
                // Only ready is changed, so the boss still has 3 hit points and one expectation
                // serves both states.
                b->ready = 1;
            }
            rt::InstanceId who = a.make_at(kBossX, kBossY)->id();
            // Counted before the frame, so only a bump made by the contact itself is compared.
            const int bumps = g.starts_of("snd_bump");
            g.frames(1);
            EXPECT_EQ(b->hitpoints, 3);
            EXPECT_EQ(rt::score(), 0);
            const bool shot = std::string(a.name) == "fireball";
            if (shot) {
                EXPECT_EQ(g.world.get(who) != nullptr, !stunned);  // puffed out only on a stunned boss
                EXPECT_EQ(g.starts_of("snd_bump") - bumps, stunned ? 1 : 0);
            }
        }
}

// Two attackers in one frame: the first stuns and the second is ignored.
TEST(BossHitTable, TwoHitsInOneFrameCountOnce) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 160\nplace 2 tb_boss 400 160\n")});
    g.frames(1);
    HitBoss* b = boss(g.find("tb_boss"));
    wake(*b);
    g.frames(1);
    explosion_at(kBossX, kBossY);
    brick_at(kBossX, kBossY);
    g.frames(1);
    // Each of the two takes a hit point when alone, as the table shows, so 1 here would mean that
    // the second hit got past the stun set by the first.
    EXPECT_EQ(b->hitpoints, 2);
}

// ---- the third hit and the goal ----

TEST(BossHit, TheThirdStompLeavesTheCorpsePaysAndBringsTheGoalOut) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 160\nplace 2 tb_boss 400 160\nplace 3 endboss 320 32\n")});
    g.frames(1);
    HitBoss* b = boss(g.find("tb_boss"));
    rt::InstanceId id = b->id();
    wake(*b);
    g.frames(1);
    // Starting from the last hit point spares the first two hits and the stuns between them.
    b->hitpoints = 1;
    b->x = 400.4;  // the corpse keeps its exact place
    Velto* v = g.hero();
    hold_in_air(*v, kBossX, kBossY - 28);
    g.frames(1);
    // The frame in which the boss vanished is the zero point for the goal: still hidden at its
    // starting height 59 frames later, visible at 60, then falling to the floor.
    const long long removed_at = g.world.frame_number();
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* corpse = g.find("enemy_dead");
    ASSERT_NE(corpse, nullptr);
    EXPECT_DOUBLE_EQ(double(corpse->x), 400.4);
    EXPECT_EQ(double(corpse->y), kBossY + 16);
    EXPECT_EQ(corpse->sprite.get(), rt::find_sprite("spr_thrashet_misc"));
    EXPECT_EQ(double(corpse->xscale), 1);
    EXPECT_EQ(rt::score(), 100);
    EXPECT_EQ(double(v->vspeed), -4);
    EXPECT_EQ(g.starts_of("snd_hurt"), 1);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);

    rt::Instance* goal = g.find("endboss");
    g.run_to(removed_at + 59);
    EXPECT_FALSE(goal->visible);
    EXPECT_EQ(double(goal->y), 32);
    g.run_to(removed_at + 60);
    EXPECT_TRUE(goal->visible);
    EXPECT_EQ(g.starts_of("snd_chest"), 1);
    g.frames(120);
    EXPECT_EQ(double(goal->y), kFloor - 16);  // resting on the floor
    EXPECT_EQ(double(goal->vspeed), 0);
}

struct Tally {
    double time;
    long long map_after;  // frames after the touch that the map starts
    double score;
};

TEST(EndBoss, TouchClearsTheLevelAndTheTallyPaysTheTime) {
    // The score is 100 for each unit of time left. The map comes 350 frames after the touch for
    // both 0 and 5; a time of 7 adds 4 frames and 13 adds 12.
    const Tally cases[] = {{7, 354, 700}, {5, 350, 500}, {0, 350, 0}, {13, 362, 1300}};
    for (const Tally& c : cases) {
        SCOPED_TRACE(c.time);
        ensure_boss_sounds();
        // The alarm in the room text brings the goal out without a boss having to be beaten, and
        // rmMapScreen is there for the tally to go to.
        Game g({arena_room("place 1 velto 100 160\nplace 2 endboss 300 176 alarm[0]=1\n"),
                "room rmMapScreen\nsize 320 240\n"});
        g.frames(3);
        global.time = c.time;
        // Set so that the reset to 0 by the touch can be seen.
        global.midwaypoint = 1;
        rt::Instance* goal = g.find("endboss");
        ASSERT_TRUE(goal->visible);
        Velto* v = g.hero();
        v->x = 308;
        g.frames(1);
        const long long touched = g.world.frame_number();
        EXPECT_FALSE(goal->visible);
        EXPECT_EQ(global.clear, 1);
        EXPECT_EQ(global.midwaypoint, 0);
        EXPECT_EQ(g.starts_of("snd_bossclear"), 1);
        // A second touch does nothing.
        g.frames(10);
        EXPECT_EQ(g.starts_of("snd_bossclear"), 1);
        // The room must still be the arena one frame before the tally ends. The change is asked
        // for on the frame map_after and is in force one frame later, hence the extra frame before
        // the name is read.
        g.run_to(touched + c.map_after - 1);
        EXPECT_EQ(g.world.room_name(), "rmArenaTest");
        g.run_to(touched + c.map_after);
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen");
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(global.time, 0);
        EXPECT_EQ(g.starts_of("snd_countend"), 1);
    }
}

TEST(EndBoss, HiddenItIsNotTouchedAndADeadHeroGetsNoTally) {
    ensure_boss_sounds();
    Game g({arena_room("place 1 velto 100 160\nplace 2 endboss 300 176\n"), "room rmMapScreen\nsize 320 240\n"});
    g.frames(1);
    // Time is left on the clock, so a tally that ran in spite of the hero's death would show in
    // the score.
    global.time = 50;
    Velto* v = g.hero();
    v->x = 308;
    g.frames(5);
    EXPECT_EQ(global.clear, 0);

    rt::Instance* goal = g.find("endboss");
    // The hero still stands on the goal, so making it appear is enough for the touch; he does not
    // have to move again.
    goal->alarm[velto::EndBoss::goalappear] = 1;
    g.frames(2);
    EXPECT_EQ(global.clear, 1);
    // Stops just short of the tally, so that the hero is already gone when it falls due. The goal
    // then disappears without paying, but the level stays cleared.
    g.frames(346);  // the tally is due 350 frames after the touch
    make("deadvelto", v->x, v->y);
    v->destroy();
    g.frames(3);
    EXPECT_EQ(g.find("endboss"), nullptr);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(global.clear, 1);
}

// The goal rests on lava as on a top, so a hole in the floor does not lose it.
TEST(EndBoss, RestsOnLava) {
    ensure_boss_sounds();
    // The lava is the only thing under the goal here. Its top is at 192, so a goal 16 high comes
    // to rest at 176.
    Game g({"room rmLavaGoal\nsize 320 240\nplace 1 lava 96 192 xscale=4\nplace 2 endboss 112 100 alarm[0]=1\n"});
    g.frames(80);
    rt::Instance* goal = g.find("endboss");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(double(goal->y), 176);
    EXPECT_EQ(double(goal->vspeed), 0);
}

}  // namespace
