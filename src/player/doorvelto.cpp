// The hero stepping in through a door: he stands in the doorway facing the screen and, half-way
// through the door's 55 frames, steps behind it. What he carries goes with him.
#include "player/poses.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_door_inside{"spr_door_inside"};

constexpr int kBehindFrames = 27;
constexpr double kBehindDoor = 2;  // the doors are drawn at depth 1

struct DoorVelto : rt::Instance {
    rt::SpriteId myitem;  // the look of what he carries, written by the item each frame

    void create() {
        veltowarp(*this);
        myitem = rt::SpriteId();
        alarm[0] = kBehindFrames;
    }
    void step_behind() { depth = kBehindDoor; }

    // The door's own position is 8 px left of and 16 px below his.
    void draw() {
        const double doorx = x - 8, doory = y + 16;
        if (depth == kBehindDoor) rt::draw_sprite(spr_door_inside, 0, doorx, doory);
        if (myitem) rt::draw_sprite(myitem, 0, doorx, doory);
        rt::draw_sprite(sprite, 2, x, y);
    }
};

rt::Registration<DoorVelto> reg("doorvelto", "", [](auto& c) {
    c.field("myitem", &DoorVelto::myitem);
    c.on_create(&DoorVelto::create);
    c.on_alarm(0, &DoorVelto::step_behind);
    c.on_draw(&DoorVelto::draw);
});
}  // namespace
}  // namespace velto
