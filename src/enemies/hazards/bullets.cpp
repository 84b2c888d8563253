// The launchers' shots. A bullet flies level at the hero's side, a side bullet up or down, the
// homing bullet turns after the hero; a cannonball flies where its cannon aimed it, and the large
// ball at the hero's side. The giant bullet is placed, not fired: it waits asleep until the view
// reaches it, then flies left. All of them can be stomped and spun away, and the hero's shots
// fizzle on them. They stay awake until they are 16 pixels outside the view and vanish there, so
// none falls asleep past the view's edge to wake later.
#include <algorithm>
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

const rt::SoundRef snd_crunge{"snd_crunge"};

const rt::SpriteRef spr_bullet{"spr_bullet"};
const rt::SpriteRef spr_bullet_side{"spr_bullet_side"};
const rt::SpriteRef spr_bullet_homing{"spr_bullet_homing"};
const rt::SpriteRef spr_banzaidarto{"spr_banzaidarto"};
const rt::SpriteRef spr_cannonball{"spr_cannonball"};
const rt::SpriteRef spr_largeball{"spr_largeball"};

constexpr int kWhite = 0xffffff;
constexpr double kFly = 1.5;
constexpr double kHoming = 0.05;

// 16 pixels around the 320 by 240 view.
bool on_screen(double x, double y) {
    const rt::View& v = rt::view();
    return x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 && y <= v.y + 256;
}

// The hero's shots cannot shoot them down.
template <class T>
void shrug_off(T&, rt::Instance& shot) {
    rt::user_event(&shot, Projectile::fizzle_event);
}

struct Shot : ContactEnemy {
    void vanish_off_screen() {
        if (!on_screen(x, y)) destroy();
    }
    void leave_room() { destroy(); }
};

template <class T>
void shot_handlers(rt::ClassBuilder<T>& c) {
    c.on_outside_room(&Shot::leave_room);
    c.on_collision("parprojectile", &shrug_off<T>);
}

Contact stompable_shot() {
    Contact c;
    c.stomp = knocked_off(true);
    c.bump = Knockout::Absent;
    return c;
}

// ---------------------------------------------------------------- bullets

struct Bullet : Shot {
    static constexpr int depthtimer = 0;
    static constexpr double kBehind = 1;  // behind its launcher, for its first frames

    void create() {
        sprite = spr_bullet;
        anim_speed = 0;
        depth = kBehind;
        alarm[depthtimer] = 12;
        rt::Instance* v = hero::find();
        direct = v && !(v->x < x) ? 1 : -1;
        hspeed = kFly * direct;
    }
    void come_forward() { depth = 0; }
    void step() { vanish_off_screen(); }
    void draw() {
        const double at = std::round(double(x));
        if (direct == -1) rt::draw_sprite_ext(sprite, frame, at + 16, y, -1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, at, y, 1, 1, 0, kWhite, 1);
    }
};

EnemyRegistration<Bullet> reg_bullet("bullet", stompable_shot(), [](auto& c) {
    c.field("direct", static_cast<int Bullet::*>(&Bullet::direct));
    c.on_create(&Bullet::create);
    c.on_alarm(Bullet::depthtimer, &Bullet::come_forward);
    c.on_step(&Bullet::step);
    c.on_draw(&Bullet::draw);
    shot_handlers(c);
});

// Up (`direct` 1) when the hero is above it, else down; drawn upside down going down.
struct SideBullet : Bullet {
    void create() {
        Bullet::create();
        sprite = spr_bullet_side;
        hspeed = 0;
        rt::Instance* v = hero::find();
        direct = v && v->y < y ? 1 : -1;
        vspeed = -kFly * direct;
    }
    void draw() {
        const double at = std::round(double(x));
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, at, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, at, std::round(double(y)) + 16, 1, -1, 0, kWhite, 1);
    }
};

rt::Registration<SideBullet> reg_bullet_side("bullet_side", std::string(enemy_parent("bullet_side")), [](auto& c) {
    c.on_create(&SideBullet::create);
    c.on_draw(&SideBullet::draw);
});

