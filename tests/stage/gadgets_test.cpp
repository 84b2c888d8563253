// Blow pipes, wall triangles and flippers.
#include <cmath>
#include <map>

#include "frame/codes.hpp"
#include "player/hero.hpp"
#include "frame/fields.hpp"
#include "terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::global;

// A hero that stays where the scenario puts him, keeping whatever speed he is given.
struct FloatingHero : velto::Velto {
    void hang() {
        Velto::create();
        gravity = 0;
    }
    void stay() {}
};
rt::Registration<FloatingHero> reg_floating("tg_floating_velto", "velto", [](auto& c) {
    c.on_create(&FloatingHero::hang);
    c.on_step(&FloatingHero::stay);
    c.on_end_step(&FloatingHero::stay);
});
// The same, held in place: the motion does not carry him out of a stream or a gate.
struct PinnedHero : FloatingHero {
    void pin() {
        x = xstart;
        y = ystart;
    }
};
rt::Registration<PinnedHero> reg_pinned("tg_pinned_velto", "velto", [](auto& c) {
    c.on_create(&PinnedHero::hang);
    c.on_step(&PinnedHero::stay);
    c.on_end_step(&PinnedHero::pin);
});

// A room without a floor whose view keeps the hero inside it (the camera holds him in the view).
std::string open_room(const std::string& extra) {
    return "room rmGadgets\nsize 1000 1000\nview 120 80 follow velto\n" + extra;
}

int count(const char* cls) { return rt::count(rt::find_class(cls)); }

TEST(BlowPipe, PushesAQuarterAFrameUpToFourInItsStream) {
    // The hero is pinned in each pipe's stream and his speed read frame by frame.
    struct Case {
        const char* pipe;
        double hx, hy;  // the hero, with the pipe at 400, 400
        bool vertical;
        double sign;
    } cases[] = {
        {"blowpipe_top", 416, 340, true, -1},
        {"blowpipe_bottom", 416, 430, true, 1},
        {"blowpipe_left", 360, 384, false, -1},
        {"blowpipe_right", 440, 384, false, 1},
    };
    for (const Case& c : cases) {
        Game g({open_room("place 1 " + std::string(c.pipe) + " 400 400\nplace 2 tg_pinned_velto " +
                          std::to_string(c.hx) + " " + std::to_string(c.hy) + "\n")});
        g.frames(1);
        rt::Instance* v = g.find("velto");
        for (int f = 1; f <= 20; ++f) {
            g.frames(1);
            const double along = c.vertical ? v->vspeed : v->hspeed;
            const double across = c.vertical ? v->hspeed : v->vspeed;
            EXPECT_EQ(along, c.sign * std::min(4.0, 0.25 * f)) << c.pipe << " frame " << f;
            EXPECT_EQ(across, 0) << c.pipe;
        }
    }
}

TEST(BlowPipe, StreamAreaEdgesAndTheWallBeyondASidewaysPush) {
    struct Case {
        const char* what;
        std::string extra;
        bool pushed;
    } cases[] = {
        // the top pipe's stream: x 400 to 432, y 320 to 400 (the small hero's box: x - 5 to x + 4,
        // y + 16 to y + 31)
        {"box just right of the stream", "place 1 blowpipe_top 400 400\nplace 2 tg_pinned_velto 438 340\n", false},
        {"box on the stream's right edge", "place 1 blowpipe_top 400 400\nplace 2 tg_pinned_velto 437 340\n", true},
        {"feet on the pipe's mouth", "place 1 blowpipe_top 400 400\nplace 2 tg_pinned_velto 416 368\n", true},
        {"box below the mouth", "place 1 blowpipe_top 400 400\nplace 2 tg_pinned_velto 416 385\n", false},
        {"right pipe, a solid 9 px right of him",
         "place 1 blowpipe_right 400 400\nplace 2 tg_pinned_velto 440 384\nplace 3 solid 449 400\n", false},
        {"right pipe, the solid 10 px right", "place 1 blowpipe_right 400 400\nplace 2 tg_pinned_velto 440 384\n"
                                               "place 3 solid 450 400\n", true},
        {"left pipe, a solid 9 px left of him",
         "place 1 blowpipe_left 400 400\nplace 2 tg_pinned_velto 360 384\nplace 3 solid 336 400\n", false},
    };
    for (const Case& c : cases) {
        Game g({open_room(c.extra)});
        g.frames(2);
        rt::Instance* v = g.find("velto");
        EXPECT_EQ(v->hspeed != 0 || v->vspeed != 0, c.pushed) << c.what;
    }
}

