// The dinosaur mount: the ridden `drubo` with its mouth, the looks of its four colours, and what
// the egg, the tongue, the runaway and the abandoned mount share with it.
#pragma once

#include <array>

#include "frame/codes.hpp"
#include "frame/globals.hpp"
#include "runtime/runtime.hpp"

namespace velto {

// The looks of one colour of the mount.
struct MountLooks {
    rt::SpriteRef egg, walk, air, lick, hold;
};

// By `MountColor`, plain to blue.
const MountLooks& mount_looks(MountColor c);
inline const MountLooks& mount_looks() { return mount_looks(global.ycolor.get()); }
// The colour a look belongs to (walk or full-mouth look, as the mountable things wear them);
// plain for any other.
MountColor colour_of_look(rt::SpriteId look);

// Climbs on: the hero moves to `from`, the colour comes from its look, a `drubo` is created there.
// True when the hero was there to mount.
bool mount_from(rt::Instance& from, rt::Instance& hero);
// May the hero climb on from above now: falling, visible, hands empty.
bool may_mount(const rt::Instance& hero);

struct Drubo : rt::Instance {
    static constexpr int dismounttimer = 0;  // armed by the hero's jump with Up
    static constexpr int tonguetimer = 1;
    static constexpr int tongueback = 2;  // set by the tongue once it is back
    static constexpr int tongueback_end = 3;
    static constexpr int lickend = 4;
    static constexpr int wingflap = 5;

    static constexpr int kLickFrames = 5;
    static constexpr int kWingFrames = 15;
    static constexpr double kFireSpit = 3;  // the brick-and-shell speed of a spit by the fire key
    static constexpr double kLostSpit = 2.5;

    rt::SpriteId myvelto;
    int licking = 0;
    int ttttt = 0;
    int fullmouth = 0;
    rt::ClassId inmouth;
    rt::SpriteId shellsprite;
    int stateprev = 0;
    int flying = 0;
    double flyanim = 0;

    void create();
    void end_step();
    void draw();
    void removed();
    void key_pressed(rt::Key k);
    void room_end();

    void refresh_rider();
    void tongue_out();
    void tongue_back();
    void lick_over();
    void dismount();
    void wing_flap();
    void spit(double speed);

private:
    void follow_hero(rt::Instance& v);
    void quake(rt::Instance& v);
    void fly(rt::Instance& v);
    void draw_at(double px, double py, double xs, int blend, double rider_alpha, double wing_alpha);
};

// Every tongue settles its catch with this mount and is removed.
void settle_tongues(Drubo& mount);

}  // namespace velto
