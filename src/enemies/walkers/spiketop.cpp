// The spiked crawler `spiketop` creeps around the outside of blocks, over the top, down the faces
// and along the undersides, turning at every outer corner and back at walls and other enemies.
// The lava lurker `glurm` hides in lava, peeks out, sinks and sends its leaping attacker
// `glurm_jump` at the hero, which is gone the moment it is no longer over lava. Neither the
// crawler nor the attacker can be stomped; shots fizzle on them; the lurker touches nothing.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

constexpr double kAnimSpeed = 0.15;
constexpr double kCrawl = 0.5;
constexpr int kCornerFrames = 7;
constexpr int kRearmFrames = 7;
constexpr int kWhite = 0xffffff;

const rt::SpriteRef spr_spiketop{"spr_spiketop"};
const rt::SpriteRef spr_spiketop_turn{"spr_spiketop_turn"};

bool enemy_in(double l, double t, double r, double b, const rt::Instance* me) {
    return rt::collision_rect(l, t, r, b, cls::parenemy, false, me) ||
           rt::collision_rect(l, t, r, b, cls::parenemy2, false, me);
}
bool solid_in(double l, double t, double r, double b, const rt::Instance* me) {
    return rt::collision_rect(l, t, r, b, cls::solid, false, me) != nullptr;
}

