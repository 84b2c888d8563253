// The shared reactions and operations of the parent classes, each shown with a small member.
#include <functional>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "enemies/parents.hpp"
#include "items/carryparents.hpp"
#include "stage/blockparent.hpp"
#include "items/projectile.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::global;
using velto::Velto;

rt::SpriteId box16() { return rt::find_sprite("tf_box16"); }

// One struct serves several classes registered under different parents, so where pt_enemy,
// pt_enemy2 and pt_active behave differently, the cause is the parent and not this code. ride and
// ride_wide take effect just where a registration ties them to the end step.
struct PtEnemy : velto::Enemy {
    void create() { sprite = box16(); }
    void ride() { rt::user_event(this, rideandpluck_event); }
    void ride_wide() { rt::user_event(this, rideandpluckwide_event); }
};
rt::Registration<PtEnemy> reg_enemy("pt_enemy", "parenemy", [](auto& c) { c.on_create(&PtEnemy::create); });
rt::Registration<PtEnemy> reg_enemy2("pt_enemy2", "parenemy2", [](auto& c) { c.on_create(&PtEnemy::create); });
rt::Registration<PtEnemy> reg_active("pt_active", "parenemyactive", [](auto& c) { c.on_create(&PtEnemy::create); });
// A walker the hero can stand on and pluck.
rt::Registration<PtEnemy> reg_rider("pt_rider", "parenemy", [](auto& c) {
    c.kind("solidtop");
    c.on_create(&PtEnemy::create);
    // The parent offers riding and plucking as an event; the member has to raise it itself, here
    // in each end step.
    c.on_end_step(&PtEnemy::ride);
});

struct PtWide : PtEnemy {
    // pt_box32 is defined by the test that uses this class, so it has to exist before an instance
    // is created.
    void create() { sprite = rt::find_sprite("pt_box32"); }
};
rt::Registration<PtWide> reg_ridewide("pt_ridewide", "parenemy", [](auto& c) {
    c.kind("solidtop");
    c.on_create(&PtWide::create);
    c.on_end_step(&PtEnemy::ride_wide);
});

// For this parent held 0 means carried overhead and held 1 means thrown, the reverse of PtHeld,
// where 1 means in the hands.
struct PtCarry : velto::Carried {
    void create() { sprite = box16(); }
};
rt::Registration<PtCarry> reg_carry("pt_carry", "parcarry", [](auto& c) { c.on_create(&PtCarry::create); });

struct PtHeld : velto::Held {
    void create() { sprite = box16(); }
    // The parent's two ways of moving exclude each other, so the member picks one each frame: at
    // the hero's hands while held is 1, under its own physics otherwise.
    void end_step() {
        if (held == 1) rt::user_event(this, followholder_event);
        else rt::user_event(this, loosephysics_event);
    }
};
rt::Registration<PtHeld> reg_held("pt_held", "holdparent", [](auto& c) {
    c.on_create(&PtHeld::create);
    c.on_end_step(&PtHeld::end_step);
});

struct PtBlock : velto::Block {
    int released = 0;  // the frame its rise ended
    void create() { sprite = box16(); }
    // The parent starts the rise and the timer, and the member ends it: without setting vspeed to
    // 0 here the block would go on up by 2 pixels a frame.
    void rise_end() {
        vspeed = 0;
        released = static_cast<int>(rt::world().frame_number());
    }
};
rt::Registration<PtBlock> reg_block("pt_block", "parblock", [](auto& c) {
    c.on_create(&PtBlock::create);
    c.on_alarm(velto::Block::bumptimer, &PtBlock::rise_end);
});

struct PtBoss : velto::Boss {
    void create() { sprite = box16(); }
};
rt::Registration<PtBoss> reg_boss("pt_boss", "parboss", [](auto& c) { c.on_create(&PtBoss::create); });

// Makes an instance with a box of known size. Classes starting with pt_ choose their sprite in
// create and an explosion keeps its own; the others get box16 in place of their real sprite, so
// overlaps can be worked out from the positions given. A failed creation is passed on as null.
rt::Instance* make(const char* cls, double x, double y) {
    rt::Instance* i = rt::create(rt::find_class(cls), x, y);
    if (i && i->class_name().rfind("pt_", 0) != 0 && i->class_name() != "explosion") i->sprite = box16();
    return i;
}

