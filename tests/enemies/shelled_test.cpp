// The shelled walkers: what each leaves when stomped, knocked over and killed; their start toward
// the hero, their turns and their ledges; the hero's touch by height and spin; the charger's run;
// the spiked walker and the shoe; and the beetle that shots cannot hurt.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::global;

struct BumpBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<BumpBlock> reg_block("sw_block", "parblock", [](auto& c) { c.on_create(&BumpBlock::create); });

// A walker stands on the floor (top 192) with its y 16 above it; what it leaves is 8 to its left.
constexpr double kX = 100, kY = 176;

// A walker placed by the scenario, standing still until it is given a speed.
rt::Instance* still(const char* cls, double x = kX, double y = kY) {
    rt::Instance* w = make(cls, x, y);
    w->alarm[ContactEnemy::facetimer] = 0;
    return w;
}

// A tail spin: it stands where the hero stands, in the leaf form. He is made invincible, so that
// the walkers he touches leave him be.
rt::Instance* spinner_at(Game& g, double x) {
    global.state = velto::Form::leaf;
    Velto* v = g.hero();
    v->x = x;
    v->y = kY - 16;
    v->invincible = 1;
    return make("spinner", v->x, v->y);
}

std::string look_of(const rt::Instance* i) { return i ? rt::sprite_name(i->sprite) : "(none)"; }

// The hero standing on a block high above the floor, out of the walkers' way.
std::string hero_on_shelf(double x) {
    const int at = static_cast<int>(x);
    return "place 2 solid " + std::to_string(at - 8) + " 80\nplace 1 velto " + std::to_string(at) + " 48\n";
}

struct Member {
    const char* cls;
    const char* left;       // a plain stomp's result; nullptr: none (the stomp hurts)
    const char* left_look;  // nullptr: the look it has of its own
    const char* flip_look;
    const char* corpse_look;
    double drift = 0;  // how far its level path takes it in a frame
};
const Member kMembers[] = {
    {"turtak", "shell", nullptr, "spr_shell_down", "spr_shell"},
    {"turtak_prawo_piec", "shell", nullptr, "spr_shell_down", "spr_shell", 0.5},
    {"turtak_lewo_piec", "shell", nullptr, "spr_shell_down", "spr_shell", -0.5},
    {"turtak_niespadnij", "shell", "spr_shell", "spr_shell_down", "spr_shell"},
    {"slimak", "slimak_shell", nullptr, "spr_shell_down", "spr_shell"},
    {"slimak_lewo_piec", "slimak_shell", nullptr, "spr_shell_down", "spr_shell", -0.5},
    {"slimak_prawo_piec", "slimak_shell", nullptr, "spr_shell_down", "spr_shell", 0.5},
    {"turtak_niespadnij_cave", "shell", "spr_shell_red", "spr_shell_red_down", "spr_shell_red"},
    {"turtak_hyper", "shell", "spr_shell_hyper", "spr_shell_hyper_down", "spr_shell_hyper"},
    {"turtak_nieuzywaj", "shell_cave", nullptr, "spr_shell_red_down", "spr_shell_red"},
    {"turtak_red", "shell", "spr_shell_red", "spr_shell_red_down", "spr_shell_red"},
    {"hardlebeetle", "shell", "spr_shell_hardle", "spr_shell_hardle_down", "spr_shell_hardle"},
    {"thornet", nullptr, nullptr, "spr_thornet_dead", "spr_thornet_dead"},
};

TEST(ShelledWalkers, EachLeavesItsShellWhenStomped) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        global.state = 1;  // big: a hurt leaves him standing
        Velto* v = g.hero();
        rt::InstanceId w = still(m.cls)->id();
        hold_in_air(*v, kX, kY - 28);
        g.frames(1);
        if (!m.left) {  // spikes: the plain stomp hurts him and leaves it be
            EXPECT_NE(g.world.get(w), nullptr);
            EXPECT_EQ(v->invincible, 1);
            EXPECT_EQ(rt::score(), 0);
            EXPECT_EQ(count_of("shell"), 0);
            continue;
        }
        EXPECT_EQ(g.world.get(w), nullptr);
        EXPECT_EQ(rt::score(), 100);
        const rt::ClassId left = rt::find_class(m.left);
        if (!left) {  // the snail's shell is still to come: the stomp leaves nothing yet
            EXPECT_EQ(count_of("shell"), 0);
            continue;
        }
        rt::Instance* s = g.world.first(left);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(double(s->x), kX + m.drift - 8);
        EXPECT_EQ(double(s->y), kY);
        if (m.left_look) { EXPECT_EQ(look_of(s), m.left_look); }
    }
}

