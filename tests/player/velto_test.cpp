// The hero's frame: creation, timers, star tint, blink, drawing and arrival at room start.
#include <algorithm>
#include <vector>

#include "items/star.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using testing_terrain::kStandY;
using velto::global;
using velto::Velto;

// Shared by the tests that need no special surroundings; most run three frames first and then set
// his fields by hand.
const std::string kFlat = floor_room("place 1 velto 100 160\n");

// An alarm of 1 fires in the very next frame, so the first sample is already dim. Each phase then
// lasts four frames, and whether to go on blinking is decided only where a phase ends.
TEST(Velto, BlinksFourFramesDimAndFourBrightWhileInvincibleAndEndsBright) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    v->invincible = 1;
    v->alarm[Velto::blinkstart] = 1;
    std::vector<double> seen;
    for (int n = 0; n < 16; ++n) {
        g.frames(1);
        seen.push_back(v->alpha);
    }
    const std::vector<double> want = {0.4, 0.4, 0.4, 0.4, 1, 1, 1, 1, 0.4, 0.4, 0.4, 0.4, 1, 1, 1, 1};
    EXPECT_EQ(seen, want);
    // Invincibility ends while dim: the blink stops bright at the next blink end.
    g.frames(1);
    ASSERT_EQ(v->alpha, 0.4);
    v->invincible = 0;
    // These three and the frame before them make up the four dim frames: clearing the flag does
    // not cut the phase short.
    g.frames(3);
    EXPECT_EQ(v->alpha, 0.4);
    g.frames(1);
    EXPECT_EQ(v->alpha, 1);
    // Counted from the alarm, this ends on frame 41. A blink still running would be dim on frames
    // 33 to 36 and again from 41, so the check would catch it.
    g.frames(20);
    EXPECT_EQ(v->alpha, 1);
}

TEST(Velto, InvincibilityTimerEndsIt) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    v->invincible = 1;
    v->alarm[Velto::invincibletimer] = 120;
    // One frame short of the alarm, to pin down the last protected frame: he is still invincible
    // after 119 and not after 120.
    g.frames(119);
    EXPECT_EQ(v->invincible, 1);
    g.frames(1);
    EXPECT_EQ(v->invincible, 0);
}

TEST(Velto, StarTintCyclesEveryFourFramesAndEndsWhite) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    // The tint needs a living star: without one the cycle ends at its next change, as the last
    // part of the test shows.
    auto* star = rt::create_as<velto::Invincibility>(rt::find_class("invincibility"), 0, 0);
    v->alarm[Velto::starcycle] = 1;
    // Red sits in the low byte and blue in the high one, so 255 is red and 16711680 (255 * 65536)
    // is blue.
    const int blue = 16711680, red = 255, green = 32768, yellow = 65535, magenta = 16711935, orange = 4235519;
    std::vector<int> seen;
    for (int n = 0; n < 28; ++n) {
        g.frames(1);
        // The colour may change only when n is 0, 4, 8 and so on. Seven samples cover the six
        // colours and the wrap back to blue.
        if (n % 4 == 0) seen.push_back(v->color);
        if (n % 4 != 0) {
            EXPECT_EQ(v->color, seen.back()) << n;
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{blue, red, green, yellow, magenta, orange, blue}));
    // The closing phase of the star: white again, and the cycle starts over next time.
    star->newstar = 1;
    // The last change came at n = 24, so the next is due in the first of these four frames, and
    // that is where the cycle sees the closing phase.
    g.frames(4);
    EXPECT_EQ(v->color, 16777215);
    EXPECT_EQ(v->mycolor, 0);
    EXPECT_EQ(v->alarm[Velto::starcycle], 0);
    // No star at all: the same.
    star->newstar = 0;
    // The ended cycle left its alarm at 0, so it has to be started by hand. Blue comes first
    // because mycolor went back to 0.
    v->alarm[Velto::starcycle] = 1;
    g.frames(1);
    EXPECT_EQ(v->color, blue);
    star->destroy();
    g.frames(4);
    EXPECT_EQ(v->color, 16777215);
    EXPECT_EQ(v->mycolor, 0);
}

