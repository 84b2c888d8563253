// Stage gadgets that act on the hero alone: blow pipes that push him with a stream of air and show
// it as two sweeping jets of bubbles, the wall triangles at the corners of a wall-run room, and
// the flippers, one-way flap gates that swing open from one side and stay solid from the other.
#include <cmath>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_blownbubble{"blownbubble"};
const rt::ClassRef cls_spinner{"spinner"};
const rt::ClassRef cls_wallrunner{"wallrunner"};
const rt::SpriteRef spr_blownbubble{"spr_blownbubble"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_kick{"snd_kick"};

// A rectangle relative to a gadget's position, edges included.
struct Strip {
    double left, top, right, bottom;
};

bool hero_in(const rt::Instance& self, const Strip& s) {
    return rt::collision_rect(self.x + s.left, self.y + s.top, self.x + s.right, self.y + s.bottom, cls::velto,
                              false) != nullptr;
}

// ---- blow pipes ----

constexpr double kPush = 0.25;
constexpr double kPushCap = 4;
constexpr double kBubbleSpeed = 6;

struct BlowPipeKind {
    const char* cls;
    Strip stream;       // where the air reaches the hero
    double dx, dy;      // the push's direction
    double wall;        // a sideways push stops at a solid this far beyond his x (0: never)
    double mx, my;      // the mouth, where the bubbles start
    Strip region;       // the pipe's x and y, relative to the view, in which it shows bubbles
};

// The bubble region is the view grown by 16 px, and by 80 more on the side from which the stream
// reaches into the view.
const BlowPipeKind kBlowPipes[] = {
    {"blowpipe_top", {0, -80, 32, 0}, 0, -1, 0, 0, 0, {-16, -16, 336, 336}},
    {"blowpipe_bottom", {0, 16, 32, 96}, 0, 1, 0, 0, 16, {-16, -96, 336, 256}},
    {"blowpipe_left", {-80, 0, 0, 32}, -1, 0, -9, 0, 0, {-16, -16, 416, 256}},
    {"blowpipe_right", {16, 0, 96, 32}, 1, 0, 9, 16, 0, {-96, -16, 336, 256}},
};

struct BlowPipe : rt::Instance {
    static constexpr int stream_a = 0;
    static constexpr int stream_b = 1;

    int wii = 0;     // stream A's offset along the mouth
    int ready = 0;   // 0 while `wii` grows, 1 while it shrinks
    int pii = 5;     // stream B's
    int ready2 = 0;

    const BlowPipeKind& kind() const { return row<BlowPipeKind>(); }

    void create() {
        take_own_look(*this);
        wii = 0;
        ready = 0;
        pii = 5;
        ready2 = 0;
        alarm[stream_a] = 5;
        alarm[stream_b] = 5;
    }

    void step() {
        rt::Instance* v = hero::find();
        if (!v) return;
        // A frog or a penguin swims against the air, unless its hands are full.
        if ((global.state == Form::frog || global.state == Form::penguin) && hero::hands_empty(*v)) return;
        const BlowPipeKind& k = kind();
        if (!hero_in(*this, k.stream)) return;
        if (k.wall != 0) {
            const double col = v->x + k.wall;
            if (motion::solid_in(col, v->y + 5, col, v->y + 31)) return;
        }
        if (k.dy != 0 && k.dy * v->vspeed < kPushCap) v->vspeed += k.dy * kPush;
        if (k.dx != 0 && k.dx * v->hspeed < kPushCap) v->hspeed += k.dx * kPush;
    }

    bool in_region() const {
        const rt::View& view = rt::view();
        const Strip& r = kind().region;
        return x >= view.x + r.left && x <= view.x + r.right && y >= view.y + r.top && y <= view.y + r.bottom;
    }

    void blow(double offset) {
        const BlowPipeKind& k = kind();
        const bool across_x = k.dy != 0;  // an upright stream has its mouth along x
        const double bx = x + k.mx + (across_x ? offset : 0), by = y + k.my + (across_x ? 0 : offset);
        if (rt::Instance* b = rt::create(cls_blownbubble, bx, by)) {
            b->hspeed = k.dx * kBubbleSpeed;
            b->vspeed = k.dy * kBubbleSpeed;
        }
    }

    // The offset sweeps one step: up past 10, then down past 0.
    static void sweep(int& off, int& dir) {
        if (dir == 0) {
            off += 1;
            if (off > 10) dir = 1;
        } else {
            off -= 1;
            if (off < 0) dir = 0;
        }
    }

    static int next_delay() { return rt::world().random().choose({5, 6, 7, 8, 9, 10}); }

    void puff_a() {
        alarm[stream_a] = next_delay();
        if (!in_region()) return;
        blow(2 + wii);
        sweep(wii, ready);
    }
    void puff_b() {
        alarm[stream_b] = next_delay();
        if (!in_region()) return;
        blow(28 - pii);
        sweep(pii, ready2);
    }
};

rt::TableRegistration<BlowPipe> reg_blowpipes(kBlowPipes, "", [](auto& c) {
    named_look(c);
    c.field("wii", &BlowPipe::wii);
    c.field("ready", &BlowPipe::ready);
    c.field("pii", &BlowPipe::pii);
    c.field("ready2", &BlowPipe::ready2);
    c.on_create(&BlowPipe::create);
    c.on_step(&BlowPipe::step);
    c.on_alarm(BlowPipe::stream_a, &BlowPipe::puff_a);
    c.on_alarm(BlowPipe::stream_b, &BlowPipe::puff_b);
});

// Slows by friction until it all but stops, about 90 px from the mouth.
struct BlownBubble : rt::Instance {
    void create() {
        sprite = spr_blownbubble;
        alpha = 0.8;
        friction = 0.2;
        depth = 1;  // out of the pipe's mouth, behind the pipe
    }
    void step() {
        if (std::hypot(double(hspeed), double(vspeed)) < 0.1) destroy();
    }
};

rt::Registration<BlownBubble> reg_blownbubble("blownbubble", "", [](auto& c) {
    c.on_create(&BlownBubble::create);
    c.on_step(&BlownBubble::step);
});

// ---- wall triangles ----

struct TriangleKind {
    const char* cls;
    rt::ClassRef piece;  // the slope it lays on its own position
    int facing;          // a floor ramp starts a run this way; 0 for a ceiling corner
    double run_dx;       // where the run starts, from the ramp's x
    int run_ready;
};

const TriangleKind kTriangles[] = {
    {"walltriangle_r", "slope_sr", 1, 0, 0},
    {"walltriangle_l", "slope_sl", -1, 15, 1},
    {"walltriangle_ir", "islope_sr", 0, 0, 0},
    {"walltriangle_il", "islope_sl", 0, 0, 0},
};

constexpr double kRunSpeed = 2;

struct WallTriangle : rt::Instance {
    void create() {
        take_own_look(*this);
        // The slope does the hero's footing; the triangle shows the curve.
        if (rt::Instance* p = rt::create(row<TriangleKind>().piece, x, y)) p->visible = false;
    }

    // A fast run along the floor into a ramp turns the hero into the wall runner.
    void touch_hero(rt::Instance& v) {
        const TriangleKind& k = row<TriangleKind>();
        if (k.facing == 0 || !cls_wallrunner.found()) return;
        if (hero::facing(v) != k.facing || !(k.facing * v.hspeed > kRunSpeed)) return;
        if (hero::jumping(v) || global.drubo != Mount::none || !hero::hands_empty(v) || hero::ducking(v)) return;
        if (rt::world().place_meeting(v, v.x, v.y, cls::swim)) return;
        if (rt::exists(cls_spinner) || rt::exists(cls_wallrunner)) return;
        if (rt::Instance* w = rt::create(cls_wallrunner, x + k.run_dx, y - 32))
            if (k.run_ready != 0) set_number_field(*w, "ready", k.run_ready);
    }
};

rt::TableRegistration<WallTriangle> reg_triangles(kTriangles, "", [](auto& c) {
    named_look(c);
    c.on_create(&WallTriangle::create);
    c.on_collision("velto", &WallTriangle::touch_hero);
});

// ---- flippers ----

struct FlipperKind {
    const char* cls;
    rt::ClassRef solid;  // placed on the gate's own position while it is closed
    Strip bump;          // the solid side
    Strip open;          // the side it opens from
    Strip whole;         // the hero is clear of the gate outside this
    bool bump_sounds;    // under the top flipper the hero's head bump sounds instead
};

const FlipperKind kFlippers[] = {
    {"flippers_top", "solid4x1", {0, 15, 63, 17}, {0, -4, 63, 12}, {0, -4, 63, 16}, false},
    {"flippers_bottom", "solid4x1", {0, -4, 63, 0}, {0, 12, 63, 19}, {0, -1, 63, 19}, true},
    {"flippers_left", "solid1x4", {15, 0, 19, 63}, {-4, 0, 3, 63}, {-4, 0, 16, 63}, true},
    {"flippers_right", "solid1x4", {-4, 0, 0, 63}, {12, 0, 19, 63}, {-1, 0, 19, 63}, true},
};

struct Flipper : rt::Instance {
    static constexpr int halfopen_timer = 0;
    static constexpr int open_timer = 1;
    static constexpr int closed_timer = 2;

    static constexpr int kClosed = 0, kBumped = 1, kOpen = 2, kClosing = 3;
    static constexpr double kHalfOpenFrame = 1, kOpenFrame = 2, kBumpFrame = 3;

    int ready = kClosed;
    int issolid = 1;
    rt::InstanceId mysolid;

    const FlipperKind& kind() const { return row<FlipperKind>(); }

    void create() {
        take_own_look(*this);
        anim_speed = 0;
        frame = 0;
        ready = kClosed;
        issolid = 1;
        place_solid();
    }
    void place_solid() {
        if (rt::Instance* s = rt::create(kind().solid, x, y)) {
            s->visible = false;  // the gate shows itself
            mysolid = s->id();
        }
    }

    void step() {
        const FlipperKind& k = kind();
        if (hero_in(*this, k.bump) && ready < kOpen) {
            frame = kBumpFrame;
            if (ready == kClosed) {
                ready = kBumped;
                if (k.bump_sounds) rt::audio().play(snd_bump, 0, false);
            }
        } else if (hero_in(*this, k.open)) {
            if (ready != kOpen) {
                issolid = 0;
                ready = kOpen;
                alarm[halfopen_timer] = 2;
                alarm[open_timer] = 4;
                // Opened again while closing: the close must not bring the solid back on him.
                alarm[closed_timer] = 0;
                rt::audio().play(snd_kick, 0, false);
            }
        } else if (!hero_in(*this, k.whole) && ready == kOpen) {
            ready = kClosing;
            alarm[halfopen_timer] = 2;
            alarm[closed_timer] = 4;
        } else if (frame == kBumpFrame) {
            frame = 0;
            issolid = 1;
            if (ready == kBumped) ready = kClosed;
        }

        const bool standing = rt::exists(mysolid);
        if (issolid == 1 && !standing) place_solid();
        else if (issolid == 0 && standing) rt::get(mysolid)->destroy();
    }

    void half_open() { frame = kHalfOpenFrame; }
    void full_open() { frame = kOpenFrame; }
    void closed() {
        frame = 0;
        ready = kClosed;
        issolid = 1;
    }
};

rt::TableRegistration<Flipper> reg_flippers(kFlippers, "", [](auto& c) {
    named_look(c);
    c.field("ready", &Flipper::ready);
    c.field("issolid", &Flipper::issolid);
    c.field("mysolid", &Flipper::mysolid);
    c.on_create(&Flipper::create);
    c.on_step(&Flipper::step);
    c.on_alarm(Flipper::halfopen_timer, &Flipper::half_open);
    c.on_alarm(Flipper::open_timer, &Flipper::full_open);
    c.on_alarm(Flipper::closed_timer, &Flipper::closed);
});

}  // namespace
}  // namespace velto
