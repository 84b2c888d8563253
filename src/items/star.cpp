// The star item, which bounces along and turns at walls, and the aura it gives: 1000 frames of star
// power under the star tune, then a 60-frame tail in which the hero blinks, still invincible. What
// is left of the first phase goes with him into the next room.
#include "items/star.hpp"

#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_star{"spr_star"};
const rt::SpriteRef spr_invincibility{"spr_invincibility"};
const rt::SoundRef snd_starman{"snd_starman"};
const rt::SoundRef snd_letsgo{"snd_letsgo"};
const rt::SoundRef snd_gotcha{"snd_gotcha"};
const rt::SoundRef snd_powerup{"snd_powerup"};
const rt::ClassRef cls_sparkletrail{"sparkletrail"};

constexpr int kTuneDelay = 2;
constexpr int kSparkleFrames = 8;
constexpr int kCarriedMin = 5;  // a star with no more than this left does not go to the next room
constexpr double kFrontDepth = -6;
constexpr double kInPipeDepth = 10;

constexpr double kStarGravity = 0.125;
constexpr double kBounce = -4;
constexpr double kStarFallCap = 4;
constexpr int kStarSize = 16;

Invincibility* aura_in_first_phase() {
    for (rt::Instance* a : rt::all(cls::invincibility))
        if (static_cast<Invincibility*>(a)->newstar == 0) return static_cast<Invincibility*>(a);
    return nullptr;
}
}  // namespace

bool aura_holds_invincibility() {
    for (rt::Instance* a : rt::all(cls::invincibility))
        if (static_cast<Invincibility*>(a)->ready == 0) return true;
    return false;
}

// ---------------------------------------------------------------- the aura

void Invincibility::create() {
    sprite = spr_invincibility;
    anim_speed = 0;
    if (!rt::audio().is_playing(snd_starman)) rt::audio().play(snd_letsgo, 0, false);
    if (MusicPlayer* m = the_musicplayer()) m->alarm[MusicPlayer::musicstop] = 1;
    light_up_hero();
    alarm[mainphase] = kMainFrames;
    alarm[tunestart] = kTuneDelay;
    alarm[sparkle] = 1;
    hitpoint = 0;
    ready = 0;
    newstar = 0;
}

void Invincibility::step() {
    if (rt::exists(cls::deadvelto)) alarm[mainphase] = 1;
    rt::Instance* v = hero::find();
    if (v) {
        x = v->x;
        y = v->y;
        depth = kFrontDepth;
        if (ready == 0) keep_hero_lit();
    }
    rt::Instance* w = rt::first(cls::warpvelto);
    if (w) {
        x = w->x;
        y = w->y;
        depth = kInPipeDepth;
    }
    visible = v || w;
    // A star taken in the tail made a fresh aura, which keeps the hero invincible from here on.
    if (newstar == 1 && rt::count(cls::invincibility) > 1) destroy();
}

void Invincibility::start_tune() { rt::audio().play(snd_starman, 99, true); }

void Invincibility::sparkle_once() {
    alarm[sparkle] = kSparkleFrames;
    if (!visible) return;
    rt::Random& r = rt::world().random();
    const double sx = x - 8 + r.real(16);
    const double sy = y - 8 + r.real(16);
    if (rt::Instance* s = rt::create(cls_sparkletrail, sx, sy)) s->depth = depth.get();
}

// Without the hero or the pipe traveller (he is dying, finishing or passing a door) the star has no
// end in this room: it stays in its first phase until the room ends.
void Invincibility::main_phase_end() {
    if (!hero::find() && !rt::exists(cls::warpvelto)) return;
    rt::audio().stop(snd_starman);
    if (MusicPlayer* m = the_musicplayer()) m->alarm[MusicPlayer::musicstart] = 1;
    hero_blinks();
    alarm[tail] = kTailFrames;
    newstar = 1;
}

void Invincibility::tail_end() {
    ready = 1;
    hero_goes_out();
    destroy();
}

void Invincibility::room_end() {
    const double left = alarm[mainphase];
    if (rt::audio().is_playing(snd_starman) && left > kCarriedMin) global.star = left;
    else rt::audio().stop(snd_starman);
}

// ---------------------------------------------------------------- the item

namespace {

struct Star : rt::Instance {
    void create() {
        sprite = spr_star;
        anim_speed = 0.3;
        gravity = kStarGravity;
        rt::Instance* v = hero::find();
        hspeed = v && v->x < x ? -1 : 1;
        y -= 1;
        vspeed = kBounce;
    }

    bool ground_below() const { return rt::collision_rect(x, y + 16, x + 15, y + 16, cls::solidtop, false); }

    void step() {
        using motion::solid_in;
        if (hspeed > 0 && solid_in(x + hspeed + 15, y + 3, x + hspeed + 15, y + 15)) hspeed = -1;
        if (hspeed < 0 && solid_in(x + hspeed - 1, y + 3, x + hspeed - 1, y + 15)) hspeed = 1;
        if (ground_below()) motion::stop_fall(*this);
        else gravity = kStarGravity;
        motion::cap_fall(*this, kStarFallCap);
        if (motion::climb_out_of_slopes(*this) > 0) vspeed = kBounce;
        if (vspeed < 0 && solid_in(x, y - 1, x + 15, y - 1)) vspeed = 1;
        // It bounces off every floor.
        if (ground_below()) vspeed = kBounce;
    }

    void land(rt::Instance& top) {
        if (!(vspeed > 0) || !(y < top.y - 11)) return;
        y = top.y - kStarSize;
        vspeed = kBounce;
        gravity = 0;
    }

    void leave_room() {
        if (below_room(*this)) destroy();
    }

    // A star in the first phase only starts that phase over; in the tail, or with none, a new aura.
    void touch_hero(rt::Instance&) {
        if (Invincibility* aura = aura_in_first_phase()) {
            aura->alarm[Invincibility::mainphase] = Invincibility::kMainFrames;
            rt::audio().play(snd_gotcha, 0, false);
        } else {
            rt::create(cls::invincibility, x, y);
        }
        rt::audio().play(snd_powerup, 0, false);
        destroy();
    }
};

rt::Registration<Invincibility> reg("invincibility", "", [](auto& c) {
    c.field("newstar", &Invincibility::newstar);
    c.field("ready", &Invincibility::ready);
    c.field("hitpoint", &Invincibility::hitpoint);
    c.on_create(&Invincibility::create);
    c.on_step(&Invincibility::step);
    c.on_room_end(&Invincibility::room_end);
    c.on_alarm(Invincibility::mainphase, &Invincibility::main_phase_end);
    c.on_alarm(Invincibility::tunestart, &Invincibility::start_tune);
    c.on_alarm(Invincibility::sparkle, &Invincibility::sparkle_once);
    c.on_alarm(Invincibility::tail, &Invincibility::tail_end);
});

rt::Registration<Star> reg_star("star", "", [](auto& c) {
    c.on_create(&Star::create);
    c.on_step(&Star::step);
    c.on_collision("solidtop", &Star::land);
    c.on_outside_room(&Star::leave_room);
    c.on_collision("velto", &Star::touch_hero);
});
}  // namespace

}  // namespace velto