// The hero stands on the floor, well away from what happens at (100, 100).
const std::string kLevel = floor_room("place 1 velto 300 160\n");

void ensure_sounds() {
    for (const char* s : {"snd_kick", "snd_kick2", "snd_kick3", "snd_bump", "snd_crunge", "snd_hah", "snd_throw",
                          "snd_magic", "snd_music_boss", "snd_ya", "snd_break"})
        testing_game::ensure_sound(s, 5);
}

TEST(EnemyParents, SharedReactionsByPartner) {
    struct Case {
        const char* partner;
        // Runs after the partner is made and before the frame that lets the two meet, to put it in
        // the state under test, such as held or thrown.
        std::function<void(rt::Instance&)> setup;
        bool kills;
        bool partner_stays;
        double score;
        int holding_after;  // the hero holds something (2) before
    } cases[] = {
        {"explosion", nullptr, true, true, 100, 2},
        {"powkiller", nullptr, true, true, 100, 2},
        {"stomp", nullptr, true, true, 100, 2},
        // The aura goes where the hero is: he is put where the partner is made.
        {"invincibility",
         [](rt::Instance&) {
             rt::Instance* v = velto::hero::find();
             v->x = 92;
             v->y = 100;
         },
         true, true, 100, 2},
        {"shell", nullptr, false, true, 0, 2},  // a still shell on the ground
        {"shell", [](rt::Instance& s) { velto::set_number_field(s, "harmvelto", 1); }, true, true, 100, 2},
        {"shell", [](rt::Instance& s) { velto::set_number_field(s, "held", 1); }, true, false, 100, 0},
        {"thrownbrick", nullptr, true, true, 100, 2},  // a thrown brick flies on
        {"thrownbrick", [](rt::Instance& b) { velto::set_number_field(b, "held", 1); }, true, false, 100, 0},
        {"redbrick_th", nullptr, true, false, 100, 2},
        {"redbrick_th", [](rt::Instance& b) { velto::set_number_field(b, "held", 1); }, true, false, 100, 0},
        {"roundgrubbit_hold", nullptr, false, true, 0, 2},
        {"roundgrubbit_hold", [](rt::Instance& b) { velto::set_number_field(b, "thrown", 1); }, true, false, 100, 2},
        {"fireball", nullptr, true, false, 100, 2},
        {"pt_carry", nullptr, false, true, 0, 2},  // carried overhead: back to the hero's hands
        {"pt_carry", [](rt::Instance& c) { velto::set_number_field(c, "held", 1); }, true, true, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        Game g({kLevel});
        ensure_sounds();
        g.frames(2);
        // Given to the hero in each case, so an unchanged 2 and an emptied 0 can be told apart:
        // only a partner held in the hands resets it.
        g.hero()->holding = 2;
        g.hero()->hitpoint = 5;  // the hero's own chain pays nothing here
        rt::Instance* enemy = make("pt_enemy", 100, 100);
        enemy->xscale = -1;  // facing left, its box is x - 16 to x - 1
        rt::InstanceId eid = enemy->id();
        // A 16 pixel box from 92 covers 92 to 107 and the enemy's covers 84 to 99, so the two
        // overlap by 8 pixels from the start.
        rt::Instance* partner = make(c.partner, 92, 100);
        rt::InstanceId pid = partner->id();
        if (c.setup) c.setup(*partner);
        g.frames(1);
        EXPECT_EQ(g.world.get(eid) == nullptr, c.kills);
        EXPECT_EQ(g.world.get(pid) != nullptr, c.partner_stays);
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(g.hero()->holding, c.holding_after);
        if (!c.kills || g.world.get(eid)) continue;
        // A held shell and a thrown body leave corpses of their own.
        bool partner_dies = std::string(c.partner) == "roundgrubbit_hold" || (std::string(c.partner) == "shell" && !c.partner_stays);
        ASSERT_EQ(g.world.count(rt::find_class("enemy_dead")), partner_dies ? 2 : 1);
        rt::Instance* corpse = g.world.all(rt::find_class("enemy_dead")).front();
        EXPECT_EQ(corpse->sprite.get(), box16());
        // The enemy faces left and stands at 100, so these values show that the corpse takes its
        // look, facing and place from the enemy.
        EXPECT_EQ(double(corpse->xscale), -1);
        EXPECT_EQ(double(corpse->x), 100);
        rt::Instance* pop = g.find("100pts");
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(double(pop->x), 100);
        if (rt::Instance* p = g.world.get(pid)) {
            // The 1 stands in for partners without a chain, so they pass; one that has a chain
            // must have counted exactly this victim.
            EXPECT_EQ(velto::number_field(*p, "hitpoint", 1), 1) << "the partner's own chain paid";
        }
    }
}

TEST(EnemyParents, ThrownCarriedThingBouncesUpAndABrokenBrickShatters) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    make("pt_enemy", 100, 100);
    rt::Instance* item = make("pt_carry", 100, 100);
    velto::set_number_field(*item, "held", 1);
    item->hspeed = 2;
    make("pt_enemy", 200, 100);
    rt::Instance* brick = make("thrownbrick", 200, 100);
    velto::set_number_field(*brick, "held", 1);
    g.frames(1);
    EXPECT_EQ(double(item->vspeed), -3);
    EXPECT_EQ(double(item->hspeed), 2);
    EXPECT_EQ(g.world.count(rt::find_class("shard_flash")), 4);
    EXPECT_EQ(g.starts_of("snd_break"), 1);
}

