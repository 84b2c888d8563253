// The mount left in the level: `drubo_runaway`, which damage sends fleeing, blinking, until it may
// be caught again, and `drubo_abandon`, which a spin jump off its back leaves standing. The hero
// mounts either by landing on it.
#include "frame/fields.hpp"
#include "frame/scripts.hpp"
#include "frame/refs.hpp"
#include "items/mount/mount.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_losedrubo{"snd_losedrubo"};
const rt::SoundRef snd_drubo_hurt{"snd_drubo_hurt"};

constexpr double kRun = 2;
constexpr double kThrowUp = -4;
constexpr int kReadyFrames = 80;
constexpr int kBlinkFrames = 4;
constexpr double kBlinkAlpha = 0.4;
constexpr int kOverTop = 27;
constexpr int kHeight = 32;

struct LeftMount : rt::Instance {
    // Horizontal scale for drawing, 1 or -1. A value of 0 means no facing has been chosen yet;
    // draw turns it into 1, since a scale of 0 would flatten the sprite to nothing.
    int direct = 0;

    // The ground rule, the fall cap and the climb out of slopes both share.
    void settle() {
        int left = 0, top = 0, right = 0, bottom = 0;
        bbox(left, top, right, bottom);
        // Looks at the single pixel row just under the box. Gravity is set again on every step
        // without ground there, so a mount that runs off an edge starts to fall.
        if (motion::ground_in(left, bottom + 1, right, bottom + 1)) motion::stop_fall(*this);
        else gravity = motion::kGravity;
        motion::cap_fall(*this);
        motion::climb_out_of_slopes(*this);
    }
    void land(rt::Instance& top) {
        // A top holds the mount only when it comes down from high enough. With top.y at 200, a
        // falling mount at y 172 is set to 168, while one at 173 passes through.
        if (y < top.y - kOverTop && vspeed > 0) {
            y = top.y - kHeight;
            motion::stop_fall(*this);
        }
    }
    void draw() {
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct == 0 ? 1 : direct, 1, 0, 16777215, alpha);
    }
};

struct Runaway : LeftMount {
    static constexpr int readytimer = 0;
    static constexpr int blink_on = 1;
    static constexpr int blink_off = 2;

    int ready = 0;

    void create() {
        // The colour travels in the sprite, where mount_from reads it back, so a creator that
        // wants another colour has to set the sprite after this has run.
        sprite = mount_looks(MountColor::plain).hold;
        global.drubo = Mount::none;
        gravity = motion::kGravity;
        rt::Instance* v = hero::find();
        hspeed = (v ? hero::facing(*v) : 1) * kRun;
        anim_speed = 0.3;
        rt::audio().play(snd_losedrubo, 0, false);
        rt::audio().play(snd_drubo_hurt, 0, false);
        if (v) v->vspeed = kThrowUp;
        ready = 0;
        direct = 0;
        // Two timers run side by side: one ends the wait after 80 frames, the other starts the
        // blinking on the next frame.
        alarm[readytimer] = kReadyFrames;
        alarm[blink_on] = 1;
    }
    void become_ready() { ready = 1; }
    void fade() {
        alpha = kBlinkAlpha;
        alarm[blink_off] = kBlinkFrames;
    }
    void unfade() {
        alpha = 1;
        // Only this half of the blink looks at `ready`, so a fade under way when the wait ends
        // still finishes at full alpha.
        if (ready == 0) alarm[blink_on] = kBlinkFrames;
    }
    void step() {
        int left = 0, top = 0, right = 0, bottom = 0;
        bbox(left, top, right, bottom);
        // The probe reaches from 2 pixels inside the leading edge to 1 beyond it; with right at 31
        // it covers 29 to 32. It stops 2 pixels above the bottom so that the floor is not taken
        // for a wall. The `else` keeps a fresh turn from being tested again in the same step.
        if (hspeed > 0 && motion::solid_in(right - 2, top, right + 1, bottom - 2)) hspeed = -kRun;
        else if (hspeed < 0 && motion::solid_in(left - 1, top, left + 2, bottom - 2)) hspeed = kRun;
        settle();
        if (hspeed > 0) direct = 1;
        else if (hspeed < 0) direct = -1;
    }
    void touch_hero(rt::Instance& v) {
        if (ready == 1 && may_mount(v)) mount_from(*this, v);
    }
    void leave_room() {
        int left = 0, top = 0, right = 0, bottom = 0;
        bbox(left, top, right, bottom);
        // Goes only once the whole box is past one of the four sides.
        if (right < 0 || left >= rt::room_width() || bottom < 0 || top >= rt::room_height()) destroy();
    }
};

struct Abandoned : LeftMount {
    void create() {
        sprite = mount_looks(MountColor::plain).walk;
        anim_speed = 0;
        global.drubo = Mount::none;
        gravity = motion::kGravity;
        rt::Instance* v = hero::find();
        direct = v ? hero::facing(*v) : 1;
    }
    void touch_hero(rt::Instance& v) {
        if (may_mount(v)) mount_from(*this, v);
    }
    // Left over a pit it would fall for ever, and keep every plain egg from hatching.
    void leave_room() {
        if (below_room(*this)) destroy();
    }
};

rt::Registration<Runaway> reg_runaway("drubo_runaway", "", [](auto& c) {
    c.field("ready", &Runaway::ready);
    // The member belongs to the base, so its pointer has the base's type; the cast turns it into
    // one of the registered class.
    c.field("direct", static_cast<int Runaway::*>(&LeftMount::direct));
    c.on_create(&Runaway::create);
    c.on_alarm(Runaway::readytimer, &Runaway::become_ready);
    c.on_alarm(Runaway::blink_on, &Runaway::fade);
    c.on_alarm(Runaway::blink_off, &Runaway::unfade);
    c.on_step(&Runaway::step);
    c.on_collision("solidtop", &Runaway::land);
    c.on_collision("velto", &Runaway::touch_hero);
    c.on_outside_room(&Runaway::leave_room);
    c.on_draw(&Runaway::draw);
});

rt::Registration<Abandoned> reg_abandon("drubo_abandon", "", [](auto& c) {
    c.field("direct", static_cast<int Abandoned::*>(&LeftMount::direct));
    c.on_create(&Abandoned::create);
    c.on_step(&Abandoned::settle);
    c.on_collision("solidtop", &Abandoned::land);
    c.on_collision("velto", &Abandoned::touch_hero);
    c.on_outside_room(&Abandoned::leave_room);
    c.on_draw(&Abandoned::draw);
});
}  // namespace

}  // namespace velto
