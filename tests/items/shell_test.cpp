// The shell: the kick and its wait, the chain it kills by, stomps and spin jumps on it, holding and
// letting go, walls and the block it bumps there, a block bumped from below, its hitters, the
// launch timer and the hold carried into the next room.
#include <string>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "items/shell.hpp"
#include "stage/blockparent.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;
using velto::Shell;
using velto::Velto;

constexpr double kRest = 176;  // a shell's y on the floor

struct ShBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<ShBlock> reg_block("sh_block", "parblock", [](auto& c) { c.on_create(&ShBlock::create); });

void ensure_shell_sounds() {
    testing_enemies::ensure_enemy_sounds();
    testing_game::ensure_sound("snd_bump", 5);
}

// Something carried overhead and thrown.
struct ShCarried : velto::Carried {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<ShCarried> reg_carried("sh_carried", "parcarry", [](auto& c) { c.on_create(&ShCarried::create); });

Shell* shell(Game& g, double x, double y, const char* look = nullptr, const char* cls = "shell") {
    auto* s = static_cast<Shell*>(g.make(cls, x, y));
    if (look) s->sprite = rt::find_sprite(look);
    return s;
}

// Already kicked and out of the hero's way.
Shell* moving_shell(Game& g, double x, double hspeed, const char* look = nullptr) {
    Shell* s = shell(g, x, kRest, look);
    s->thrownow = 1;
    s->harmvelto = 1;
    s->bam = 1;
    s->hspeed = hspeed;
    return s;
}

// Something without art of its own gets a 16 by 16 box.
rt::Instance* boxed(Game& g, const char* cls, double x, double y) {
    rt::Instance* i = g.make(cls, x, y);
    if (!i->sprite.get()) i->sprite = rt::find_sprite("tf_box16");
    return i;
}

const std::string kLevel = floor_room("place 1 velto 100 160\n");

// The hero a tail spin stands on: over a shell at x 200, invincible so that nothing he touches
// changes his form.
const std::string kSpinningHero = "place 1 velto 208 160\n";
void leaf_form(Game& g) {
    velto::global.state = velto::Form::leaf;
    g.hero()->invincible = 1;
}

TEST(Shell, NoKickWhileTheHeroStandsOnItThenItRunsAwayFromHisSide) {
    struct Case {
        double hero_dx;  // his x from the shell's, when he walks back into it
        double hspeed;
    } cases[] = {{-2, 3}, {7, 3}, {9, -3}, {18, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_dx);
        ensure_shell_sounds();
        Game g({kLevel});
        g.frames(2);
        Velto* v = g.hero();
        Shell* s = shell(g, v->x - 8, kRest);  // where a stomp leaves it, under him
        g.frames(5);
        EXPECT_EQ(s->thrownow, 0);
        EXPECT_EQ(s->bam, 0);
        EXPECT_EQ(g.starts_of("snd_kick"), 0);
        v->x = s->x - 40;  // off it
        g.frames(1);
        EXPECT_EQ(s->bam, 1);
        EXPECT_EQ(s->thrownow, 0);
        v->x = s->x + c.hero_dx;
        g.frames(1);
        EXPECT_EQ(s->thrownow, 1);
        EXPECT_EQ(double(s->hspeed), c.hspeed);
        EXPECT_EQ(s->anim_speed, Shell::kSpin);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
        EXPECT_EQ(v->iamkicking, 1);
        EXPECT_EQ(v->alarm[Velto::kicktimer], 10);
        const double x0 = s->x;
        int frames_in_box = 0;
        for (; frames_in_box < 10 && s->place_meeting(s->x, s->y, v->class_id()); ++frames_in_box) {
            EXPECT_EQ(s->harmvelto, 0);
            g.frames(1);
        }
        EXPECT_EQ(s->harmvelto, 1);
        EXPECT_EQ(double(s->x), x0 + frames_in_box * c.hspeed);
        g.frames(30);
        EXPECT_EQ(double(s->hspeed), c.hspeed);  // no friction
    }
}

// Kicked from within his box it spares him; once out, coming at him from the side it hurts him,
// unless the star aura is about.
TEST(Shell, AKickedShellHurtsOnlyOnceOutOfHisBoxAndNotUnderTheStar) {
    for (bool star : {false, true}) {
        SCOPED_TRACE(star);
        ensure_shell_sounds();
        Game g({kLevel});
        global.state = velto::Form::big;
        g.frames(2);
        Velto* v = g.hero();
        if (star) testing_enemies::idle_aura();
        Shell* s = shell(g, v->x - 8, kRest);
        s->bam = 1;  // may be kicked at once: he stands in it
        g.frames(1);
        ASSERT_EQ(s->thrownow, 1);
        int frames_in_box = 0;
        for (; frames_in_box < 10 && s->harmvelto == 0; ++frames_in_box) g.frames(1);
        EXPECT_GE(frames_in_box, 2);
        EXPECT_EQ(v->invincible, 0);
        EXPECT_EQ(global.state, velto::Form::big);
        ASSERT_EQ(s->harmvelto, 1);
        ASSERT_EQ(double(s->hspeed), -3);  // he stood on its middle: away to the left
        v->x = s->x - 30;  // ahead of it
        const rt::InstanceId id = s->id();
        for (int n = 0; n < 20 && v->invincible == 0; ++n) g.frames(1);
        EXPECT_EQ(v->invincible, star ? 0 : 1);
        EXPECT_EQ(global.state, star ? velto::Form::big : velto::Form::small);
        EXPECT_NE(g.world.get(id), nullptr);
    }
}

TEST(Shell, AKickedShellPaysByItsOwnChainAndLeavesTheHerosAlone) {
    ensure_shell_sounds();
    Game g({floor_room("place 1 velto 40 160\nplace 2 grubbit 200 176\nplace 3 grubbit 250 176\n"
                       "place 4 grubbit 300 176\n")});
    g.frames(2);
    Shell* s = moving_shell(g, 120, 3);
    g.frames(80);
    EXPECT_EQ(g.count("grubbit"), 0);
    EXPECT_EQ(rt::score(), 100 + 200 + 400);
    EXPECT_EQ(s->hitpoint, 3);
    EXPECT_EQ(g.hero()->hitpoint, 0);
    for (const char* snd : {"snd_kick", "snd_kick2", "snd_kick3"}) EXPECT_EQ(g.starts_of(snd), 1) << snd;
    EXPECT_EQ(double(s->hspeed), 3);
}

// The hero's chain pays; he bounces; a fresh shell with the same look lies there.
TEST(Shell, AStompOnAMovingShellLeavesAFreshRestingOne) {
    ensure_shell_sounds();
    Game g({kLevel});
    g.frames(2);
    Velto* v = g.hero();
    Shell* s = moving_shell(g, 197, 3, "spr_shell_red");
    s->hitpoint = 2;
    g.frames(1);  // settled on the floor
    const rt::InstanceId old = s->id();
    testing_enemies::hold_in_air(*v, 211, kRest - 28);
    v->hitpoint = 1;
    g.frames(1);
    EXPECT_EQ(g.world.get(old), nullptr);
    ASSERT_EQ(g.count("shell"), 1);
    auto* fresh = g.find<Shell>("shell");
    EXPECT_EQ(double(fresh->x), 203);
    EXPECT_EQ(double(fresh->y), kRest);
    EXPECT_EQ(look_of(fresh), "spr_shell_red");
    EXPECT_EQ(fresh->hitpoint, 0);
    EXPECT_EQ(fresh->thrownow, 0);
    EXPECT_EQ(fresh->harmvelto, 0);
    EXPECT_EQ(double(fresh->hspeed), 0);
    EXPECT_EQ(rt::score(), 200);
    EXPECT_EQ(v->hitpoint, 2);
    EXPECT_LT(double(v->vspeed), 0);
    EXPECT_EQ(v->invincible, 0);
}

TEST(Shell, ASpinJumpRemovesAnyShellInAPuffWithoutPoints) {
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving);
        ensure_shell_sounds();
        Game g({kLevel});
        g.frames(2);
        Velto* v = g.hero();
        if (moving) moving_shell(g, 200, 3);
        else shell(g, 200, kRest)->bam = 1;
        testing_enemies::hold_in_air(*v, 208, kRest - 28);
        v->stompstyle = 1;
        g.frames(1);
        EXPECT_EQ(g.count("shell"), 0);
        EXPECT_EQ(g.count("spinsmoke"), 1);
        EXPECT_EQ(g.count("enemy_dead"), 0);
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(g.starts_of("snd_kick"), 0);
        EXPECT_EQ(v->invincible, 0);
    }
}

