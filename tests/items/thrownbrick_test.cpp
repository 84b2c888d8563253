// The lifted brick: taken only in its first frames, never when it was thrown at the hero; kicked
// away, it slides without friction and breaks on the first wall, bumping the block there; it is
// gone 500 frames after it was made.
#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using velto::global;
using velto::Velto;

// A lifted brick in the hero's hands' place, made before the next frame.
rt::Instance* brick_at_hands(Game& g, Velto& v) { return g.make("thrownbrick", v.x + 2, v.y + 15); }

int held(const rt::Instance* b) { return velto::number_field(*b, "held"); }

TEST(ThrownBrick, TakenOnlyInItsFirstFramesAndNeverWhenThrownAtHim) {
    struct Case {
        const char* name;
        int run_from;  // the brick's frame from which the run key is held
        int harm;
        bool invincible;
        bool taken, hurt;
    } cases[] = {
        {"own, run key at once", 1, 0, false, true, false},
        {"own, run key in its second frame", 2, 0, false, true, false},
        {"own, run key too late", 3, 0, false, false, false},
        {"the beetle's, at an invincible hero", 1, 1, true, false, false},
        {"the beetle's", 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 100 160\n")});
        global.state = 1;
        g.frames(2);
        Velto* v = g.hero();
        v->invincible = c.invincible ? 1 : 0;
        rt::Instance* b = brick_at_hands(g, *v);
        const rt::InstanceId id = b->id();
        velto::set_number_field(*b, "harmvelto", c.harm);
        g.frames(c.run_from - 1);
        g.press(velto::runkey);
        g.frames(1);
        if (c.hurt) {
            EXPECT_EQ(g.world.get(id), nullptr);
            EXPECT_EQ(global.state, velto::Form::small);
            EXPECT_EQ(g.starts_of("snd_bump"), 1);
            EXPECT_EQ(g.count("shard_flash"), 4);
            EXPECT_EQ(g.count("blockbumper"), 1);
            EXPECT_EQ(v->holding, velto::Holding::empty);
            continue;
        }
        ASSERT_EQ(g.world.get(id), b);
        EXPECT_EQ(held(b), c.taken ? 1 : 0);
        EXPECT_EQ(v->holding, c.taken ? velto::Holding::in_front : velto::Holding::empty);
        EXPECT_EQ(global.state, velto::Form::big);
        g.frames(5);
        EXPECT_EQ(held(b), c.taken ? 1 : 0);
    }
}

// Let go of, it is kicked the way he faces at 3 pixels a frame, keeps that speed on the floor and
// breaks on the first wall, where the block it bumps is the brick it met, not the one above.
TEST(ThrownBrick, KickedItSlidesWithoutFrictionAndBreaksOnTheFirstWall) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Game g({floor_room("place 1 velto 200 160\nplace 2 brick 304 176\nplace 3 brick 304 160\n"
                           "place 4 brick 80 176\nplace 5 brick 80 160\n")});
        g.frames(2);
        Velto* v = g.hero();
        v->direct = facing;
        rt::Instance* b = brick_at_hands(g, *v);
        const rt::InstanceId id = b->id();
        g.press(velto::runkey);
        g.frames(2);
        ASSERT_EQ(held(b), 1);
        g.release(velto::runkey);
        g.frames(1);
        EXPECT_EQ(held(b), 0);
        EXPECT_EQ(v->holding, velto::Holding::empty);
        EXPECT_EQ(v->iamkicking, 1);
        EXPECT_EQ(g.starts_of("snd_kick"), 1);
        std::vector<double> steps;
        double last_x = b->x, last_y = b->y;
        for (int n = 0; n < 60 && g.world.get(id); ++n) {
            last_x = b->x;
            last_y = b->y;
            g.frames(1);
            if (g.world.get(id)) steps.push_back(b->x - last_x);
        }
        ASSERT_EQ(g.world.get(id), nullptr);
        ASSERT_GT(steps.size(), 10u);
        for (double s : steps) EXPECT_EQ(s, 3 * facing);
        EXPECT_EQ(last_y, 176);  // it dropped to the floor and slid along it
        EXPECT_EQ(g.starts_of("snd_bump"), 1);
        EXPECT_EQ(g.count("shard_flash"), 4);
        rt::Instance* bumper = g.find("blockbumper");
        ASSERT_NE(bumper, nullptr);
        EXPECT_EQ(double(bumper->x), last_x + 3 * facing);
        g.frames(8);
        EXPECT_EQ(g.count("brick"), 3);  // the bumped one broke; the one above it stands
        EXPECT_EQ(g.count("shard"), 4);
        const double wall = facing == 1 ? 304 : 80;
        for (rt::Instance* left : g.world.all(rt::find_class("brick")))
            if (left->x == wall) { EXPECT_EQ(double(left->y), 160); }
    }
}

// Hands emptied by something else while the run key is still held (a pipe, a door): he holds it
// still.
TEST(ThrownBrick, HandsEmptiedWithTheRunKeyHeldHoldItStill) {
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(2);
    Velto* v = g.hero();
    rt::Instance* b = brick_at_hands(g, *v);
    g.press(velto::runkey);
    g.frames(2);
    ASSERT_EQ(held(b), 1);
    v->holding = velto::Holding::empty;
    g.frames(1);
    EXPECT_EQ(v->holding, velto::Holding::in_front);
    EXPECT_EQ(held(b), 1);
    EXPECT_EQ(double(b->hspeed), 0);
}

// Blinking from frame 400, gone in a puff at frame 500, held or lying; held, it leaves his hands
// empty, and it is heard only near the view.
TEST(ThrownBrick, BlinksFromFrame400AndIsGoneAt500) {
    for (bool in_hands : {true, false}) {
        SCOPED_TRACE(in_hands);
        Game g({floor_room("place 1 velto 100 160\n")});
        g.frames(2);
        Velto* v = g.hero();
        rt::Instance* b = in_hands ? brick_at_hands(g, *v) : g.make("thrownbrick", 400, 176);
        const rt::InstanceId id = b->id();
        if (in_hands) g.press(velto::runkey);
        g.frames(399);
        ASSERT_EQ(held(b), in_hands ? 1 : 0);
        std::vector<double> alphas{b->alpha};
        for (int n = 0; n < 6; ++n) {
            g.frames(1);
            alphas.push_back(b->alpha);
        }
        EXPECT_EQ(alphas, (std::vector<double>{1, 0.4, 0.4, 1, 1, 0.4, 0.4}));
        g.frames(94);
        ASSERT_EQ(g.world.get(id), b);
        EXPECT_EQ(g.count("smoke"), 0);
        g.frames(1);
        EXPECT_EQ(g.world.get(id), nullptr);
        EXPECT_EQ(g.count("smoke"), 1);
        EXPECT_EQ(g.count("blockbumper"), 1);
        EXPECT_EQ(g.starts_of("snd_bump"), in_hands ? 1 : 0);  // the lying one is out of the view: silent
        EXPECT_EQ(v->holding, velto::Holding::empty);
    }
}

}  // namespace
