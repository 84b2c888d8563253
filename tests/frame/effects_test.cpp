// Corpses, puffs, debris, breath bubbles, the explosion and the block bumper.
#include <cmath>

#include "enemies/hazards/blasts.hpp"
#include "frame/effects.hpp"
#include "frame/globals.hpp"
#include "enemies/parents.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::Game;
using velto::global;

// Only a sprite is added to the parent enemy, so whatever happens to it in the explosion scenario
// comes from the parent and the blasts.
struct Enemy : velto::Enemy {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<Enemy> reg_enemy("ef_enemy", "parenemy", [](auto& c) { c.on_create(&Enemy::create); });

// No ground is placed here, so whatever falls leaves through the bottom at y 240.
const char* kRoom = "room rmEffectTest\nsize 320 240\n";

rt::Instance* make(const char* cls, double x, double y) { return rt::create(rt::find_class(cls), x, y); }

TEST(Corpse, SomeLooksTurnUprightOneFrameLaterOthersStayUpsideDown) {
    Game g({kRoom});
    g.frames(1);
    struct Case {
        const char* look;
        double yscale, rise, anim;
    } cases[] = {
        {"tf_box16", -1, 0, 0},
        {"spr_thornet_dead", 1, 16, 0},
        {"spr_stubbowrench_dead", 1, 0, 0.15},
        {"spr_bolmer_jump", 1, 0, 0.15},
        {"spr_tissa_jump", 1, 0, 0.15},
    };
    std::vector<rt::Instance*> made;
    for (const Case& c : cases) {
        if (!rt::find_sprite(c.look)) rt::define_box_sprite(c.look, 16, 16);
        rt::Instance* d = make("enemy_dead", 100, 100);
        d->sprite = rt::find_sprite(c.look);
        made.push_back(d);
    }
    // The look is assigned after creation, so the create step cannot have acted on it. Every
    // corpse therefore still hangs upside down here, and the turn must come in the next frame.
    for (rt::Instance* d : made) EXPECT_EQ(double(d->yscale), -1);
    g.frames(1);
    // The plain box is the yardstick: all five fall alike in this frame, so any difference in y is
    // the rise alone. The thornet look must end 16 px higher than the box, the others level with
    // it.
    double plain_y = made[0]->y;
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(double(made[i]->yscale), cases[i].yscale) << cases[i].look;
        EXPECT_DOUBLE_EQ(plain_y - made[i]->y, cases[i].rise) << cases[i].look;
        EXPECT_EQ(made[i]->anim_speed, cases[i].anim) << cases[i].look;
    }
}

TEST(Corpse, StompedCorpseTurnsOnlyTheWrenchThrowerUpright) {
    Game g({kRoom});
    g.frames(1);
    for (const char* look : {"spr_stubbowrench_dead", "spr_thornet_dead"})
        if (!rt::find_sprite(look)) rt::define_box_sprite(look, 16, 16);
    rt::Instance* wrench = make("enemy_stomped", 100, 100);
    wrench->sprite = rt::find_sprite("spr_stubbowrench_dead");
    rt::Instance* other = make("enemy_stomped", 140, 100);
    other->sprite = rt::find_sprite("spr_thornet_dead");
    g.frames(2);
    EXPECT_EQ(double(wrench->yscale), 1);
    EXPECT_EQ(wrench->anim_speed, 0.15);
    EXPECT_EQ(double(other->yscale), -1);
    EXPECT_EQ(double(other->y), double(wrench->y));  // no rise, no hop: both fell from rest
    EXPECT_GT(double(other->y), 100);
}