// With the run key a touch takes it up; without it, or from above, the touch kicks it.
TEST(Shell, TheRunKeyTakesItUpElseTheTouchKicksIt) {
    struct Case {
        const char* name;
        bool run, above, spin;
        bool held;
    } cases[] = {{"run", true, false, false, true},
                 {"no run", false, false, false, false},
                 {"from above", true, true, false, false},
                 {"in a spin jump, from the side", true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shell_sounds();
        Game g({kLevel});
        g.frames(2);
        Velto* v = g.hero();
        Shell* s = shell(g, 200, kRest);
        s->bam = 1;
        if (c.run) g.press(velto::runkey);
        if (c.above) testing_enemies::hold_in_air(*v, 208, kRest - 28);
        else if (c.spin) testing_enemies::hold_in_air(*v, 204, kRest - 16);
        else v->x = 204;
        v->stompstyle = c.spin ? 1 : 0;
        g.frames(1);
        EXPECT_EQ(s->held, c.held ? 1 : 0);
        EXPECT_EQ(s->thrownow, c.held ? 0 : 1);
        EXPECT_EQ(v->holding, c.held ? velto::Holding::in_front : velto::Holding::empty);
        EXPECT_EQ(g.starts_of("snd_kick"), c.held ? 0 : 1);
        if (c.held) {
            g.frames(1);
            EXPECT_EQ(double(s->x), v->x + 2);
            EXPECT_EQ(double(s->y), v->y + 15);
            EXPECT_EQ(double(s->vspeed), 0);
        }
    }
}

// Letting go of the run key throws it the way he faces.
TEST(Shell, LettingGoOfTheRunKeyKicksItForward) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        ensure_shell_sounds();
        Game g({kLevel});
        g.frames(2);
        Velto* v = g.hero();
        v->direct = facing;
        Shell* s = shell(g, v->x - 8, kRest);
        g.press(velto::runkey);
        g.frames(2);
        ASSERT_EQ(s->held, 1);
        EXPECT_EQ(double(s->x), facing == 1 ? v->x + 2 : v->x - 18);
        g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(s->held, 0);
        EXPECT_EQ(v->holding, velto::Holding::empty);
        EXPECT_EQ(s->thrownow, 1);
        EXPECT_EQ(double(s->hspeed), 3 * facing);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
        g.frames(3);
        EXPECT_EQ(s->harmvelto, 1);
        EXPECT_EQ(v->invincible, 0);
    }
}