TEST(BlowPipe, AnEmptyHandedFrogOrPenguinIsNotPushed) {
    struct Case {
        velto::Form form;
        bool holding;
        bool pushed;
    } cases[] = {
        {velto::Form::frog, false, false},   {velto::Form::penguin, false, false},
        {velto::Form::frog, true, true},     {velto::Form::penguin, true, true},
        {velto::Form::small, false, true},   {velto::Form::fire, false, true},
    };
    for (const Case& c : cases) {
        Game g({open_room("place 1 blowpipe_top 400 400\nplace 2 tg_pinned_velto 416 340\n")});
        global.state = c.form;
        g.frames(1);
        rt::Instance* v = g.find("velto");
        if (c.holding) velto::hero::take_into_hands(*v, velto::Holding::overhead);
        g.frames(1);
        EXPECT_EQ(v->vspeed, c.pushed ? -0.25 : 0) << int(c.form) << " holding " << c.holding;
    }
}

TEST(BlowPipe, TheUpwardPushCarriesAJumpFromTheStreamHigher) {
    // The same jump from the floor, with and without a pipe under him. Standing in the stream he
    // bobs (his own gravity outweighs the push) and stands on the floor every fourth frame: the
    // jump is pressed in one of those.
    auto apex = [](const std::string& pipe) {
        Game g({floor_room(pipe + "place 2 velto 112 160\n")});
        g.frames(13);
        velto::Velto* v = g.hero();
        g.press(velto::jumpkey);
        double top = v->y;
        for (int f = 0; f < 90; ++f) {
            g.frames(1);
            top = std::min(top, double(v->y));
        }
        return top;
    };
    const double plain = apex(""), blown = apex("place 1 blowpipe_top 96 192\n");
    EXPECT_LT(blown, plain - 16);
}

// Bubbles show only while the pipe lies in its region: the view (0, 0 here: nothing moves it) grown
// by 16 px, and by 80 more on the side from which the stream reaches in.
TEST(BlowPipe, BubbleRegionsReachFurtherOnTheStreamsSide) {
    struct Case {
        const char* pipe;
        double x, y;
        bool bubbles;
    } cases[] = {
        {"blowpipe_top", 100, 336, true},   {"blowpipe_top", 100, 337, false},  // just below the view
        {"blowpipe_top", 100, -16, true},   {"blowpipe_top", 100, -17, false},
        {"blowpipe_top", -16, 100, true},   {"blowpipe_top", 337, 100, false},
        {"blowpipe_bottom", 100, -96, true}, {"blowpipe_bottom", 100, -97, false},
        {"blowpipe_bottom", 100, 256, true}, {"blowpipe_bottom", 100, 257, false},
        {"blowpipe_left", 416, 100, true},  {"blowpipe_left", 417, 100, false},
        {"blowpipe_left", -16, 100, true},  {"blowpipe_left", -17, 100, false},
        {"blowpipe_right", -96, 100, true}, {"blowpipe_right", -97, 100, false},
        {"blowpipe_right", 336, 100, true}, {"blowpipe_right", 337, 100, false},
    };
    for (const Case& c : cases) {
        Game g({"room rmBubbles\nsize 320 240\nplace 1 " + std::string(c.pipe) + " " + std::to_string(c.x) + " " +
                std::to_string(c.y) + "\n"});
        g.frames(6);  // both streams first blow at frame 5
        EXPECT_EQ(count("blownbubble"), c.bubbles ? 2 : 0) << c.pipe << " at " << c.x << ", " << c.y;
    }
}

TEST(BlowPipe, BubblesLeaveTheMouthAtSixAndSlowToNothing) {
    struct Case {
        const char* pipe;
        double ax, ay, bx, by, hs, vs;  // the first bubbles of streams A and B, from the pipe
    } cases[] = {
        {"blowpipe_top", 2, 0, 23, 0, 0, -6},
        {"blowpipe_bottom", 2, 16, 23, 16, 0, 6},
        {"blowpipe_left", 0, 2, 0, 23, -6, 0},
        {"blowpipe_right", 16, 2, 16, 23, 6, 0},
    };
    for (const Case& c : cases) {
        Game g({"room rmBubbles\nsize 320 240\nplace 1 " + std::string(c.pipe) + " 160 120\n"});
        g.frames(6);
        std::vector<rt::Instance*> b = rt::all(rt::find_class("blownbubble"));
        ASSERT_EQ(b.size(), 2u) << c.pipe;
        // They were made at the mouth and moved one frame, slowed by 0.2 first.
        const double moved = 5.8;
        EXPECT_EQ(b[0]->x, 160 + c.ax + (c.hs > 0 ? moved : c.hs < 0 ? -moved : 0)) << c.pipe;
        EXPECT_EQ(b[0]->y, 120 + c.ay + (c.vs > 0 ? moved : c.vs < 0 ? -moved : 0)) << c.pipe;
        EXPECT_EQ(b[1]->x - b[0]->x, c.bx - c.ax) << c.pipe;
        EXPECT_EQ(b[1]->y - b[0]->y, c.by - c.ay) << c.pipe;
        EXPECT_EQ(b[0]->alpha, 0.8);
        const rt::InstanceId first = b[0]->id();
        int lived = 0;
        while (rt::exists(first) && lived < 60) {
            g.frames(1);
            ++lived;
        }
        EXPECT_GE(lived, 28) << c.pipe;
        EXPECT_LE(lived, 31) << c.pipe;
    }
}

