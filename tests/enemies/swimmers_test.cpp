// The water-surface walker and the bubble walker: the swimmer's speeds, its leap at a hero close
// above, the stomp that only counts out of the water, its fall and hops on land; the bubble that
// waits outside the view, drifts along its last aim, and pops at a touch.
#include <cmath>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::number_field;
using velto::set_number_field;

constexpr double kSurface = 128;
constexpr double kRest = kSurface + 16;

// The floor room with a pool over its left half: water from the surface at 128 down to the floor.
std::string pool_room(const std::string& extra) {
    std::string water = "tiles 16 16 0 128\nlegend w swim\n";
    for (int r = 0; r < 4; ++r) water += "row " + std::string(20, 'w') + "\n";
    return floor_room(water + extra);
}

rt::Instance* still(const char* cls, double x, double y) {
    rt::Instance* w = make(cls, x, y);
    w->alarm[ContactEnemy::facetimer] = 0;
    return w;
}

TEST(Wiewior, SwimsAt09UntilItsFirstTurnThenAt05) {
    Game g({pool_room("place 2 solid 160 144\n")});
    g.frames(1);
    rt::Instance* w = make("wiewior", 260, kRest);
    int turned = -1;
    double before = 0;
    for (int f = 1; f <= 200; ++f) {
        g.frames(1);
        const double h = w->hspeed;
        if (f == 3) { EXPECT_EQ(h, -0.9); }  // no hero: to the left
        if (turned < 0 && before < 0 && h > 0) turned = f;
        if (turned >= 0) {
            ASSERT_EQ(std::abs(h), 0.5) << "frame " << f;
        }
        before = h;
        EXPECT_EQ(double(w->y), kRest) << "frame " << f;  // on its rest line all the while
    }
    EXPECT_GT(turned, 0);
}

// It leaps at a hero strictly within 56 px to either side and more than 32 px higher, while no
// water lies 32 px above it.
TEST(Wiewior, LeapsOnlyAtAHeroCloseAboveAndNearTheSurface) {
    struct Case {
        double dx, dy, rest;
        bool leaps;
    } cases[] = {
        {50, 33, kRest, true},   {-50, 33, kRest, true},   {55.5, 40, kRest, true},
        {56, 33, kRest, false},  {-56, 33, kRest, false},  {50, 32, kRest, false},
        {0, 33, kRest + 16, false},  // its top 32 below the surface: water above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.rest);
        Game g({pool_room("place 1 velto 500 100\n")});
        g.frames(1);
        Velto* v = g.hero();
        // He swims where he is held: find how far a frame moves him, and hold him that much off.
        hold_in_air(*v, 500, c.rest - c.dy);
        g.frames(1);
        hold_in_air(*v, 500, c.rest - c.dy);
        g.frames(1);
        const double drift = v->y - (c.rest - c.dy);
        rt::Instance* w = still("wiewior", 150, c.rest);
        hold_in_air(*v, 150 + c.dx, c.rest - c.dy - drift);
        g.frames(1);
        EXPECT_NEAR(double(v->y), c.rest - c.dy, 1e-9);
        EXPECT_EQ(number_field(*w, "hopnow") == 1, c.leaps);
        if (c.leaps) {
            EXPECT_EQ(double(w->vspeed), -5 + w->gravity);
            EXPECT_EQ(double(w->hspeed), c.dx < 0 ? -0.5 : 0.5);
        }
    }
}

// In the water a plain stomp is a touch that hurts; a spin jump still kills, for nothing. On dry
// land the stomp flattens it.
TEST(Wiewior, IsStompedOnlyOutOfTheWater) {
    struct Case {
        double x, y;
        int stompstyle;
        bool gone, hurt;
        const char* left;
        double score;
    } cases[] = {
        {150, kRest, 0, false, true, nullptr, 0},
        {150, kRest, 1, true, false, "spinsmoke", 0},
        {450, 176, 0, true, false, "enemy_stomped", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.stompstyle);
        ensure_enemy_sounds();
        Game g({pool_room("place 1 velto 500 40\n")});
        g.frames(1);
        velto::global.state = velto::Form::big;
        Velto* v = g.hero();
        rt::Instance* w = still("wiewior", c.x, c.y);
        rt::InstanceId id = w->id();
        hold_in_air(*v, c.x, c.y + 0.25 - 28);
        v->stompstyle = c.stompstyle;
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.gone);
        EXPECT_EQ(v->invincible == 1, c.hurt);
        if (c.left) {
            rt::Instance* left = g.find(c.left);
            ASSERT_NE(left, nullptr);
            if (std::string(c.left) == "enemy_stomped") {
                EXPECT_EQ(double(left->y), c.y + 16);
                EXPECT_EQ(rt::sprite_name(left->sprite), "spr_wiewior");
                EXPECT_EQ(double(left->xscale), 1);
            }
        }
        EXPECT_EQ(rt::score(), c.score);
    }
}

