// The bombs. The walking bomb `wickle` and the bomb-tailed `fusetle` walk like the shelled walkers
// and leave, instead of a shell, a lit bomb `wickle_hold` that the hero may pick up, hold, carry
// into the next room and throw, and that goes off 200 frames after it was lit. The parachuting
// bomb `wickle_parachute` sinks from the sky, lands and sets a timed walking bomb `cannonbomb`
// going toward the hero. None of them minds the hero's shots.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "enemies/walkers/shelled.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

constexpr int kWhite = 0xffffff;
constexpr Offset kLeftOfCentre{-8, 0};

const rt::ClassRef cls_wickle_hold{"wickle_hold"};
const rt::ClassRef cls_cannonbomb{"cannonbomb"};
const rt::ClassRef cls_statue{"statue"};

const rt::SpriteRef spr_wickle{"spr_wickle"};
const rt::SpriteRef spr_fusetle{"spr_fusetle"};
const rt::SpriteRef spr_wickle_hold{"spr_wickle_hold"};
const rt::SpriteRef spr_fusetle_bomb{"spr_fusetle_bomb"};
const rt::SpriteRef spr_wickle_parachute{"spr_wickle_parachute"};
const rt::SpriteRef spr_cannonbomb{"spr_cannonbomb"};
const rt::SpriteRef spr_cannonbomb2{"spr_cannonbomb2"};

// The hero's shots fizzle on every bomb.
template <class T>
void shrug_off(T&, rt::Instance& shot) {
    rt::user_event(&shot, Projectile::fizzle_event);
}

// ---------------------------------------------------------------- the lit bomb

struct WickleHold : Held {
    static constexpr int fuselight = 1;  // the fuse starts to spark
    static constexpr int fuse = 2;       // it goes off
    static constexpr int kLight = 100;
    static constexpr int kFuse = 200;
    static constexpr double kSpark = 0.3;
    static constexpr double kThrow = 1.5;

    int thrown = 0;  // 1 from its pick-up until it comes to rest: a weapon
    int direct = 0;  // 1 unmirrored, anything else mirrored
    int hitpoint = 0;

    void create() {
        sprite = spr_wickle_hold;
        if (global.carriedsprite) {
            sprite = global.carriedsprite;
            global.carriedsprite = rt::SpriteId();
        }
        anim_speed = 0;
        gravity = motion::kGravity;
        alarm[fuselight] = kLight;
        alarm[fuse] = kFuse;
    }

    void spark() { anim_speed = kSpark; }

    void go_off() {
        rt::create(cls::explosion, x, y);
        if (held == 1)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
        destroy();
    }

    // In the place of `loosephysics`: a corpse with its look and frame; the caller removes it.
    void hit() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            c->sprite = sprite.get();
            c->frame = frame;
        }
        if (held == 1)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
    }

    void end_step() {
        rt::Instance* v = hero::find();
        if (held == 1) {
            gravity = 0;
            vspeed = 0;
            followholder();
            if (v) direct = sprite.get() == spr_fusetle_bomb.id() ? 1 : (hero::facing(*v) == 1 ? 1 : -1);
            // A hero just out of a pipe or a door starts with empty hands: the run key keeps it.
            if (v && hero::hands_empty(*v)) {
                if (rt::key_held(runkey)) hero::take_into_hands(*v, Holding::in_front);
                else held = 0;
            }
            return;
        }
        loosephysics();
        if (thrown == 1 && hspeed == 0 && vspeed == 0) thrown = 0;
    }

    void land(rt::Instance& top) {
        if (held == 0) motion::land_on_top(*this, top, 16);
    }

    void touch_hero(rt::Instance& v) {
        if (held != 0 || !hero::hands_empty(v) || hero::spinning(v) || !rt::key_held(runkey) || hero::ducking(v) ||
            hero::climbing(v) || rt::exists(cls_statue) || rt::exists(cls::slider))
            return;
        hero::take_into_hands(v, Holding::in_front);
        held = 1;
        thrown = 1;
        gravity = 0;
        speed = 0;
    }

    // Let go of the run key: thrown ahead, a little up.
    void key_released(rt::Key k) {
        rt::Instance* v = hero::find();
        if (k != runkey || !v || held != 1) return;
        hero::empty_hands_next_frame(*v);
        held = 0;
        hspeed = v->hspeed + (hero::facing(*v) == 1 ? kThrow : -kThrow);
        vspeed = -1;
        gravity = motion::kGravity;
    }

    void room_end() {
        if (held != 1) return;
        global.carrieditem = class_id();
        global.carriedsprite = sprite.get();
    }

    void draw() {
        const double at = std::round(double(x));
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, at, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, at + 16, y, -1, 1, 0, kWhite, 1);
    }
};