TEST(Corpse, FallsAtASteadyFourAndIsGoneOnceBelowTheRoom) {
    Game g({kRoom});
    g.frames(1);
    rt::Instance* d = make("enemy_dead", 100, 150);
    d->sprite = rt::find_sprite("tf_box16");
    // The id is kept because the corpse is removed during the run; looking it up gives null then,
    // while the pointer could no longer be used.
    rt::InstanceId id = d->id();
    EXPECT_EQ(double(d->vspeed), -6);
    int capped_at = 0;
    for (int n = 1; n < 200 && g.world.get(id); ++n) {
        double y = g.world.get(id)->y;
        g.frames(1);
        rt::Instance* c = g.world.get(id);
        if (!c) {
            // The corpse is already gone, so its last place is reckoned as the previous y plus one
            // steady step of 4. That must pass 255: the room height of 240 plus 15 for a box 16 px
            // high.
            EXPECT_GT(y + 4, 240 + 15) << "removed only once its box is wholly below the room";
            break;
        }
        EXPECT_LE(c->y - y, 4.2 + 1e-9) << n;
        // Gravity dropping to 0 marks the frame in which the fall speed is capped. That frame may
        // still move by up to 4.2, so exactly 4 is demanded only from the frame after it.
        if (!capped_at && c->gravity == 0) capped_at = n;
        if (capped_at && n > capped_at) {
            EXPECT_DOUBLE_EQ(c->y - y, 4) << n;
        }
    }
    EXPECT_GT(capped_at, 0);
    EXPECT_EQ(g.world.get(id), nullptr);
}

TEST(Corpse, SeveralPartsFallOneEveryEightFrames) {
    Game g({kRoom});
    g.frames(1);
    // These fields are filled in after creation, as a creator does, so the look and the flip can
    // only be taken over in the first step, which is what n == 1 checks.
    auto* m = static_cast<velto::EnemyMultiDead*>(make("enemy_multidead", 60, 80));
    m->killsprite = rt::find_sprite("tf_box16");
    m->killxscale = -1;
    m->count = 4;
    rt::InstanceId id = m->id();
    std::vector<int> released;
    for (int n = 1; n <= 40; ++n) {
        int before = g.world.count(rt::find_class("enemy_dead"));
        g.frames(1);
        if (n == 1) {
            EXPECT_EQ(m->sprite.get(), rt::find_sprite("tf_box16"));
            EXPECT_EQ(double(m->xscale), -1);
        }
        // A rise in the count marks a release. A corpse leaving the room in the same frame would
        // hide one, but at no more than 4.2 px a frame the first, released at frame 8, cannot get
        // from y 80 past 240 by frame 32.
        if (g.world.count(rt::find_class("enemy_dead")) > before) released.push_back(n);
    }
    EXPECT_EQ(released, (std::vector<int>{8, 16, 24, 32}));
    EXPECT_EQ(g.world.get(id), nullptr);
    rt::Instance* first = g.find("enemy_dead");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(double(first->xscale), -1);
}

TEST(Corpse, FlattenedWalkerSettlesOnTheGroundAndGoesTwentyFramesLater) {
    Game g({testing_terrain::floor_room("")});
    g.frames(1);
    rt::InstanceId id = make("stomped", 100, 150)->id();
    int landed = 0, bottom = 0;
    for (int n = 1; n <= 60 && g.world.get(id); ++n) {
        g.frames(1);
        rt::Instance* s = g.world.get(id);
        if (!s) {
            EXPECT_EQ(n, landed + 20);
            break;
        }
        if (!landed && s->gravity == 0) landed = n;
        if (landed) {
            EXPECT_EQ(double(s->vspeed), 0);
            // A bottom of 0 means there is no earlier reading, so 1000 stands in as a bound that
            // cannot fail. From then on the body may only stay level or move up.
            EXPECT_LE(s->bbox_bottom(), bottom ? bottom : 1000);  // it climbs out a pixel a frame
            bottom = s->bbox_bottom();
        }
    }
    EXPECT_GT(landed, 0);
    EXPECT_EQ(bottom, 191);  // resting on the floor
    EXPECT_EQ(g.world.get(id), nullptr);
}

