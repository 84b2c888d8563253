// Doors: entering with Up, the 55 frames, and what the door does then; hidden, locked and
// boarded doors; the figure in the doorway.
#include "frame/camera.hpp"
#include "frame/fields.hpp"
#include "frame/persistent.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using testing_passage::kStandY;
using velto::global;

// A door on the floor (its origin half-way down: it covers y 160 to 191) with the hero in front.
std::string door_room(const std::string& door, const std::string& extra = "") {
    // The hero's x of 208 is the door's 200 plus 8. The figure in the doorway and the returning
    // hero are expected on that same column.
    return floor_room("place 1 persistent 0 0\nplace 2 musicplayer 0 0 levelmusic=13\nplace 3 " + door +
                          " 200 176\nplace 4 velto 208 160\n" + extra,
                      "rmDoorStart");
}
// Both target rooms place their hero at x 300, well away from any marker position, so a test can
// tell the room's own placement from a marker's.
const std::string kNext = floor_room("place 20 velto 300 160\n", "rmDoorNext");
const std::string kOther = floor_room("place 30 velto 300 160\n", "rmDoorOther");

// Presses Up once the hero stands; returns the frame of the press.
int64_t enter(Game& g) {
    // The door opens only for a hero on the ground, so he gets three frames to settle before the
    // key goes down.
    g.frames(3);
    g.press(rt::Key::Up);
    g.frames(1);
    g.release(rt::Key::Up);
    // Read after the press frame has run, so it is that frame's number. The tests count the door's
    // 55 frames from it.
    return g.world.frame_number();
}

TEST(Door, UpOnTheGroundOpensItAndTheHeroStepsIn) {
    Game g({door_room("door")});
    const int64_t pressed = enter(g);
    EXPECT_EQ(g.hero(), nullptr);
    rt::Instance* figure = g.find("doorvelto");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(double(figure->x), 208);
    EXPECT_EQ(double(figure->y), kStandY);
    EXPECT_EQ(g.started_at("snd_door"), pressed);
    EXPECT_EQ(g.find("door")->anim_speed, 0.15);
    EXPECT_EQ(figure->depth, 0);
    // By frame 27, about half-way, the figure's depth has gone from 0 to 2.
    g.run_to(pressed + 27);
    EXPECT_EQ(figure->depth, 2);  // behind the door
    g.run_to(pressed + 54);
    EXPECT_EQ(g.find("door")->frame, 0);  // closed again
    EXPECT_EQ(g.find("door")->anim_speed, 0);
    EXPECT_EQ(g.hero(), nullptr);
    // No marker: he comes out of the same door, behind the fade.
    g.run_to(pressed + 55);
    // The hero is back but still asleep, so he is looked up with find_any, as are other instances
    // that may not be awake.
    rt::Instance* v = g.find_any("velto");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(double(v->x), 208);
    EXPECT_EQ(double(v->y), kStandY);
    EXPECT_EQ(g.find_any("doorvelto"), nullptr);
    EXPECT_FALSE(v->awake());
    EXPECT_EQ(g.find<velto::Persistent>("persistent")->mode, 1);
}