TEST(EnemyParents, ShotPaysAFlatHundredWithTwoSoundsAndNoPuff) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    make("pt_enemy", 100, 100);
    make("fireball", 100, 100);
    g.world.audio().clear_log();
    g.frames(1);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    EXPECT_EQ(g.world.count(rt::find_class("smoke")), 0);
    EXPECT_EQ(g.world.count(rt::find_class("enemy_dead")), 1);
    EXPECT_EQ(rt::score(), 100);
}

TEST(EnemyParents, MovingShellPaysItsOwnChainInHandlerOrder) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    // All three overlap the shell at 100 in the same frame. They are made from left to right, and
    // the place of each pop-up tells which victim was paid at which rung: 96 gets 100, 100 gets
    // 200 and 104 gets 400, in all 700.
    const double xs[] = {96, 100, 104};
    for (double x : xs) make("pt_enemy", x, 100);
    rt::Instance* shell = make("shell", 100, 100);
    velto::set_number_field(*shell, "harmvelto", 1);
    g.frames(1);
    const char* paid[] = {"100pts", "200pts", "400pts"};
    for (int i = 0; i < 3; ++i) {
        rt::Instance* pop = g.find(paid[i]);
        ASSERT_NE(pop, nullptr) << paid[i];
        EXPECT_EQ(double(pop->x), xs[i]) << paid[i];
    }
    EXPECT_EQ(velto::number_field(*shell, "hitpoint"), 3);
    EXPECT_EQ(rt::score(), 700);
}

TEST(EnemyParents, OnlyTheActiveParentStaysBelowTheRoom) {
    Game g({kLevel});
    g.frames(2);
    rt::InstanceId below = make("pt_enemy", 100, 260)->id();
    rt::InstanceId below2 = make("pt_enemy2", 100, 260)->id();
    rt::InstanceId active = make("pt_active", 100, 260)->id();
    // Left of the room and not below it, so it shows that being outside is not enough to be
    // removed.
    rt::InstanceId beside = make("pt_enemy", -100, 100)->id();
    rt::InstanceId edge = make("pt_enemy", 100, 230)->id();  // partly inside
    g.frames(1);
    EXPECT_EQ(g.world.get(below), nullptr);
    EXPECT_EQ(g.world.get(below2), nullptr);
    EXPECT_NE(g.world.get(active), nullptr);
    EXPECT_NE(g.world.get(beside), nullptr);
    EXPECT_NE(g.world.get(edge), nullptr);
}

TEST(BossParent, RemovedInPlaySoundsTheEndButLeavingTheRoomDoesNot) {
    // Two bosses: the first is destroyed in play, the second is still there when the room ends.
    // Had leaving the room counted as an end, snd_magic would have started twice.
    const std::string arena = "room rmArenaTest\nsize 320 240\nplace 1 pt_boss 100 100\nplace 2 pt_boss 150 100\n";
    const std::string after = "room rmAfterTest\nsize 320 240\n";
    Game g({arena, after});
    ensure_sounds();
    g.frames(2);
    g.world.audio().play(rt::find_sound("snd_music_boss"), 0, true);
    g.find("pt_boss")->destroy();
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_music_boss")));
    rt::goto_room(1);
    g.frames(3);
    ASSERT_EQ(g.world.room(), 1);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
}