// Its rest begins at its first touch of ground whatever its fall: a body its creator leaves lying
// in the ground without gravity rests there too.
TEST(Corpse, FlattenedWalkerRestsOnceWhateverItsGravity) {
    // Removal comes 20 frames after the first touch. Without gravity the body starts inside the
    // ground at y 180 and touches in frame 1, so only 21 passes both bounds; the falling ones
    // start at 150 and have up to 20 frames to land.
    for (double gravity : {0.25, 0.2, 0.0}) {
        SCOPED_TRACE(gravity);
        Game g({testing_terrain::floor_room("")});
        g.frames(1);
        rt::Instance* s = make("stomped", 100, gravity == 0 ? 180 : 150);
        s->gravity = gravity;
        const rt::InstanceId id = s->id();
        int gone = 0;
        for (int n = 1; n <= 100 && !gone; ++n) {
            g.frames(1);
            if (!g.world.get(id)) gone = n;
        }
        EXPECT_GT(gone, 20);
        EXPECT_LE(gone, gravity == 0 ? 21 : 40);
    }
}

TEST(Puff, SmokeShowsItsAnimationOnceThenVanishes) {
    Game g({kRoom});
    g.frames(1);
    // The lifetime is the image count divided by the animation speed, rounded up. With 4 images,
    // for example, the smoke would last 14 frames at 0.3 and the statue smoke 20 at 0.2.
    const int frames = rt::sprite_def(rt::find_sprite("spr_smoke"))->frame_count;
    rt::InstanceId id = make("smoke", 10, 10)->id();
    rt::InstanceId statue = make("statuesmoke", 10, 10)->id();
    int gone = 0, statue_gone = 0;
    for (int n = 1; n <= 60; ++n) {
        g.frames(1);
        if (!gone && !g.world.get(id)) gone = n;
        if (!statue_gone && !g.world.get(statue)) statue_gone = n;
    }
    EXPECT_EQ(gone, static_cast<int>(std::ceil(frames / 0.3)));
    EXPECT_EQ(statue_gone, static_cast<int>(std::ceil(frames / 0.2)));
}

TEST(Puff, SpinStompStarsSpreadSixteenFramesAndTheRedShoeThrowsFire) {
    Game g({kRoom});
    testing_game::ensure_sound("snd_spinstomp");
    g.frames(1);
    // Both values must be set before the puff is made: the fireballs are counted before another
    // frame runs, so they are thrown at creation.
    global.drubo = 2;
    global.ycolor = 1;
    rt::InstanceId id = make("spinsmoke", 100, 100)->id();
    EXPECT_EQ(g.starts_of("snd_spinstomp"), 1);
    std::vector<rt::Instance*> fire = g.world.all(rt::find_class("fireball"));
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_EQ(double(fire[0]->x), 108);
    // A sum of 0 with a size of 3 means that one flies left and the other right, whichever was
    // made first.
    EXPECT_EQ(double(fire[0]->hspeed) + double(fire[1]->hspeed), 0);
    EXPECT_EQ(std::abs(double(fire[0]->hspeed)), 3);
    g.frames(15);
    auto* s = static_cast<velto::SpinSmoke*>(g.world.get(id));
    ASSERT_NE(s, nullptr);
    // After 15 frames, 30 and 15 amount to 2 sideways and 1 vertically per frame.
    EXPECT_EQ(s->starx, 30);
    EXPECT_EQ(s->stary, 15);
    EXPECT_EQ(s->starstop, 0);
    g.frames(1);
    ASSERT_NE(g.world.get(id), nullptr);  // the stars stop before the puff ends
    EXPECT_EQ(s->starstop, 1);
    g.frames(10);
    EXPECT_EQ(g.world.get(id), nullptr);
}

TEST(Shards, TheUsualBurstFliesOutAtSpeedThreeAndFallsOutOfTheRoom) {
    Game g({kRoom});
    g.frames(1);
    velto::shard_burst(rt::find_class("shard_snieg"), 100, 50);
    std::vector<rt::Instance*> pieces = g.world.all(rt::find_class("shard"));  // kinds of shard count
    ASSERT_EQ(pieces.size(), 4u);
    // The pieces form mirrored pairs, 45 with 135 and 60 with 120, and the first two start 8 px
    // further right.
    const double dirs[] = {45, 60, 120, 135}, xs[] = {108, 108, 100, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(double(pieces[i]->direction), dirs[i], 1e-9);
        EXPECT_NEAR(double(pieces[i]->speed), 3, 1e-9);
        EXPECT_EQ(double(pieces[i]->x), xs[i]);
        EXPECT_EQ(pieces[i]->gravity, 0.3);
    }
    g.frames(200);
    EXPECT_EQ(g.world.count(rt::find_class("shard")), 0);
}

