// The basic walkers: the path variants, the winged walker's hops, the tail spin and a bumped block
// under a walker, and the flattened remains.
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;

struct TestBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<TestBlock> reg_block("wk_block", "parblock", [](auto& c) { c.on_create(&TestBlock::create); });

constexpr double kStand = 176;

// Laid out from where it was placed, five tiles long, travelled at 0.5 and back.
TEST(PathWalkers, FollowTheirPathAtHalfAPixelAndTurnBackAtEachEnd) {
    struct Case {
        const char* cls;
        double dx;  // the path's end from its start
    } cases[] = {
        {"grubbit_prawo_piec", 80}, {"grubbit_lewo_piec", -80}, {"waz_prawo_piec", 80}, {"waz_lewo_piec", -80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const double x0 = 200, y0 = 100;  // in the air: the path holds it up
        Game g({floor_room("place 5 " + std::string(c.cls) + " 200 100\n")});
        g.frames(1);
        rt::Instance* w = g.find(c.cls);
        ASSERT_NE(w, nullptr);
        const double step = c.dx > 0 ? 0.5 : -0.5;
        struct Check {
            int frame;
            double along;  // how far along the path, out and back
        } checks[] = {{1, 0.5}, {40, 20}, {160, 80}, {170, 75}, {320, 0}, {330, 5}};
        int at = 0;
        for (const Check& k : checks) {
            g.frames(k.frame - at);
            at = k.frame;
            EXPECT_NEAR(double(w->x), x0 + k.along * (step > 0 ? 1 : -1), 1e-6) << "frame " << k.frame;
            EXPECT_EQ(double(w->y), y0) << "frame " << k.frame;
        }
        EXPECT_EQ(rt::count(rt::find_class("grubbit")), 0);  // a variant is no kind of its base
    }
}

// Hops of -3, -5 and -3, the first 102 frames after creation, the next cycle 100 frames after the
// third began; the hopping look lasts from the first hop to the last landing.
TEST(Paragrubbit, HopsInCyclesOfThree) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* p = make("paragrubbit", 400, kStand);  // it walks left, with room to go
    const rt::FieldDef* jt = p->def().field("jumptype");
    ASSERT_NE(jt, nullptr);
    auto jumptype = [&] { return static_cast<int>(std::get<double>(jt->get(*p))); };
    struct Change {
        int frame, jumptype;
        double vspeed, y;
        std::string look;
    };
    std::vector<Change> changes;
    int last = 0;
    for (int f = 1; f <= 300; ++f) {
        g.frames(1);
        if (jumptype() != last) {
            last = jumptype();
            changes.push_back({f, last, p->vspeed, p->y, rt::sprite_name(p->sprite)});
        }
    }
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(changes[0].frame, 102);
    const int want_type[] = {1, 2, 3, 0, 1};
    const double want_v[] = {-3, -5, -3, 0, -3};
    const char* want_look[] = {"spr_paragrubbit2", "spr_paragrubbit2", "spr_paragrubbit2", "spr_paragrubbit",
                               "spr_paragrubbit2"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(changes[k].jumptype, want_type[k]);
        EXPECT_EQ(changes[k].vspeed, want_v[k]);
        EXPECT_EQ(changes[k].look, want_look[k]);
    }
    for (int k = 1; k < 4; ++k) EXPECT_EQ(changes[k].y, kStand) << "landing " << k;  // put back on the floor
    EXPECT_EQ(changes[4].frame, changes[2].frame + 100);
    EXPECT_GT(changes[1].frame, changes[0].frame);
}

// A ceiling met in the high hop pushes it out below with a vertical speed of 1; the phase goes on.
TEST(Paragrubbit, ACeilingInTheHighHopSendsItBackDown) {
    Game g({floor_room("place 2 solid 100 128\n")});
    g.frames(1);
    rt::Instance* p = make("paragrubbit", 100, kStand);
    p->alarm[ContactEnemy::facetimer] = 0;
    p->alarm[1] = 1;  // hop now
    const rt::FieldDef* jt = p->def().field("jumptype");
    auto jumptype = [&] { return static_cast<int>(std::get<double>(jt->get(*p))); };
    int bumped_in = -1, top_after = 0;
    double before = p->vspeed;
    for (int n = 0; n < 120 && bumped_in < 0; ++n) {
        g.frames(1);
        if (before < 0 && double(p->vspeed) >= 1) {
            bumped_in = jumptype();
            top_after = p->bbox_top();
        }
        before = p->vspeed;
    }
    EXPECT_EQ(bumped_in, 2);
    EXPECT_GE(top_after, 144);
    for (int n = 0; n < 60 && jumptype() == 2; ++n) g.frames(1);
    EXPECT_EQ(jumptype(), 3);
    EXPECT_EQ(double(p->y), kStand);
}