TEST(Velto, DrawsHisSpriteAtTheRoundedXFacingHisWayInHisColourAndAlpha) {
    struct Call {
        rt::SpriteId s;
        double x, y, xscale, yscale;
        int color;
        double alpha;
    };
    // Keeps the arguments the test compares and drops the two unnamed ones.
    struct Recorder : rt::Renderer {
        std::vector<Call> calls;
        void sprite(rt::SpriteId s, int, double x, double y, double xs, double ys, double, int color,
                    double alpha) override {
            calls.push_back({s, x, y, xs, ys, color, alpha});
        }
    } rec;
    Game g({kFlat});
    g.world.set_renderer(&rec);
    g.frames(3);
    Velto* v = g.hero();
    v->sprite = rt::find_sprite("spr_solid");  // any sprite: the look is the forms' business
    // An exact half tells the roundings apart: half up gives 101, while cutting off or rounding to
    // even would give 100.
    v->x = 100.5;
    v->direct = -1;
    v->color = 255;
    v->alpha = 0.4;
    // Drops whatever the three frames drew, so that the single call counted below comes from
    // draw() itself.
    rec.calls.clear();
    v->draw();
    ASSERT_EQ(rec.calls.size(), 1u);
    const Call& c = rec.calls[0];
    EXPECT_EQ(c.s, v->sprite.get());
    EXPECT_EQ(c.x, 101);
    EXPECT_EQ(c.y, v->y);
    EXPECT_EQ(c.xscale, -1);
    EXPECT_EQ(c.yscale, 1);
    EXPECT_EQ(c.color, 255);
    EXPECT_EQ(c.alpha, 0.4);
    g.world.set_renderer(nullptr);
}

TEST(Velto, CreatedMovingLeftFacesLeftFromHisSecondFrame) {
    struct Case {
        const char* params;
        int direct;
    } cases[] = {{"hspeed=-1", -1}, {"", 1}};
    for (const Case& c : cases) {
        Game g({"room rmFacing\nsize 640 480\nplace 1 velto 300 100 " + std::string(c.params) + "\n"});
        g.frames(1);
        // Both cases still face right here; the starting speed shows in his facing only after the
        // second frame.
        EXPECT_EQ(g.hero()->direct, 1);
        g.frames(1);
        EXPECT_EQ(g.hero()->direct, c.direct) << c.params;
    }
}

TEST(Velto, HoldsWhatTheGameWideValuesSayAtCreation) {
    struct Case {
        int drubo, shallihold, holding;
    } cases[] = {{0, 0, 0}, {1, 0, 3}, {2, 0, 3}, {1, 2, 3}, {0, 1, 1}};  // the mount or shoe the camera brings seats him
    for (const Case& c : cases) {
        Game g({"room rmHold\nsize 640 480\nplace 1 velto 300 100\n"});
        // Set before the first frame, in which he takes them up. A drubo other than 0 wins over
        // shallihold: 1 with 2 gives 3, not 2.
        global.drubo = c.drubo;
        global.shallihold = c.shallihold;
        g.frames(1);
        EXPECT_EQ(g.hero()->holding, c.holding) << c.drubo << " " << c.shallihold;
        // Used up even when drubo decided the result.
        EXPECT_EQ(global.shallihold, 0);
    }
}

TEST(Velto, RisesAtMostFortyEightPixelsAboveTheRoom) {
    Game g({"room rmTop\nsize 640 480\nplace 1 velto 300 10\n"});
    g.frames(2);
    Velto* v = g.hero();
    v->gravity = 0;
    v->jumpnow = 1;
    // Forty frames at 4 would carry him 160 px, far more than the 58 or so from his start to the
    // limit.
    for (int n = 0; n < 40; ++n) {
        v->vspeed = -4;
        g.frames(1);
        // The step holds him at -48, then the frame's motion moves him on.
        EXPECT_NEAR(v->y, std::max(-48.0, double(v->yprevious)) + v->vspeed, 1e-9) << n;
    }
    // The check in the loop would also hold if he never got as high as the limit; this one proves
    // he did.
    EXPECT_NEAR(v->y, -48 + v->vspeed, 1e-9);
    EXPECT_NE(g.find("velto"), nullptr);
}

TEST(Velto, ArrivesStandingAtTheReentryPosition) {
    Game g({floor_room("place 1 velto 100 160\n", "rmArrive")});
    // The request has to stand before the first frame, which carries it out and clears it.
    global.postchange = 1;
    global.posttype = 0;
    global.postx = 250;
    global.posty = 120;
    g.frames(1);
    Velto* v = g.hero();
    EXPECT_EQ(v->x, 250);
    EXPECT_EQ(v->y, 120);
    EXPECT_EQ(global.postchange, 0);
    EXPECT_NE(g.find("camera"), nullptr);
    g.frames(60);
    EXPECT_EQ(v->x, 250);
    // He arrives in the air at 120 and drops to the floor within the 60 frames, without drifting
    // sideways.
    EXPECT_EQ(v->y, kStandY);
    EXPECT_EQ(v->state, 0);
}

