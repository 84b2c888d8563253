// The hit-point bosses' shared body: how they walk into walls, stand, land and bump their heads,
// how the hero's touch and his weapons meet them, and what a hit does.
#include "enemies/bosses/boss.hpp"

#include <cmath>

#include "frame/fields.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/carryparents.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_hurt{"snd_hurt"};
const rt::SoundRef snd_stomp{"snd_stomp"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::ClassRef cls_spinthump{"spinthump"};
const rt::ClassRef cls_100pts{"100pts"};

constexpr double kHeroHeight = 32;
constexpr double kAbove = 27;  // the hero is above when his y is less than the boss's y - this
constexpr double kLow = 26;    // a stunned boss hurts a hero whose y is more than its y - this
constexpr double kCeilingRebound = 1;

bool is_held(const rt::Instance& thing) { return number_field(thing, "held") == 1; }

void empty_hands() {
    if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
}

void spinthump_at(const rt::Instance& hero) { rt::create(cls_spinthump, hero.x, hero.y + kHeroHeight); }
}  // namespace

void HitBoss::create_boss(int facing) {
    hitpoints = kHitpoints;
    ready = 0;
    moving = 0;
    canjump = 0;
    bugfix = 0;
    direct = facing;
    sprite = look().normal;
    gravity = motion::kGravity;
    anim_speed = 0;
}

// ---- the ground movement ----

bool HitBoss::walls_and_ground() {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return false;
    const double w = look().wall_turn;
    if (hspeed > 0) {
        const double ahead = r + 0.5 + hspeed;
        if (motion::solid_in(ahead, t, ahead, b - 1)) hspeed = -w;
    } else if (hspeed < 0) {
        const double ahead = l - 0.5 + hspeed;
        if (motion::solid_in(ahead, t, ahead, b - 1)) hspeed = w;
    }
    const bool ground = ground_below();
    if (ground) motion::stop_fall(*this);
    else gravity = motion::kGravity;
    motion::cap_fall(*this);
    motion::climb_out_of_slopes(*this);
    return ground;
}

bool HitBoss::ground_below() const {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return false;
    return motion::ground_in(l, b + 1, r, b + 1);
}

void HitBoss::ceiling() {
    if (!(vspeed < 0)) return;
    const int half = look().ceiling_half;
    if (motion::solid_in(x - half, y - 1, x + half - 1, y - 1, false)) vspeed = kCeilingRebound;
}

void HitBoss::land(rt::Instance& top) {
    if (motion::land_on_top(*this, top, 32) && look().landing_anim >= 0) anim_speed = look().landing_anim;
}

void HitBoss::count_walk() {
    bugfix += 1;
    alarm[walktimer] = kWalkFrame;
}

int HitBoss::toward_hero() const {
    rt::Instance* v = hero::find();
    return v && v->x > x ? 1 : -1;
}

// ---- the hit ----

void HitBoss::bosshit() {
    const BossRow& r = look();
    if (hitpoints > 0) {
        rt::audio().play(snd_hurt, 0, false);
        hitpoints -= 1;
        ready = 1;
        hspeed = 0;
        sprite = r.hurt;
        anim_speed = r.hurt_speed;
        if (r.stun) r.stun(*this);
    }
    if (hitpoints == 0) {
        sprite = r.death;
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            c->sprite = r.death.id();
            c->xscale = xscale.get();
        }
        if (r.cleanup) r.cleanup(*this);
        destroy();
    }
}

void HitBoss::hit_for_points(rt::Instance& hitter) {
    rt::user_event(this, bosshit_event);
    pointscale(*this, hitter);
}

void HitBoss::touch_hero(rt::Instance& hero) {
    if (moving == 0) return;
    const bool above = hero.y < y - kAbove - vspeed;
    if (above && look().head) return;  // he lands on its head by his own landing
    if (ready == 1) {
        if (above && hero::spinning(hero)) {
            hero::bounce(hero);
            rt::audio().play(snd_stomp, 0, false);
            spinthump_at(hero);
        } else if (hero.y > y - kLow - vspeed) {
            hero::hurt(hero);
        }
        return;
    }
    if (rt::exists(cls::invincibility)) return;
    if (above && hero::spinning(hero)) {
        hero::bounce(hero);
        rt::user_event(this, bosshit_event);
        spinthump_at(hero);
    } else if (above) {
        hspeed = 0;
        hit_for_points(hero);
        hero::bounce(hero);
    } else {
        hero::hurt(hero);
    }
}

void HitBoss::touch_spinner(rt::Instance& spinner) {
    if (takes_hits()) hit_for_points(spinner);
}

void HitBoss::touch_explosion(rt::Instance& blast) {
    if (takes_hits()) hit_for_points(blast);
}

void HitBoss::touch_brick(rt::Instance& brick) {
    if (!takes_hits()) return;
    const bool was_held = is_held(brick);
    hit_for_points(brick);
    rt::user_event(&brick, Held::hit_event);  // it shatters
    brick.destroy();
    if (was_held) empty_hands();
}

// A kicked or held shell knocks itself out on the boss; one lying still does nothing.
void HitBoss::touch_shell(rt::Instance& shell) {
    const bool held = is_held(shell);
    if (!takes_hits() || (number_field(shell, "harmvelto") != 1 && !held)) return;
    hit_for_points(shell);
    rt::user_event(&shell, Held::hit_event);
    if (held) empty_hands();
}

void HitBoss::touch_body(rt::Instance& body) {
    if (!takes_hits() || number_field(body, "thrown") != 1) return;
    hit_for_points(body);
    rt::user_event(&body, Held::hit_event);
    body.destroy();
}

// Something thrown from overhead bounces up off the boss and flies on.
void HitBoss::touch_carried(rt::Instance& item) {
    if (!takes_hits() || !is_held(item)) return;
    item.vspeed = -3;
    hit_for_points(item);
}

// A shot flies through a sleeping boss, puffs out on a stunned one and pays a flat 100 on an
// active one.
void HitBoss::touch_projectile(rt::Instance& shot) {
    if (moving == 0) return;
    if (ready == 1) {
        rt::user_event(&shot, Projectile::fizzle_event);
        return;
    }
    rt::user_event(this, bosshit_event);
    rt::audio().play(snd_bump, 0, false);
    shot.destroy();
    rt::create(cls_100pts, x - 8, y);
}

void HitBoss::draw() {
    if (!sprite.get()) return;
    const double f = look().walk_frames && shows_normal() ? bugfix : double(frame);
    rt::draw_sprite_ext(sprite, f, std::round(double(x)), y, direct, 1, 0, 16777215, alpha);
}

}  // namespace velto