// A held shell kills the first enemy it meets and dies with it; the hands are empty.
TEST(Shell, AHeldShellDiesWithTheFirstEnemyItTouches) {
    ensure_shell_sounds();
    Game g({floor_room("place 1 velto 100 160\nplace 2 grubbit 160 176\nplace 3 grubbit 200 176\n")});
    g.frames(2);
    Velto* v = g.hero();
    Shell* s = shell(g, v->x - 8, kRest, "spr_shell_hyper");
    const rt::InstanceId id = s->id();
    g.press(velto::runkey);
    g.frames(1);
    ASSERT_EQ(s->held, 1);
    for (int n = 0; n < 120 && g.world.get(id); ++n) g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(g.count("grubbit"), 1);
    EXPECT_EQ(v->holding, velto::Holding::empty);
    EXPECT_EQ(rt::score(), 100);
    EXPECT_EQ(global.state, velto::Form::small);
    ASSERT_NE(g.find("enemy_dead"), nullptr);
    int shell_corpses = 0;
    for (rt::Instance* d : g.world.all(rt::find_class("enemy_dead"))) shell_corpses += look_of(d) == "spr_shell_hyper";
    EXPECT_EQ(shell_corpses, 1);
}

// It turns at a wall up to 3 pixels short of it, bumps the block there, and is heard near the view.
TEST(Shell, AtAWallItTurnsAndBumpsTheBlockThere) {
    struct Case {
        const char* name;
        double wall_x, start_x, hspeed;
        bool block;
        int bumps;  // `snd_bump`: the shell's near the view, and the bumped block's
    } cases[] = {
        {"plain wall, near", 300, 201, 3, false, 1},
        {"plain wall, out of earshot", 620, 501, 3, false, 0},
        {"block, 2 px short", 300, 201, 3, true, 2},
        {"block, 1 px short", 300, 202, 3, true, 2},
        {"block, touching", 300, 203, 3, true, 2},
        {"block on the left, 1 px short", 40, 120, -3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shell_sounds();
        std::string things = "place 1 solid " + std::to_string(int(c.wall_x)) + " 176\n";
        if (c.block) things += "place 2 sh_block " + std::to_string(int(c.wall_x)) + " 176\n";
        Game g({floor_room(things)});
        g.frames(1);
        Shell* s = moving_shell(g, c.start_x, c.hspeed);
        for (int n = 0; n < 60 && double(s->hspeed) == c.hspeed; ++n) g.frames(1);
        EXPECT_EQ(double(s->hspeed), -c.hspeed);
        const double gap = c.hspeed > 0 ? c.wall_x - (s->x + 16) : s->x - (c.wall_x + 16);
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 2);
        g.frames(2);
        if (c.block) {
            EXPECT_EQ(g.find<ShBlock>("sh_block")->ready, 1);
        }
        EXPECT_EQ(g.starts_of("snd_bump"), c.bumps);
    }
}

