// The bouncing coin a coin patch throws out: it bounces off walls, settles on what it lands on
// and can be taken only once it is no longer rising; left alone it blinks from frame 100 and is
// gone at frame 200.
#include "frame/globals.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
// Alarms drive the coin's life while collisions drive its landing and its taking. The two timers
// start each other in turn, `voom` counting the rounds, until the coin goes in smoke. Both
// landings end in `stop`, after which it can still be taken.
const rt::SoundRef snd_coin{"snd_coin"};
const rt::ClassRef cls_sparkletrail{"sparkletrail"};
const rt::ClassRef cls_100pts{"100pts"};

constexpr int kSteadyFrames = 100;
constexpr int kBlinkFrames = 5;

struct BouncingCoin : rt::Instance {
    static constexpr int lifetimer = 0;
    static constexpr int blinktimer = 1;

    // The first blink comes at frame 100 and each takes 5 faint and 5 full frames, so ten of them
    // end at frame 200.
    int voom = 10;  // blinks left before it goes

    void create() {
        take_own_look(*this);
        anim_speed = 0.15;
        vspeed = -4;
        gravity = 0.125;
        alarm[lifetimer] = kSteadyFrames;
    }
    void step() {
        // Both tests use this copy, so a coin turned by the first cannot be turned back by the
        // second.
        double h = hspeed;
        // The probe reaches one move ahead: at a speed of 2 it spans x + 15 to x + 18.
        if (h > 0 && motion::solid_in(x + 15, y, x + 16 + h, y + 15)) hspeed = -h;
        if (h < 0 && motion::solid_in(x - 1 + h, y, x, y + 15)) hspeed = -h;
    }
    void stop() {
        motion::stop_fall(*this);
        hspeed = 0;
    }
    void touch_slope(rt::Instance&) {
        if (!(vspeed > 0)) return;
        stop();
        // The test holds while the coin's box still meets a slope; without a box it is false at
        // once.
        motion::push_out(*this, 0, -1, [this] {
            int l, t, r, b;
            return bbox(l, t, r, b) && rt::collision_rect(l, t, r, b, cls::slopeparent, true, this);
        });
    }
    void touch_top(rt::Instance& top) {
        // With the top at 100, a falling coin at y 88 lands and is set to 84, while one at 89 is
        // already too deep and falls on.
        if (!(y < top.y - 11 && vspeed > 0)) return;
        y = top.y - 16;
        stop();
    }
    void touch_hero(rt::Instance&) {
        // Zero counts as no longer rising, so a settled coin can be taken.
        if (vspeed < 0) return;
        rt::audio().play(snd_coin, 0, false);
        global.coins += 1;
        // The pop-up itself adds the 100 points.
        rt::create(cls_100pts, x, y);
        rt::create(cls_sparkletrail, x + 8, y - 8);
        destroy();
    }
    void life() {
        if (voom == 0) {
            rt::create(cls::smoke, x, y);
            destroy();
            return;
        }
        voom -= 1;
        alpha = 0.6;
        alarm[blinktimer] = kBlinkFrames;
    }
    void unblink() {
        alpha = 1;
        alarm[lifetimer] = kBlinkFrames;
    }
    void outside() { destroy(); }
};

rt::Registration<BouncingCoin> reg_multiveggiecoin("multiveggiecoin", "", [](auto& c) {
    named_look(c);
    c.field("voom", &BouncingCoin::voom);
    c.on_create(&BouncingCoin::create);
    c.on_step(&BouncingCoin::step);
    c.on_alarm(BouncingCoin::lifetimer, &BouncingCoin::life);
    c.on_alarm(BouncingCoin::blinktimer, &BouncingCoin::unblink);
    c.on_outside_room(&BouncingCoin::outside);
    c.on_collision("slopeparent", &BouncingCoin::touch_slope);
    c.on_collision("solidtop", &BouncingCoin::touch_top);
    c.on_collision("velto", &BouncingCoin::touch_hero);
});
}  // namespace
}  // namespace velto