// Out of the water it falls at 0.125 a frame; once it has leapt it hops on at -3 at every landing,
// and falling back into water gives it a new rest line 16 below the surface it meets.
TEST(Wiewior, FallsOnLandHopsAfterALeapAndSettlesInNewWater) {
    Game g({pool_room("")});
    g.frames(1);
    rt::Instance* resting = still("wiewior", 450, 120);
    rt::Instance* hopping = still("wiewior", 550, 120);
    set_number_field(*hopping, "hopnow", 2);
    rt::Instance* back = still("wiewior", 100, 40);
    set_number_field(*back, "hopnow", 2);
    g.frames(1);
    EXPECT_EQ(resting->gravity, 0.125);
    EXPECT_EQ(double(resting->vspeed), 0.125);
    double lowest_hop = 0;
    for (int f = 0; f < 150; ++f) {
        g.frames(1);
        lowest_hop = std::min(lowest_hop, double(hopping->vspeed));
    }
    EXPECT_EQ(double(resting->y), 176);  // landed and stays
    EXPECT_EQ(double(resting->vspeed), 0);
    EXPECT_EQ(lowest_hop, -3);
    EXPECT_EQ(number_field(*hopping, "hopnow"), 2);
    EXPECT_EQ(number_field(*back, "hopnow"), 0);
    EXPECT_EQ(number_field(*back, "swimspot"), kRest);
    EXPECT_EQ(double(back->y), kRest);
}

// On a path up and down its rest line goes with it: the water does not pull it back.
TEST(Wiewior, OnAnUpAndDownPathItsRestLineFollows) {
    Game g({pool_room("")});
    g.frames(1);
    rt::Instance* w = make("wiewior_dol_piec", 150, 132);
    g.frames(20);
    EXPECT_NEAR(double(w->y), 142, 1e-6);
    EXPECT_EQ(number_field(*w, "swimspot"), double(w->y));
}

// ---------------------------------------------------------------- bubbles

TEST(Bubblegrubbit, WaitsOutsideTheViewThenDriftsAlongItsLastAim) {
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(1);
    rt::view().x = 0;
    rt::view().y = 0;
    rt::Instance* b = make("bubblegrubbit", 500, 60);
    g.frames(30);
    EXPECT_EQ(double(b->x), 500);
    EXPECT_EQ(double(b->y), 60);
    Velto* v = g.hero();
    const double hx = v->x, hy = v->y;
    rt::view().x = 300;  // the view reaches it
    g.frames(1);
    const double dir = rt::point_direction(500, 60, hx, hy);
    EXPECT_NEAR(double(b->hspeed), rt::lengthdir_x(0.5, dir), 1e-9);
    EXPECT_NEAR(double(b->vspeed), rt::lengthdir_y(0.5, dir), 1e-9);
    v->x = 600;  // it does not follow him
    const double h = b->hspeed, vs = b->vspeed;
    g.frames(10);
    EXPECT_EQ(double(b->hspeed), h);
    EXPECT_EQ(double(b->vspeed), vs);
}

struct TestBlock : velto::Block {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<TestBlock> reg_block("swim_block", "parblock", [](auto& c) { c.on_create(&TestBlock::create); });

// Any listed touch pops it into a walker going the way the bubble went; the tail spin and a
// rising block do nothing. Nothing is paid and the hero is never hurt.
TEST(Bubblegrubbit, PopsAtATouchIntoAWalkerGoingItsWay) {
    struct Case {
        const char* by;  // nullptr: the hero himself
        double hero_x;
        bool pops;
    } cases[] = {
        {nullptr, 60, true}, {"solid", 60, true},    {"shell", 60, true},      {"fireball", 400, true},
        {"spinner", 60, false}, {"swim_block", 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by ? c.by : "hero");
        ensure_enemy_sounds();
        testing_game::ensure_sound("snd_pop");
        Game g({floor_room("place 1 velto " + std::to_string(c.hero_x) + " 160\n")});
        g.frames(1);
        velto::global.state = velto::Form::big;
        Velto* v = g.hero();
        rt::Instance* b = make("bubblegrubbit", 200, 100);
        rt::InstanceId id = b->id();
        g.frames(3);  // aimed at him, drifting
        const bool left = double(b->hspeed) < 0;
        EXPECT_EQ(left, c.hero_x < 200);
        rt::Instance* shot = nullptr;
        if (c.by) {
            shot = make(c.by, b->x + 8, b->y + 8);
            if (std::string(c.by) == "swim_block") shot->vspeed = -2;
        } else {
            hold_in_air(*v, b->x + 16, b->y + 8);
        }
        rt::InstanceId shot_id = shot ? shot->id() : rt::InstanceId();
        const double bx = b->x, by = b->y;
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.pops);
        rt::Instance* w = g.find("grubbit");
        ASSERT_EQ(w != nullptr, c.pops);
        if (w) {
            EXPECT_NEAR(double(w->x), bx + 8, 1);
            EXPECT_NEAR(double(w->y), by + 8, 1);
            EXPECT_EQ(double(w->hspeed), left ? -0.5 : 0.5);
            EXPECT_EQ(g.starts_of("snd_pop"), 1);
        }
        if (c.by && std::string(c.by) == "fireball") {
            EXPECT_NE(g.world.get(shot_id), nullptr);  // unharmed
        }
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(v->invincible, 0);
    }
}

}  // namespace
