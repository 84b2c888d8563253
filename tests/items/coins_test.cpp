// The coins of a level: plain and switch coins, the coin popped through a bumped block, the bubbles
// that drift and burst, the ice blocks that melt, the moon and the ace coins.
#include <cmath>

#include "frame/fields.hpp"
#include "items/coins.hpp"
#include "items/items_fixture.hpp"
#include "stage/blockparent.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;

// Called after a Game has been constructed, both in Level and in the pipe test. The names listed
// are the ones the tests count with starts_of, so a new sound under test must be added here.
void ensure_coin_sounds() {
    for (const char* s : {"snd_coin", "snd_pop", "snd_acecoin", "snd_hoohoo", "snd_1up", "snd_3up"})
        testing_game::ensure_sound(s, 5);
}

// A small hero standing at (100, 160): his box is x 95 to 104, y 176 to 191.
struct Level {
    Game g;
    // The number after "place" is the instance id the tests later look up. The hero holds id 1, so
    // lines in extra need other ids, and each must end with a newline.
    explicit Level(const std::string& extra = "") : g({floor_room("place 1 velto 100 160\n" + extra)}) {
        ensure_coin_sounds();
        // Three frames have run before a test body starts. Things placed through extra have lived
        // through them, while things made with g.make start fresh.
        g.frames(3);
    }
    // Compares positions exactly, so it suits things that stand at whole coordinates. If several
    // match, the first in the world's order is returned; if none does, nullptr.
    rt::Instance* at(const char* cls, double x, double y) {
        for (rt::Instance* i : g.world.all(rt::find_class(cls)))
            if (i->x == x && i->y == y) return i;
        return nullptr;
    }
};

// ---------------------------------------------------------------- coins

TEST(Coin, EachTouchedPaysACoinAndAHundredEvenTwoInOneFrame) {
    Level l;
    l.g.make("coin", 92, 176);
    l.g.make("coin", 96, 168);
    // One frame must settle both coins. If handling stopped at the first coin touched, one would
    // be left and every total below would be half.
    l.g.frames(1);
    EXPECT_EQ(l.g.count("coin"), 0);
    EXPECT_EQ(global.coins, 2);
    EXPECT_EQ(rt::score(), 200);
    EXPECT_EQ(l.g.starts_of("snd_coin"), 2);
    EXPECT_NE(l.at("100pts", 92, 176), nullptr);
    EXPECT_NE(l.at("100pts", 96, 168), nullptr);
    EXPECT_NE(l.at("sparkletrail", 100, 168), nullptr);  // 8 right of the coin, 8 above it
    EXPECT_NE(l.at("sparkletrail", 104, 160), nullptr);
}

// The coin lies on the same spot where the plain coin is taken, so its hidden state is what keeps
// it from being collected. Once shown, it is taken in the next frame without anyone moving.
TEST(Coin, ASwitchCoinIsInertWhileHidden) {
    Level l;
    rt::Instance* hidden = l.g.make("pcoin", 92, 176);
    EXPECT_FALSE(hidden->visible);
    l.g.frames(2);
    EXPECT_EQ(l.g.count("pcoin"), 1);
    EXPECT_EQ(global.coins, 0);
    hidden->visible = true;  // as the timed switch shows it
    l.g.frames(1);
    EXPECT_EQ(l.g.count("pcoin"), 0);
    EXPECT_EQ(global.coins, 1);
    EXPECT_EQ(rt::score(), 100);
}

