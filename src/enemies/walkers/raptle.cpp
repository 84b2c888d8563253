// The two-hit walker: the tall `raptle` takes a plain stomp by squashing into the short `raptle2`,
// which runs on the same way at twice the speed; the second stomp flattens it. A spin jump from
// above removes either at once. Both are placed by their centre, y the top of the figure.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr int kWhite = 0xffffff;
constexpr Offset kLeftOfCentre{-8, 0};

const rt::SpriteRef spr_raptle{"spr_raptle"};
const rt::SpriteRef spr_raptle2{"spr_raptle2"};
const rt::SpriteRef spr_raptle_sq{"spr_raptle_sq"};
const rt::ClassRef cls_stomped{"stomped"};

struct Raptle : ContactEnemy {
    void create() {
        sprite = spr_raptle;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
    }
    void step() { walkerstep({.facing = true}); }
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

// Squashed: no facing timer of its own, so a tall walker stomped before it set off leaves a short
// one standing still.
struct Raptle2 : Raptle {
    void create() {
        sprite = spr_raptle2;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
    }
    void step() { walkerstep({.turn = 1, .facing = true}); }
};

// The second stomp flattens it: the hero's touch is its own, for the flat look's facing.
void touch_short(Raptle2& r, rt::Instance& hero) {
    if (rt::exists(cls::invincibility)) return;
    if (!(hero.y < r.y - r.contact().margin)) return hero::hurt(hero);
    if (hero::spinning(hero)) {
        r.touch_hero(hero);  // the contract's spin kill
        return;
    }
    const bool left = r.hspeed < 0;  // the flat walker faces the way it was going
    r.hspeed = 0;
    if (rt::Instance* flat = rt::create(cls_stomped, std::round(double(r.x)), r.y)) {
        flat->sprite = spr_raptle_sq;
        if (left) flat->xscale = -1;
    }
    pointscale(r, hero);
    hero::bounce(hero);
    r.destroy();
}

Contact tall_contact() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp.cls = "raptle2";
    c.stomp.at = {0, 16};
    c.stomp.hspeed = 2;
    return c;
}

// The contract's spin kill for the short one; its plain stomp is `touch_short`'s.
Contact short_contact() {
    Contact c;
    c.rule = ContactRule::SpinOnly;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    return c;
}

EnemyRegistration<Raptle> reg_raptle("raptle", tall_contact(), [](auto& c) {
    c.field("direct", static_cast<int Raptle::*>(&Raptle::direct));
    c.on_create(&Raptle::create);
    c.on_alarm(ContactEnemy::facetimer, &Raptle::face_always);
    c.on_step(&Raptle::step);
    c.on_collision("solidtop", &Raptle::land32);
    c.on_draw(&Raptle::draw);
});

rt::Registration<Raptle2> reg_raptle2("raptle2", std::string(enemy_parent("raptle2")), [](auto& c) {
    c.row(short_contact());
    c.on_collision("spinner", &ContactEnemy::touch_spinner);
    c.on_collision("parblock", &ContactEnemy::touch_block);
    c.on_collision("velto", &touch_short);
    c.field("direct", static_cast<int Raptle2::*>(&Raptle2::direct));
    c.on_create(&Raptle2::create);
    c.on_step(&Raptle2::step);
    c.on_collision("solidtop", &Raptle2::land16);
    c.on_draw(&Raptle2::draw);
});

}  // namespace
}  // namespace velto
