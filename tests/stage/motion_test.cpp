// The motion toolkit's push-outs: the climb out of a slope stops at the first free pixel, and a
// thing buried deeper than the limit moves no further than it.
#include "stage/motion.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
namespace motion = velto::motion;

// A plain 16 by 16 box that does nothing of its own.
struct Thing : rt::Instance {
    void create() { sprite = rt::find_sprite("tf_box16"); }
};
rt::Registration<Thing> reg_thing("mt_thing", "", [](auto& c) { c.on_create(&Thing::create); });

rt::Instance* thing(double x, double y) { return rt::create(rt::find_class("mt_thing"), x, y); }

// A steep slope on the floor at (160, 176), full in its right column; a second one eight times as
// tall at (320, 64), whose right column reaches from row 64 down to the floor.
const std::string kSlopes =
    floor_room("place 2 slope_sr 160 176\nplace 3 slope_sr 320 64 yscale=8\n", "rmMotionTest");

TEST(MotionToolkit, AThingInASlopeClimbsToTheFirstFreePixelAndNoFurtherThanTheLimit) {
    struct Case {
        double x, y;
        int climbed;
        double end_y;
        bool still_in;
    } cases[] = {
        {160, 160, 0, 160, false},    // resting on its top
        {160, 161, 1, 160, false},    // one row in
        {160, 169.5, 10, 159.5, false},  // a box's rows are the reals that round onto them
        {320, 148, 64, 84, true},     // 100 rows in: it stops after 64, still buried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Game g({kSlopes});
        g.frames(1);
        rt::Instance* t = thing(c.x, c.y);
        const rt::ClassId slope = rt::find_class("slopeparent");
        EXPECT_EQ(motion::climb_out_of_slopes(*t), c.climbed);
        EXPECT_EQ(double(t->y), c.end_y);
        EXPECT_EQ(double(t->x), c.x);
        EXPECT_EQ(t->place_meeting(t->x, t->y, slope), c.still_in);
        if (c.climbed > 0 && !c.still_in) {
            EXPECT_TRUE(t->place_meeting(t->x, t->y + 1, slope));
        }
    }
}

// A push-out that never comes free moves the limit and stops, along its own axis only.
TEST(MotionToolkit, APushOutThatNeverComesFreeStopsAtTheLimit) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* t = thing(100, 50);
    int asked = 0;
    EXPECT_EQ(motion::push_out(*t, -1, 0, [&] { return ++asked > 0; }), motion::kMaxPush);
    EXPECT_EQ(asked, motion::kMaxPush);
    EXPECT_EQ(double(t->x), 100 - motion::kMaxPush);
    EXPECT_EQ(double(t->y), 50);
}

}  // namespace