TEST(Coin, OnABlockBumpedFromBelowItPopsOutThroughTheBlock) {
    struct Case {
        const char* cls;
        bool shown;
        const char* look;  // of the popped coin; nullptr: none pops
    } cases[] = {{"coin", true, "spr_coin"}, {"pcoin", true, "spr_pcoin"}, {"pcoin", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.shown ? "" : " hidden"));
        Level l("place 2 block_coin 160 128\n");
        // One cell above the block: 128 - 16 = 112, so the coin rests on the block's top.
        rt::Instance* coin = l.g.make(c.cls, 160, 112);
        coin->visible = c.shown;
        // The id is kept because the bump may destroy the coin, after which the pointer must not
        // be used. Asking the world for the id then gives nullptr.
        rt::InstanceId id = coin->id();
        l.g.frames(3);
        EXPECT_NE(l.g.world.get(id), nullptr) << "a block at rest leaves it be";
        ASSERT_TRUE(velto::sidebump(*l.g.find("block_coin"), false));
        l.g.frames(2);
        // Compares two truth values, so it checks both ways: a shown coin must be gone, and the
        // hidden switch coin must still be there.
        EXPECT_EQ(l.g.world.get(id) == nullptr, c.look != nullptr);
        rt::Instance* popped = l.g.find("veggiecoin");
        ASSERT_EQ(popped != nullptr, c.look != nullptr);
        if (!popped) continue;
        EXPECT_EQ(look_of(popped), c.look);
        // The popped coin is already moving when it is examined, so its start position is checked
        // instead of its current one. It equals the place of the coin it replaced.
        EXPECT_EQ(double(popped->xstart), 160);
        EXPECT_EQ(double(popped->ystart), 112);
    }
}

TEST(VeggieCoin, PaysTheCoinAtOnceAndTheHundredWhenItFallsBackPastItsStart) {
    Level l;
    rt::Instance* v = l.g.make("veggiecoin", 300, 100);
    // Coin, sound and upward speed are checked before any frame has run, so they come with the
    // creation itself. The score is left for later.
    EXPECT_EQ(global.coins, 1);
    EXPECT_EQ(l.g.starts_of("snd_coin"), 1);
    EXPECT_EQ(double(v->vspeed), -4);
    rt::InstanceId id = v->id();
    int frames = 0;
    // The score is read before each frame, the last one included, so the hundred can only come in
    // the frame that removes the coin. The cap of 200 ends the loop if it never goes.
    while (l.g.world.get(id) && frames < 200) {
        EXPECT_EQ(rt::score(), 0);
        l.g.frames(1);
        ++frames;
    }
    // Up from -4 at 0.125 a frame and back: level with its start after 63 motions, below it after
    // the 64th, gone in the next step.
    EXPECT_EQ(frames, 65);
    EXPECT_EQ(rt::score(), 100);
    ASSERT_EQ(l.g.count("100pts"), 1);
    EXPECT_EQ(double(l.g.find("100pts")->x), 300);
    EXPECT_NE(l.at("sparkletrail", 308, 92), nullptr);
    // Still 1: falling back pays points, not a second coin.
    EXPECT_EQ(global.coins, 1);
}

// ---------------------------------------------------------------- bubbles

double camera_direction(Level& l, const rt::Instance& b) {
    rt::Instance* cam = l.g.find("camera");
    return rt::point_direction(b.x, b.y, cam->x, cam->y);
}

TEST(Bubble, InViewItAimsAtTheCameraTwoFramesOnAndDriftsStraight) {
    Level l;
    rt::Instance* b = l.g.make("bubble_coin", 220, 40);
    l.g.frames(1);
    EXPECT_EQ(double(b->direction), 0);  // not aimed yet
    // Worked out between the first and second frame, from the positions the bubble uses when it
    // aims in the second.
    const double aim = camera_direction(l, *b);
    l.g.frames(1);
    EXPECT_NEAR(double(b->direction), aim, 1e-9);
    EXPECT_NEAR(double(b->speed), 0.5, 1e-9);
    // The camera moves on; the bubble keeps its line.
    l.g.hero()->x = 40;
    // At 0.5 a frame this is 10 px of drift, while the hero's move shifts the camera. A bubble
    // that kept aiming would show a changed direction here.
    l.g.frames(20);
    EXPECT_NEAR(double(b->direction), aim, 1e-9);
    EXPECT_NEAR(double(b->speed), 0.5, 1e-9);
}