TEST(BossParent, AnIceBallFizzlesOnABoss) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    rt::InstanceId boss = make("pt_boss", 100, 100)->id();
    rt::InstanceId ball = make("iceball", 100, 100)->id();
    g.frames(1);
    EXPECT_NE(g.world.get(boss), nullptr);
    EXPECT_EQ(g.world.get(ball), nullptr);
    rt::Instance* puff = nullptr;  // the ball's sparkle is a puff too
    for (rt::Instance* p : g.world.all(rt::find_class("smoke")))
        if (rt::sprite_name(p->sprite) == "spr_smoke") puff = p;
    ASSERT_NE(puff, nullptr);
    // A puff stands 8 left of the shot, as in the fizzle test below: 100 + 3 - 8 = 95.
    EXPECT_EQ(double(puff->x), 95);  // it flew 3 pixels into the boss
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
}

TEST(ProjectileParent, FizzleEndsTheShotInAPuff) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    rt::Instance* shot = make("hammer", 120, 80);
    rt::InstanceId id = shot->id();
    // Raised directly, with no frame run, so the shot is gone and its puff made within this very
    // call.
    rt::user_event(shot, velto::Projectile::fizzle_event);
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* puff = g.find("smoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(double(puff->x), 112);
    EXPECT_EQ(double(puff->y), 80);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
}

TEST(BlockParent, SideBumpRaisesAnIdleBlockTwoPixelsAFrameUntilItsTimerEnds) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    auto* block = static_cast<PtBlock*>(make("pt_block", 100, 100));
    make("blockbumper", 100, 100);
    // The bumper is already in place, but the meeting is handled in the next frame, so that is the
    // frame the timer is counted from.
    int64_t bumped = g.world.frame_number() + 1;
    g.frames(1);
    EXPECT_EQ(block->ready, 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    EXPECT_EQ(g.starts_of("snd_crunge"), 0);
    make("blockbumper", 100, 100);  // a busy block is left alone
    std::vector<double> ys;
    for (int n = 0; n < 5; ++n) {
        g.frames(1);
        ys.push_back(block->y);
    }
    // Bumped after the frame's movement, it rises from the next frame until the timer ends.
    EXPECT_EQ(ys, (std::vector<double>{98, 96, 94, 94, 94}));
    // The rise covers the frames bumped + 1 to + 3, 2 pixels each, from 100 to 94; in bumped + 4
    // the timer ends before the movement, so 94 stays.
    EXPECT_EQ(block->released, bumped + 4);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
}

TEST(BlockParent, BumpSoundsByBumper) {
    for (bool large : {false, true}) {
        Game g({kLevel});
        ensure_sounds();
        if (!rt::find_sprite("spr_qblock_large")) rt::define_box_sprite("spr_qblock_large", 32, 32);
        g.frames(2);
        rt::Instance* quiet = make("pt_block", 100, 100);
        rt::Instance* loud = make("pt_block", 200, 100);
        // Replaced after make(), since the block's create handler has just set box16.
        if (large) loud->sprite = rt::find_sprite("spr_qblock_large");
        make("explosion", 92, 92);
        make("blockbumper", 200, 100);
        g.frames(1);
        EXPECT_EQ(static_cast<PtBlock*>(quiet)->ready, 1);
        EXPECT_EQ(static_cast<PtBlock*>(loud)->ready, 1);
        // Both blocks were bumped but one snd_bump was made: the explosion raises its block
        // silently, the blockbumper with snd_bump, to which the large sprite adds snd_crunge.
        EXPECT_EQ(g.starts_of("snd_bump"), 1);
        EXPECT_EQ(g.starts_of("snd_crunge"), large ? 1 : 0);
    }
}

