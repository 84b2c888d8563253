// Terrain that acts: the downhill snap, harmful zones, lava, quicksand, the falling spike,
// room-sized water, the upside-down slopes, the markers and the path piece.
#include "stage/markers.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::global;
using velto::Velto;

// A hero who counts the hits he takes instead of suffering them.
struct CountingHero : Velto {
    int hurts = 0;
    void hurt() { ++hurts; }
};
rt::Registration<CountingHero> reg_hero("tt_velto", "velto", [](auto& c) { c.on_user(Velto::hurt_event, &CountingHero::hurt); });

CountingHero* hero(Game& g) { return g.find<CountingHero>("tt_velto"); }

void run_step(rt::Instance* i) { (i->*(i->def().resolved.step))(); }

TEST(Slopes, DownhillSnapLowersTheHeroByTheSlopesDropForHisSpeed) {
    struct Case {
        const char* slope;
        int width;
        double h;
        double above;  // rows between his box's bottom and the slope's box top
        bool floor_under;
        double drop;
    } cases[] = {
        {"slope_r", 32, -2, 1, false, 1},     {"slope_r", 32, -2.5, 1, false, 1.25},
        {"slope_r", 32, 2, 1, false, 0},      {"slope_l", 32, 2, 1, false, 1},
        {"slope_l", 32, -2, 1, false, 0},     {"slope_sr", 16, -2, 1, false, 2},
        {"slope_sl", 16, 2, 1, false, 2},     {"slope_sl", 16, -2, 1, false, 0},
        {"slope_r", 32, -2, 11, false, 0},    // the raised shape does not reach him
        {"slope_r", 32, -2, 1, true, 0},      // never into a solidtop
    };
    for (const Case& c : cases) {
        Game g({"room rmSnap\nsize 640 480\nplace 1 " + std::string(c.slope) + " 200 200\nplace 2 tt_velto 300 0\n"});
        g.frames(1);
        CountingHero* v = hero(g);
        rt::Instance* s = g.find(c.slope);
        const double bottom = 200 - 1 - c.above;
        v->x = 200 + c.width / 2;
        v->y = bottom - 31;
        v->hspeed = c.h;
        if (c.floor_under) rt::create(rt::find_class("solidtop"), v->x - 8, bottom + 1);
        double y = v->y;
        run_step(s);
        EXPECT_EQ(v->y - y, c.drop) << c.slope << " h " << c.h << " above " << c.above;
    }
}

TEST(Hazards, HarmfulZoneOfAMuncherHurtsUnlessInvincibleOrInTheShoe) {
    struct Case {
        int invincible, drubo;
        bool hurt;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, true}, {0, 2, false}};
    for (const Case& c : cases) {
        Game g({floor_room("place 1 muncher 96 176\nplace 2 tt_velto 104 144\n")});
        global.drubo = c.drubo;
        g.frames(1);
        CountingHero* v = hero(g);
        v->invincible = c.invincible;
        g.frames(3);
        EXPECT_EQ(v->hurts > 0, c.hurt) << c.invincible << " " << c.drubo;
        EXPECT_EQ(v->y, 144) << "a muncher is ground";
        rt::Instance* zone = g.find("hurtsolid");
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->y, 160);
        EXPECT_FALSE(zone->visible);
    }
}

TEST(Hazards, JellyfishZoneCoversItsBody) {
    Game g({"room rmJellix\nsize 640 480\nplace 1 jellix 200 100\nplace 2 tt_velto 300 0\n"});
    g.frames(1);
    rt::Instance* zone = g.find("hurtsolid2");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->x, 200);
    EXPECT_EQ(zone->y, 100);
    EXPECT_TRUE(zone->is(rt::find_class("hurtsolid")));
    CountingHero* v = hero(g);
    v->x = 208;
    v->y = 80;
    v->vspeed = 0;
    g.frames(1);
    EXPECT_GT(v->hurts, 0);
}

TEST(Hazards, LavaKillsEvenAHeroWithAStar) {
    Game g({floor_room("place 1 lava 96 176\nplace 2 velto 104 100\n")});
    g.frames(1);
    Velto* v = g.hero();
    rt::create(rt::find_class("invincibility"), 0, 0);
    v->invincible = 1;
    int n = 0;
    while (g.find("velto") && n++ < 60) g.frames(1);
    EXPECT_EQ(g.find("velto"), nullptr);
    EXPECT_NE(g.find_any("deadvelto"), nullptr);
}

