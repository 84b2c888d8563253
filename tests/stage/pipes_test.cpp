// Pipes: the mouths, the pipe traveller, its path and cannon markers, and the room-change markers
// with the arrival they give the next room.
#include "frame/persistent.hpp"
#include "items/star.hpp"
#include "player/warpvelto.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using testing_passage::kStandY;
using velto::global;
using velto::WarpVelto;

// A pipe 32 px wide standing on the floor, its mouth at (96, 160), a hero on it; inside it the
// marker of `marker`.
std::string pipe_room(const std::string& marker, const std::string& extra = "") {
    // The mouth marker shares the corner of the solid. The hero's y of 128 is the mouth's 160 less
    // the 32 pixels he needs to stand, so he is on the pipe from the start. `marker` gets its line
    // end here, while `extra` has to bring its own.
    return floor_room("place 1 persistent 0 0\n"
                      "place 2 solid 96 160 xscale=2 yscale=2\n"
                      "place 3 warptop 96 160\n"
                      "place 4 " + marker + "\n"
                      "place 5 velto 112 128\n" + extra,
                      "rmPipeStart");
}

// The room's own hero stands at x 250, well away from the arrival points used below (64 and 116),
// so his x tells whether an arrival point was applied.
std::string arrival_room(const std::string& extra = "") {
    return floor_room("place 20 velto 250 160\n" + extra, "rmPipeEnd");
}

// Null while no traveller exists. The tests read this together with g.hero() to see which of the
// two forms the hero currently has.
WarpVelto* traveller(Game& g) { return g.find<WarpVelto>("warpvelto"); }

TEST(Pipe, DownHeldOnTheMouthTakesTheHeroIn) {
    // The pipe spans x 96 to 128, so all four heroes are over it. 101 and 124 show that standing
    // on the pipe is not enough without being in the strip.
    struct Case {
        double herox;
        bool enters;
    } cases[] = {{112, true}, {108, true}, {101, false}, {124, false}};  // the strip is x 108 to 116
    for (const Case& c : cases) {
        SCOPED_TRACE(c.herox);
        Game g({floor_room("place 1 solid 96 160 xscale=2 yscale=2\nplace 2 warptop 96 160\nplace 3 velto " +
                               std::to_string(c.herox) + " 128\n",
                           "rmMouth")});
        g.frames(3);
        g.press(rt::Key::Down);
        g.frames(2);
        // Exactly one of the two forms may exist: the traveller replaces the hero when he enters,
        // and nothing changes when he does not.
        EXPECT_EQ(traveller(g) != nullptr, c.enters);
        EXPECT_EQ(g.hero() == nullptr, c.enters);
        if (!c.enters) continue;
        // The traveller is centred on the pipe, 96 + 16, even for the hero who pressed Down at
        // 108.
        EXPECT_EQ(double(traveller(g)->x), 112);
        EXPECT_EQ(double(traveller(g)->vspeed), 1);
        EXPECT_EQ(traveller(g)->depth, 11);
    }
}

// Up and the jump key are both held: the jump carries him from the floor into the strip, and Up is
// the direction this mouth answers to.
TEST(Pipe, AJumpThroughTheStripOfAMouthFacingDownEntersFromBelow) {
    Game g({floor_room("place 1 solid 96 80 xscale=2 yscale=2\nplace 2 warpbottom 96 96\nplace 3 velto 112 160\n",
                       "rmBelow")});
    g.frames(3);
    g.press(rt::Key::Up);
    g.press(velto::jumpkey);
    ASSERT_TRUE(g.run_until([&] { return traveller(g) != nullptr; }, 60));
    EXPECT_EQ(double(traveller(g)->x), 112);
    EXPECT_EQ(double(traveller(g)->y), 111);  // made at the mouth's y + 16, then a frame of motion
    EXPECT_EQ(double(traveller(g)->vspeed), -1);
}