// A block bumped from below knocks a shell on it over: up at -3, upside down, without points.
TEST(Shell, OnABlockBumpedFromBelowItFlipsOver) {
    struct Case {
        const char* cls;
        const char* look;
        const char* flipped;
    } cases[] = {
        {"shell", "spr_shell", "spr_shell_down"},
        {"shell", "spr_shell_red", "spr_shell_red_down"},
        {"shell", "spr_shell_hyper", "spr_shell_hyper_down"},
        {"shell", "spr_shell_hardle", "spr_shell_hardle_down"},
        {"slimak_shell", nullptr, "spr_slimak_shell"},
        {"shell_cave", nullptr, "spr_shell_down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + (c.look ? c.look : ""));
        ensure_shell_sounds();
        Game g({floor_room("place 1 solid 200 144\nplace 2 sh_block 200 144\n")});
        g.frames(1);
        Shell* s = shell(g, 200, 128, c.look, c.cls);
        s->hitpoint = 1;
        g.frames(10);
        ASSERT_EQ(double(s->y), 128);  // resting on the block
        const rt::InstanceId old = s->id();
        velto::sidebump(*g.find("sh_block"), false);
        Shell* fresh = nullptr;
        double old_y = s->y;
        for (int n = 0; n < 10 && !fresh; ++n) {
            g.frames(1);
            if (g.world.get(old)) old_y = s->y;
            else fresh = g.find<Shell>("shell");
        }
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->class_name(), "shell");
        EXPECT_EQ(look_of(fresh), c.flipped);
        EXPECT_EQ(double(fresh->vspeed), -3);
        EXPECT_EQ(double(fresh->x), 200);
        EXPECT_EQ(double(fresh->y), old_y - 2);
        EXPECT_EQ(fresh->thrownow, 0);
        EXPECT_EQ(fresh->hitpoint, 0);
        EXPECT_EQ(g.count("shell"), 1);
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
    }
}

