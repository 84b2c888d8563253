// The spinning boss `thrashet`, which walks the arena and makes a big jump now and then, and the
// two wand bosses, which home in on the hero, hop and cast: `bolmer` a burst of three magic
// circles along one line, `tissa` a ring that bounces round the arena.
#include <algorithm>

#include "enemies/bosses/boss.hpp"
#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_thrashet{"spr_thrashet"};
const rt::SpriteRef spr_thrashet_misc{"spr_thrashet_misc"};
const rt::SpriteRef spr_thrashet_hurt{"spr_thrashet_hurt"};
const rt::SpriteRef spr_bolmer_attack{"spr_bolmer_attack"};
const rt::SpriteRef spr_bolmer_jump{"spr_bolmer_jump"};
const rt::SpriteRef spr_tissa_attack{"spr_tissa_attack"};
const rt::SpriteRef spr_tissa_jump{"spr_tissa_jump"};
const rt::SpriteRef spr_magiccircle{"spr_magiccircle"};
const rt::SpriteRef spr_magicring{"spr_magicring"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::ClassRef cls_magiccircle{"magiccircle"};
const rt::ClassRef cls_magicring{"magicring"};

constexpr double kWalkAnim = 0.3;
constexpr int kStunStart = 60;  // frames of the stun before it moves

// ---- thrashet ----

constexpr int kJumpFirst = 75, kJumpEvery = 150;
constexpr double kBigJump = -6, kStunHop = -3;
constexpr int kCrouch = 20;
constexpr int kBigJumpFrame = 0, kCrouchFrame = 1, kHopFrame = 2;

// A stun runs through a chain of countdowns: stun waits 60 steps, crouch 20, hop 20, and wake sets
// it walking again, 100 steps in all. The crouch, the hop and the big jump share spr_thrashet_misc
// and differ by frame.
struct Thrashet : HitBoss {
    static constexpr int hoptimer = 2;
    static constexpr int jumptimer = 3;

    void create() { create_boss(1); }

    // At the first wake it sets off toward the hero; after a stun it keeps its hop's way.
    void wake() {
        anim_speed = kWalkAnim;
        if (hspeed == 0) hspeed = toward_hero();
        canjump = 1;
        sprite = look().normal;
        ready = 0;
        alarm[walktimer] = kWalkFrame;
        moving = 1;
        alarm[jumptimer] = kJumpFirst;
    }
    void step() {
        const bool ground = walls_and_ground();
        // Landing ends the big jump alone: the crouch and the stun hop use the same sprite with
        // frames 1 and 2, and must keep it until the wake.
        if (ground && shows(spr_thrashet_misc) && int(frame) == kBigJumpFrame) sprite = look().normal;
        if (hspeed > 0) direct = 1;
        else if (hspeed < 0) direct = -1;
        ceiling();
    }
    void big_jump() {
        if (shows_normal() && canjump == 1) {
            y -= 1;
            vspeed = kBigJump;
            sprite = spr_thrashet_misc;
            frame = kBigJumpFrame;
            anim_speed = 0;
        }
        // A jump refused here is not made up for: the countdown is set again either way, so the
        // next try comes 150 steps later, or 75 after a wake.
        alarm[jumptimer] = kJumpEvery;
    }
    static void stun(HitBoss& b) { b.alarm[stuntimer] = kStunStart; }
    void crouch() {
        canjump = 0;
        sprite = spr_thrashet_misc;
        frame = kCrouchFrame;
        anim_speed = 0;
        hspeed = 0;
        alarm[hoptimer] = kCrouch;
    }
    void hop() {
        frame = kHopFrame;
        y -= 1;
        vspeed = kStunHop;
        hspeed = toward_hero();
        alarm[bosswake] = 20;
    }
};

BossRow thrashet_row() {
    BossRow r;
    r.normal = spr_thrashet;
    r.hurt = spr_thrashet_hurt;
    r.death = spr_thrashet_misc;
    r.stun = &Thrashet::stun;
    return r;
}

// ---- the wand bosses ----

struct Wand {
    int first_hop, hop_every;
    double hop, last_hop;  // the hop's speed, and with one hit point left
    int first_spell;
    rt::SpriteRef attack, jump;
    void (*cast)(HitBoss&);
};

constexpr int kSpellEvery = 200;
constexpr double kHoming = 0.05, kHomingCap = 1.5;
constexpr double kLeap = -6;
constexpr int kStunLeft = 100;  // from the leap to the wake

// Runs both wand bosses from a Wand row: timings, hop speeds, sprites and the spell itself come
// from the row given to wand_handlers. A stun waits 60 steps, then leap throws it toward the hero,
// and 100 steps after that wake puts it back to homing, hopping and casting.
struct WandBoss : HitBoss {
    static constexpr int hoptimer = 2;
    static constexpr int spelltimer = 3;

    const Wand& wand() const { return row<Wand>(); }

    void create() { create_boss(-1); }
    void wake() {
        anim_speed = kWalkAnim;
        canjump = 1;
        sprite = look().normal;
        ready = 0;
        alarm[walktimer] = kWalkFrame;
        moving = 1;
        alarm[hoptimer] = wand().first_hop;
        alarm[spelltimer] = wand().first_spell;
    }
    void step() {
        const bool ground = walls_and_ground();
        home();
        ceiling();
        // Within this struct leap alone sets the jump sprite, so this is the landing that puts it
        // back in its shell.
        if (ground && shows(wand().jump)) {
            sprite = look().hurt;
            anim_speed = look().hurt_speed;
        }
    }
    void home() {
        rt::Instance* v = hero::find();
        if (moving != 1 || ready != 0 || !v) return;
        if (v->x > x) {
            // A pull, not a set speed: from rest it takes 30 steps to reach 1.5, and turning round
            // from full speed the other way takes 60, so it overshoots a hero who jumps across.
            hspeed += kHoming;
            direct = 1;
        } else if (v->x < x) {
            hspeed -= kHoming;
            direct = -1;
        }
        hspeed = std::clamp(double(hspeed), -kHomingCap, kHomingCap);
    }
    void hop() {
        if (shows_normal() && canjump == 1) {
            y -= 1;
            vspeed = hitpoints == 1 ? wand().last_hop : wand().hop;
            anim_speed = 0;
            frame = 1;
        }
        alarm[hoptimer] = wand().hop_every;
    }
    void spell() {
        // Starts the animation only; the spell comes from animation_end. As the sprite is then no
        // longer the normal one, no hop starts meanwhile.
        if (shows_normal()) {
            sprite = wand().attack;
            frame = 0;
            anim_speed = kWalkAnim;
        }
        alarm[spelltimer] = kSpellEvery;
    }
    void animation_end() {
        // If another sprite has replaced the attack before its end, the spell is lost.
        if (!shows(wand().attack)) return;
        sprite = look().normal;
        wand().cast(*this);
    }
    static void stun(HitBoss& b) { b.alarm[stuntimer] = kStunStart; }
    // Out of its shell: a leap toward the hero, then it slides in its shell until the wake.
    void leap() {
        canjump = 0;
        alarm[bosswake] = kStunLeft;
        anim_speed = 0.15;
        sprite = wand().jump;
        y -= 1;
        vspeed = kLeap;
        hspeed = toward_hero();
    }
};

// ---- bolmer's burst ----

constexpr int kCircleGap = 4;
constexpr double kCircleSpeed = 2;

// cast sends the first circle, and second and third send one more each, 4 and 8 steps later. At
// speed 2 that spaces them 8 pixels apart on the line.
struct Bolmer : WandBoss {
    static constexpr int secondtimer = 4;
    static constexpr int thirdtimer = 5;

    double shx = 0, shy = 0;
    // An id and not a pointer, because the circle can leave the room and be destroyed before a
    // follower asks for it.
    rt::InstanceId myfirst;

    static void cast(HitBoss& b) {
        auto& self = static_cast<Bolmer&>(b);
        if (rt::Instance* c = rt::create(cls_magiccircle, self.x, self.y)) {
            set_first(*c);
            self.myfirst = c->id();
        }
        // The boss moves on between circles, so the starting point is kept for the followers.
        self.shx = self.x;
        self.shy = self.y;
        rt::audio().play(snd_magic, 0, false);
        self.alarm[secondtimer] = kCircleGap;
    }
    // Defined below MagicCircle, since the cast needs the complete type.
    static void set_first(rt::Instance& c);
    // A follower takes the first circle's line, if that circle is still there.
    void follower() {
        // By now the first circle has aimed: it does so one step after its creation and the gap is
        // four. If it is gone, the follower keeps the direction it was created with.
        if (rt::Instance* c = rt::create(cls_magiccircle, shx, shy))
            if (rt::Instance* first = rt::get(myfirst)) c->direction = first->direction;
    }
    void second() {
        follower();
        alarm[thirdtimer] = kCircleGap;
    }
    void third() { follower(); }
};

struct MagicCircle : ContactEnemy {
    static constexpr int starttimer = 0;
    static constexpr int kHeldFrame = 2;

    int first = 0;

    void create() {
        sprite = spr_magiccircle;
        anim_speed = 0.15;
        first = 0;
        // The one-step wait lets the caster set first, or the direction, between creation and
        // start.
        alarm[starttimer] = 1;
    }
    // The first circle aims at the hero where he is now; the others fly on the line they were given.
    void start() {
        if (first == 1) {
            rt::Instance* v = hero::find();
            // Aimed once and not corrected later; without a hero it goes along angle 0, to the
            // right.
            direction = v ? rt::point_direction(x, y, v->x, v->y) : 0;
        }
        speed = kCircleSpeed;
    }
    void hold() {
        anim_speed = 0;
        frame = kHeldFrame;
    }
};

void Bolmer::set_first(rt::Instance& c) { static_cast<MagicCircle&>(c).first = 1; }

// ---- tissa's ring ----

constexpr double kRingRise = -2, kRingSpeed = 2;
constexpr int kRingLife = 200;

// Starts with 2 pixels a step both ways, so it travels on a diagonal and reverses one part at each
// bounce, until lifetimer runs out after 200 steps or the boss's cleanup removes it.
struct MagicRing : ContactEnemy {
    static constexpr int lifetimer = 0;

    void create() {
        sprite = spr_magicring;
        anim_speed = 0.3;
        gravity = 0;
        alarm[lifetimer] = kRingLife;
    }
    void vanish() {
        rt::create(cls::smoke, x, y);
        destroy();
    }
    // Off walls, floor tops and ceilings, each way on its own.
    void step() {
        // Each side is tested only while moving toward it; otherwise a ring still touching the
        // wall would turn back into it on the next step. The rows and columns lie one pixel
        // outside a 16 by 16 box, x to x + 15.
        if (hspeed > 0 && rt::collision_rect(x + 16, y, x + 16, y + 15, cls::solid, false)) hspeed = -hspeed;
        else if (hspeed < 0 && rt::collision_rect(x - 1, y, x - 1, y + 15, cls::solid, false)) hspeed = -hspeed;
        // Downward it meets one-way tops, upward only solids, so it rises through a platform it
        // would bounce off from above.
        if (vspeed > 0 && rt::collision_rect(x, y + 16, x + 15, y + 16, cls::solidtop, false)) vspeed = -vspeed;
        else if (vspeed < 0 && rt::collision_rect(x, y - 1, x + 15, y - 1, cls::solid, false)) vspeed = -vspeed;
    }
    void touch_slope(rt::Instance&) {
        // On a slope both parts turn, which sends it back along its path.
        hspeed = -hspeed;
        vspeed = -vspeed;
    }
};

struct Tissa : WandBoss {
    static void cast(HitBoss& b) {
        if (rt::Instance* r = rt::create(cls_magicring, b.x, b.y)) {
            r->vspeed = kRingRise;
            r->hspeed = kRingSpeed * b.direct;
        }
        rt::audio().play(snd_magic, 0, false);
    }
    static void rings_vanish(HitBoss&) {
        // Takes the rings of earlier casts too, since it goes by class and tissa keeps no list of
        // them.
        for (rt::Instance* r : rt::all(cls_magicring)) static_cast<MagicRing*>(r)->vanish();
    }
};

BossRow wand_row(const char* normal, const char* shell, const char* death, void (*cleanup)(HitBoss&)) {
    BossRow r;
    r.normal = rt::SpriteRef(normal);
    r.hurt = rt::SpriteRef(shell);
    r.death = rt::SpriteRef(death);
    r.stun = &WandBoss::stun;
    r.cleanup = cleanup;
    return r;
}

template <class T>
void wand_handlers(rt::ClassBuilder<T>& c, const BossRow& row, const Wand& wand) {
    hitboss_handlers(c, row);
    c.row(wand);
    c.on_create(&WandBoss::create);
    c.on_alarm(Boss::bosswake, &WandBoss::wake);
    c.on_alarm(HitBoss::walktimer, &HitBoss::count_walk);
    c.on_alarm(HitBoss::stuntimer, &WandBoss::leap);
    c.on_alarm(WandBoss::hoptimer, &WandBoss::hop);
    c.on_alarm(WandBoss::spelltimer, &WandBoss::spell);
    c.on_animation_end(&WandBoss::animation_end);
    c.on_step(&WandBoss::step);
}

rt::Registration<Thrashet> reg_thrashet("thrashet", std::string(enemy_parent("thrashet")), [](auto& c) {
    hitboss_handlers(c, thrashet_row());
    c.on_create(&Thrashet::create);
    c.on_alarm(Boss::bosswake, &Thrashet::wake);
    c.on_alarm(HitBoss::walktimer, &HitBoss::count_walk);
    c.on_alarm(HitBoss::stuntimer, &Thrashet::crouch);
    c.on_alarm(Thrashet::hoptimer, &Thrashet::hop);
    c.on_alarm(Thrashet::jumptimer, &Thrashet::big_jump);
    c.on_step(&Thrashet::step);
});

rt::Registration<Bolmer> reg_bolmer("bolmer", std::string(enemy_parent("bolmer")), [](auto& c) {
    wand_handlers(c, wand_row("spr_bolmer", "spr_bolmer_shell", "spr_bolmer_jump", nullptr),
                  Wand{75, 150, -3, -3, 100, spr_bolmer_attack, spr_bolmer_jump, &Bolmer::cast});
    c.field("shx", &Bolmer::shx);
    c.field("shy", &Bolmer::shy);
    c.on_alarm(Bolmer::secondtimer, &Bolmer::second);
    c.on_alarm(Bolmer::thirdtimer, &Bolmer::third);
});

rt::Registration<Tissa> reg_tissa("tissa", std::string(enemy_parent("tissa")), [](auto& c) {
    wand_handlers(c, wand_row("spr_tissa", "spr_tissa_shell", "spr_tissa_jump", &Tissa::rings_vanish),
                  Wand{15, 60, -3, -7, 5, spr_tissa_attack, spr_tissa_jump, &Tissa::cast});
});

// The spells hurt on any touch, star or not: a star keeps the hero invincible.
Contact spell_contact() { return hurts_by_touch(); }

EnemyRegistration<MagicCircle> reg_magiccircle("magiccircle", spell_contact(), [](auto& c) {
    c.field("first", &MagicCircle::first);
    c.on_create(&MagicCircle::create);
    c.on_alarm(MagicCircle::starttimer, &MagicCircle::start);
    c.on_animation_end(&MagicCircle::hold);
    // Circles have no lifetime countdown; leaving the room is what ends them here.
    c.on_outside_room(&MagicCircle::destroy);
});

EnemyRegistration<MagicRing> reg_magicring("magicring", spell_contact(), [](auto& c) {
    c.on_create(&MagicRing::create);
    c.on_alarm(MagicRing::lifetimer, &MagicRing::vanish);
    c.on_step(&MagicRing::step);
    c.on_collision("slopeparent", &MagicRing::touch_slope);
});

}  // namespace
}  // namespace velto