TEST(Bubble, FarFromTheViewItWaitsTurnedTowardTheCameraThenDrifts) {
    Level l;
    rt::Instance* b = l.g.make("bubble_coin", 400, 40);  // beyond the view's right edge + 16
    l.g.frames(3);
    EXPECT_EQ(double(b->x), 400);
    // While waiting it has a direction but does not move. The same check after the hero's move
    // shows that the direction is renewed as the camera shifts, not chosen once.
    EXPECT_NEAR(double(b->direction), camera_direction(l, *b), 1e-9);
    l.g.hero()->x = 200;  // the camera follows him
    l.g.frames(2);
    EXPECT_EQ(double(b->x), 400);
    EXPECT_NEAR(double(b->direction), camera_direction(l, *b), 1e-9);
    b->x = 330;  // the view is near
    // This is the direction last set while it stood at 400. The checks below show that it drifts
    // along that line and does not aim anew from 330.
    const double aim = b->direction;
    l.g.frames(2);
    EXPECT_NEAR(double(b->speed), 0.5, 1e-9);
    EXPECT_NEAR(double(b->direction), aim, 1e-9);
    EXPECT_LT(double(b->x), 330);
}

// Outside the drift region a bubble stands still, so where it bursts is where it was made.
TEST(Bubble, BurstsOnAWallAndReleasesWhatItHoldsAtItsCornerPlusEight) {
    struct Case {
        const char* cls;
        int item;
        const char* released;  // nullptr: nothing
        const char* look;
    } cases[] = {
        {"bubble_coin", 0, "coin", "spr_coin"},
        {"bubble_item", 0, nullptr, nullptr},
        {"bubble_item", 1, "key", "spr_key"},
        {"bubble_item", 2, "spring", "spr_spring"},
        {"bubble_item", 3, "spring_super", "spr_spring_super"},
        {"bubble_item", 4, "pswitch", "spr_pswitch"},
        {"bubble_item", 5, "eswitch", "spr_eswitch"},
        {"bubble_item", 6, "getshoe", "spr_tumbelshoe"},
        {"bubble_item", 7, "getshoe", "spr_bliskshoe"},
        {"bubble_item", 8, "getshoe", "spr_bashetshoe"},
        {"bubble_item", 9, "getshoe", "spr_cumbrashoe"},
        {"bubble_item", 10, nullptr, nullptr},
        {"bubble_item", -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.item));
        // The wall's corner is 24 px right of and below the bubble's own, which is inside the
        // bubble's box, so they overlap from the start and the first frame bursts it.
        Level l("place 2 solid 424 64\n");
        rt::Instance* b = l.g.make(c.cls, 400, 40);
        // A row with 0 leaves the field as made, so the second row tests the default of
        // bubble_item. 10 and -1 lie just outside the range 1 to 9 that releases something.
        if (c.item) velto::set_number_field(*b, "item", c.item);
        l.g.world.audio().clear_log();
        const int before = static_cast<int>(l.g.world.everything().size());
        l.g.frames(1);
        EXPECT_EQ(l.g.count("bubble_coin"), 0);
        EXPECT_EQ(l.g.starts_of("snd_pop"), 1);
        if (!c.released) {
            // The count before included the bubble, so one fewer means that it went and that
            // nothing, not even an effect, was left in its place.
            EXPECT_EQ(static_cast<int>(l.g.world.everything().size()), before - 1);
            continue;
        }
        // 400 + 8 and 40 + 8. Looked up in the frame of the burst, before the released thing has
        // moved away from that spot.
        rt::Instance* r = l.at(c.released, 408, 48);
        ASSERT_NE(r, nullptr);
        // Four item numbers give the same class, getshoe, so only the look tells the shoes apart.
        EXPECT_EQ(look_of(r), c.look);
    }
}