TEST(Hazards, QuicksandSwallowsSlowlyAndAJumpPressLiftsHimOut) {
    Game g({R"(
room rmQuicksand
size 640 480
tiles 16 16 80 176
legend q quicksand
legend # solid
row qqq
row qqq
row ###
place 1 tt_velto 104 100
)"});
    g.frames(1);
    for (rt::Instance* q : rt::all(rt::find_class("quicksand")))
        EXPECT_EQ(rt::sprite_name(q->sprite), q->y == 176 ? "spr_quicksand" : "spr_quicksand2");
    CountingHero* v = hero(g);
    int n = 0;
    while (v->bbox_bottom() < 176 && n++ < 60) g.frames(1);
    g.frames(1);
    for (int k = 0; k < 5; ++k) {
        double y = v->y;
        g.frames(1);
        EXPECT_NEAR(v->y - y, 0.8, 1e-9) << k;  // his gravity's 0.3, then half a pixel down
        EXPECT_EQ(v->vspeed, 0);
    }
    double y = v->y;
    g.press(velto::jumpkey);
    g.frames(1);
    EXPECT_NEAR(v->y, y + 0.3 - 3, 1e-9);
    EXPECT_EQ(v->vspeed, -3.85);
    EXPECT_EQ(v->jumpnow, 1);
    EXPECT_EQ(g.started_at("snd_jump"), g.world.frame_number());
}

TEST(Hazards, FallingSpikeTriggersOnlyForAHeroBelowItWithinEightyPixels) {
    // The spike hangs at x 200 (its centre at 208); the hero stands on the floor at y 160.
    struct Case {
        double hero_x;
        double spike_y;
        bool triggers;
    } cases[] = {
        {129, 50, true}, {128, 50, false}, {287, 50, true}, {288, 50, false}, {208 - 40, 170, false},
    };
    for (const Case& c : cases) {
        Game g({floor_room("place 1 fallingspike 200 " + std::to_string(int(c.spike_y)) + "\nplace 2 tt_velto " +
                           std::to_string(c.hero_x) + " 160\n")});
        g.frames(3);
        rt::Instance* s = g.find("fallingspike");
        ASSERT_NE(s, nullptr);
        const rt::FieldDef* ready = s->def().field("ready");
        EXPECT_EQ(std::get<double>(ready->get(*s)), c.triggers ? 1 : 0) << c.hero_x << " " << c.spike_y;
    }
}

TEST(Hazards, FallingSpikeShakesEightyFramesFallsAtMostFourAndGoesOffView) {
    Game g({floor_room("place 1 fallingspike 200 20\nplace 2 tt_velto 208 160\n")});
    g.frames(3);
    rt::Instance* s = g.find("fallingspike");
    ASSERT_EQ(s->anim_speed, 1);
    rt::Instance* solid = rt::collision_point(204, 24, rt::find_class("solid"), false);
    ASSERT_NE(solid, nullptr);
    rt::InstanceId solid_id = solid->id();
    g.frames(78);  // triggered in frame 1: the countdown runs out in frame 81
    EXPECT_TRUE(g.world.exists(solid_id));
    EXPECT_EQ(s->gravity, 0);
    g.frames(1);
    EXPECT_FALSE(g.world.exists(solid_id));
    EXPECT_EQ(s->gravity, 0.25);
    EXPECT_EQ(s->anim_speed, 0);
    EXPECT_EQ(s->frame, 0);
    rt::InstanceId spike = s->id();
    double top_speed = 0;
    for (int n = 0; n < 80 && g.world.exists(spike); ++n) {
        g.frames(1);
        if (g.world.exists(spike)) top_speed = std::max(top_speed, double(s->vspeed));
    }
    EXPECT_EQ(top_speed, 4.25);  // capped at 4 in its step, then the frame's gravity
    EXPECT_FALSE(g.world.exists(spike));
}

TEST(Hazards, FallingSpikeHurtsWhileHangingAndTakesItsSolidWhenRemoved) {
    // His box overlaps the spike; his y is not below the spike's.
    Game g({floor_room("place 1 fallingspike 96 176\nplace 2 tt_velto 104 160\n")});
    g.frames(2);
    CountingHero* v = hero(g);
    rt::Instance* s = g.find("fallingspike");
    EXPECT_GT(v->hurts, 0);
    EXPECT_EQ(std::get<double>(s->def().field("ready")->get(*s)), 0);
    int solids = g.world.count(rt::find_class("solid"));
    s->destroy();
    EXPECT_EQ(g.world.count(rt::find_class("solid")), solids - 1);
}

TEST(Terrain, RoomSizedWaterCoversTheWholeRoom) {
    Game g({"room rmFill\nsize 800 400\nplace 1 fillwater 300 300\nplace 2 tt_velto 100 100\n"});
    g.frames(2);
    rt::ClassId swim = rt::find_class("swim");
    for (auto [px, py] : {std::pair{0, 0}, {799, 399}, {400, 10}, {5, 390}})
        EXPECT_NE(rt::collision_point(px, py, swim, false), nullptr) << px << "," << py;
    EXPECT_EQ(rt::collision_point(800, 100, swim, false), nullptr);
    EXPECT_EQ(hero(g)->isswim, 1);
}

TEST(Terrain, UpsideDownSlopesBumpOnlyWhereTheirTriangleIs) {
    // His box's top row (columns 200 to 209) meets the bottom row of the piece: empty in the
    // triangle rising to the right, solid in the one falling to the right.
    struct Case {
        const char* piece;
        bool bumps;
    } cases[] = {{"islope_sr", false}, {"islope_sl", true}};
    for (const Case& c : cases) {
        Game g({"room rmISlope\nsize 640 480\nplace 1 " + std::string(c.piece) + " 200 100\nplace 2 tt_velto 300 0\n"});
        global.state = 1;  // the big box: its top is 6 rows below his y
        g.frames(2);
        CountingHero* v = hero(g);
        v->x = 205;
        v->y = 115 - 6;
        v->vspeed = -2;
        v->hspeed = 0;
        g.frames(1);
        EXPECT_EQ(g.starts_of("snd_bump"), c.bumps ? 1 : 0) << c.piece;
        EXPECT_EQ(v->vspeed > 0, c.bumps) << c.piece;
    }
}

TEST(Markers, HeadingsCirclesAndSpeeds) {
    Game g({"room rmMarkers\nsize 640 480\nplace 1 speedmarker 0 0\nplace 2 speedmarker 16 0 setspeed=3\n"});
    g.frames(1);
    struct Case {
        const char* cls;
        double heading;  // -1: none
    } headings[] = {{"up", 90},       {"down", 270},     {"left", 180},      {"right", 0},     {"upright", 45},
                    {"upleft", 135},  {"downleft", 225}, {"downright", 315}, {"stopmarker", -1}, {"clockwise", -1}};
    for (const Case& c : headings) {
        rt::Instance* m = rt::create(rt::find_class(c.cls), 100, 100);
        ASSERT_NE(m, nullptr) << c.cls;
        EXPECT_FALSE(m->visible) << c.cls;
        std::optional<double> h = velto::marker_heading(*m);
        EXPECT_EQ(h.value_or(-1), c.heading) << c.cls;
    }
    struct Circle {
        const char* cls;
        double direction, turn;
    } circles[] = {{"clockwise", 0, -0.89625},
                   {"cclockwise", 180, 0.89625},
                   {"clockwiseb", 180, -0.89625},
                   {"cclockwiseb", 0, 0.89625}};
    for (const Circle& c : circles) {
        std::optional<velto::CircleStart> s = velto::circle_start(*rt::create(rt::find_class(c.cls), 0, 0));
        ASSERT_TRUE(s) << c.cls;
        EXPECT_EQ(s->direction, c.direction) << c.cls;
        EXPECT_EQ(s->turn, c.turn) << c.cls;
    }
    std::vector<rt::Instance*> speeds = rt::all(rt::find_class("speedmarker"));
    ASSERT_EQ(speeds.size(), 2u);
    EXPECT_EQ(velto::marker_speed(*speeds[0]).value_or(0), 1);
    EXPECT_EQ(velto::marker_speed(*speeds[1]).value_or(0), 3);
    EXPECT_FALSE(velto::marker_speed(*rt::create(rt::find_class("up"), 0, 0)));
}

TEST(Terrain, PathPieceTravelsItsPathBackAndForthAtHalfAPixel) {
    Game g({"room rmPathPiece\nsize 640 480\nplace 1 8x1_prawo_piec 100 200\n"});
    g.frames(1);
    rt::Instance* p = g.find("8x1_prawo_piec");
    const rt::PathDef* path = rt::path_def(rt::find_path("path_prawo_piec"));
    ASSERT_NE(path, nullptr);
    const double length = path->length();
    g.frames(10);
    EXPECT_NEAR(p->x, 105, 1e-6);
    EXPECT_NEAR(p->y, 200, 1e-6);
    // Past the far end it comes back.
    g.frames(static_cast<int>(length / 0.5));
    EXPECT_NEAR(p->x, 100 + length - 5, 1e-6);
}

}  // namespace