// The tail spin knocks it over: the shell leaps from just above where it stood, with the flipped
// look; a killer drops the corpse with the member's shell, first frame and unmirrored.
TEST(ShelledWalkers, EachFlipsOverAndDiesInItsOwnShell) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 92 160\n")});
        g.frames(1);
        rt::InstanceId flipped = still(m.cls)->id();
        spinner_at(g, kX - 8);
        rt::Instance* dying = still(m.cls, 250, kY);
        dying->hspeed = -0.5;
        g.frames(1);
        EXPECT_EQ(g.world.get(flipped), nullptr);
        rt::Instance* s = g.find("shell");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(double(s->x), kX + m.drift - 8);
        EXPECT_EQ(double(s->y), kY - 2);
        EXPECT_EQ(double(s->vspeed), -3);
        EXPECT_EQ(look_of(s), m.flip_look);
        EXPECT_EQ(count_of("shell"), 1);

        dying->frame = 1;
        rt::InstanceId dying_id = dying->id();
        make("explosion", 242, kY);
        g.frames(1);

        EXPECT_EQ(g.world.get(dying_id), nullptr);
        rt::Instance* corpse = g.find("enemy_dead");
        ASSERT_NE(corpse, nullptr);
        EXPECT_EQ(look_of(corpse), m.corpse_look);
        EXPECT_EQ(corpse->frame, 0);
        EXPECT_EQ(double(corpse->xscale), 1);
    }
}

// Popping up at -3 the frame it is made; the spinner pays by its own chain, from 100.
TEST(ShelledWalkers, TheTailSpinPaysByItsOwnChain) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 300 160\n")});
    g.frames(1);
    Velto* v = g.hero();
    v->hitpoint = 4;
    still("turtak", kX);
    still("turtak", kX + 16);
    rt::Instance* spin = spinner_at(g, kX + 8);
    g.frames(1);
    EXPECT_EQ(count_of("turtak"), 0);
    EXPECT_EQ(rt::score(), 300);  // 100, then 200
    EXPECT_EQ(velto::number_field(*spin, "hitpoint"), 2);
    EXPECT_EQ(v->hitpoint, 4);
    ASSERT_EQ(count_of("shell"), 2);
    for (rt::Instance* s : g.world.everything())
        if (s->is(rt::find_class("shell"))) { EXPECT_EQ(double(s->vspeed), -3); }
}

// Only a rising block, and for a flat 100 whatever the hero's chain.
TEST(ShelledWalkers, ABlockBumpedUnderOneFlipsItForAFlat100) {
    for (double block_vspeed : {-2.0, 0.0}) {
        SCOPED_TRACE(block_vspeed);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        g.hero()->hitpoint = 5;
        rt::InstanceId w = still("turtak_red")->id();
        make("sw_block", kX - 8, 190)->vspeed = block_vspeed;
        g.frames(1);
        const bool bumped = block_vspeed < 0;
        EXPECT_EQ(g.world.get(w) == nullptr, bumped);
        EXPECT_EQ(rt::score(), bumped ? 100 : 0);
        EXPECT_EQ(g.starts_of("snd_kick"), bumped ? 1 : 0);
        rt::Instance* pop = g.find("100pts");
        EXPECT_EQ(pop != nullptr, bumped);
        if (pop) {
            EXPECT_EQ(double(pop->x), kX - 8);
            EXPECT_EQ(double(pop->y), kY);
        }
        rt::Instance* s = g.find("shell");
        EXPECT_EQ(s != nullptr, bumped);
        if (s) { EXPECT_EQ(look_of(s), "spr_shell_red_down"); }
        EXPECT_EQ(g.hero()->hitpoint, 5);
    }
}