TEST(Door, NothingOpensInMidAirOrBesideTheDoor) {
    struct Case {
        // The first hero is still falling when Up is pressed. At x 196 a small hero's box (x - 5
        // to x + 4) just reaches column 200, the door's own x, which is enough. At 230 it starts
        // at 225 and misses.
        const char* hero;
        bool opens;
    } cases[] = {{"velto 208 100", false}, {"velto 230 160", false}, {"velto 196 160", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Game g({floor_room("place 3 door 200 176\nplace 4 " + std::string(c.hero) + "\n", "rmDoorTry")});
        enter(g);
        EXPECT_EQ(g.find("doorvelto") != nullptr, c.opens);
    }
}

TEST(Door, FiftyFiveFramesLaterItFollowsTheMarkerAtItsPosition) {
    struct Case {
        const char* marker;
        const char* room;
        // With postchange=1 the expected x is postx plus 8 (100 gives 108, 40 gives 48) and y is
        // posty as it stands. Without it he stands where the room placed him, at 300.
        double x, y;  // where the hero stands in that room
    } cases[] = {
        {"warpnextroom 200 176 postchange=1 postx=100 posty=64 posttype=0", "rmDoorNext", 108, 64},
        {"warpnextroom 200 176", "rmDoorNext", 300, kStandY},
        {"warproom 200 176 myroom=2 postchange=1 postx=40 posty=96 posttype=0", "rmDoorOther", 48, 96},
        {"warproom 200 176 myroom=2", "rmDoorOther", 300, kStandY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        // The order of the rooms matters: they are numbered from 0, so kNext is room 1, the one
        // after the start, and kOther is the room 2 that myroom names.
        Game g({door_room("door", "place 5 " + std::string(c.marker) + "\n"), kNext, kOther});
        const int64_t pressed = enter(g);
        g.run_to(pressed + 55);
        // At frame 55 the change is only requested. The old room is still current until the next
        // frame.
        EXPECT_EQ(g.world.room_name(), "rmDoorStart");
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), c.room);
        rt::Instance* v = g.find("velto");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(double(v->x), c.x);
        EXPECT_EQ(double(v->y), c.y);
        // The request must be used up on arrival, or it would still be set at the next room
        // change.
        EXPECT_EQ(global.postchange, 0);
    }
}

TEST(Door, OnAnInRoomMarkerItMovesTheHeroEightPixelsRightOfItsPointUnderTheFade) {
    Game g({door_room("door", "place 5 postchange 200 176 postx=500 posty=64\n")});
    const int64_t pressed = enter(g);
    // Set during the press frame and not yet counted down, so it runs out at pressed + 55.
    EXPECT_EQ(g.find("door")->alarm[0], 55);
    g.run_to(pressed + 55);
    rt::Instance* v = g.find_any("velto");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(double(v->x), 508);
    EXPECT_EQ(double(v->y), 64);
    // The camera's own fields need the derived type. The cast is unchecked and relies on the class
    // name.
    auto* cam = static_cast<velto::Camera*>(g.find_any("camera"));
    EXPECT_EQ(cam->docamera, 1);
    EXPECT_EQ(cam->alarm[velto::Camera::busytimer], 2);
    EXPECT_FALSE(v->awake());
    // He sleeps through the 29th frame after the move and is awake on the 30th, 85 frames after
    // the press.
    g.run_to(pressed + 55 + 29);
    EXPECT_FALSE(v->awake());
    g.run_to(pressed + 55 + 30);
    EXPECT_TRUE(v->awake());
}

TEST(Door, AHiddenDoorWorksOnlyWhileShown) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Game g({door_room("door_hidden")});
        g.frames(1);
        rt::Instance* d = g.find("door_hidden");
        EXPECT_FALSE(d->visible);
        // Set after the first frame, once the door has started out invisible, so this flag alone
        // decides the outcome.
        d->visible = shown;
        enter(g);
        EXPECT_EQ(g.find("doorvelto") != nullptr, shown);
    }
}

TEST(Door, LockedDoorsCannotBeEntered) {
    for (const char* kind : {"door_locked", "door_hidden_locked"}) {
        SCOPED_TRACE(kind);
        Game g({door_room(kind)});
        g.frames(1);
        // Shown by force, so that being hidden cannot be what keeps the hero out and only the lock
        // is tested.
        g.find(kind)->visible = true;
        enter(g);
        EXPECT_EQ(g.find("doorvelto"), nullptr);
        EXPECT_NE(g.hero(), nullptr);
    }
}

TEST(Door, AnExplosionBreaksABoardedDoorOpenInTheSameFrame) {
    Game g({floor_room("place 3 door_bomb 200 176\n", "rmBoarded")});
    g.frames(2);
    // Created between frames, a few pixels up and left of the door's origin. The single frame that
    // follows must both find the overlap and swap the door.
    rt::create(rt::find_class("explosion"), 196, 170);
    g.frames(1);
    EXPECT_EQ(g.find("door_bomb"), nullptr);
    rt::Instance* d = g.find("door");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(double(d->x), 200);
    EXPECT_EQ(double(d->y), 176);
    EXPECT_EQ(g.count("shard"), 4);
    EXPECT_EQ(g.starts_of("snd_break"), 1);
}