TEST(Pipe, AWarpRoomWithAnArrivalPointPlacesTheHeroInTheNextRoom) {
    struct Case {
        int posttype;
        const char* arrives_as;
    } cases[] = {{0, "velto"}, {1, "warpvelto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posttype);
        // The marker sits 16 pixels below the mouth, in the traveller's way down. myroom=1 is the
        // index of the second room in the list given to Game.
        Game g({pipe_room("warproom 96 176 myroom=1 postchange=1 postx=48 posty=100 posttype=" +
                          std::to_string(c.posttype)),
                arrival_room()});
        g.frames(3);
        g.press(rt::Key::Down);
        ASSERT_TRUE(g.run_until_room("rmPipeEnd", 120));
        // The request is used up by the arrival. Left set, it would still be there for the next
        // room change.
        EXPECT_EQ(global.postchange, 0);
        rt::Instance* f = g.find(c.arrives_as);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(double(f->x), 64);  // postx + 16: the pipe's centre
        EXPECT_EQ(double(f->y), 100);
        // The room's own hero must not remain beside the arrival: together the two forms count
        // one, whichever posttype was asked for.
        EXPECT_EQ(g.count("velto") + g.count("warpvelto"), 1);
        g.frames(1);
        EXPECT_FALSE(f->awake()) << "the new room sleeps behind the fade";
        g.frames(30);
        EXPECT_TRUE(f->awake());
    }
}

// The point and the type are filled in but postchange=1 is missing, so they must be ignored: he
// stays at the room's 250 and does not arrive as a traveller, despite posttype=1.
TEST(Pipe, AWarpRoomWithoutAnArrivalPointLeavesTheHeroWhereTheRoomPutsHim) {
    Game g({pipe_room("warproom 96 176 myroom=1 postx=48 posty=100 posttype=1"), arrival_room()});
    g.frames(3);
    g.press(rt::Key::Down);
    ASSERT_TRUE(g.run_until_room("rmPipeEnd", 120));
    rt::Instance* v = g.find_any("velto");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(double(v->x), 250);
    EXPECT_EQ(g.find_any("warpvelto"), nullptr);
}

// No myroom is given here, as the target is the room after the current one. The point works as
// with warproom: 100 + 16 gives x 116, and posty is taken unchanged.
TEST(Pipe, AWarpNextRoomGoesToTheNextRoomWithItsPoint) {
    Game g({pipe_room("warpnextroom 96 176 postchange=1 postx=100 posty=64 posttype=0"), arrival_room()});
    g.frames(3);
    g.press(rt::Key::Down);
    ASSERT_TRUE(g.run_until_room("rmPipeEnd", 120));
    rt::Instance* v = g.find_any("velto");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(double(v->x), 116);
    EXPECT_EQ(double(v->y), 64);
}

TEST(Pipe, ComingOutOfAPipeTheTravellerBecomesTheHeroWithItsSpeed) {
    // An arrival from a pipe into the ground under a mouth: an `up` marker sends it out.
    Game g({floor_room("place 1 solid 48 160 xscale=2 yscale=2\n"
                       "place 2 up 56 176\n"
                       "place 3 velto 250 160\n",
                       "rmOut")});
    // The globals are filled by hand before the first frame, as if a pipe in an earlier room had
    // set them. postx is already the centre here, 48 + 16 = 64; the 16 that the room markers' own
    // postx gains is not added again.
    global.postchange = 1;
    global.posttype = 1;
    global.postx = 64;
    global.posty = 168;
    g.frames(1);
    ASSERT_NE(traveller(g), nullptr);
    ASSERT_TRUE(g.run_until([&] { return g.hero() != nullptr; }, 120));
    EXPECT_EQ(traveller(g), nullptr);
    EXPECT_EQ(double(g.hero()->x), 64);
    // His feet are 32 pixels below his y, so a y under 129 means they are no deeper than the
    // pipe's top at 160.
    EXPECT_LT(double(g.hero()->y), 160 - 31);  // above the pipe
    EXPECT_GT(g.starts_of("snd_warp"), 1);
}

TEST(Traveller, InOpenAirItBecomesTheHeroAfterTenFramesNotBefore) {
    // There is no solid in this room, so the count towards the change starts at once. The checks
    // take both sides of the limit: still a traveller after frame 10, the hero after frame 11.
    Game g({"room rmAir\nsize 320 240\nplace 1 warpvelto 100 100\n"});
    g.frames(10);
    ASSERT_NE(traveller(g), nullptr);
    EXPECT_EQ(traveller(g)->ready, 0);
    g.frames(1);
    EXPECT_EQ(traveller(g), nullptr);
    ASSERT_NE(g.hero(), nullptr);
    EXPECT_EQ(double(g.hero()->x), 110);  // 109 when it handed over, then a frame at its speed
}

TEST(Traveller, BuriedItIsInvisibleAtThreeAHollowPipeShowsItAtOne) {
    struct Case {
        const char* ground;
        double speed;
        bool visible;
    } cases[] = {
        // The traveller's whole box in the ground.
        {"place 1 solid 0 96 xscale=20 yscale=4\n", 3, false},
        // Only its feet in the ground: a hollow pipe.
        {"place 1 solid 0 120 xscale=20 yscale=4\n", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        Game g({std::string("room rmBuried\nsize 640 240\n") + c.ground + "place 2 warpvelto 100 96\n"});
        // Even at 3 pixels a frame, 31 frames bring it only to about x 193, still inside the
        // ground, which is 20 * 16 = 320 pixels wide.
        g.frames(30);
        g.frames(1);
    WarpVelto* w = traveller(g);
    ASSERT_NE(w, nullptr);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(double(w->speed), c.speed);
        EXPECT_EQ(w->visible, c.visible);
    }
}

TEST(Traveller, AMarkerTurnsItAndPutsItOnTheGridOnceNotOnEveryFrame) {
    // Moving right at 1 (hollow) or 3 (buried) pixels a frame, over a `right` marker that does
    // not change its way and then a `down` marker that turns it.
    struct Case {
        const char* ground;
        double speed;
    } cases[] = {{"place 1 solid 0 120 xscale=40 yscale=4\n", 1}, {"place 1 solid 0 80 xscale=40 yscale=8\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // It starts at (101, 97), off the 8-pixel grid on both axes, so that any snapping shows in
        // its position.
        Game g({std::string("room rmMarkers\nsize 640 240\n") + c.ground +
                "place 2 warpvelto 101 97\nplace 3 right 160 112\nplace 4 down 240 112\n"});
        g.frames(1);
    WarpVelto* w = traveller(g);
    ASSERT_NE(w, nullptr);
        // The right marker begins at x 160. Getting past 180 proves that it did not hold the
        // traveller back by snapping it again on each frame it touched.
        ASSERT_TRUE(g.run_until([&] { return w->x > 180; }, 200)) << "pinned on the right marker at x " << w->x;
        EXPECT_EQ(double(w->y), 97);  // a marker that keeps its way leaves it where it runs
        ASSERT_TRUE(g.run_until([&] { return w->vspeed > 0; }, 200));
        // The turn does snap: x must be a multiple of 8, and y goes from 97 to 96, since 97 / 8
        // rounds to 12.
        EXPECT_EQ(double(w->x), rt::round_half_up(w->x / 8) * 8);
        EXPECT_EQ(double(w->y), 96);
        const double turned_at = w->x;
        // It is still over the down marker during these frames. Snapped every frame, it would
        // never get away: one step of 1 or 3 pixels from 96 gives 97 or 99, and both round back to
        // 96. Free, it reaches 100 or 108.
        g.frames(4);
        EXPECT_EQ(double(w->x), turned_at);
        EXPECT_EQ(double(w->y), 96 + 4 * w->speed) << "pinned on the down marker";
    }
}

TEST(Traveller, AnInRoomMarkerMovesItBehindTheFadeAndItGoesOnFromThere) {
    Game g({"room rmTeleport\nsize 640 240\nplace 1 persistent 0 0\n"
            "place 2 solid 0 120 xscale=40 yscale=4\n"
            "place 3 warpvelto 100 97\n"
            "place 4 postchange 120 112 postx=400 posty=97\n"});
    g.frames(1);
    WarpVelto* w = traveller(g);
    ASSERT_NE(w, nullptr);
    // It creeps from 100 to the marker at 120, so an x beyond 300 can only come from the jump. The
    // run stops on that very frame, and the frames of the fade are counted from there.
    ASSERT_TRUE(g.run_until([&] { return w->x > 300; }, 60));
    EXPECT_EQ(double(w->x), 416);
    EXPECT_EQ(double(w->y), 97);
    EXPECT_FALSE(w->awake());
    auto* p = g.find<velto::Persistent>("persistent");
    EXPECT_EQ(p->mode, 1);
    g.frames(29);
    EXPECT_FALSE(w->awake());
    EXPECT_EQ(double(w->x), 416);
    // The thirtieth frame after the jump both wakes it and moves it, so it is already one pixel
    // on, at 417.
    g.frames(1);
    EXPECT_TRUE(w->awake());
    EXPECT_EQ(double(w->x), 417);
}

TEST(Traveller, UpwardCannonShootsItUpToADownMarker) {
    Game g({"room rmCannon\nsize 320 480\n"
            "place 1 solid 64 400 xscale=4 yscale=2\n"
            "place 2 cannonup 88 424\n"
            "place 3 down 88 80\n"
            "place 4 warpvelto 96 400 direction=270\n"});
    g.frames(1);
    WarpVelto* w = traveller(g);
    ASSERT_NE(w, nullptr);
    // `cannon` tells which kind has caught it: 1 for cannonup, 2 for cannondiag in the next test.
    // Until the shot it waits with no speed.
    ASSERT_TRUE(g.run_until([&] { return w->cannon == 1; }, 60));
    EXPECT_EQ(double(w->speed), 0);
    // The frame of capture is the base for the delay: shot and sound both come 16 frames later,
    // where the diagonal cannon takes 30.
    const int64_t in = g.world.frame_number();
    ASSERT_TRUE(g.run_until([&] { return w->vspeed < 0; }, 60));
    EXPECT_EQ(g.world.frame_number(), in + 16);
    EXPECT_EQ(g.started_at("snd_explode"), in + 16);
    ASSERT_TRUE(g.run_until([&] { return g.hero() != nullptr; }, 200));
    // The hero takes over the speed of the shot. His y shows that the flight went on to the marker
    // at 80 and did not end where it left the ground at 400.
    EXPECT_EQ(double(g.hero()->vspeed), -4);
    EXPECT_LT(double(g.hero()->y), 112);
}

TEST(Traveller, DiagonalCannonLaunchesItAndItBecomesTheHeroOnceFalling) {
    Game g({"room rmDiag\nsize 640 480\n"
            "place 1 solid 64 400 xscale=4 yscale=2\n"
            "place 2 cannondiag 88 424\n"
            "place 4 warpvelto 96 400 direction=270\n"});
    g.frames(1);
    WarpVelto* w = traveller(g);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(g.run_until([&] { return w->cannon == 2; }, 60));
    const int64_t in = g.world.frame_number();
    ASSERT_TRUE(g.run_until([&] { return w->hspeed > 0; }, 60));
    EXPECT_EQ(g.world.frame_number(), in + 30);
    EXPECT_EQ(double(w->vspeed), -4);
    EXPECT_EQ(double(w->hspeed), 4);
    // The sideways speed of 4 survives the change, while the upward 4 must first have turned into
    // a fall.
    ASSERT_TRUE(g.run_until([&] { return g.hero() != nullptr; }, 200));
    EXPECT_GT(double(g.hero()->vspeed), 0);
    EXPECT_EQ(double(g.hero()->hspeed), 4);
    // No gravity for the first 30 frames of flight: 4 px up each.
    EXPECT_GT(g.world.frame_number(), in + 60);
}

TEST(Traveller, AStarOnEntryTintsItThroughSixColoursUntilItsLastPhase) {
    Game g({"room rmTint\nsize 640 240\nplace 1 solid 0 96 xscale=40 yscale=4\nplace 2 invincibility 0 0\n"});
    g.frames(1);
    // Made only after the first frame, so the star is already in the room when the traveller comes
    // into being.
    auto* w = rt::create_as<WarpVelto>(rt::find_class("warpvelto"), 100, 100);
    std::vector<int> seen;
    for (int i = 0; i < 24; ++i) {
        g.frames(1);
        // One sample in every four frames, at i 3, 7 and so on to 23, gives six values, one for
        // each colour in the list.
        if (i % 4 == 3) seen.push_back(w->color);
    }
    EXPECT_EQ(seen, (std::vector<int>{16711680, 255, 32768, 65535, 16711935, 4235519}));
    EXPECT_EQ(w->alpha, 0.7);
    // Setting newstar by hand brings on the last phase without waiting for the star to run down;
    // the tint and the 0.7 alpha must then go.
    g.find<velto::Invincibility>("invincibility")->newstar = 1;
    g.frames(4);
    EXPECT_EQ(w->color, 16777215);
    EXPECT_EQ(w->alpha, 1);
}

TEST(Traveller, AHeldThingIsDrawnAheadInAHorizontalPipeAndInFrontInAVerticalOne) {
    struct Call {
        rt::SpriteId s;
        double x, y;
    };
    // Takes the place of the real renderer and notes the order and position of each sprite drawn,
    // which is all the test needs.
    struct Recorder : rt::Renderer {
        std::vector<Call> calls;
        void sprite(rt::SpriteId s, int, double x, double y, double, double, double, int, double) override {
            calls.push_back({s, x, y});
        }
    } rec;
    Game g({"room rmLook\nsize 640 240\n"});
    g.frames(1);
    auto* w = rt::create_as<WarpVelto>(rt::find_class("warpvelto"), 100, 100);
    const rt::SpriteId shell = rt::find_sprite("spr_key");
    w->myitem = shell;
    w->sprite = rt::find_sprite("spr_velto_small_walk");
    w->direct = -1;
    // draw() is called by hand with no frame in between, so the first two recorded calls belong to
    // the horizontal pose and the last two to the vertical one.
    g.world.set_renderer(&rec);
    w->hspeed = -1;
    w->vspeed = 0;
    w->draw();
    w->hspeed = 0;
    w->vspeed = 1;
    w->draw();
    g.world.set_renderer(nullptr);
    ASSERT_EQ(rec.calls.size(), 4u);
    EXPECT_EQ(rec.calls[0].s, shell);  // behind him, 10 px ahead of his way
    // Both poses shift the item 8 pixels left of his x. Only the horizontal one adds the 10 in his
    // direction, giving 82 against 92.
    EXPECT_EQ(rec.calls[0].x, 100 - 8 - 10);
    EXPECT_EQ(rec.calls[0].y, 115);
    EXPECT_EQ(rec.calls[3].s, shell);  // in front of him
    EXPECT_EQ(rec.calls[3].x, 92);
    EXPECT_EQ(rec.calls[3].y, 116);
}

}  // namespace
