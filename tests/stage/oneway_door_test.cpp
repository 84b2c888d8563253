// One-way scrolling and a door inside the room: the mark starts again from where the camera is.
#include "frame/camera.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;

// The hero walks right to a door at x 600 that leads back to x 100 of the same room.
TEST(OneWayScroll, AfterADoorInsideTheRoomTheMarkMovesBackAndHoldsFromThere) {
    Game g({floor_room("place 1 persistent 0 0\nplace 2 musicplayer 0 0 levelmusic=13\nplace 3 classicscroll 0 0\n"
                       "place 4 door 600 176\nplace 5 postchange 600 176 postx=92 posty=160\n"
                       "place 6 velto 608 160\n",
                       "rmOneWayDoor")});
    g.frames(3);
    auto* cam = static_cast<velto::Camera*>(g.find_any("camera"));
    rt::Instance* mark = g.find_any("classicscroll");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(double(mark->x), 608);
    g.press(rt::Key::Up);
    g.frames(1);
    g.release(rt::Key::Up);
    g.frames(55 + 30 + 5);  // the door, its fade, and the camera's busy frames
    rt::Instance* v = g.find("velto");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(double(v->x), 100);
    EXPECT_EQ(cam->docamera, 0);
    EXPECT_EQ(double(mark->x), 100);
    EXPECT_EQ(double(cam->x), 100);
    // Walking back left, the view holds at the new mark.
    g.press(rt::Key::Left);
    g.frames(20);
    g.release(rt::Key::Left);
    EXPECT_LT(double(v->x), 100);
    EXPECT_EQ(double(cam->x), 100);
    EXPECT_EQ(double(mark->x), 100);
}

}  // namespace
