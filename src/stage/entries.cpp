// The level-entry figures that stand in a room in place of the hero: `jumpspawn` jumps up from
// below the room's bottom edge, `vinespawn` climbs up a vine that grows from there. Each becomes
// `velto` on the way, unless the previous room gave an arrival point.
#include "frame/codes.hpp"
#include "frame/refs.hpp"
#include "player/poses.hpp"
#include "player/hero.hpp"
#include "stage/arrival.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_viner{"viner"};

constexpr double kJumpRise = -6;
constexpr double kClimbRise = -1;
constexpr int kVineGrowFrames = 128;
constexpr int kClimbFrames = 80;

struct JumpSpawn : rt::Instance {
    Code<StandInHolding> holding;

    void create() {
        y = rt::room_height();
        vspeed = kJumpRise;
        anim_speed = 0;
        veltojump(*this);
        holding = StandInHolding::empty;
        alarm[0] = 1;
    }
    void pose_check() {
        if (holding == StandInHolding::in_front) veltohold(*this);
        else if (holding == StandInHolding::overhead) veltocarry(*this);
        else return;
        frame = 2;
    }
    // Above the height the room placed it at, the hero goes on under his own physics.
    void step() {
        if (y >= ystart) return;
        if (rt::Instance* v = rt::create(cls::velto, x, y)) v->vspeed = kJumpRise;
        destroy();
    }
    void room_start() { arrive(*this); }
};

struct VineSpawn : rt::Instance {
    void create() {
        anim_speed = 0.15;
        veltoclimb(*this);
        y = rt::room_height();
        rt::create(cls_viner, x - 8, y);
        alarm[0] = kVineGrowFrames;
    }
    void start_climb() {
        vspeed = kClimbRise;
        alarm[1] = kClimbFrames;
    }
    void hand_over() {
        if (rt::Instance* v = rt::create(cls::velto, x, y)) {
            v->vspeed = kClimbRise;
            hero::start_climbing(*v);
        }
        destroy();
    }
    void room_start() { arrive(*this); }
};

rt::Registration<JumpSpawn> reg_jump("jumpspawn", "", [](auto& c) {
    c.field("holding", &JumpSpawn::holding);
    c.on_create(&JumpSpawn::create);
    c.on_alarm(0, &JumpSpawn::pose_check);
    c.on_step(&JumpSpawn::step);
    c.on_room_start(&JumpSpawn::room_start);
});

rt::Registration<VineSpawn> reg_vine("vinespawn", "", [](auto& c) {
    c.on_create(&VineSpawn::create);
    c.on_alarm(0, &VineSpawn::start_climb);
    c.on_alarm(1, &VineSpawn::hand_over);
    c.on_room_start(&VineSpawn::room_start);
});
}  // namespace
}  // namespace velto