// Each hitter, put on a resting shell.
TEST(Shell, ItsHitters) {
    enum Outcome { Corpse, Flipped, Untouched };
    struct Case {
        const char* name;
        const char* hitter;
        const char* look;
        int hitter_hitpoint;
        Outcome outcome;
        int score;
        bool hitter_gone;
    } cases[] = {
        {"fire ball", "fireball", "spr_shell", 0, Corpse, 100, true},
        {"fire ball, whatever the shell's chain", "fireball", "spr_shell_red", 0, Corpse, 100, true},
        {"fire ball on the beetle's shell", "fireball", "spr_shell_hardle", 0, Untouched, 0, true},
        {"fire ball on the beetle's shell upside down", "fireball", "spr_shell_hardle_down", 0, Untouched, 0, true},
        {"explosion", "explosion", "spr_shell", 2, Corpse, 400, false},
        {"quake", "powkiller", "spr_shell", 1, Corpse, 200, false},
        {"star aura", "invincibility", "spr_shell", 0, Corpse, 100, false},
        {"tail spin", "spinner", "spr_shell", 1, Flipped, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shell_sounds();
        // A tail spin turns where a leaf-form hero stands: here, over the shell, too high to kick it.
        const bool spin = std::string(c.hitter) == "spinner";
        Game g({floor_room(spin ? kSpinningHero : "")});
        g.frames(1);
        if (spin) leaf_form(g);
        Shell* s = shell(g, 200, kRest, c.look);
        s->hitpoint = 3;
        g.frames(1);  // no tail spin about: one may knock it over now
        ASSERT_EQ(s->spinny, 0);
        const rt::InstanceId id = s->id();
        rt::Instance* h = boxed(g, c.hitter, 204, kRest);
        velto::set_number_field(*h, "hitpoint", c.hitter_hitpoint);
        const rt::InstanceId hid = h->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.outcome != Untouched);
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(g.world.get(hid) == nullptr, c.hitter_gone);
        rt::Instance* corpse = g.find("enemy_dead");
        EXPECT_EQ(corpse != nullptr, c.outcome == Corpse);
        if (corpse) {
            EXPECT_EQ(look_of(corpse), c.look);
            EXPECT_EQ(double(corpse->y), kRest + 16);
        }
        if (c.outcome == Flipped) {
            EXPECT_EQ(look_of(g.find("shell")), "spr_shell_down");
        }
        if (c.outcome == Untouched) {
            EXPECT_EQ(g.count("smoke"), 1);  // the shot fizzled
            EXPECT_EQ(g.starts_of("snd_kick"), 0);
        }
        if (std::string(c.hitter) == "fireball" && c.outcome == Corpse) {
            EXPECT_EQ(g.starts_of("snd_kick"), 1);
            EXPECT_EQ(g.starts_of("snd_bump"), 1);
        }
    }
}

// The thrown and held things: which of them kill it, and what becomes of them.
TEST(Shell, ThrownAndHeldThingsThatHitIt) {
    enum Fate { Stays, Gone, BouncesUp };
    struct Case {
        const char* name;
        const char* hitter;
        const char* field;  // set to 1 on the hitter, if any
        bool kills;
        Fate fate;
        bool hands_emptied;  // the hero held the hitter, and holds nothing after
    } cases[] = {
        {"grab brick, thrown", "thrownbrick", nullptr, true, Stays, false},
        {"grab brick, held", "thrownbrick", "held", true, Gone, true},
        {"red brick, thrown", "redbrick_th", nullptr, true, Gone, false},
        {"red brick, held", "redbrick_th", "held", true, Gone, true},
        {"round walker, thrown", "roundgrubbit_hold", "thrown", true, Gone, false},
        {"round walker, at rest", "roundgrubbit_hold", nullptr, false, Stays, false},
        {"overhead thing, thrown", "sh_carried", "held", true, BouncesUp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ensure_shell_sounds();
        testing_game::ensure_sound("snd_break", 5);
        Game g({floor_room("place 1 velto 500 160\n")});
        g.frames(2);
        Velto* v = g.hero();
        v->holding = velto::Holding::in_front;  // the brick, in the held cases
        Shell* s = shell(g, 200, kRest);
        const rt::InstanceId id = s->id();
        rt::Instance* h = boxed(g, c.hitter, 204, kRest);
        if (c.field) velto::set_number_field(*h, c.field, 1);
        const rt::InstanceId hid = h->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.kills);
        EXPECT_EQ(rt::score(), c.kills ? 100 : 0);
        EXPECT_EQ(g.world.get(hid) == nullptr, c.fate == Gone);
        if (c.fate == BouncesUp) {
            EXPECT_EQ(double(h->vspeed), -3);
        }
        EXPECT_EQ(v->holding, c.hands_emptied ? velto::Holding::empty : velto::Holding::in_front);
    }
}