TEST(Bubble, RisesInWaterAndVanishesAtASolidCeilingOrTheSurface) {
    // Water from y 32 down; a solid block sits in it above the left bubble.
    std::string water = "tiles 16 16 0 32\nlegend ~ swim\n";
    // Ten rows of 16 px fill the room's full width from y 32 to 192, so both bubbles start under
    // water at y 150. The block covers x 96 to 111 and so blocks only the bubble at x 100.
    for (int r = 0; r < 10; ++r) water += "row " + std::string(20, '~') + "\n";
    Game g({"room rmBubbleTest\nsize 320 240\n" + water + "place 1 solid 96 80\n"});
    g.frames(1);
    rt::InstanceId under = make("bubble", 100, 150)->id();
    rt::InstanceId open = make("bubble", 200, 150)->id();
    EXPECT_EQ(g.world.get(under)->alpha, 0.8);
    double under_top = 0, open_top = 0;
    for (int n = 0; n < 200; ++n) {
        // The tops are read before each frame runs, so once a bubble has gone they still hold the
        // last position it was seen at.
        if (rt::Instance* b = g.world.get(under)) under_top = b->bbox_top();
        if (rt::Instance* b = g.world.get(open)) open_top = b->bbox_top();
        g.frames(1);
    }
    EXPECT_EQ(g.world.get(under), nullptr);
    EXPECT_EQ(g.world.get(open), nullptr);
    EXPECT_GE(under_top, 93);  // it went when it reached the block's bottom row, 95
    EXPECT_LE(under_top, 97);
    EXPECT_EQ(open_top, 30);   // and when its two top rows rose out of the water, at y 32
}

TEST(Explosion, HeardOnlyNearTheView) {
    Game g({"room rmBoomTest\nsize 2000 240\n"});
    testing_game::ensure_sound("snd_explode", 5);
    g.frames(1);
    // No frame runs after this, so the view stays at 500 for all cases. The sound is therefore
    // decided when the explosion is created.
    g.world.view().x = 500;
    struct Case {
        double dx;
        bool heard;
    } cases[] = {{-30, true}, {-40, false}, {343, true}, {344, false}, {350, false}, {100, true}};
    // The right limit is pinned to the pixel, heard at 343 and silent at 344. The left one is only
    // known to lie between 40 and 30 px outside the view.
    for (const Case& c : cases) {
        g.world.audio().clear_log();
        make("explosion", 500 + c.dx, 100);
        EXPECT_EQ(g.starts_of("snd_explode"), c.heard ? 1 : 0) << c.dx;
    }
}

TEST(Explosion, LastsThirtyFramesAndTwoOfThemKillAnEnemyOnce) {
    Game g({kRoom});
    g.frames(1);
    rt::InstanceId enemy = make("ef_enemy", 100, 100)->id();
    auto* first = static_cast<velto::Explosion*>(make("explosion", 96, 96));
    auto* second = static_cast<velto::Explosion*>(make("explosion", 104, 100));
    rt::InstanceId a = first->id();
    g.frames(1);
    EXPECT_EQ(g.world.get(enemy), nullptr);
    EXPECT_EQ(g.world.count(rt::find_class("enemy_dead")), 1);
    EXPECT_EQ(g.world.count(rt::find_class("100pts")), 1);
    EXPECT_EQ(rt::score(), 100);
    // Both blasts overlap the enemy, yet only one may book the kill. Adding the two marks keeps
    // the check independent of which blast acts first; a double hit would also show as two corpses
    // or 200 points.
    EXPECT_EQ(first->hitpoint + second->hitpoint, 1);
    // One frame has already run, so this reaches frame 29, the last at which the blast still
    // exists.
    g.frames(28);
    EXPECT_NE(g.world.get(a), nullptr);
    g.frames(1);
    EXPECT_EQ(g.world.get(a), nullptr);
}

}  // namespace