// Exactly 27 above is a hurt; higher is a stomp by his chain, or a spin kill without points or
// bounce; the spiked walker hurts a plain stomp, throws a spin back up and dies only to the shoe.
TEST(ShelledWalkers, TheHerosTouchByHeightAndSpin) {
    enum Outcome { Hurt, Stomp, SpinKill, BounceOff };
    struct Case {
        const char* cls;
        double above;
        int stompstyle, drubo;
        Outcome outcome;
    } cases[] = {
        {"turtak", 27, 0, 0, Hurt},         {"turtak", 28, 0, 0, Stomp},       {"turtak", 28, 1, 0, SpinKill},
        {"thornet", 28, 0, 0, Hurt},        {"thornet", 28, 1, 0, BounceOff},  {"thornet", 28, 1, 2, SpinKill},
        {"thornet", 27, 1, 2, Hurt},        {"hardlebeetle", 28, 1, 0, SpinKill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.above) + " style " + std::to_string(c.stompstyle) +
                     " drubo " + std::to_string(c.drubo));
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        global.state = 1;
        global.drubo = c.drubo;
        Velto* v = g.hero();
        v->hitpoint = 3;
        rt::InstanceId w = still(c.cls)->id();
        hold_in_air(*v, kX + 4, kY - c.above);
        v->stompstyle = c.stompstyle;
        g.frames(1);
        const bool gone = g.world.get(w) == nullptr;
        rt::Instance* puff = g.find("spinsmoke");
        rt::Instance* thump = g.find("spinthump");
        switch (c.outcome) {
            case Hurt:
                EXPECT_FALSE(gone);
                EXPECT_EQ(v->invincible, 1);
                EXPECT_EQ(rt::score(), 0);
                break;
            case Stomp:
                EXPECT_TRUE(gone);
                EXPECT_EQ(rt::score(), 800);  // his fourth in the chain
                EXPECT_EQ(v->hitpoint, 4);
                EXPECT_EQ(double(v->vspeed), -4);
                break;
            case SpinKill:
                EXPECT_TRUE(gone);
                EXPECT_EQ(rt::score(), 0);
                EXPECT_EQ(v->hitpoint, 3);
                EXPECT_EQ(double(v->vspeed), 0);
                ASSERT_NE(puff, nullptr);
                EXPECT_EQ(double(puff->x), kX - 8);
                EXPECT_EQ(double(puff->y), kY);
                EXPECT_EQ(count_of("shell"), 0);
                break;
            case BounceOff:
                EXPECT_FALSE(gone);
                EXPECT_EQ(rt::score(), 0);
                EXPECT_EQ(double(v->vspeed), -4);
                EXPECT_EQ(v->invincible, 0);
                EXPECT_EQ(g.starts_of("snd_stomp"), 1);
                ASSERT_NE(thump, nullptr);
                EXPECT_EQ(double(thump->x), double(v->x));
                EXPECT_EQ(double(thump->y), kY - c.above + 32);
                break;
        }
        if (c.outcome != SpinKill) { EXPECT_EQ(puff, nullptr); }
        if (c.outcome != BounceOff) { EXPECT_EQ(thump, nullptr); }
    }
}

// The star aura leaves the touch alone; the aura itself knocks the walker out.
TEST(ShelledWalkers, WithTheStarTheTouchDoesNothing) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 300 40\n")});
    g.frames(1);
    Velto* v = g.hero();
    rt::InstanceId w = still("thornet")->id();
    idle_aura();
    hold_in_air(*v, kX, kY - 10);
    g.frames(1);
    EXPECT_NE(g.world.get(w), nullptr);
    EXPECT_EQ(v->invincible, 0);
    EXPECT_EQ(rt::score(), 0);
}

// Two frames after creation it sets off toward the hero (left with none), facing its way; the
// members that start in either form keep or replace a speed their creator gave them.
TEST(ShelledWalkers, TheyStartTowardTheHeroAfterTwoFrames) {
    struct Case {
        const char* cls;
        double hero;       // the hero's x; below 0: no hero
        double given;      // a speed set by its creator
        double speed;      // two frames on
    } cases[] = {
        {"turtak", 300, 0, 0.5},
        {"turtak", 20, 0, -0.5},
        {"turtak", 100, 0, 0.5},  // at its very x: to the right
        {"slimak", -1, 0, -0.5},
        {"thornet", 300, -1, -1},
        {"turtak", 300, -1, -1},
        {"hardlebeetle", 300, -1, 0.5},
        {"turtak_niespadnij", 300, -1, 0.5},
        {"turtak_niespadnij_cave", 20, 1, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " hero " + std::to_string(c.hero) + " given " + std::to_string(c.given));
        Game g({floor_room(c.hero < 0 ? "" : hero_on_shelf(c.hero))});
        g.frames(1);
        rt::Instance* w = make(c.cls, kX, kY);
        w->hspeed = c.given;
        g.frames(1);
        EXPECT_EQ(double(w->hspeed), c.given);
        EXPECT_EQ(velto::number_field(*w, "direct"), c.given > 0 ? 1 : c.given < 0 ? -1 : 0);
        g.frames(1);
        EXPECT_EQ(double(w->hspeed), c.speed);
        g.frames(1);
        EXPECT_EQ(velto::number_field(*w, "direct"), c.speed > 0 ? 1 : -1);
    }
}

