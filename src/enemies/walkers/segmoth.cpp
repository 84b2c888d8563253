// The caterpillar: the head `segmoth` and four segments `segmoth_body` that walk in a row behind
// it and take each of its turns after a delay, so the body snakes. The first stomp on any part
// angers it (the flower falls off, it doubles its speed, the body turns faster and the head keeps
// turning toward the hero); later stomps only bounce the hero off. It dies to the tail spin, a
// bumped block and the shared reactions; shots fizzle on it. Placed by its centre, y its top.
//
// The segments sleep off view like the head, and each wakes the other: a caterpillar walking off
// view is woken as a whole as soon as any part of it is.
#include <cmath>
#include <cstdlib>

#include "enemies/walkers/contract.hpp"
#include "frame/effects.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr double kMadAnim = 0.3;
constexpr double kCalm = 0.5;
constexpr int kAngerTurn = 50;
constexpr int kSegments = 4;
constexpr int kWhite = 0xffffff;
constexpr double kHeroHeight = 32;

struct SegmentPlace {
    double offset;  // behind the head
    int calm_delay, angry_delay;
    double start_frame;
};
constexpr SegmentPlace kBody[kSegments] = {{10, 20, 10, 0}, {18, 36, 18, 1}, {26, 52, 26, 2}, {34, 68, 34, 1}};

const rt::SpriteRef spr_segmoth{"spr_segmoth"};
const rt::SpriteRef spr_segmoth_mad{"spr_segmoth_mad"};
const rt::SpriteRef spr_segmoth_flower{"spr_segmoth_flower"};
const rt::SpriteRef spr_segmoth_body{"spr_segmoth_body"};
const rt::SpriteRef spr_segmoth_madbody{"spr_segmoth_madbody"};
const rt::ClassRef cls_segmoth_body{"segmoth_body"};
const rt::ClassRef cls_enemy_multidead{"enemy_multidead"};
const rt::ClassRef cls_spinthump{"spinthump"};
const rt::SoundRef snd_stomp{"snd_stomp"};

double sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