// Directions are in degrees with y growing downward: 270 moves down onto the ledge and 90 moves up
// through it from below.
TEST(Bubble, BurstsOnALedgeOnlyComingDownOnItFromAbove) {
    struct Case {
        double y, direction;
        bool bursts;
    } cases[] = {{70, 270, true}, {130, 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Level l("place 2 solidtop 200 120\n");
        rt::Instance* b = l.g.make("bubble_coin", 200, c.y);
        // The direction is forced after the bubble has aimed, because aiming would overwrite it.
        // It has drifted by then too, so its position is put back first.
        l.g.frames(3);  // aimed by now
        b->x = 200;
        b->y = c.y;
        b->direction = c.direction;
        rt::InstanceId id = b->id();
        double y_at_burst = 0;
        // 120 frames at 0.5 are 60 px. The rising bubble goes from y 130 to 70, wholly past the
        // ledge, so its survival is not just a matter of too little time.
        for (int n = 0; n < 120 && l.g.world.get(id); ++n) {
            // Read before each frame, as the bubble is gone after the burst. It therefore lacks
            // the last motion of 0.5, which the check below adds back.
            y_at_burst = b->y;
            l.g.frames(1);
        }
        EXPECT_EQ(l.g.world.get(id) == nullptr, c.bursts);
        if (!c.bursts) continue;
        // It meets the ledge once its bottom row reaches y 120, 28 px above its own y.
        EXPECT_EQ(std::ceil(y_at_burst + 0.5), 89);
        ASSERT_EQ(l.g.count("coin"), 1);
        EXPECT_EQ(double(l.g.find("coin")->x), 208);
    }
}

TEST(Bubble, OneTheHeroBurstsGivesHimItsCoinAFrameLater) {
    Level l;
    // The coin is released at (92, 168), within the hero's reach. It is still there after the
    // frame of the burst and is taken in the next one.
    l.g.make("bubble_coin", 84, 160);
    l.g.frames(1);
    EXPECT_EQ(l.g.count("bubble_coin"), 0);
    EXPECT_EQ(l.g.count("coin"), 1);
    l.g.frames(1);
    EXPECT_EQ(l.g.count("coin"), 0);
    EXPECT_EQ(global.coins, 1);
}

// ---------------------------------------------------------------- ice blocks

TEST(IceBlock, KeepsItsIceAndMeltsIntoWhatItHolds) {
    struct Case {
        const char* cls;
        const char* left;
        const char* look;
    } cases[] = {{"icecoin", "coin", "spr_coin"}, {"icemuncher", "muncher", "spr_muncher_b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Level l;
        // The cast also covers icemuncher, so that class must be built on IceCoin for slippery and
        // melt_event to be valid.
        auto* ice = static_cast<velto::IceCoin*>(l.g.make(c.cls, 240, 176));
        EXPECT_TRUE(ice->is(rt::find_class("solid")));
        // The ice is a separate instance that the block holds by id. It exists as soon as the
        // block is made, at the same position.
        rt::Instance* slippery = l.g.world.get(ice->slippery);
        ASSERT_NE(slippery, nullptr);
        EXPECT_EQ(double(slippery->x), 240);
        EXPECT_EQ(double(slippery->y), 176);
        l.g.frames(1);
        // No frame runs between the event and the checks, so the block, its ice, the released
        // thing and the smoke must all be settled inside the event.
        rt::user_event(ice, velto::IceCoin::melt_event);
        EXPECT_EQ(l.g.count("icecoin"), 0);
        EXPECT_EQ(l.g.count("slippery"), 0);
        rt::Instance* left = l.at(c.left, 240, 176);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(look_of(left), c.look);
        EXPECT_NE(l.at("smoke", 240, 176), nullptr);
    }
    // A block removed any other way takes its ice with it.
    Level l;
    l.g.make("icecoin", 240, 176)->destroy();
    EXPECT_EQ(l.g.count("slippery"), 0);
}

// ---------------------------------------------------------------- the moon and the ace coins

TEST(Moon, GivesThreeLives) {
    Level l;
    l.g.make("3upmoon", 92, 176);
    l.g.frames(1);
    EXPECT_EQ(l.g.count("3upmoon"), 0);
    // The game starts with 5 lives, so 5 + 3 = 8.
    EXPECT_EQ(rt::lives(), 8);
    EXPECT_EQ(l.g.count("3uppts"), 1);
}

TEST(AceCoin, TheFifthInAVisitGivesALifeTheOthersAHundredAndTakenOnesStayGone) {
    std::string coins;
    // Ids 10 to 16 stand at x 200 to 392, high above the hero's reach. They are brought to him one
    // at a time, so the order of taking is fixed.
    for (int i = 0; i < 7; ++i) coins += "place " + std::to_string(10 + i) + " acecoin " + std::to_string(200 + 32 * i) + " 40\n";
    Level l(coins);
    struct Paid {
        const char* popup;
        bool hoohoo;
        // A running total, not the pay of one coin. It goes from 400 to 500 on the fifth, so that
        // coin adds a hundred as well as the life its popup shows.
        double score;
    } paid[] = {{"100pts", true, 100}, {"100pts", true, 200},  {"100pts", true, 300},
                {"100pts", true, 400}, {"1uppts", false, 500}, {"100pts", true, 600}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        rt::Instance* coin = l.g.world.get(rt::InstanceId(10 + i));
        ASSERT_NE(coin, nullptr);
        coin->x = 92;
        coin->y = 168;
        l.g.world.audio().clear_log();
        l.g.frames(1);
        EXPECT_EQ(l.g.starts_of("snd_acecoin"), 1);
        EXPECT_EQ(l.g.starts_of("snd_hoohoo"), paid[i].hoohoo ? 1 : 0);
        EXPECT_NE(l.at(paid[i].popup, 92, 168), nullptr);
        EXPECT_EQ(rt::score(), paid[i].score);
        EXPECT_EQ(double(coin->anim_speed), 1);
        // Taken coins are recorded under their instance id written as text. The pipe test relies
        // on the same record.
        EXPECT_EQ(global.acecoins.find_number(std::to_string(10 + i)), 1);
        // The next coin is taken at the same spot, so a popup left from this one could be mistaken
        // for the next one's.
        for (const char* p : {"100pts", "1uppts"})
            for (rt::Instance* pop : l.g.world.all(rt::find_class(p))) pop->destroy();
        coin->x = 600;  // out of his way while it spins
    }
    EXPECT_EQ(rt::lives(), 6);

    // A spinning coin pays nothing more, and goes 30 frames after it was taken.
    rt::Instance* spinning = l.g.world.get(rt::InstanceId(15));
    spinning->x = 92;
    l.g.world.audio().clear_log();
    l.g.frames(1);
    EXPECT_EQ(l.g.starts_of("snd_acecoin"), 0);
    EXPECT_EQ(rt::score(), 600);
    // One frame above and 28 here make 29 since it was taken, and it is still there. The next is
    // the 30th and removes it.
    l.g.frames(28);
    ASSERT_NE(l.g.world.get(rt::InstanceId(15)), nullptr);
    l.g.frames(1);
    EXPECT_EQ(l.g.world.get(rt::InstanceId(15)), nullptr);
    // The sparkle is 8 right of the coin but level with it, unlike the plain coin's, which is 8
    // above.
    EXPECT_NE(l.at("sparkletrail", 100, 168), nullptr);

}

// Down a pipe that comes back into the same room: the coin taken is not there again, the other is.
TEST(AceCoin, TakenOnesStayGoneAfterAPipe) {
    Game g({floor_room("place 1 solid 96 160 xscale=2 yscale=2\n"
                       "place 2 warptop 96 160\n"
                       "place 3 warproom 96 176 myroom=0 postchange=1 postx=48 posty=160 posttype=0\n"
                       "place 4 velto 112 128\n"
                       "place 10 acecoin 104 136\n"
                       "place 11 acecoin 300 168\n",
                       "rmAcePipe")});
    ensure_coin_sounds();
    testing_game::ensure_sound("snd_warp", 5);
    g.frames(3);
    // The hero starts on coin 10, so it is taken during the first three frames. Without that the
    // absence checked at the end would prove nothing.
    ASSERT_EQ(global.acecoins.find_number("10"), 1);
    g.press(rt::Key::Down);
    for (int n = 0; n < 10 && !g.find("warpvelto"); ++n) g.frames(1);
    ASSERT_NE(g.find("warpvelto"), nullptr);
    g.release(rt::Key::Down);
    // Back in the room, he stands where the marker said (its x is his left side).
    for (int n = 0; n < 200 && !(g.hero() && g.hero()->x == 64); ++n) g.frames(1);
    ASSERT_NE(g.hero(), nullptr);
    ASSERT_EQ(double(g.hero()->x), 64);
    // The coins are looked up by the ids in the room text, so the record of id 10 keeps it out,
    // while the untaken 11 shows that the room's coins are otherwise there.
    EXPECT_EQ(g.world.get(rt::InstanceId(10)), nullptr);
    EXPECT_NE(g.world.get(rt::InstanceId(11)), nullptr);
}

}  // namespace