TEST(DoorFigure, WhatTheHeroCarriesGoesIntoTheDoorwayBehindHim) {
    struct Call {
        rt::SpriteId s;
        int frame;
        double x, y;
    };
    struct Recorder : rt::Renderer {
        std::vector<Call> calls;
        void sprite(rt::SpriteId s, int f, double x, double y, double, double, double, int, double) override {
            calls.push_back({s, f, x, y});
        }
    } rec;
    // An otherwise empty room, so the recorder gets no sprites but those of the figure.
    Game g({"room rmFigure\nsize 320 240\n"});
    g.frames(1);
    rt::Instance* f = rt::create(rt::find_class("doorvelto"), 208, 160);
    // No hero made this figure, so the carried item is handed to it directly.
    velto::set_sprite_field(*f, "myitem", rt::find_sprite("spr_key"));
    g.world.set_renderer(&rec);
    g.frames(26);
    // Drops the calls of the first 26 frames, leaving exactly one frame's drawing to check.
    rec.calls.clear();
    g.frames(1);
    g.world.set_renderer(nullptr);
    ASSERT_EQ(rec.calls.size(), 3u);
    // Calls come in drawing order, back to front: the doorway's inside, the item, then the figure.
    // The first two are drawn 8 left of and 16 below the figure at (208, 160), which gives (200,
    // 176).
    EXPECT_EQ(rec.calls[0].s, rt::find_sprite("spr_door_inside"));
    EXPECT_EQ(rec.calls[0].x, 200);
    EXPECT_EQ(rec.calls[0].y, 176);
    EXPECT_EQ(rec.calls[1].s, rt::find_sprite("spr_key"));
    EXPECT_EQ(rec.calls[1].x, 200);
    EXPECT_EQ(rec.calls[1].y, 176);
    EXPECT_EQ(rec.calls[2].s, f->sprite.get());
    EXPECT_EQ(rec.calls[2].frame, 2);
}

TEST(NoteLaunch, TheLaunchedHeroChangesRoomOnlyWellAboveTheTop) {
    Game g({"room rmNote\nsize 320 240\n", "room rmNoteTarget\nsize 320 240\n"});
    g.frames(1);
    rt::Instance* f = rt::create(rt::find_class("warpnoteblock"), 100, 40);
    // Rooms count from 0, so 1 is rmNoteTarget.
    velto::set_number_field(*f, "myroom", 1);
    EXPECT_EQ(double(f->vspeed), -6);
    EXPECT_EQ(f->sprite.get(), rt::find_sprite("spr_velto_small_jump"));
    // y 40 - 6n: -32 after 12 frames (outside, but not yet 33 px up), -38 after 13.
    g.frames(12);
    EXPECT_EQ(double(f->y), -32);
    EXPECT_FALSE(g.world.room_change_pending());
    // The 13th frame takes him to -38 and asks for the change. The room's name is still the old
    // one until the 14th.
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmNote");
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmNoteTarget");
}

TEST(NoteLaunch, AnOverheadItemGivesTheCarryPose) {
    struct Case {
        int holding;
        const char* sprite;
        double anim;
    } cases[] = {{0, "spr_velto_small_jump", 1}, {1, "spr_velto_small_hold", 0}, {2, "spr_velto_small_carry", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holding);
        Game g({"room rmNote\nsize 320 480\n"});
        g.frames(1);
        rt::Instance* f = rt::create(rt::find_class("warpnoteblock"), 100, 400);
        // Set after creation, so the pose has to be chosen in the frame that follows. Both
        // carrying poses stand still, while the plain jump animates at speed 1.
        velto::set_number_field(*f, "holding", c.holding);
        g.frames(1);
        EXPECT_EQ(f->sprite.get(), rt::find_sprite(c.sprite));
        EXPECT_EQ(f->anim_speed, c.anim);
    }
}

}  // namespace