// Thrown, it hits as the stunned round walker does: whatever meets that meets the bomb.
rt::Registration<WickleHold> reg_wickle_hold("wickle_hold", std::string(enemy_parent("wickle_hold")), [](auto& c) {
    c.kind("roundgrubbit_hold");
    c.field("thrown", &WickleHold::thrown);
    c.field("direct", &WickleHold::direct);
    c.field("hitpoint", &WickleHold::hitpoint);
    c.on_create(&WickleHold::create);
    c.on_alarm(WickleHold::fuselight, &WickleHold::spark);
    c.on_alarm(WickleHold::fuse, &WickleHold::go_off);
    c.on_user(Held::hit_event, &WickleHold::hit);
    c.on_end_step(&WickleHold::end_step);
    c.on_collision("solidtop", &WickleHold::land);
    c.on_collision("velto", &WickleHold::touch_hero);
    c.on_key_released(&WickleHold::key_released);
    c.on_room_end(&WickleHold::room_end);
    c.on_draw(&WickleHold::draw);
});

// ---------------------------------------------------------------- the walking bombs

struct BombKind {
    rt::SpriteRef look;
    rt::SpriteRef bomb_look;  // the lit bomb's; empty: the bomb's own
    bool own_corpse = false;  // its corpse is its bomb, else the enemy's own
};

struct BombWalker : ContactEnemy {
    const BombKind& kind() const { return row<BombKind>(); }

    void create() {
        sprite = kind().look;
        gravity = motion::kGravity;
        anim_speed = 0.15;
        alarm[facetimer] = 2;
    }

    void step() { walkerstep({.facing = true}); }

    // Knocked over, its bomb pops up lit.
    void flipover() {
        rt::Instance* bomb = shelled::knock_over(*this, cls_wickle_hold, kind().bomb_look);
        if (bomb && kind().bomb_look.empty()) static_cast<WickleHold*>(bomb)->direct = direct;
    }

    void leavecorpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x - 8, y + 16)) c->sprite = kind().bomb_look;
    }

    void draw() {
        if (direct == 0) return;
        rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1);
    }
};

Contact bomb_contact(StompResult stomp) {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = stomp;
    c.spin = Knockout::Flip;
    c.bump = Knockout::Flip;
    return c;
}

// The walking bomb's lit bomb faces the way it walked.
Contact wickle_contact() {
    StompResult s;
    s.cls = cls_wickle_hold;
    s.at = kLeftOfCentre;
    s.direct = true;
    return bomb_contact(s);
}

Contact fusetle_contact() {
    StompResult s;
    s.cls = cls_wickle_hold;
    s.at = {-8, -2};
    s.look = spr_fusetle_bomb;
    return bomb_contact(s);
}

const BombKind kWickle{spr_wickle, {}, false};
const BombKind kFusetle{spr_fusetle, spr_fusetle_bomb, true};

void bomb_walker(rt::ClassBuilder<BombWalker>& c, const BombKind& k) {
    c.row(k);
    c.field("direct", static_cast<int BombWalker::*>(&BombWalker::direct));
    c.on_create(&BombWalker::create);
    c.on_alarm(ContactEnemy::facetimer, &BombWalker::face_always);
    c.on_step(&BombWalker::step);
    c.on_collision("solidtop", &BombWalker::land16);
    c.on_collision("parprojectile", &shrug_off<BombWalker>);
    c.on_user(ContactEnemy::flipover_event, &BombWalker::flipover);
    if (k.own_corpse) c.on_user(ContactEnemy::leavecorpse_event, &BombWalker::leavecorpse);
    c.on_draw(&BombWalker::draw);
}

