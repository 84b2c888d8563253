// Puffs of smoke, the spin-stomp puff, debris and the hero's breath bubbles.
#include "frame/effects.hpp"
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_smoke{"spr_smoke"};
const rt::SpriteRef spr_spinstar{"spr_spinstar"};
const rt::SpriteRef spr_bubble{"spr_bubble"};
const rt::SoundRef snd_spinstomp{"snd_spinstomp"};
const rt::ClassRef cls_fireball{"fireball"};

// A look per class; the creator may give another right after creation.
struct Look {
    rt::ClassRef cls;
    rt::SpriteRef sprite;
    double anim_speed;
};

// Shown once, then gone.
const Look kPuffs[] = {
    {rt::ClassRef{"smoke"}, rt::SpriteRef{"spr_smoke"}, 0.3},
    {rt::ClassRef{"statuesmoke"}, rt::SpriteRef{"spr_smoke"}, 0.2},
    {rt::ClassRef{"spinthump"}, rt::SpriteRef{"spr_spinthump"}, 0.3},
    {rt::ClassRef{"sparkletrail"}, rt::SpriteRef{"spr_sparkletrail"}, 0.3},
};

// A speed of 0 holds a piece on one frame; `shard_flash` is the one that animates.
const Look kShards[] = {
    {rt::ClassRef{"shard"}, rt::SpriteRef{"spr_shard"}, 0},
    {rt::ClassRef{"shard_flash"}, rt::SpriteRef{"spr_shard_flash"}, 0.5},
    {rt::ClassRef{"shard_snieg"}, rt::SpriteRef{"spr_shard_snieg"}, 0},
    {rt::ClassRef{"shard_blue"}, rt::SpriteRef{"spr_shard_blue"}, 0},
    {rt::ClassRef{"shard_desert"}, rt::SpriteRef{"spr_shard_desert"}, 0},
};

template <size_t N>
void take_look(rt::Instance& self, const Look (&table)[N]) {
    // Matches the instance's own class, not its parent, so a child class finds its own row. A
    // class without a row keeps the sprite and speed it had.
    for (const Look& l : table)
        if (self.class_id() == l.cls) {
            self.sprite = l.sprite;
            self.anim_speed = l.anim_speed;
            return;
        }
}

// Lives for one run of its animation, so `anim_speed` also sets how long it lasts.
struct Puff : rt::Instance {
    void create() { take_look(*this, kPuffs); }
    void ended() { destroy(); }
};

struct Shard : rt::Instance {
    void create() {
        take_look(*this, kShards);
        gravity = 0.3;
    }
    void leave_room() { destroy(); }
};

// A short wavy rise, repeated from wherever the bubble has got to.
const rt::PathRef pth_bubbles{"pth_bubbles", [] {
    rt::PathDef d;
    // Sways 2 pixels to each side and ends 16 higher at the starting x, so repeats climb without
    // drifting sideways.
    d.points = {{0, 0}, {2, -4}, {0, -8}, {-2, -12}, {0, -16}};
    return d;
}};

struct Bubble : rt::Instance {
    void create() {
        sprite = spr_bubble;
        alpha = 0.8;
        path_start(pth_bubbles, 1, rt::PathEnd::Continue, false);
    }
    // Gone at the water's surface, or against a solid.
    void step() {
        int l, t, r, b;
        // Tests a strip at the top edge of the box, so the bubble goes as soon as its top leaves
        // the water, even if the rest is still under. One without a box goes too.
        if (!bbox(l, t, r, b) || !rt::collision_rect(l, t, r, t + 1, cls::swim, false)) destroy();
    }
    void end_step() {
        if (rt::world().place_meeting(*this, x, y, cls::solid)) destroy();
    }
};
}  // namespace

void SpinSmoke::create() {
    rt::audio().play(snd_spinstomp, 0, false);
    sprite = spr_smoke;
    anim_speed = 0.3;
    // Two clocks run side by side: alarm 0 moves the stars every step, and alarm 1 hides them
    // after 16. The smoke lasts until its animation ends, which removes the instance.
    alarm[0] = 1;
    alarm[1] = 16;
    // The red shoe's stomp also throws fire both ways.
    if (global.drubo == Mount::shoe && global.ycolor == MountColor::red)
        for (double h : {3.0, -3.0})
            if (rt::Instance* f = rt::create(cls_fireball, x + 8, y)) f->hspeed = h;
}

