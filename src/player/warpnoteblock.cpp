// The hero shot upward by a warp note block: he rises until his top is more than 33 px above
// the room's top edge, and the game goes to the room the block named. The next room places him
// by its own content.
#include "frame/codes.hpp"
#include "player/poses.hpp"

namespace velto {

namespace {
constexpr double kRise = -6;
constexpr double kLeaveAbove = -33;

struct WarpNoteBlock : rt::Instance {
    int myroom = 0;   // a room number, set by the block
    int direct = 1;   // copied from the hero by the block
    Code<StandInHolding> holding;  // written by the item

    void create() {
        veltojump(*this);
        vspeed = kRise;
        holding = StandInHolding::empty;
        alarm[0] = 1;
    }
    void pose_check() {
        if (holding == StandInHolding::in_front) veltohold(*this);
        else if (holding == StandInHolding::overhead) veltocarry(*this);
        else return;
        frame = 2;
        anim_speed = 0;
    }
    void outside() {
        if (y < kLeaveAbove) rt::goto_room(myroom);
    }
    void draw() { rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 16777215, 1); }
};

rt::Registration<WarpNoteBlock> reg("warpnoteblock", "", [](auto& c) {
    c.field("myroom", &WarpNoteBlock::myroom);
    c.field("direct", &WarpNoteBlock::direct);
    c.field("holding", &WarpNoteBlock::holding);
    c.on_create(&WarpNoteBlock::create);
    c.on_alarm(0, &WarpNoteBlock::pose_check);
    c.on_outside_room(&WarpNoteBlock::outside);
    c.on_draw(&WarpNoteBlock::draw);
});
}  // namespace
}  // namespace velto