// Whatever removes it bumps the block where it lay and empties the hands that held it.
TEST(Shell, RemovedItBumpsTheBlockThereAndEmptiesTheHands) {
    ensure_shell_sounds();
    Game g({floor_room("place 1 velto 100 160\nplace 2 sh_block 120 176\n")});  // beside his hands
    g.frames(2);
    Velto* v = g.hero();
    Shell* s = shell(g, v->x - 8, kRest);
    g.press(velto::runkey);
    g.frames(1);
    ASSERT_EQ(s->held, 1);
    const double x = s->x, y = s->y;
    boxed(g, "powkiller", x, y);
    g.frames(1);
    EXPECT_EQ(g.count("shell"), 0);
    EXPECT_EQ(v->holding, velto::Holding::empty);
    rt::Instance* bumper = g.find("blockbumper");
    ASSERT_NE(bumper, nullptr);
    EXPECT_EQ(double(bumper->x), x);
    EXPECT_EQ(double(bumper->y), y);
    g.frames(1);
    EXPECT_EQ(g.find<ShBlock>("sh_block")->ready, 1);
}

// A new hero (out of a pipe, say) starts with empty hands: the run key keeps the shell in them.
TEST(Shell, ANewHeroKeepsItHeldOnlyWithTheRunKey) {
    for (bool run : {true, false}) {
        SCOPED_TRACE(run);
        ensure_shell_sounds();
        Game g({kLevel});
        g.frames(2);
        Shell* s = shell(g, g.hero()->x - 8, kRest);
        g.press(velto::runkey);
        g.frames(2);
        ASSERT_EQ(s->held, 1);
        const double x = g.hero()->x;
        g.hero()->destroy();
        auto* v = rt::create_as<Velto>(rt::find_class("velto"), x, kRest - 16);
        if (!run) g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(s->held, run ? 1 : 0);
        EXPECT_EQ(v->holding, run ? velto::Holding::in_front : velto::Holding::empty);
        if (!run) {
            g.frames(1);
            EXPECT_EQ(s->thrownow, 1);  // out of his hands, and his touch kicks it
        }
    }
}

// Given back held (as the camera does after a room change), it keeps no fall of its own while he
// is in the air: it would meet things below his hands.
TEST(Shell, AShellGivenBackHeldDoesNotFallInHisHands) {
    ensure_shell_sounds();
    Game g({kLevel});
    g.frames(2);
    Velto* v = g.hero();
    g.press(velto::runkey);
    Shell* s = shell(g, 0, 0);
    s->held = 1;
    v->holding = velto::Holding::in_front;
    for (int n = 0; n < 30; ++n) {
        testing_enemies::hold_in_air(*v, 100, 40);
        g.frames(1);
    }
    EXPECT_EQ(s->held, 1);
    EXPECT_EQ(double(s->y), v->y + 15);
    EXPECT_EQ(double(s->vspeed), 0);
    EXPECT_EQ(double(s->gravity), 0);
}