// Nothing is drawn before it first moves; then its frame at its rounded x, mirrored to face left.
TEST(ShelledWalkers, DrawnFacingTheWayItWalks) {
    struct Call {
        rt::SpriteId s;
        double x, y, xscale;
    };
    struct Recorder : rt::Renderer {
        std::vector<Call> calls;
        void sprite(rt::SpriteId s, int, double x, double y, double xscale, double, double, int, double) override {
            calls.push_back({s, x, y, xscale});
        }
    } rec;
    Game g({floor_room("place 1 velto 20 160\n")});
    g.frames(1);
    rt::Instance* w = make("turtak", 100.25, kY);
    g.hero()->visible = false;
    g.world.set_renderer(&rec);
    auto walker_calls = [&] {
        std::vector<Call> mine;
        for (const Call& c : rec.calls)
            if (c.s == rt::find_sprite("spr_turtak")) mine.push_back(c);
        return mine;
    };
    g.frames(1);
    EXPECT_TRUE(walker_calls().empty());
    g.frames(2);  // it set off to the left
    g.world.set_renderer(nullptr);
    ASSERT_FALSE(walker_calls().empty());
    const Call last = walker_calls().back();
    EXPECT_EQ(last.x, std::round(double(w->x)));
    EXPECT_EQ(last.y, kY);
    EXPECT_EQ(last.xscale, -1);
}

// Walkers that meet turn away at 0.5 each, whatever their speed; the charger is thrown back at 1.5.
TEST(ShelledWalkers, WalkersMeetingTurnAwayAtTheirOwnSpeed) {
    struct Case {
        const char* left;
        double left_speed;
        double left_after, right_after;
    } cases[] = {{"turtak", 0.9, -0.5, 0.5}, {"turtak_hyper", 1.0, -1.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Game g({floor_room("")});
        g.frames(1);
        rt::Instance* a = still(c.left, 100);
        rt::Instance* b = still("slimak", 140);
        a->hspeed = c.left_speed;
        b->hspeed = -0.5;
        for (int n = 0; n < 60 && double(b->hspeed) < 0; ++n) g.frames(1);
        EXPECT_EQ(double(a->hspeed), c.left_after);
        EXPECT_EQ(double(b->hspeed), c.right_after);
        EXPECT_LT(a->bbox_right(), b->bbox_left());
    }
}

// It sets off 0.05 a frame toward the hero, tops out at 1.5, overshoots him and brakes back;
// with the hero at its very x it neither speeds up nor turns.
TEST(Charger, RunsAtTheHeroAndBrakesBackPastHim) {
    Game g({floor_room(hero_on_shelf(200))});
    g.frames(1);
    rt::Instance* w = make("turtak_hyper", kX, kY);
    const rt::FieldDef* charge = w->def().field("chargenow");
    ASSERT_NE(charge, nullptr);
    g.frames(1);
    EXPECT_EQ(std::get<double>(charge->get(*w)), 0);
    EXPECT_EQ(velto::number_field(*w, "direct"), 0);
    g.frames(1);  // its timer ran out, and it charges in the same frame's step
    EXPECT_EQ(std::get<double>(charge->get(*w)), 1);
    EXPECT_NEAR(double(w->hspeed), 0.05, 1e-9);
    EXPECT_EQ(velto::number_field(*w, "direct"), 1);
    g.frames(9);
    EXPECT_NEAR(double(w->hspeed), 0.5, 1e-9);
    EXPECT_EQ(velto::number_field(*w, "direct"), 1);
    EXPECT_NEAR(w->anim_speed, 0.5 / 3, 1e-9);
    g.frames(25);
    EXPECT_EQ(double(w->hspeed), 1.5);
    EXPECT_EQ(w->anim_speed, 0.5);
    while (double(w->x) <= 200) g.frames(1);
    const double passing = w->hspeed;
    g.frames(1);
    EXPECT_NEAR(double(w->hspeed), passing - 0.05, 1e-9);
    EXPECT_EQ(velto::number_field(*w, "direct"), -1);
    EXPECT_GT(double(w->hspeed), 0);  // still going on past him

    Game h({floor_room(hero_on_shelf(kX))});
    h.frames(1);
    rt::Instance* still_one = make("turtak_hyper", kX, kY);
    h.frames(30);
    EXPECT_EQ(double(still_one->hspeed), 0);
    EXPECT_EQ(velto::number_field(*still_one, "direct"), 0);
    EXPECT_EQ(double(still_one->x), kX);
}

// A fireball fizzles on the beetle, which is unharmed; it kills a `turtak` for a flat 100 and
// drops the shell corpse.
TEST(ShelledWalkers, AFireballFizzlesOnTheBeetleAndKillsTheOthers) {
    for (const char* cls : {"hardlebeetle", "turtak"}) {
        SCOPED_TRACE(cls);
        ensure_enemy_sounds();
        testing_game::ensure_sound("snd_bump");
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        g.hero()->hitpoint = 5;
        rt::InstanceId w = still(cls)->id();
        rt::Instance* shot = make("fireball", kX - 4, kY + 4);
        shot->sprite = rt::find_sprite("tf_box16");
        rt::InstanceId shot_id = shot->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(shot_id), nullptr);
        const bool proof = std::string(cls) == "hardlebeetle";
        EXPECT_EQ(g.world.get(w) != nullptr, proof);
        EXPECT_EQ(rt::score(), proof ? 0 : 100);
        EXPECT_EQ(g.starts_of("snd_kick"), proof ? 0 : 1);
        rt::Instance* corpse = g.find("enemy_dead");
        EXPECT_EQ(corpse != nullptr, !proof);
        if (corpse) {
            EXPECT_EQ(look_of(corpse), "spr_shell");
            EXPECT_EQ(double(corpse->x), kX - 8);
            EXPECT_EQ(double(corpse->y), kY + 16);
        }
    }
}