TEST(BlockParent, RisingBlockPushesTheHeroAndHeldThingsAndTakesItsSolidAlong) {
    // There is no floor here, so the hero has nothing under him but the block, which is placed by
    // where he is after two frames.
    Game g({"room rmRiseTest\nsize 320 480\nplace 1 velto 100 100\n"});
    g.frames(2);
    Velto* v = g.hero();
    auto* block = static_cast<PtBlock*>(make("pt_block", v->x - 8, v->y + 20));
    rt::Instance* held = make("pt_held", 200, 100);
    velto::set_number_field(*held, "held", 1);  // it follows the hero, not its loose physics
    // The block owns this solid by its id: destroying the block has to destroy it too.
    block->mysolid = make("solid", 0, 400)->id();
    block->vspeed = -1;
    g.frames(1);
    // The push does not copy the block's own speed: -1 gives the hero -2, and further down a held
    // thing -3.
    EXPECT_EQ(double(v->vspeed), -2);
    rt::InstanceId solid = block->mysolid;
    block->destroy();
    EXPECT_EQ(g.world.get(solid), nullptr);
    // A held thing touching a rising block is pushed up at 3.
    make("pt_block", held->x, held->y)->vspeed = -1;
    g.frames(1);
    EXPECT_EQ(double(held->vspeed), -3);
}

TEST(CarryParent, OverheadThingSitsTenPixelsLowerOnASmallHero) {
    // Form 0 puts the thing at y + 5, forms 1 and 4 at y - 5, which makes the ten pixels. The x -
    // 8 centres a 16 pixel box on the hero.
    for (int form : {0, 1, 4}) {
        Game g({kLevel});
        global.state = form;
        g.frames(2);
        rt::Instance* item = make("pt_carry", 0, 0);
        g.frames(1);
        Velto* v = g.hero();
        EXPECT_EQ(double(item->x), v->x - 8) << form;
        EXPECT_EQ(double(item->y), v->y + (form == 0 ? 5 : -5)) << form;
        EXPECT_EQ(v->holding, 1);
    }
}

TEST(CarryParent, RunKeyThrowsItAndTheHandsAreEmptyTheNextFrame) {
    Game g({kLevel});
    ensure_sounds();
    g.frames(2);
    rt::Instance* item = make("pt_carry", 0, 0);
    g.frames(1);
    Velto* v = g.hero();
    v->direct = -1;
    g.press(velto::runkey);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*item, "held"), 1);
    EXPECT_EQ(g.starts_of("snd_hah"), 1);
    EXPECT_EQ(g.starts_of("snd_throw"), 1);
    EXPECT_EQ(item->gravity, 0.25);
    // The throw sets -2 and the same frame's gravity takes it to -1.75. Sideways it gets the
    // hero's speed plus 2 the way he faces, here -1 x 2.
    EXPECT_EQ(double(item->vspeed), -2 + 0.25);
    EXPECT_EQ(double(item->hspeed), double(v->hspeed) - 2);
    // His hands count as full for the frame of the throw; the 0 comes one frame later.
    EXPECT_EQ(v->holding, 1);
    g.frames(1);
    EXPECT_EQ(v->holding, 0);
    double x = item->x;
    g.frames(1);
    EXPECT_NE(double(item->x), x);  // it no longer follows him
}

TEST(CarryParent, ACarriedThingIsStoredForTheNextRoomAThrownOneIsNot) {
    for (int held : {0, 1}) {
        Game g({kLevel});
        g.frames(2);
        velto::set_number_field(*make("pt_carry", 0, 0), "held", held);
        // Going to the same room again is enough, since the thing is stored when the room is left.
        rt::goto_room(0);
        g.frames(1);
        EXPECT_EQ(global.carrieditem, held ? rt::ClassId() : rt::find_class("pt_carry")) << held;
        EXPECT_EQ(global.carriedsprite, held ? rt::SpriteId() : box16()) << held;
    }
}

TEST(CarryParent, GoneAtOnceWhenNoFigureCarriesIt) {
    Game g({kLevel});
    g.frames(2);
    rt::InstanceId id = make("pt_carry", 0, 0)->id();
    g.frames(1);
    g.hero()->destroy();  // he died, or reached the goal pole
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
}

TEST(HoldParent, HeldThingStaysAtTheHandsAndIsLetGoWhenTheHeroDies) {
    Game g({kLevel});
    g.frames(2);
    rt::Instance* thing = make("pt_held", 0, 0);
    velto::set_number_field(*thing, "held", 1);
    g.frames(1);
    Velto* v = g.hero();
    EXPECT_EQ(double(thing->x), v->x + 2);
    EXPECT_EQ(double(thing->y), v->y + 15);
    v->direct = -1;
    g.frames(1);
    // Facing right the thing starts 2 pixels right of x; facing left it ends 2 pixels left of it,
    // so its 16 pixel width is taken off too: -2 - 16 = -18.
    EXPECT_EQ(double(thing->x), v->x - 18);
    rt::create(rt::find_class("deadvelto"), v->x, v->y);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*thing, "held"), 0);
}

