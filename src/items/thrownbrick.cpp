// The grab brick held in front, and the lifted red brick. Taken only in its first 3 frames, held
// while the run key is, let go with a kick; free, it slides at 3 pixels a frame without friction
// until it breaks on a wall, and it is gone after 500 frames. Whatever removes it bumps the block
// where it was.
#include "frame/effects.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_break{"snd_break"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::ClassRef cls_shard_flash{"shard_flash"};

constexpr double kSlide = 3;
constexpr int kTakeFrames = 3;
constexpr int kBlinkFrom = 400;
constexpr int kLife = 500;
constexpr int kBlinkFrames = 2;
constexpr double kDim = 0.4;

// Close enough to the view to be heard.
bool near_view(double x, double y) {
    const rt::View& v = rt::view();
    return x > v.x - 16 && x < v.x + 336 && y > v.y - 16 && y < v.y + 256;
}

double ahead_of(const rt::Instance& hero) { return hero::facing(hero) == 1 ? kSlide : -kSlide; }

struct ThrownBrick : Held {
    static constexpr int shatter_event = 0;  // in the place of `loosephysics`
    static constexpr int nowtimer = 0;
    static constexpr int blinktimer = 1;
    static constexpr int lifetimer = 2;

    int thrownow = 0;   // 1 from its fourth frame: too late to be taken
    int harmvelto = 0;  // 1 thrown at the hero by the beetle
    int hitpoint = 0;

    void create() {
        take_own_look(*this);
        anim_speed = 0.5;
        gravity = motion::kGravity;
        alarm[nowtimer] = kTakeFrames;
        alarm[blinktimer] = kBlinkFrom;
        alarm[lifetimer] = kLife;
    }

    // Breaks into four pieces; whoever runs it removes the brick.
    void shatter() {
        rt::audio().play(snd_break, 0, false);
        shard_burst(cls_shard_flash, x, y);
    }

    void removed() { rt::create(cls::blockbumper, x, y); }

    // Only a brick of his own: one thrown at him is never his to take, however soon he touches it.
    bool take(rt::Instance& v) {
        if (held != 0 || harmvelto != 0 || thrownow != 0 || !hero::hands_empty(v) || !rt::key_held(runkey) ||
            hero::ducking(v))
            return false;
        hero::take_into_hands(v, Holding::in_front);
        held = 1;
        gravity = 0;
        speed = 0;
        return true;
    }

    void touch_hero(rt::Instance& v) {
        if (take(v)) return;
        if (harmvelto == 1 && !hero::invincible(v)) {
            rt::audio().play(snd_bump, 0, false);
            shatter();
            hero::hurt(v);
            destroy();
        }
    }

    void end_step() {
        rt::Instance* v = hero::find();
        if (held == 1) {
            followholder();
            // Hands emptied by something else (a pipe, a door): the run key keeps it, else it flies.
            if (held == 1 && v && hero::hands_empty(*v)) {
                if (rt::key_held(runkey)) {
                    hero::take_into_hands(*v, Holding::in_front);
                } else {
                    rt::audio().play(snd_kick, 0, false);
                    held = 0;
                    hspeed = ahead_of(*v);
                    vspeed = -1;
                }
            }
        } else if (slide()) {
            return;
        }
        if (!visible && v) visible = true;
    }

    // Free: falls, climbs out of slopes, and breaks on the first wall ahead; true when it broke.
    bool slide() {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return false;
        if (rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false, this)) vspeed = 0;
        else gravity = motion::kGravity;
        motion::climb_out_of_slopes(*this);
        motion::cap_fall(*this);
        bbox(l, t, r, b);
        const double h = hspeed;
        const bool wall = (h > 0 && rt::collision_rect(r, t, r + h, b - 2, cls::solid, false, this)) ||
                          (h < 0 && rt::collision_rect(l + h, t, l, b - 2, cls::solid, false, this));
        if (!wall) return false;
        rt::audio().play(snd_bump, 0, false);
        shatter();
        destroy();
        return true;
    }

    void land(rt::Instance& top) {
        if (y < top.y - 11 && vspeed > 0) {
            y = top.y - 16;
            vspeed = 0;
            gravity = 0;
        }
    }

    // Let go of the run key: kicked away the way he faces.
    void key_released(rt::Key k) {
        rt::Instance* v = hero::find();
        if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
        rt::audio().play(snd_kick, 0, false);
        hero::kick(*v);
        hero::empty_hands(*v);
        held = 0;
        hspeed = ahead_of(*v);
        vspeed = 0;
    }

    void too_late() { thrownow = 1; }

    void blink() {
        alpha = alpha == 1 ? kDim : 1;
        alarm[blinktimer] = kBlinkFrames;
    }

    void life_over() {
        rt::create(cls::smoke, x, y);
        if (near_view(x, y)) rt::audio().play(snd_bump, 0, false);
        if (held == 1)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
        destroy();
    }

    void room_end() {
        if (held == 1) global.carrieditem = class_id();
    }
};

rt::Registration<ThrownBrick> reg_brick("thrownbrick", "holdparent", [](auto& c) {
    named_look(c);
    c.field("thrownow", &ThrownBrick::thrownow);
    c.field("harmvelto", &ThrownBrick::harmvelto);
    c.field("hitpoint", &ThrownBrick::hitpoint);
    c.on_create(&ThrownBrick::create);
    c.on_destroy(&ThrownBrick::removed);
    c.on_user(ThrownBrick::shatter_event, &ThrownBrick::shatter);
    c.on_collision("velto", &ThrownBrick::touch_hero);
    c.on_collision("solidtop", &ThrownBrick::land);
    c.on_end_step(&ThrownBrick::end_step);
    c.on_key_released(&ThrownBrick::key_released);
    c.on_alarm(ThrownBrick::nowtimer, &ThrownBrick::too_late);
    c.on_alarm(ThrownBrick::blinktimer, &ThrownBrick::blink);
    c.on_alarm(ThrownBrick::lifetimer, &ThrownBrick::life_over);
    c.on_room_end(&ThrownBrick::room_end);
});
rt::Registration<ThrownBrick> reg_redbrick("redbrick_th", "thrownbrick", [](auto& c) { named_look(c); });
}  // namespace

}  // namespace velto
