// The enemy parents' shared reactions to the hero's weapons, their ride-and-pluck operations, and
// the end of a boss.
#include <cmath>

#include "frame/fields.hpp"
#include "enemies/parents.hpp"
#include "items/carryparents.hpp"
#include "items/projectile.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/puller.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_ya{"snd_ya"};
const rt::SoundRef snd_eeegh{"snd_eeegh"};
const rt::SoundRef snd_music_boss{"snd_music_boss"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::ClassRef cls_100pts{"100pts"};
const rt::ClassRef cls_endboss{"endboss"};
const rt::ClassRef cls_grakor{"grakor"};

bool is_held(const rt::Instance& thing) { return number_field(thing, "held") == 1; }

// The hero's hands are emptied only while there is a hero.
void empty_hands() {
    if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
}
}  // namespace

void Enemy::leavecorpse() {
    if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
        c->sprite = sprite.get();
        c->frame = frame;
        c->xscale = xscale.get();
    }
}

void Enemy::corpse_and_points(rt::Instance& hitter) {
    rt::user_event(this, leavecorpse_event);
    pointscale(*this, hitter);
}

void Enemy::kill(rt::Instance& hitter) {
    corpse_and_points(hitter);
    destroy();
}

void Enemy::touch_killer(rt::Instance& blast) { kill(blast); }

void Enemy::touch_redbrick(rt::Instance& brick) {
    bool was_held = is_held(brick);
    corpse_and_points(brick);
    rt::user_event(&brick, Held::hit_event);  // it shatters
    brick.destroy();
    if (was_held) empty_hands();
    destroy();
}

// A thrown brick flies on; a held one breaks on the enemy.
void Enemy::touch_thrownbrick(rt::Instance& brick) {
    corpse_and_points(brick);
    if (is_held(brick)) {
        rt::user_event(&brick, Held::hit_event);
        brick.destroy();
        empty_hands();
    }
    destroy();
}

// Only a moving or a held shell kills; a held one is knocked out with the enemy.
void Enemy::touch_shell(rt::Instance& shell) {
    bool held = is_held(shell);
    if (number_field(shell, "harmvelto") != 1 && !held) return;
    corpse_and_points(shell);
    if (held) {
        rt::user_event(&shell, Held::hit_event);
        empty_hands();
    }
    destroy();
}

void Enemy::touch_body(rt::Instance& body) {
    if (number_field(body, "thrown") != 1) return;
    corpse_and_points(body);
    rt::user_event(&body, Held::hit_event);
    body.destroy();
    destroy();
}

// A shot pays a flat 100, whatever any chain stands at.
void Enemy::touch_projectile(rt::Instance& shot) {
    rt::user_event(this, leavecorpse_event);
    rt::audio().play(snd_kick, 0, false);
    rt::audio().play(snd_bump, 0, false);
    rt::create(cls_100pts, x, y);
    shot.destroy();
    destroy();
}

// A thrown overhead thing bounces up off the enemy and flies on.
void Enemy::touch_carried(rt::Instance& item) {
    if (!is_held(item)) return;
    item.vspeed = -3;
    kill(item);
}

void Enemy::leave_room() {
    if (below_room(*this)) destroy();
}

void Enemy::rideandpluck() { ride(8, snd_ya, pull::kShort); }
void Enemy::rideandpluckwide() { ride(16, snd_eeegh, pull::kLong); }

// The hero standing on the member rides along (never into a wall) and may pluck it.
void Enemy::ride(int halfwidth, rt::SoundId cry, int pluck_frames) {
    rt::Instance* v = hero::find();
    if (!v) return;
    bool standing = rt::collision_rect(x - halfwidth, y - 5, x + halfwidth - 1, y + 4, cls::velto, false) == v &&
                    v->y < y - 26 && hero::on_feet(*v);
    if (!standing) return;
    int left = 0, top = 0, right = 0, bottom = 0;
    v->bbox(left, top, right, bottom);
    double h = hspeed;
    if (h > 0 && !rt::collision_rect(right + 1, top, right + 1, v->y + 31, cls::solid, false)) v->x += h;
    if (h < 0 && !rt::collision_rect(left - 1, top, left - 1, v->y + 31, cls::solid, false)) v->x += h;
    v->y = std::ceil(y - 32);
    pull::start(*this, pluck_timer, cry, pluck_frames);
}

void Boss::removed() {
    if (rt::Instance* goal = rt::first(cls_endboss)) goal->alarm[endboss_show_timer] = 60;
    rt::audio().stop(snd_music_boss);
    if (!is(cls_grakor)) rt::audio().play(snd_magic, 0, false);
}

void Boss::touch_iceball(rt::Instance& ball) { rt::user_event(&ball, Projectile::fizzle_event); }

namespace {

void shared_reactions(rt::ClassBuilder<Enemy>& c) {
    c.on_user(Enemy::leavecorpse_event, &Enemy::leavecorpse);
    c.on_collision("explosion", &Enemy::touch_killer);
    c.on_collision("powkiller", &Enemy::touch_killer);
    c.on_collision("invincibility", &Enemy::touch_killer);
    c.on_collision("redbrick_th", &Enemy::touch_redbrick);
    c.on_collision("thrownbrick", &Enemy::touch_thrownbrick);
    c.on_collision("shell", &Enemy::touch_shell);
    c.on_collision("roundgrubbit_hold", &Enemy::touch_body);
    c.on_collision("parprojectile", &Enemy::touch_projectile);
    c.on_collision("parcarry", &Enemy::touch_carried);
}

rt::Registration<Enemy> reg_parenemy("parenemy", "", [](auto& c) {
    shared_reactions(c);
    c.on_user(Enemy::rideandpluck_event, &Enemy::rideandpluck);
    c.on_user(Enemy::rideandpluckwide_event, &Enemy::rideandpluckwide);
    c.on_outside_room(&Enemy::leave_room);
});
rt::Registration<Enemy> reg_parenemy2("parenemy2", "", [](auto& c) {
    shared_reactions(c);
    c.on_outside_room(&Enemy::leave_room);
});
rt::Registration<Enemy> reg_parenemyactive("parenemyactive", "", shared_reactions);

rt::Registration<Boss> reg_parboss("parboss", "", [](auto& c) {
    c.on_destroy(&Boss::removed);
    c.on_collision("iceball", &Boss::touch_iceball);
});

// Put to sleep off view by the camera; nothing else, so any instance may be one.
rt::Registration<rt::Instance> reg_deactivation("deactivation", "");

}  // namespace
}  // namespace velto