TEST(BlowPipe, EachStreamSweepsItsMouthAndBack) {
    // Stream A runs from offset 1 to 13 and back, stream B from 17 to 29, starting toward each other.
    Game g({"room rmBubbles\nsize 320 240\nplace 1 blowpipe_top 160 120\n"});
    std::vector<int> a, b;
    std::map<int64_t, bool> seen;
    for (int f = 0; f < 400; ++f) {
        g.frames(1);
        for (rt::Instance* i : rt::all(rt::find_class("blownbubble"))) {
            if (seen[i->id().value]) continue;
            seen[i->id().value] = true;
            const int off = static_cast<int>(i->x) - 160;
            (off < 15 ? a : b).push_back(off);
        }
    }
    ASSERT_GE(a.size(), 30u);
    ASSERT_GE(b.size(), 30u);
    const std::vector<int> a_start = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2};
    const std::vector<int> b_start = {23, 22, 21, 20, 19, 18, 17, 18, 19};
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + a_start.size()), a_start);
    EXPECT_EQ(std::vector<int>(b.begin(), b.begin() + b_start.size()), b_start);
    EXPECT_EQ(*std::min_element(b.begin(), b.end()), 17);
    EXPECT_EQ(*std::max_element(b.begin(), b.end()), 29);
}