template <class T>
void shrug_off(T&, rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

// Which way it last moved.
enum class Heading { Up, Right, Down, Left };

struct Spiketop : ContactEnemy {
    static constexpr int cornertimer = 1;
    static constexpr int rearmtimer = 2;

    int dir = 0;    // the side it clings to: 0 floor, 1 wall on its right, 2 ceiling, 3 wall on its left
    int ready = 0;  // 1 while it rounds a corner
    Heading heading = Heading::Right;

    void create() {
        sprite = spr_spiketop;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
    }
    void set_off() {
        rt::Instance* v = hero::find();
        direct = v && v->x < x ? -1 : 1;
        if (!v) direct = -1;
        if (rt::collision_point(x, y + 20, cls::solidtop, false, this)) {
            hspeed = kCrawl * direct;
            dir = 0;
        }
        if (rt::collision_point(x, y - 1, cls::solid, false, this)) {
            hspeed = -kCrawl * direct;
            dir = 2;
        }
        if (rt::collision_point(x - 9, y + 8, cls::solid, false, this)) {
            vspeed = kCrawl * direct;
            dir = 3;
        }
        if (rt::collision_point(x + 8, y + 8, cls::solid, false, this)) {
            vspeed = -kCrawl * direct;
            dir = 1;
        }
    }
    // Something just ahead along each moving component sends that component back.
    template <class Test>
    void turn_back_at(Test blocked) {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        if (hspeed > 0 && blocked(r + 0.5 + hspeed, t, r + 0.5 + hspeed, b)) reverse_h(-kCrawl);
        else if (hspeed < 0 && blocked(l - 0.5 + hspeed, t, l - 0.5 + hspeed, b)) reverse_h(kCrawl);
        if (vspeed > 0 && blocked(l, b + 0.5 + vspeed, r, b + 0.5 + vspeed)) reverse_v(-kCrawl);
        else if (vspeed < 0 && blocked(l, t - 0.5 + vspeed, r, t - 0.5 + vspeed)) reverse_v(kCrawl);
    }
    void reverse_h(double to) {
        hspeed = to;
        direct = -direct;
    }
    void reverse_v(double to) {
        vspeed = to;
        direct = -direct;
    }
    void step() {
        turn_back_at([this](double l, double t, double r, double b) { return enemy_in(l, t, r, b, this); });
        turn_back_at([this](double l, double t, double r, double b) { return solid_in(l, t, r, b, this); });
        if (hspeed > 0) heading = Heading::Right;
        else if (hspeed < 0) heading = Heading::Left;
        else if (vspeed > 0) heading = Heading::Down;
        else if (vspeed < 0) heading = Heading::Up;
        if (ready != 0) return;
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        if (rt::collision_rect(l, t - 1, r, b + 1, cls::solidtop, false, this) ||
            rt::collision_rect(l - 1, t, r + 1, b, cls::solid, false, this))
            return;
        // Past an outer corner: it stops and turns round it.
        ready = 1;
        hspeed = 0;
        vspeed = 0;
        sprite = spr_spiketop_turn;
        alarm[cornertimer] = kCornerFrames;
    }
    // Round the corner, by its sense and the way it was going.
    void turn_corner() {
        sprite = spr_spiketop;
        alarm[rearmtimer] = kRearmFrames;
        struct Turn {
            Heading to;
            int dir;
        };
        static constexpr Turn kSense1[] = {{Heading::Right, 0}, {Heading::Down, 3}, {Heading::Left, 2}, {Heading::Up, 1}};
        static constexpr Turn kSense2[] = {{Heading::Left, 0}, {Heading::Up, 3}, {Heading::Right, 2}, {Heading::Down, 1}};
        const Turn& t = (direct == -1 ? kSense2 : kSense1)[static_cast<int>(heading)];
        hspeed = t.to == Heading::Right ? kCrawl : (t.to == Heading::Left ? -kCrawl : 0);
        vspeed = t.to == Heading::Down ? kCrawl : (t.to == Heading::Up ? -kCrawl : 0);
        heading = t.to;
        dir = t.dir;
    }
    void rearm() { ready = 0; }
    void leave_room() { destroy(); }
    void draw() {
        const double rx = std::round(double(x)), ry = std::round(double(y));
        switch (dir) {
            case 1: rt::draw_sprite_ext(sprite, frame, rx - 8, ry + 8, direct, 1, 90, kWhite, 1); break;
            case 2: rt::draw_sprite_ext(sprite, frame, rx, ry + 15, direct, 1, 180, kWhite, 1); break;
            case 3: rt::draw_sprite_ext(sprite, frame, rx + 7, ry + 8, direct, 1, 270, kWhite, 1); break;
            default: rt::draw_sprite_ext(sprite, frame, rx, y, direct, 1, 0, kWhite, 1); break;
        }
    }
};

// ---------------------------------------------------------------- the lava lurker

const rt::SpriteRef spr_glurm{"spr_glurm"};
const rt::SpriteRef spr_glurm_jump{"spr_glurm_jump"};
const rt::ClassRef cls_glurm_jump{"glurm_jump"};
const rt::SoundRef snd_glurm{"snd_glurm"};

constexpr double kHidden = 20;  // below its placed position
constexpr double kPeek = 4;
constexpr int kFirstCycle = 60;
constexpr int kNextCycle = 200;
constexpr int kMoveFrames = 16;
constexpr int kHoldFrames = 30;

// One cycle, stage by stage: rise, peek, sink, hide, launch.
struct Glurm : rt::Instance {
    static constexpr int cycletimer = 0;
    static constexpr int stagetimer = 1;

    int stage = 0;

    void create() {
        sprite = spr_glurm;
        y += kHidden;
        anim_speed = 0;
        alarm[cycletimer] = kFirstCycle;
    }
    void rise() {
        vspeed = -1;
        stage = 1;
        alarm[stagetimer] = kMoveFrames;
    }
    void next_stage() {
        switch (stage) {
            case 1:  // peeking
                vspeed = 0;
                y = ystart + kPeek;
                anim_speed = 0.05;
                alarm[stagetimer] = kHoldFrames;
                break;
            case 2:  // sinking
                vspeed = 1;
                anim_speed = 0;
                alarm[stagetimer] = kMoveFrames;
                break;
            case 3:  // hidden
                vspeed = 0;
                y = ystart + kHidden;
                alarm[stagetimer] = kHoldFrames;
                break;
            default:  // the launch
                rt::create(cls_glurm_jump, x + 8, y);
                rt::audio().play(snd_glurm, 0, false);
                alarm[cycletimer] = kNextCycle;
                stage = 0;
                return;
        }
        stage += 1;
    }
};

constexpr double kLeapAcross = 1.5;
constexpr double kLeapUp = -3.2;
constexpr double kLeapGravity = 0.15;

struct GlurmJump : ContactEnemy {
    void create() {
        sprite = spr_glurm_jump;
        rt::Instance* v = hero::find();
        direct = v && v->x > x ? 1 : -1;  // left without a hero
        hspeed = kLeapAcross * direct;
        vspeed = kLeapUp;
        gravity = kLeapGravity;
        anim_speed = kAnimSpeed;
    }
    void step() {
        const rt::View& v = rt::view();
        if (x < v.x - 16 || x > v.x + 336 || y > v.y + 256 || y < v.y - 16) return destroy();
        int l, t, r, b;
        if (!bbox(l, t, r, b) || !rt::collision_rect(l, t + 4, r, b + 4, cls::lava, false, this)) return destroy();
        motion::cap_fall(*this, motion::kFallCap);
    }
    void leave_room() { destroy(); }
    void draw() {
        const double rx = std::round(double(x));
        if (direct == -1) rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
    }
};

// Spikes: a spin jump bounces off, anything else hurts; the tail spin kills; a bump does nothing.
Contact spiked() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Spiketop> reg_spiketop("spiketop", spiked(), [](auto& c) {
    c.field("direct", static_cast<int Spiketop::*>(&Spiketop::direct));
    c.field("dir", &Spiketop::dir);
    c.field("ready", &Spiketop::ready);
    c.on_create(&Spiketop::create);
    c.on_alarm(ContactEnemy::facetimer, &Spiketop::set_off);
    c.on_alarm(Spiketop::cornertimer, &Spiketop::turn_corner);
    c.on_alarm(Spiketop::rearmtimer, &Spiketop::rearm);
    c.on_step(&Spiketop::step);
    c.on_collision("parprojectile", &shrug_off<Spiketop>);
    c.on_outside_room(&Spiketop::leave_room);
    c.on_draw(&Spiketop::draw);
});

rt::Registration<Glurm> reg_glurm("glurm", std::string(enemy_parent("glurm")), [](auto& c) {
    c.field("stage", &Glurm::stage);
    c.on_create(&Glurm::create);
    c.on_alarm(Glurm::cycletimer, &Glurm::rise);
    c.on_alarm(Glurm::stagetimer, &Glurm::next_stage);
});

EnemyRegistration<GlurmJump> reg_glurm_jump("glurm_jump", spiked(), [](auto& c) {
    c.field("direct", static_cast<int GlurmJump::*>(&GlurmJump::direct));
    c.on_create(&GlurmJump::create);
    c.on_step(&GlurmJump::step);
    c.on_collision("parprojectile", &shrug_off<GlurmJump>);
    c.on_outside_room(&GlurmJump::leave_room);
    c.on_draw(&GlurmJump::draw);
});

}  // namespace
}  // namespace velto