#include "runtime/sdl_renderer.hpp"

namespace {

// The w by h view pixels whose top-left is (x, y).
std::vector<uint32_t> pixels(rt::SdlRenderer& r, int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) out.push_back(r.view_pixel(xx, yy));
    return out;
}

// A scaled block shows its 16-pixel art in every cell, like a block of the tile grid beside it;
// a scale that is not whole ends in part of a cell. A scaled upside-down slope stretches.
TEST(Blocks, AScaledBlockRepeatsItsArtCellByCell) {
    struct Case {
        const char* cls;
        double xscale, yscale;
    } cases[] = {{"solid", 2, 3}, {"solid", 4, 2}, {"solidtop", 3, 1}, {"solid", 1.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.xscale) + "x" + std::to_string(c.yscale));
        Game g({"room rmBlocks\nsize 320 240\ncolor #000000\nplace 1 " + std::string(c.cls) + " 200 16\nplace 2 " +
                c.cls + " 32 48 xscale=" + std::to_string(c.xscale) + " yscale=" + std::to_string(c.yscale) + "\n"});
        rt::SdlRenderer r;
        g.world.set_renderer(&r);
        g.frames(1);
        const std::vector<uint32_t> cell = pixels(r, 200, 16, 16, 16);
        const int full_cols = static_cast<int>(c.xscale), rows = static_cast<int>(c.yscale);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < full_cols; ++col)
                EXPECT_EQ(pixels(r, 32 + 16 * col, 48 + 16 * row, 16, 16), cell) << "cell " << col << "," << row;
        const int part = static_cast<int>((c.xscale - full_cols) * 16);
        if (part > 0) {
            EXPECT_EQ(pixels(r, 32 + 16 * full_cols, 48, part, 16), pixels(r, 200, 16, part, 16));
        }
        // Nothing beyond the scaled area.
        const int right = 32 + static_cast<int>(16 * c.xscale);
        EXPECT_EQ(pixels(r, right, 48, 4, 16 * rows), std::vector<uint32_t>(4 * 16 * rows, r.view_pixel(0, 0)));
    }
    {
        // Longer than the view on both sides, off the view's cell beat: the cells that show are
        // whole where they lie in it, and the ones cut by its edges show their own parts.
        Game g({"room rmLongBlock\nsize 320 240\ncolor #000000\nplace 1 solid 200 16\n"
                "place 2 solid -405 48 xscale=60 yscale=1\n"});
        rt::SdlRenderer r;
        g.world.set_renderer(&r);
        g.frames(1);
        const std::vector<uint32_t> cell = pixels(r, 200, 16, 16, 16);
        EXPECT_EQ(pixels(r, 0, 48, 11, 16), pixels(r, 205, 16, 11, 16));
        for (int x = 11; x + 16 <= 320; x += 16) EXPECT_EQ(pixels(r, x, 48, 16, 16), cell) << "cell at " << x;
        EXPECT_EQ(pixels(r, 315, 48, 5, 16), pixels(r, 200, 16, 5, 16));
    }
    Game g({"room rmSlopeBlock\nsize 320 240\ncolor #000000\nplace 1 islope_sr 200 16\n"
            "place 2 islope_sr 32 48 xscale=2 yscale=2\n"});
    rt::SdlRenderer r;
    g.world.set_renderer(&r);
    g.frames(1);
    // Stretched: the scaled slope's top-left 2 by 2 pixels are the plain one's top-left pixel.
    EXPECT_EQ(pixels(r, 32, 48, 2, 2), std::vector<uint32_t>(4, r.view_pixel(200, 16)));
}

}  // namespace