// A ledge ten tiles long, its right end at 160.
const std::string kLedgeRoom =
    "room rmShelledLedge\nsize 640 240\ntiles 16 16 0 192\nlegend # solid\nrow ##########\nrow ##########\n";

// The ledge-aware walker turns once its middle passes the edge; the plain one walks off.
TEST(ShelledWalkers, TheLedgeAwareOnesTurnWhenTheirMiddlePassesTheEdge) {
    for (const char* cls : {"turtak", "turtak_niespadnij", "turtak_niespadnij_cave"}) {
        SCOPED_TRACE(cls);
        Game g({kLedgeRoom});
        g.frames(1);
        rt::Instance* w = still(cls, 120);
        w->hspeed = 0.5;
        rt::InstanceId id = w->id();
        double rightmost = 0;
        bool fell = false;
        for (int n = 0; n < 200 && g.world.get(id); ++n) {
            g.frames(1);
            if (!g.world.get(id)) break;
            rightmost = std::max(rightmost, double(w->x));
            fell = fell || w->y > kY;
        }
        if (std::string(cls) == "turtak") {
            EXPECT_TRUE(fell);
            continue;
        }
        EXPECT_FALSE(fell);
        EXPECT_EQ(double(w->hspeed), -0.5);
        EXPECT_GE(rightmost, 159.5);  // its middle at the edge
        EXPECT_LE(rightmost, 160.5);
    }
}

// A slope going down from the ledge's end is no edge: it walks on down.
TEST(ShelledWalkers, TheLedgeAwareOnesWalkOnDownASlope) {
    Game g({kLedgeRoom + "place 2 slope_l 160 192\n"});
    g.frames(1);
    rt::Instance* w = still("turtak_niespadnij", 120);
    w->hspeed = 0.5;
    for (int n = 0; n < 120; ++n) g.frames(1);
    EXPECT_EQ(double(w->hspeed), 0.5);
    EXPECT_GT(double(w->x), 170);
    EXPECT_GT(w->bbox_bottom(), kY + 15);
}

// Placed in the air, it falls and lands with its y 16 above the floor.
TEST(ShelledWalkers, LandOnTheFloor) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* w = still("thornet", kX, 100);
    for (int n = 0; n < 60; ++n) g.frames(1);
    EXPECT_EQ(double(w->y), kY);
    EXPECT_EQ(double(w->vspeed), 0);
    EXPECT_EQ(double(w->gravity), 0);
}

// The path walkers travel their level path five tiles and back, at 0.5.
TEST(ShelledWalkers, ThePathWalkersFollowTheirPaths) {
    struct Case {
        const char* cls;
        double dx;
    } cases[] = {{"turtak_prawo_piec", 80}, {"turtak_lewo_piec", -80}, {"slimak_prawo_piec", 80},
                 {"slimak_lewo_piec", -80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Game g({floor_room("place 5 " + std::string(c.cls) + " 300 100\n")});
        g.frames(1);
        rt::Instance* w = g.find(c.cls);
        ASSERT_NE(w, nullptr);
        const double sign = c.dx > 0 ? 1 : -1;
        g.frames(40);
        EXPECT_NEAR(double(w->x), 300 + sign * 20, 1e-6);
        g.frames(130);
        EXPECT_NEAR(double(w->x), 300 + sign * 75, 1e-6);
        EXPECT_EQ(count_of("turtak") + count_of("slimak"), 0);
    }
}

}  // namespace