TEST(WallTriangle, EachLaysItsSlopeAndAFastRunIntoARampStartsTheWallRun) {
    Game g({floor_room("place 1 walltriangle_r 200 176\nplace 2 walltriangle_l 400 176\n"
                       "place 3 walltriangle_ir 200 96\nplace 4 walltriangle_il 400 96\nplace 5 velto 120 160\n")});
    g.frames(1);
    struct Case {
        double x, y;
        const char* piece;
    } cases[] = {{200, 176, "slope_sr"}, {400, 176, "slope_sl"}, {200, 96, "islope_sr"}, {400, 96, "islope_sl"}};
    for (const Case& c : cases) {
        rt::Instance* p = rt::collision_point(c.x + 8, c.y + 8, rt::find_class(c.piece), false);
        ASSERT_NE(p, nullptr) << c.piece;
        EXPECT_EQ(p->x, c.x);
        EXPECT_EQ(p->y, c.y);
        EXPECT_FALSE(p->visible);
    }
    // A fast run into the ramp turns him into the wall runner, standing on the ramp's wall.
    velto::Velto* v = g.hero();
    g.press(velto::runkey);
    g.press(rt::Key::Right);
    int f = 0;
    while (!g.find("wallrunner") && f++ < 200) g.frames(1);
    rt::Instance* runner = g.find("wallrunner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(double(runner->x), 200);
    EXPECT_EQ(double(runner->y), 176 - 32);
    EXPECT_EQ(velto::number_field(*runner, "ready"), 0);
    EXPECT_FALSE(v->visible);
}

TEST(Flipper, EachGateOpensFromItsOpenSideAndBumpsOnItsSolidSide) {
    // The gate stands at 400, 400; the pinned hero touches one strip (his small box: x - 5 to
    // x + 4, y + 16 to y + 31).
    struct Case {
        const char* gate;
        double hx, hy;
        bool opens;
        bool sounds;
    } cases[] = {
        {"flippers_top", 432, 368, true, false},     // standing on it
        {"flippers_top", 432, 386, false, false},    // head against its underside: the hero's bump sounds
        {"flippers_bottom", 432, 403, true, false},  // head in it from below
        {"flippers_bottom", 432, 368, false, true},  // standing on it
        {"flippers_left", 393, 420, true, false},    // from the left
        {"flippers_left", 423, 420, false, true},    // from the right
        {"flippers_right", 423, 420, true, false},   // from the right
        {"flippers_right", 393, 420, false, true},   // from the left
    };
    for (const Case& c : cases) {
        Game g({open_room("place 1 " + std::string(c.gate) + " 400 400\nplace 2 tg_pinned_velto " +
                          std::to_string(c.hx) + " " + std::to_string(c.hy) + "\n")});
        testing_game::ensure_sound("snd_kick");
        g.frames(1);
        auto solid_here = [] { return rt::collision_point(408, 408, rt::find_class("solid"), false) != nullptr; };
        EXPECT_TRUE(solid_here()) << c.gate;
        g.frames(1);
        rt::Instance* gate = g.find(c.gate);
        const std::string what = std::string(c.gate) + (c.opens ? " open side" : " solid side");
        if (c.opens) {
            EXPECT_EQ(velto::number_field(*gate, "ready"), 2) << what;
            EXPECT_FALSE(solid_here()) << what;
            EXPECT_EQ(g.starts_of("snd_kick"), 1) << what;
            g.frames(2);
            EXPECT_EQ(gate->frame, 1) << what;
            g.frames(2);
            EXPECT_EQ(gate->frame, 2) << what;
        } else {
            EXPECT_EQ(velto::number_field(*gate, "ready"), 1) << what;
            EXPECT_EQ(gate->frame, 3) << what;
            EXPECT_TRUE(solid_here()) << what;
            g.frames(5);
            EXPECT_EQ(g.starts_of("snd_bump"), c.sounds ? 1 : 0) << what;  // once for the whole touch
            EXPECT_EQ(gate->frame, 3) << what;
        }
    }
}

TEST(Flipper, ClosesAfterTheHeroIsClearAndReopeningCancelsTheClose) {
    Game g({open_room("place 1 flippers_bottom 400 400\nplace 2 tg_floating_velto 432 403\n")});
    g.frames(2);
    rt::Instance* gate = g.find("flippers_bottom");
    rt::Instance* v = g.find("velto");
    auto ready = [&] { return velto::number_field(*gate, "ready"); };
    auto solid_here = [] { return rt::collision_point(408, 408, rt::find_class("solid"), false) != nullptr; };
    ASSERT_EQ(ready(), 2);
    v->y = 500;  // clear of the gate
    g.frames(1);
    EXPECT_EQ(ready(), 3);
    g.frames(2);
    EXPECT_EQ(gate->frame, 1);
    v->y = 403;  // back into it from below while it closes
    g.frames(1);
    EXPECT_EQ(ready(), 2);
    v->y = 380;  // on up, inside the gate between its two strips
    g.frames(6);  // past the moment the close was due: no solid comes back on him
    EXPECT_EQ(ready(), 2);
    EXPECT_FALSE(solid_here());
    EXPECT_EQ(gate->frame, 2);
    v->y = 500;
    g.frames(5);
    EXPECT_EQ(ready(), 0);
    EXPECT_EQ(gate->frame, 0);
    EXPECT_TRUE(solid_here());
}

TEST(Flipper, AJumpPassesUpThroughTheBottomGateAndHeStandsOnItWobbling) {
    // The gate is 48 px above the floor; the hero jumps from under it.
    Game g({floor_room("place 1 flippers_bottom 96 144\nplace 2 velto 128 160\n")});
    testing_game::ensure_sound("snd_kick");
    g.frames(3);
    velto::Velto* v = g.hero();
    rt::Instance* gate = g.find("flippers_bottom");
    g.press(velto::jumpkey);
    double highest = v->y;
    for (int f = 0; f < 90; ++f) {
        g.frames(1);
        highest = std::min(highest, double(v->y));
    }
    EXPECT_LT(highest, 144 - 32);
    EXPECT_EQ(v->y, 144 - 32);  // landed on the gate
    EXPECT_EQ(velto::hero::on_feet(*v), true);
    EXPECT_EQ(g.starts_of("snd_kick"), 1);
    EXPECT_EQ(g.starts_of("snd_bump"), 1);
    EXPECT_EQ(gate->frame, 3);
    EXPECT_EQ(velto::number_field(*gate, "ready"), 1);
}

TEST(Flipper, AHeroWalkingOntoTheTopGateFallsThrough) {
    // A ledge at y 128 ends where the gate begins; he walks off it onto the gate.
    Game g({floor_room("place 1 solid4x1 32 128\nplace 2 flippers_top 96 128\nplace 3 velto 80 96\n")});
    testing_game::ensure_sound("snd_kick");
    g.frames(3);
    velto::Velto* v = g.hero();
    ASSERT_EQ(v->y, 96);
    g.press(rt::Key::Right);
    int f = 0;
    while (v->x < 128 && f++ < 120) g.frames(1);
    g.release(rt::Key::Right);
    g.frames(60);
    EXPECT_EQ(v->y, testing_terrain::kStandY);  // down on the floor below
    EXPECT_GE(g.starts_of("snd_kick"), 1);
}

}  // namespace