TEST(Velto, ArrivalOutOfAPipeLeavesOnlyThePipeTraveller) {
    Game g({floor_room("place 1 velto 100 160\n", "rmArrivePipe")});
    global.postchange = 1;
    global.posttype = 1;
    global.postx = 300;
    global.posty = 96;
    g.frames(1);
    // The hero is replaced within the arrival frame, so code that looks for him during a pipe
    // arrival must cope with finding none.
    EXPECT_EQ(g.find("velto"), nullptr);
    rt::Instance* w = g.find("warpvelto");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 300);
    EXPECT_EQ(w->y, 96);
    EXPECT_EQ(global.postchange, 0);
}

TEST(Velto, AnyOtherArrivalKindLeavesHimWhereHeIsAndClearsTheRequest) {
    Game g({floor_room("place 1 velto 100 160\n", "rmArriveOther")});
    global.postchange = 1;
    global.posttype = 7;
    global.postx = 300;
    g.frames(1);
    ASSERT_NE(g.hero(), nullptr);
    // Still his placed x and not the requested 300: an unknown kind ignores the position, yet the
    // request is cleared.
    EXPECT_EQ(g.hero()->x, 100);
    EXPECT_EQ(global.postchange, 0);
}

TEST(Velto, SkidDustEveryEightFramesBehindHim) {
    Game g({kFlat});
    global.state = 1;
    g.frames(3);
    Velto* v = g.hero();
    g.press(velto::runkey);
    g.press(rt::Key::Right);
    // Time to reach running speed, so that the opposite arrow starts a skid and not a plain turn.
    g.frames(60);
    g.release(rt::Key::Right);
    g.press(rt::Key::Left);
    std::vector<int64_t> seen;
    int made = 0;
    for (int n = 0; n < 40; ++n) {
        g.frames(1);
        for (rt::Instance* s : rt::all(rt::find_class("smoke"))) {
            // A puff lives for several frames, so ids already seen are skipped and each is checked
            // only in the frame that made it.
            if (std::find(seen.begin(), seen.end(), s->id().value) != seen.end()) continue;
            seen.push_back(s->id().value);
            ++made;
            EXPECT_EQ(rt::sprite_name(s->sprite), "spr_skidsmoke");
            EXPECT_EQ(s->depth, -6);
            // Made in the frame's timers, before he moved: facing left, 8 px left of his x.
            EXPECT_EQ(s->xstart, v->xprevious - 8);
            EXPECT_EQ(s->ystart, v->yprevious + 24);
        }
    }
    // The skid (2.5 down to 0 at 0.135 a frame) lasts 19 frames: two or three puffs.
    EXPECT_GE(made, 2);
    // With puffs 8 frames apart, a first one on skid frame 1 gives three (1, 9, 17), and one on
    // frame 4 gives two (4, 12).
    EXPECT_LE(made, 3);
}

TEST(Velto, BreathBubblesOnlyWhileSwimming) {
    Game g({"room rmBubbles\nsize 640 480\nplace 1 swim 96 96\nplace 2 swim 112 96\nplace 3 velto 104 80\n"});
    g.frames(3);
    Velto* v = g.hero();
    ASSERT_EQ(v->isswim, 1);
    v->direct = -1;
    // Brings the next breath forward to the coming frame instead of waiting out the timer.
    v->alarm[Velto::bubble_timer] = 1;
    g.frames(1);
    rt::Instance* b = g.find("bubble");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->xstart, v->xprevious - 2 - 6);
    EXPECT_EQ(b->ystart, rt::round_half_up(v->yprevious) + 16 + 7);  // the small box's top, plus 7
    EXPECT_GE(v->alarm[Velto::bubble_timer], 24);  // set again: 24 to below 120
    EXPECT_LT(v->alarm[Velto::bubble_timer], 120);
    // Removed so that the search below can find only a new bubble.
    b->destroy();
    v->isswim = 0;
    v->alarm[Velto::bubble_timer] = 1;
    g.frames(1);
    EXPECT_EQ(g.find("bubble"), nullptr);
    // The timer sets itself again even when no bubble is made, so breathing resumes in water
    // without anything restarting it.
    EXPECT_GT(v->alarm[Velto::bubble_timer], 0);
}

TEST(Velto, LoopedSoundsStopWhenHeGoes) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    rt::Audio& a = g.world.audio();
    const char* names[] = {"snd_skid", "snd_swim", "snd_spin"};
    for (const char* n : names) a.play(rt::find_sound(n), 0, true);
    // Each flag marks one loop as his: skidnow the skid, noisy the swim, floatnow the spin. No
    // frame runs after destroy(), so the sounds must stop within that call.
    v->skidnow = 1;
    v->noisy = 1;
    v->floatnow = 1;
    v->destroy();
    for (const char* n : names) EXPECT_FALSE(a.is_playing(rt::find_sound(n))) << n;
}

}  // namespace
