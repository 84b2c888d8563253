// The hero's shots: the fire ball, the hammer, the bouncing ball and the throwing star (kinds of
// `parprojectile`), and the mini bomb, which harms only through the explosion it leaves.
#include "frame/refs.hpp"
#include "items/coins.hpp"
#include "items/projectile.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_fireball{"spr_fireball"};
const rt::SpriteRef spr_hammer{"spr_hammer"};
const rt::SpriteRef spr_superball{"spr_superball"};
const rt::SpriteRef spr_shuriken{"spr_shuriken"};
const rt::SpriteRef spr_minibomb{"spr_minibomb"};
const rt::SpriteRef spr_skidsmoke{"spr_skidsmoke"};
const rt::SoundRef snd_bump{"snd_bump"};
// The ice blocks that fire melts (the ice plant is a kind of them).
const rt::ClassRef cls_icecoin{"icecoin"};

// ---- the fire ball ----
struct FireBall : BouncingShot {
    void create() {
        sprite = spr_fireball;
        launch(3.8);
    }
    void step() {
        if (!fly()) return;
        // An ice block (or the ice plant, a kind of it) melts, and the ball is spent on it.
        if (rt::Instance* ice = rt::collision_rect(x - 12, y + 2, x + 11, y + 15, cls_icecoin, false)) {
            rt::user_event(ice, IceCoin::melt_event);
            destroy();
        }
    }
};

// ---- the hammer: thrown up and over, through everything ----
struct Hammer : Projectile {
    void create() {
        sprite = spr_hammer;
        anim_speed = 0.15;
        int dir = shot_facing();
        hspeed = shooter_speed() + 2 * dir;
        if (dir < 0) xscale = -1;
        vspeed = -8;
        gravity = 0.4;
        shot_sound();
    }
    void step() {
        if (left_view(*this)) destroy();
    }
};

// ---- the bouncing ball: 45 degrees at 2 pixels a frame, off everything it meets ----
struct SuperBall : Projectile {
    static constexpr int lifetimer = 0;

    void create() {
        sprite = spr_superball;
        hspeed = 2 * shot_facing();
        vspeed = 2;
        alarm[lifetimer] = 200;
        shot_sound();
    }
    void step() {
        if (hspeed > 0 && motion::solid_in(x + hspeed + 1, y, x + hspeed + 1, y + 1)) hspeed = -2;
        if (hspeed < 0 && motion::solid_in(x + hspeed - 2, y, x + hspeed - 2, y + 1)) hspeed = 2;
        if (vspeed > 0 && rt::collision_rect(x - 2, y + vspeed + 1, x + 1, y + vspeed + 1, cls::solidtop, false))
            vspeed = -2;
        if (vspeed < 0 && motion::solid_in(x - 2, y + vspeed, x + 1, y + vspeed)) vspeed = 2;
        if (left_view(*this)) destroy();
    }
    void touch_slope(rt::Instance&) {
        hspeed = -hspeed;
        vspeed = -vspeed;
    }
    void spent() {
        rt::create(cls::smoke, x + 2, y - 6);
        destroy();
    }
};

// ---- the throwing star: straight and fast, spinning, spent on any solid or slope ----
struct Shuriken : Projectile {
    void create() {
        sprite = spr_shuriken;
        hspeed = 5 * shot_facing();
        shot_sound();
    }
    void step() {
        angle = angle + (hspeed > 0 ? -60 : 60);
        if (left_view(*this)) destroy();
    }
    void fizzle() {
        rt::audio().play(snd_bump, 0, false);
        if (rt::Instance* puff = rt::create(cls::smoke, x - 4, y - 4)) puff->sprite = spr_skidsmoke;
        destroy();
    }
    void touch_wall(rt::Instance&) { rt::user_event(this, fizzle_event); }
};

// ---- the mini bomb: lobbed, rebounds from walls, lies where it lands, blows up on its fuse ----
struct MiniBomb : rt::Instance {
    static constexpr int fuse = 0;
    static constexpr double kBombGravity = 0.1;

    void create() {
        sprite = spr_minibomb;
        anim_speed = 0.3;
        hspeed = 1.5 * shot_facing() + shooter_speed();
        vspeed = -2;
        gravity = kBombGravity;
        alarm[fuse] = 75;
        shot_sound();
    }
    void step() {
        if (hspeed > 0 && motion::solid_in(x + hspeed + 7, y, x + hspeed + 7, y + 10)) hspeed = -2;
        if (hspeed < 0 && motion::solid_in(x + hspeed - 1, y, x + hspeed - 1, y + 10)) hspeed = 2;
        if (vspeed < 0 && motion::solid_in(x, y - 1, x + 7, y - 1)) vspeed = 1;
        if (motion::ground_in(x, y + 12, x + 7, y + 12)) gravity = kBombGravity;
        if (left_view(*this)) destroy();
    }
    void stop_dead() {
        motion::stop_fall(*this);
        hspeed = 0;
    }
    void touch_slope(rt::Instance&) {
        if (vspeed <= 0) return;
        motion::push_out(*this, 0, -1, [this] { return place_meeting(x, y, cls::slopeparent); });
        stop_dead();
    }
    void land(rt::Instance& top) {
        if (y < top.y - 6 && vspeed > 0) {
            y = top.y - 11;
            stop_dead();
        }
    }
    void blow_up() {
        rt::create(cls::explosion, x + 4, y + 3);
        destroy();
    }
};

rt::Registration<FireBall> reg_fireball("fireball", "parprojectile", [](auto& c) {
    c.on_create(&FireBall::create);
    c.on_step(&FireBall::step);
    c.on_collision("solidtop", &FireBall::land);
});
rt::Registration<Hammer> reg_hammer("hammer", "parprojectile", [](auto& c) {
    c.on_create(&Hammer::create);
    c.on_step(&Hammer::step);
});
rt::Registration<SuperBall> reg_superball("superball", "parprojectile", [](auto& c) {
    c.on_create(&SuperBall::create);
    c.on_step(&SuperBall::step);
    c.on_alarm(SuperBall::lifetimer, &SuperBall::spent);
    c.on_collision("slopeparent", &SuperBall::touch_slope);
});
rt::Registration<Shuriken> reg_shuriken("shuriken", "parprojectile", [](auto& c) {
    c.on_create(&Shuriken::create);
    c.on_step(&Shuriken::step);
    c.on_user(Projectile::fizzle_event, &Shuriken::fizzle);
    c.on_collision("solid", &Shuriken::touch_wall);
    c.on_collision("slopeparent", &Shuriken::touch_wall);
});
rt::Registration<MiniBomb> reg_minibomb("minibomb", "", [](auto& c) {
    c.on_create(&MiniBomb::create);
    c.on_step(&MiniBomb::step);
    c.on_alarm(MiniBomb::fuse, &MiniBomb::blow_up);
    c.on_collision("slopeparent", &MiniBomb::touch_slope);
    c.on_collision("solidtop", &MiniBomb::land);
});
}  // namespace
}  // namespace velto