// Another shell kills it only while moving; a tail spin still about since its making spares it;
// the star aura spares a held one.
TEST(Shell, HittersThatSpareIt) {
    ensure_shell_sounds();
    {
        Game g({floor_room("")});
        g.frames(1);
        const rt::InstanceId s = shell(g, 200, kRest)->id();
        shell(g, 208, kRest);  // resting beside it
        g.frames(2);
        EXPECT_EQ(g.count("shell"), 2);
        Shell* mover = moving_shell(g, 180, 3);
        mover->hitpoint = 1;
        g.frames(8);
        EXPECT_EQ(g.world.get(s), nullptr);
        EXPECT_EQ(rt::score(), 200 + 400);
        EXPECT_EQ(g.count("shell"), 1);
    }
    {
        Game g({floor_room(kSpinningHero)});
        g.frames(1);
        leaf_form(g);
        boxed(g, "spinner", 204, kRest);
        const rt::InstanceId s = shell(g, 200, kRest)->id();
        g.frames(3);
        ASSERT_NE(g.world.get(s), nullptr);
        EXPECT_EQ(static_cast<Shell*>(g.world.get(s))->spinny, 1);
        EXPECT_EQ(rt::score(), 0);
    }
    {
        Game g({kLevel});
        g.frames(2);
        Shell* s = shell(g, g.hero()->x - 8, kRest);
        g.press(velto::runkey);
        g.frames(1);
        ASSERT_EQ(s->held, 1);
        const rt::InstanceId id = s->id();
        boxed(g, "invincibility", s->x, s->y);
        g.frames(1);
        EXPECT_NE(g.world.get(id), nullptr);
        EXPECT_EQ(rt::score(), 0);
    }
}

TEST(Shell, TheLaunchTimerSendsItTowardTheHero) {
    struct Case {
        const char* room;
        double hspeed;
    } cases[] = {{"place 1 velto 300 160\n", 3}, {"place 1 velto 100 160\n", -3}, {"", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ensure_shell_sounds();
        Game g({floor_room(c.room)});
        g.frames(2);
        Shell* s = shell(g, 200, kRest);
        s->alarm[Shell::shelllaunch] = 1;
        g.frames(1);
        EXPECT_EQ(s->thrownow, 1);
        EXPECT_EQ(double(s->hspeed), c.hspeed);
        EXPECT_EQ(s->anim_speed, Shell::kSpin);
        g.frames(1);
        EXPECT_EQ(s->harmvelto, 1);
    }
}

// Held through a room change, every kind of shell comes back held, with its look, and may be kicked.
TEST(Shell, AHeldShellIsCarriedIntoTheNextRoomWithItsLook) {
    struct Case {
        const char* cls;
        const char* look;
    } cases[] = {{"shell", "spr_shell_red"}, {"shell_cave", "spr_shell_hardle"}, {"slimak_shell", "spr_slimak_shell"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ensure_shell_sounds();
        testing_passage::Game g({floor_room("place 1 persistent 0 0\nplace 2 velto 100 160\n", "rmShellOut"),
                                 floor_room("place 20 velto 100 160\nplace 21 camera 0 0\n", "rmShellIn")});
        g.frames(2);
        auto* s = static_cast<Shell*>(rt::create(rt::find_class(c.cls), g.hero()->x - 8, kRest));
        s->sprite = rt::find_sprite(c.look);
        g.press(velto::runkey);
        g.frames(1);
        ASSERT_EQ(s->held, 1);
        rt::goto_room(1);
        ASSERT_TRUE(g.run_until_room("rmShellIn", 5));
        g.frames(40);  // the fade-in
        ASSERT_EQ(g.count(c.cls), 1);
        auto* again = static_cast<Shell*>(g.world.first(rt::find_class(c.cls)));
        ASSERT_NE(g.hero(), nullptr);
        EXPECT_EQ(again->class_name(), c.cls);
        EXPECT_EQ(again->held, 1);
        EXPECT_EQ(again->bam, 1);
        EXPECT_EQ(look_of(again), c.look);
        EXPECT_EQ(g.hero()->holding, velto::Holding::in_front);
        EXPECT_FALSE(global.carriedsprite);
        g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(again->thrownow, 1);  // his next touch kicks it
    }
}

}  // namespace