TEST(HoldParent, LooseThingSlowsBy0075AndStopsBelow0125) {
    Game g({kLevel});
    g.frames(2);
    rt::Instance* key = make("pt_held", 100, 176);  // on the floor
    key->hspeed = 1;
    std::vector<double> speeds;
    // Each frame takes 0.075 off: 11 frames leave 1 - 0.825 = 0.175, the 12th would leave 0.1 and
    // so sets 0, and the 13th shows that it stays there.
    for (int n = 0; n < 13; ++n) {
        g.frames(1);
        speeds.push_back(key->hspeed);
    }
    EXPECT_NEAR(speeds[0], 0.925, 1e-9);
    EXPECT_NEAR(speeds[10], 0.175, 1e-9);
    EXPECT_EQ(speeds[11], 0);  // 0.1 is below 0.125
    EXPECT_EQ(speeds[12], 0);
}

TEST(HoldParent, LooseThingTurnsAtAWall) {
    Game g({floor_room("place 2 solid 140 176\n")});
    g.frames(2);
    rt::Instance* thing = make("pt_held", 120, 176);
    thing->hspeed = 2;
    // Stops in the frame of the turn, so the box is measured right there; 141 allows for a slight
    // overlap with the wall at 140.
    for (int n = 0; n < 10 && thing->hspeed > 0; ++n) g.frames(1);
    EXPECT_LT(double(thing->hspeed), 0);
    EXPECT_LE(thing->bbox_right(), 141);
}

TEST(HoldParent, BlockUnderALooseThingPopsItUpUnlessASolidSitsOnIt) {
    for (bool lid : {false, true}) {
        Game g({kLevel});
        g.frames(2);
        rt::Instance* spring = make("pt_held", 100, 100);
        make("pt_block", 100, 110);
        // The lid covers 86 to 101 and so reaches just over the top of the thing at 100, leaving
        // it no room to rise.
        if (lid) make("solid", 100, 86);
        g.frames(1);
        EXPECT_EQ(double(spring->vspeed) == -4, !lid) << lid;
    }
}

TEST(EnemyParents, HeroRidesAPluckableWalkerButNotIntoAWallAndPlucksIt) {
    // The solid stands beside the hero at 144, above the rider's 160, so it can stop him while the
    // rider passes below.
    Game g({floor_room("place 1 velto 100 128\nplace 2 pt_rider 100 160\nplace 3 solid 104 144\n")});
    ensure_sounds();
    g.frames(30);
    Velto* v = g.hero();
    rt::Instance* rider = g.find("pt_rider");
    ASSERT_EQ(double(v->y), 128);
    ASSERT_LT(v->state, 2);
    rider->hspeed = -1;
    double x = v->x;
    g.frames(5);
    EXPECT_EQ(double(v->x), x - 5);  // carried along
    EXPECT_EQ(double(v->y), 128);
    rider->hspeed = 1;
    g.frames(10);
    EXPECT_EQ(v->bbox_right(), 103);  // not into the wall
}

TEST(EnemyParents, PullKeyOnAPluckableWalkerStartsItsPluck) {
    struct Case {
        const char* cls;
        const char* cry;
        int frames;
    } cases[] = {{"pt_rider", "snd_ya", 20}, {"pt_ridewide", "snd_eeegh", 90}};
    for (const Case& c : cases) {
        Game g({floor_room(std::string("place 1 velto 100 128\nplace 2 ") + c.cls + " 92 160\n")});
        ensure_sounds();
        testing_game::ensure_sound("snd_eeegh");
        if (!rt::find_sprite("pt_box32")) rt::define_box_sprite("pt_box32", 32, 16);
        g.frames(30);
        Velto* v = g.hero();
        ASSERT_LT(v->state, 2) << c.cls;
        g.press(velto::pullkey);
        g.frames(1);
        EXPECT_FALSE(v->visible) << c.cls;
        EXPECT_EQ(v->holding, 1);
        EXPECT_EQ(g.starts_of(c.cry), 1);
        // A wide walker takes 90 frames to pluck and the other 20; the count is still full because
        // it is read in the frame that started it.
        EXPECT_EQ(g.find(c.cls)->alarm[velto::Enemy::pluck_timer], c.frames);
    }
}

}  // namespace