TEST(WalkerReactions, ABumpedBlockKillsForAFlat100OutsideTheHerosChain) {
    struct Case {
        double block_vspeed;
        bool kills;
    } cases[] = {{-2, true}, {0, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block_vspeed);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 150 40\n")});
        g.frames(1);
        Velto* v = g.hero();
        v->hitpoint = 5;
        rt::Instance* w = make("grubbit", 100, kStand);
        rt::InstanceId id = w->id();
        rt::Instance* b = make("wk_block", 100, 190);
        b->vspeed = c.block_vspeed;
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.kills);
        EXPECT_EQ(rt::score(), c.kills ? 100 : 0);
        EXPECT_EQ(v->hitpoint, 5);
        EXPECT_EQ(g.starts_of("snd_kick"), c.kills ? 1 : 0);
        rt::Instance* corpse = g.find("enemy_dead");
        EXPECT_EQ(corpse != nullptr, c.kills);
        if (corpse) {
            EXPECT_EQ(double(corpse->x), 100);
            EXPECT_EQ(rt::sprite_name(corpse->sprite), "spr_grubbit");
            EXPECT_EQ(double(corpse->xscale), 1);
            rt::Instance* pop = g.find("100pts");
            ASSERT_NE(pop, nullptr);
            EXPECT_EQ(double(pop->x), 100);
            EXPECT_EQ(double(pop->y), kStand);
        }
    }
}

// The tail spin pays by its own chain and leaves the walker's corpse.
TEST(WalkerReactions, TheTailSpinKillsOnItsOwnChain) {
    ensure_enemy_sounds();
    // The spin reaches 3 px past the hero's box on either side: at x 82 it touches the walker at 60
    // and he does not.
    Game g({floor_room("place 1 velto 82 160\n")});
    velto::global.state = velto::Form::leaf;
    g.frames(3);
    Velto* v = g.hero();
    v->hitpoint = 4;
    for (double x : {60.0, 100.0}) make("grubbit", x, kStand)->alarm[ContactEnemy::facetimer] = 0;
    rt::Instance* s = make("spinner", v->x, v->y);
    velto::set_number_field(*s, "hitpoint", 1);
    g.frames(1);
    v->x = 122;
    g.frames(1);
    EXPECT_EQ(rt::count(rt::find_class("grubbit")), 0);
    EXPECT_EQ(rt::score(), 200 + 400);
    EXPECT_EQ(velto::number_field(*s, "hitpoint"), 3);
    EXPECT_EQ(v->hitpoint, 4);
    EXPECT_EQ(rt::count(rt::find_class("enemy_dead")), 2);
}

// Stomped in the air, the flattened body falls, rests on the floor and is gone 20 frames later.
TEST(StompedRemains, FallRestAndVanish) {
    for (const char* cls : {"grubbit", "waz"}) {
        SCOPED_TRACE(cls);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 108 40\n")});
        g.frames(1);
        Velto* v = g.hero();
        rt::Instance* w = make(cls, 100, 100);
        w->alarm[ContactEnemy::facetimer] = 0;
        hold_in_air(*v, 108, 100.25 - 28);
        g.frames(1);
        const char* body_cls = std::string(cls) == "waz" ? "waz_stomped" : "stomped";
        rt::Instance* body = g.find(body_cls);
        ASSERT_NE(body, nullptr);
        rt::InstanceId id = body->id();
        v->x = 400;
        int rested = -1, gone = -1;
        for (int f = 0; f < 200 && gone < 0; ++f) {
            g.frames(1);
            rt::Instance* b = g.world.get(id);
            if (!b) gone = f;
            else if (rested < 0 && b->gravity == 0) rested = f;
        }
        ASSERT_GE(rested, 0);
        EXPECT_EQ(gone - rested, 20);
        EXPECT_GT(rested, 10);  // it fell first
    }
}

}  // namespace
