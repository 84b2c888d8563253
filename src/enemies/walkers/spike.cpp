// The spike thrower `spike`: a walker that stops now and then, lifts a spiked ball over its head and
// sends it off along its facing. It holds its throw while the hero stands close or while it is in
// the air. Its ball `spikeball` rises 16 pixels, waits, then goes 1 pixel a frame in a straight
// line through everything until it leaves the view; it cannot be stomped.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr double kThrowAnim = 0.05;
constexpr int kFirstThrow = 100;
constexpr int kNextThrow = 200;
constexpr int kThrowPose = 48;
constexpr double kTooClose = 32;
constexpr int kHeldFrame = 2;
constexpr int kWhite = 0xffffff;
constexpr Offset kLeftOfCentre{-8, 0};

constexpr int kRiseFrames = 32;
constexpr int kWaitFrames = 4;
constexpr double kRise = -0.5;

const rt::SpriteRef spr_spike{"spr_spike"};
const rt::SpriteRef spr_spike_throw{"spr_spike_throw"};
const rt::SpriteRef spr_spikeball{"spr_spikeball"};
const rt::ClassRef cls_spikeball{"spikeball"};

struct SpikeBall : ContactEnemy {
    static constexpr int risetimer = 1;
    static constexpr int waittimer = 2;

    int dir = 1;

    void create() {
        sprite = spr_spikeball;
        anim_speed = 0.5;
        vspeed = kRise;
        alarm[risetimer] = kRiseFrames;
    }
    void stop() {
        vspeed = 0;
        alarm[waittimer] = kWaitFrames;
    }
    void roll() { hspeed = dir; }
    void step() {
        const rt::View& v = rt::view();
        if (x < v.x - 16 || x > v.x + 336 || y > v.y + 256 || y < v.y - 16) destroy();
    }
};

struct Spike : ContactEnemy {
    static constexpr int throwtimer = 1;
    static constexpr int resumetimer = 2;

    rt::InstanceId myball;

    void create() {
        sprite = spr_spike;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
    }
    // Without the hero it never throws.
    void set_off() {
        hspeed = toward_hero();
        if (hero::find()) alarm[throwtimer] = kFirstThrow;
    }
    bool on_ground() const {
        const double row = y + 16;
        return rt::collision_rect(x - 8, row, x + 7, row, cls::solidtop, false, this) ||
               rt::collision_rect(x - 8, row, x + 7, row, cls::slopeparent, true, this);
    }
    void try_throw() {
        rt::Instance* v = hero::find();
        if (!v || (v->x > x - kTooClose && v->x < x + kTooClose) || !on_ground()) {
            alarm[throwtimer] = 1;
            return;
        }
        sprite = spr_spike_throw;
        frame = 0;
        anim_speed = kThrowAnim;
        hspeed = 0;
        if (auto* ball = static_cast<SpikeBall*>(rt::create(cls_spikeball, x - 8, y))) {
            ball->dir = direct;
            myball = ball->id();
        }
        alarm[resumetimer] = kThrowPose;
    }
    // It walks on the way it faced, wherever the hero is now.
    void resume() {
        hspeed = direct / 2.0;
        alarm[throwtimer] = kNextThrow;
        sprite = spr_spike;
        anim_speed = kAnimSpeed;
    }
    void hold_pose() {
        if (sprite != spr_spike_throw.id()) return;
        anim_speed = 0;
        frame = kHeldFrame;
    }
    void step() { walkerstep({.facing = true}); }
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

Contact thrower_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = knocked_off();
    return c;
}

// Spikes all round: a spin jump bounces off, every other touch hurts, star or not.
Contact ball_contact() { return spiky_all_round(); }

EnemyRegistration<Spike> reg_spike("spike", thrower_contact(), [](auto& c) {
    c.field("direct", static_cast<int Spike::*>(&Spike::direct));
    c.field("myball", &Spike::myball);
    c.on_create(&Spike::create);
    c.on_alarm(ContactEnemy::facetimer, &Spike::set_off);
    c.on_alarm(Spike::throwtimer, &Spike::try_throw);
    c.on_alarm(Spike::resumetimer, &Spike::resume);
    c.on_animation_end(&Spike::hold_pose);
    c.on_step(&Spike::step);
    c.on_collision("solidtop", &Spike::land16);
    c.on_draw(&Spike::draw);
});

EnemyRegistration<SpikeBall> reg_spikeball("spikeball", ball_contact(), [](auto& c) {
    c.field("dir", &SpikeBall::dir);
    c.on_create(&SpikeBall::create);
    c.on_alarm(SpikeBall::risetimer, &SpikeBall::stop);
    c.on_alarm(SpikeBall::waittimer, &SpikeBall::roll);
    c.on_step(&SpikeBall::step);
});

}  // namespace
}  // namespace velto