struct DownBullet : SideBullet {
    void create() {
        SideBullet::create();
        direct = -1;
        vspeed = kFly;
    }
};

rt::Registration<DownBullet> reg_bullet_wdol("bullet_wdol", std::string(enemy_parent("bullet_wdol")), [](auto& c) {
    c.on_create(&DownBullet::create);
    c.on_draw(&DownBullet::draw);
});

// It leans 0.05 a frame toward the hero's side, never faster than it was fired.
struct HomingBullet : Bullet {
    void create() {
        Bullet::create();
        sprite = spr_bullet_homing;
        anim_speed = 0.15;
    }
    void step() {
        vanish_off_screen();
        if (removed()) return;
        rt::Instance* v = hero::find();
        if (!v) return;
        direct = v->x < x ? -1 : 1;
        hspeed = std::clamp(double(hspeed) + kHoming * direct, -kFly, kFly);
    }
};

rt::Registration<HomingBullet> reg_bullet_homing("bullet_homing", std::string(enemy_parent("bullet_homing")), [](auto& c) {
    c.on_create(&HomingBullet::create);
    c.on_step(&HomingBullet::step);
});

// ---------------------------------------------------------------- giant bullet

// 64 pixels long. Asleep until the view reaches it; two frames later it sets off left with a
// rumble, and it is gone once it has left the view (further on the left, for its length).
struct Banzaidarto : Shot {
    static constexpr int launchtimer = 0;

    int ready = 0;  // 1 once flying

    void create() {
        sprite = spr_banzaidarto;
        anim_speed = 0;
        alarm[launchtimer] = 2;
    }
    void launch() {
        hspeed = -kFly;
        rt::audio().play(snd_crunge, 0, false);
        ready = 1;
    }
    void step() {
        if (ready != 1) return;
        const rt::View& v = rt::view();
        if (x < v.x - 80 || x > v.x + 336 || y > v.y + 256 || y < v.y - 16) destroy();
    }
    void leavecorpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 64)) {
            c->sprite = sprite.get();
            c->frame = frame;
            c->xscale = xscale.get();
        }
    }
};

Contact banzaidarto_contact() {
    Contact c;
    c.rule = ContactRule::StompOnly;
    c.stomp = knocked_off();
    c.stomp.at = {0, 64};
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Banzaidarto> reg_banzaidarto("banzaidarto", banzaidarto_contact(), [](auto& c) {
    c.field("ready", &Banzaidarto::ready);
    c.on_create(&Banzaidarto::create);
    c.on_alarm(Banzaidarto::launchtimer, &Banzaidarto::launch);
    c.on_step(&Banzaidarto::step);
    c.on_user(Enemy::leavecorpse_event, &Banzaidarto::leavecorpse);
    shot_handlers(c);
});

// ---------------------------------------------------------------- cannonballs

// Flies as its cannon launched it.
struct Cannonball : Shot {
    void create() {
        sprite = spr_cannonball;
        anim_speed = 0;
    }
};

EnemyRegistration<Cannonball> reg_cannonball("cannonball", stompable_shot(), [](auto& c) {
    c.on_create(&Cannonball::create);
    c.on_step(&Cannonball::vanish_off_screen);
    shot_handlers(c);
});

// Toward the hero's side (right without him), with two puffs at its front.
struct Largeball : Cannonball {
    void create() {
        sprite = spr_largeball;
        anim_speed = 0;
        rt::Instance* v = hero::find();
        direct = v && v->x < x ? -1 : 1;
        hspeed = kFly * direct;
        const double front = direct == -1 ? x - 8 : x + 24;
        rt::create(cls::smoke, front, y);
        rt::create(cls::smoke, front, y + 16);
    }
};

Contact largeball_contact() {
    Contact c = banzaidarto_contact();
    c.stomp.at = {0, 32};
    return c;
}

EnemyRegistration<Largeball> reg_largeball("largeball", largeball_contact(), [](auto& c) {
    c.field("direct", static_cast<int Largeball::*>(&Largeball::direct));
    c.on_create(&Largeball::create);
});

}  // namespace
}  // namespace velto