EnemyRegistration<BombWalker> reg_wickle("wickle", wickle_contact(), [](auto& c) { bomb_walker(c, kWickle); });
EnemyRegistration<BombWalker> reg_fusetle("fusetle", fusetle_contact(), [](auto& c) { bomb_walker(c, kFusetle); });

// ---------------------------------------------------------------- the parachuting bomb

struct WickleParachute : ContactEnemy {
    static constexpr int sinktimer = 1;
    static constexpr int settimer = 2;
    static constexpr double kSink = 0.5;

    int ready = 0;  // 1 once landed

    void create() {
        sprite = spr_wickle_parachute;
        anim_speed = 0.1;
        alarm[sinktimer] = 2;
    }
    void sink() { vspeed = kSink; }

    void land_on_top(rt::Instance& top) {
        if (ready != 0) return;
        y = top.y - 16;
        land();
    }
    void land_on_slope(rt::Instance&) {
        if (ready == 0) land();
    }

    // Down, it faces the hero (left without him) and sets its walking bomb going 8 frames later.
    void land() {
        vspeed = 0;
        ready = 1;
        sprite = spr_cannonbomb;
        anim_speed = 0;
        rt::Instance* v = hero::find();
        xscale = !v || v->x < x ? -1 : 1;
        alarm[settimer] = 8;
    }

    void set_off() {
        if (rt::Instance* b = rt::create(cls_cannonbomb, x, y)) b->hspeed = xscale;
        destroy();
    }
};

StompResult flattened() {
    StompResult s;
    s.cls = "enemy_stomped";
    s.at = {0, 16};
    s.enemy_look = true;
    s.mirrored = true;
    return s;
}

Contact parachute_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = flattened();
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<WickleParachute> reg_parachute("wickle_parachute", parachute_contact(), [](auto& c) {
    c.field("ready", &WickleParachute::ready);
    c.on_create(&WickleParachute::create);
    c.on_alarm(WickleParachute::sinktimer, &WickleParachute::sink);
    c.on_alarm(WickleParachute::settimer, &WickleParachute::set_off);
    c.on_collision("solidtop", &WickleParachute::land_on_top);
    c.on_collision("slopeparent", &WickleParachute::land_on_slope);
    c.on_collision("parprojectile", &shrug_off<WickleParachute>);
});

// ---------------------------------------------------------------- the timed walking bomb

// It pops up, walks at the speed its maker gave it for 150 frames, then stands and flashes for 50
// and blows up. A stomp or a kill before then leaves it harmless.
struct Cannonbomb : ContactEnemy {
    static constexpr int walktimer = 0;
    static constexpr int flashtimer = 1;

    void create() {
        sprite = spr_cannonbomb;
        gravity = motion::kGravity;
        vspeed = -4;
        anim_speed = 0.15;
        alarm[walktimer] = 150;
    }
    void step() { walkerstep({.turn = 1, .facing = true}); }
    void stop_and_flash() {
        hspeed = 0;
        sprite = spr_cannonbomb2;
        anim_speed = 0.5;
        alarm[flashtimer] = 50;
    }
    void blow_up() {
        rt::create(cls::explosion, x - 8, y);
        destroy();
    }
    void draw() {
        rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct == 0 ? 1 : direct, 1, 0, kWhite, 1);
    }
};

Contact cannonbomb_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = flattened();
    return c;
}

EnemyRegistration<Cannonbomb> reg_cannonbomb("cannonbomb", cannonbomb_contact(), [](auto& c) {
    c.field("direct", static_cast<int Cannonbomb::*>(&Cannonbomb::direct));
    c.on_create(&Cannonbomb::create);
    c.on_alarm(Cannonbomb::walktimer, &Cannonbomb::stop_and_flash);
    c.on_alarm(Cannonbomb::flashtimer, &Cannonbomb::blow_up);
    c.on_step(&Cannonbomb::step);
    c.on_collision("solidtop", &Cannonbomb::land16);
    c.on_collision("parprojectile", &shrug_off<Cannonbomb>);
    c.on_draw(&Cannonbomb::draw);
});

}  // namespace
}  // namespace velto