template <class T>
void shrug_off(T&, rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

struct Segmoth;

struct SegmothBody : ContactEnemy {
    static constexpr int turndelay = 1;

    rt::InstanceId parent;
    double offset = 0;
    int nextdirect = 0;
    int ready = 0;

    Segmoth* head() const;

    void create() {
        sprite = spr_segmoth_body;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        direct = -1;
    }
    void turn() {
        rt::Instance* h = rt::world().get(parent);
        if (!h) return;
        const double speed = kCalm * (ready ? 2 : 1);
        if (nextdirect == 1) {
            hspeed = speed;
            x = h->x - offset;
        } else {
            hspeed = -speed;
            x = h->x + offset;
        }
    }
    void begin_step();
    void step() {
        if (ground_below()) motion::stop_fall(*this);
        else gravity = kGravity;
        motion::cap_fall(*this, motion::kFallCap);
        face();
        motion::climb_out_of_slopes(*this);
    }
    void touch_hero(rt::Instance& hero);
    void leave_room() {
        if (below_room(*this)) destroy();
    }
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

struct Segmoth : ContactEnemy {
    static constexpr int angertimer = 1;

    int ready = 0;
    rt::InstanceId mybody[kSegments];

    SegmothBody* segment(int k) const { return static_cast<SegmothBody*>(rt::world().get(mybody[k])); }

    void create() {
        sprite = spr_segmoth;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
        for (int k = 0; k < kSegments; ++k) {
            auto* s = static_cast<SegmothBody*>(rt::create(cls_segmoth_body, x, y));
            if (!s) continue;
            s->parent = id();
            s->offset = kBody[k].offset;
            s->frame = kBody[k].start_frame;
            mybody[k] = s->id();
        }
    }
    // The segments take the head's new direction one after another.
    void turn_body() {
        face();
        for (int k = 0; k < kSegments; ++k)
            if (SegmothBody* s = segment(k)) {
                s->alarm[SegmothBody::turndelay] = ready ? kBody[k].angry_delay : kBody[k].calm_delay;
                s->nextdirect = direct;
            }
        if (ready) alarm[angertimer] = kAngerTurn;
    }
    void set_off() {
        hspeed = toward_hero();
        turn_body();
    }
    void begin_step() {
        for (int k = 0; k < kSegments; ++k)
            if (SegmothBody* s = segment(k); s && !s->awake()) rt::world().wake(s);
    }
    void step() {
        const double was = hspeed;
        const double size = std::abs(was);
        turn_at_enemies(size);
        turn_at_walls(size);
        if (sign_of(hspeed) != sign_of(was)) turn_body();
        if (ground_below()) motion::stop_fall(*this);
        else gravity = kGravity;
        motion::cap_fall(*this, motion::kFallCap);
        face();
        motion::climb_out_of_slopes(*this);
        const double before = hspeed;
        ledge_turn(std::abs(before), 8);
        if (sign_of(hspeed) != sign_of(before)) turn_body();
    }
    void anger() {
        if (ready) return;
        ready = 1;
        sprite = spr_segmoth_mad;
        anim_speed = kMadAnim;
        hspeed = hspeed * 2;
        alarm[angertimer] = kAngerTurn;
        if (rt::Instance* flower = rt::create(cls::enemy_dead, x - 4 * direct, y + 16)) flower->sprite = spr_segmoth_flower;
        for (int k = 0; k < kSegments; ++k)
            if (SegmothBody* s = segment(k)) {
                s->ready = 1;
                s->sprite = spr_segmoth_madbody;
                s->anim_speed = kMadAnim;
                s->hspeed = s->hspeed * 2;
            }
    }
    // Angry, it checks every 50 frames and turns toward the hero.
    void anger_turn() {
        rt::Instance* v = hero::find();
        if (!v) {
            alarm[angertimer] = 1;
            return;
        }
        if (v->x < x && hspeed > 0) {
            hspeed = -1;
            turn_body();
        } else if (v->x > x && hspeed < 0) {
            hspeed = 1;
            turn_body();
        } else {
            alarm[angertimer] = kAngerTurn;
        }
    }
    // Its own corpse, then the body's: four segment corpses falling 8 frames apart.
    void leavecorpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            c->sprite = sprite.get();
            c->frame = frame.get();
        }
        if (auto* m = static_cast<EnemyMultiDead*>(rt::create(cls_enemy_multidead, x, y + 16))) {
            m->killsprite = ready ? spr_segmoth_madbody.id() : spr_segmoth_body.id();
            m->killxscale = 1;
            m->count = kSegments;
        }
    }
    void removed() {
        for (int k = 0; k < kSegments; ++k)
            if (SegmothBody* s = segment(k)) s->destroy();
    }
    void touch_hero(rt::Instance& hero);
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

Segmoth* SegmothBody::head() const { return static_cast<Segmoth*>(rt::world().get(parent)); }

// Without its head a segment has nothing to follow: it goes too.
void SegmothBody::begin_step() {
    Segmoth* h = head();
    if (!h) {
        destroy();
        return;
    }
    if (!h->awake()) rt::world().wake(h);
    if (alarm[turndelay] > 0) return;
    if (hspeed > 0) x = h->x - offset;
    else if (hspeed < 0) x = h->x + offset;
}

// Head and segments alike: the first stomp angers the caterpillar and pays; later ones bounce.
void touch_part(ContactEnemy& part, int part_ready, Segmoth& head, rt::Instance& hero) {
    if (rt::exists(cls::invincibility)) return;
    const bool above = hero.y < part.y - 27 - double(part.vspeed);
    if (!above) return hero::hurt(hero);
    if (part_ready) {
        hero::bounce(hero);
        rt::audio().play(snd_stomp, 0, false);
        rt::create(cls_spinthump, hero.x, hero.y + kHeroHeight);
        return;
    }
    const bool spin = hero::spinning(hero);
    head.anger();
    pointscale(part, hero);
    hero::bounce(hero);
    if (spin) rt::create(cls_spinthump, hero.x, hero.y + kHeroHeight);
}

void Segmoth::touch_hero(rt::Instance& hero) { touch_part(*this, ready, *this, hero); }
void SegmothBody::touch_hero(rt::Instance& hero) {
    if (Segmoth* h = head()) touch_part(*this, ready, *h, hero);
}

Contact head_contact() {
    Contact c;
    c.rule = ContactRule::None;  // its own touch, below
    return c;
}

EnemyRegistration<Segmoth> reg_head("segmoth", head_contact(), [](auto& c) {
    c.field("ready", &Segmoth::ready);
    c.field("direct", static_cast<int Segmoth::*>(&Segmoth::direct));
    c.on_create(&Segmoth::create);
    c.on_destroy(&Segmoth::removed);
    c.on_alarm(ContactEnemy::facetimer, &Segmoth::set_off);
    c.on_alarm(Segmoth::angertimer, &Segmoth::anger_turn);
    c.on_begin_step(&Segmoth::begin_step);
    c.on_step(&Segmoth::step);
    c.on_collision("velto", &Segmoth::touch_hero);
    c.on_collision("parprojectile", &shrug_off<Segmoth>);
    c.on_collision("solidtop", &Segmoth::land16);
    c.on_user(ContactEnemy::leavecorpse_event, &Segmoth::leavecorpse);
    c.on_draw(&Segmoth::draw);
});

rt::Registration<SegmothBody> reg_body("segmoth_body", std::string(enemy_parent("segmoth_body")), [](auto& c) {
    c.field("parent", &SegmothBody::parent);
    c.field("offset", &SegmothBody::offset);
    c.field("nextdirect", &SegmothBody::nextdirect);
    c.field("ready", &SegmothBody::ready);
    c.field("direct", static_cast<int SegmothBody::*>(&SegmothBody::direct));
    c.on_create(&SegmothBody::create);
    c.on_alarm(SegmothBody::turndelay, &SegmothBody::turn);
    c.on_begin_step(&SegmothBody::begin_step);
    c.on_step(&SegmothBody::step);
    c.on_collision("velto", &SegmothBody::touch_hero);
    c.on_collision("parprojectile", &shrug_off<SegmothBody>);
    c.on_collision("solidtop", &SegmothBody::land16);
    c.on_outside_room(&SegmothBody::leave_room);
    c.on_draw(&SegmothBody::draw);
});

}  // namespace
}  // namespace velto