void SpinSmoke::spread() {
    starx += 2;
    stary += 1;
    // Re-armed each time, so ten spreads add 20 to `starx` and 10 to `stary`, making the stars
    // part twice as fast sideways as up and down.
    alarm[0] = 1;
}

// Ends the drawing of the stars only; `spread` goes on moving them unseen.
void SpinSmoke::stop_stars() { starstop = 1; }

void SpinSmoke::draw() {
    // Both signs of both offsets give four stars, mirrored about the point (x + 8, y + 8).
    if (starstop == 0)
        for (double sx : {starx, -starx})
            for (double sy : {stary, -stary}) rt::draw_sprite(spr_spinstar, 0, x + 8 + sx, y + 8 + sy);
    rt::draw_sprite(spr_smoke, frame, x, y);
}

void shard_burst(rt::ClassId piece, double x, double y) {
    struct Piece {
        double dx, direction;
    };
    // Two pieces start 8 pixels to the right and two at x, with mirrored angles: 45 pairs with 135
    // and 60 with 120. At speed 3 the 45-degree piece covers about 2.1 pixels sideways a step and
    // the 60-degree one 1.5, so each side spreads out.
    for (const Piece& p : {Piece{8, 45}, Piece{8, 60}, Piece{0, 120}, Piece{0, 135}})
        if (rt::Instance* s = rt::create(piece, x + p.dx, y)) {
            // Set after creation, because `Shard::create` gives a piece its look and gravity but
            // no motion.
            s->direction = p.direction;
            s->speed = 3;
        }
}

namespace {
rt::Registration<Puff> reg_smoke("smoke", "", [](auto& c) {
    c.on_create(&Puff::create);
    c.on_animation_end(&Puff::ended);
});
rt::Registration<Puff> reg_statuesmoke("statuesmoke", "", [](auto& c) {
    c.on_create(&Puff::create);
    c.on_animation_end(&Puff::ended);
});
// Two more puffs that show their look once, counted as smoke.
rt::Registration<Puff> reg_spinthump("spinthump", "smoke");
// Registers no handlers of its own: creation and removal come from `smoke`, while `take_look`
// still picks the row for this class.
rt::Registration<Puff> reg_sparkletrail("sparkletrail", "smoke");

rt::Registration<SpinSmoke> reg_spinsmoke("spinsmoke", "", [](auto& c) {
    c.on_create(&SpinSmoke::create);
    c.on_alarm(0, &SpinSmoke::spread);
    c.on_alarm(1, &SpinSmoke::stop_stars);
    c.on_draw(&SpinSmoke::draw);
    c.on_animation_end(&SpinSmoke::destroy);
});

rt::Registration<Shard> reg_shard("shard", "", [](auto& c) {
    c.on_create(&Shard::create);
    // Shards have no timer; leaving the room is what removes them.
    c.on_outside_room(&Shard::leave_room);
});
rt::Registration<Shard> reg_shard_flash("shard_flash", "", [](auto& c) {
    c.on_create(&Shard::create);
    c.on_outside_room(&Shard::leave_room);
});
// Debris of the coloured bricks and the frozen blocks: shards with looks of their own.
rt::Registration<Shard> reg_shard_snieg("shard_snieg", "shard");
// Inherits the handlers of `shard`, so a new colour needs a row in `kShards` as well as a
// registration here.
rt::Registration<Shard> reg_shard_blue("shard_blue", "shard");
rt::Registration<Shard> reg_shard_desert("shard_desert", "shard");

rt::Registration<Bubble> reg_bubble("bubble", "", [](auto& c) {
    // Creation starts the path that moves the bubble; the two step handlers below merely decide
    // when it ends.
    c.on_create(&Bubble::create);
    c.on_step(&Bubble::step);
    c.on_end_step(&Bubble::end_step);
});
}  // namespace
}  // namespace velto
