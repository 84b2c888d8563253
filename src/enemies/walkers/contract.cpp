// The enemy contract's rules, once for every member; see contract.hpp.
#include "enemies/walkers/contract.hpp"

#include <vector>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_stomp{"snd_stomp"};
const rt::ClassRef cls_spinsmoke{"spinsmoke"};
const rt::ClassRef cls_spinthump{"spinthump"};
const rt::ClassRef cls_100pts{"100pts"};
const rt::ClassRef cls_crumblebones{"crumblebones"};

constexpr double kLedgeDepth = 15;      // how far below its bottom a ledge-aware walker looks for a top
constexpr double kSlopeNear = 5;        // a slope this close below keeps it from turning
constexpr double kHeroHeight = 32;
constexpr double kCeilingRebound = 1;

bool enemy_in(double l, double t, double r, double b, const rt::Instance* me) {
    return rt::collision_rect(l, t, r, b, cls::parenemy, false, me) ||
           rt::collision_rect(l, t, r, b, cls::parenemy2, false, me);
}

bool wall_in(double l, double t, double r, double b) { return motion::solid_in(l, t, r, b, false); }
}  // namespace

// ---------------------------------------------------------------- the hero's touch

void ContactEnemy::touch_hero(rt::Instance& hero) {
    const Contact& c = contact();
    if (c.guard && c.guard(*this)) return;
    if (c.star_check && rt::exists(cls::invincibility)) return;
    const double lift = c.moving ? static_cast<double>(vspeed) : 0;
    const bool above = hero.y < y - (c.margin + lift);
    const bool spinning = hero::spinning(hero);
    switch (c.rule) {
        case ContactRule::None:
            return;
        case ContactRule::Stompable:
            if (!above) return hurt(hero);
            return spinning ? spin_kill(hero) : stomp(hero);
        case ContactRule::StompOnly:
            if (!above) return hurt(hero);
            return spinning ? bounce_off(hero) : stomp(hero);
        case ContactRule::SpinOnly:
            return above && spinning ? spin_kill(hero) : hurt(hero);
        case ContactRule::Crumble:
            return above ? crumble(hero) : hurt(hero);
        case ContactRule::Spiky:
            return above && spinning ? bounce_off(hero) : hurt(hero);
        case ContactRule::SpikyShoe:
            if (!(above && spinning)) return hurt(hero);
            return global.drubo == Mount::shoe ? spin_kill(hero) : bounce_off(hero);
        case ContactRule::Rideable:
            if (spinning && hero.y < y - (c.spin_margin + lift)) return spin_kill(hero);
            if (hero.y > y - (c.margin + lift)) hurt(hero);
            return;  // standing on it: ride-and-pluck's business
        case ContactRule::SideHurt:
            if (hero.y > y - (c.margin + lift)) hurt(hero);
            return;
        case ContactRule::TouchHurt:
            if (!(c.spares_shoe && global.drubo == Mount::shoe)) hurt(hero);
            if (c.gone_after_touch) destroy();
            return;
    }
}

// He falls on through where the walker was, from rest.
void ContactEnemy::spin_kill(rt::Instance& hero) {
    hero.vspeed = 0;
    const Offset& p = contact().puff;
    rt::create(cls_spinsmoke, x + p.dx, y + p.dy);
    destroy();
}

void ContactEnemy::stomp(rt::Instance& hero) {
    const Contact& c = contact();
    if (!c.dry_stomp.empty() && rt::world().place_meeting(*this, x, y, c.dry_stomp)) return hurt(hero);
    const StompResult& r = c.stomp;
    if (r.cls.empty()) {
        rt::user_event(this, leavecorpse_event);
    } else if (!r.cls.found()) {
        // A pending class (`velto --list-pending`): the stomp leaves nothing until it exists.
    } else if (rt::Instance* left = rt::create(r.cls, x + r.at.dx, y + r.at.dy)) {
        if (r.enemy_look) left->sprite = sprite.get();
        if (!r.look.empty()) left->sprite = r.look;
        if (r.mirrored) left->xscale = xscale.get();
        if (r.hspeed != 0) left->hspeed = r.hspeed * hspeed;
        if (r.direct) set_number_field(*left, "direct", direct);
    }
    pointscale(*this, hero);
    hero::bounce(hero);
    destroy();
}

// The walker is untouched; the hero springs off it.
void ContactEnemy::bounce_off(rt::Instance& hero) {
    hero::bounce(hero);
    rt::audio().play(snd_stomp, 0, false);
    rt::create(cls_spinthump, hero.x, hero.y + kHeroHeight);
}

void ContactEnemy::crumble(rt::Instance& hero) {
    const Contact& c = contact();
    if (rt::Instance* bones = rt::create(cls_crumblebones, x, y)) {
        if (direct != 0) bones->xscale = direct;  // a walker that never moved faces right
        if (!c.crumble_look.empty()) bones->sprite = c.crumble_look;
    }
    pointscale_silent(*this, hero);
    hero::bounce(hero);
    destroy();
}

void ContactEnemy::hurt(rt::Instance& hero) { hero::hurt(hero); }

// ---------------------------------------------------------------- tail spin and bumped block

void ContactEnemy::knock_out(Knockout how) {
    if (how == Knockout::Corpse) rt::user_event(this, leavecorpse_event);
    else if (how == Knockout::Flip) rt::user_event(this, flipover_event);
}

// The spinner keeps its own chain.
void ContactEnemy::touch_spinner(rt::Instance& spinner) {
    const Knockout how = contact().spin;
    if (how == Knockout::Absent) return;
    knock_out(how);
    pointscale(*this, spinner);
    destroy();
}

// Only a block on its way up kills, and for a flat 100 outside every chain.
void ContactEnemy::touch_block(rt::Instance& block) {
    const Contact& c = contact();
    if (c.bump == Knockout::Absent || !(block.vspeed < 0)) return;
    rt::audio().play(snd_kick, 0, false);
    rt::create(cls_100pts, x + c.popup.dx, y + c.popup.dy);
    knock_out(c.bump);
    destroy();
}

// ---------------------------------------------------------------- the facing timer

double ContactEnemy::toward_hero(double speed) const {
    rt::Instance* v = hero::find();
    return v && !(v->x < x) ? speed : -speed;
}

void ContactEnemy::face_always() { hspeed = toward_hero(); }

void ContactEnemy::face_when_standing() {
    if (hspeed == 0) hspeed = toward_hero();
}

// ---------------------------------------------------------------- the walker step

// The probes ahead stand one speed beyond the box. A box's pixels are the reals that round onto
// them (half up), so its real extent runs from left - 0.5 to right + 0.5; the probe column is that
// edge moved by the speed, which puts it just outside the box on either side, as a mirror image.
void ContactEnemy::turn_at_enemies(double turn) {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return;
    if (hspeed > 0) {
        double ahead = r + 0.5 + hspeed;
        if (enemy_in(ahead, t, ahead, b, this)) hspeed = -turn;
    }
    if (hspeed < 0) {
        double ahead = l - 0.5 + hspeed;
        if (enemy_in(ahead, t, ahead, b, this)) hspeed = turn;
    }
}

// The wall column stops one pixel short of the bottom, so the ground it walks on is no wall.
void ContactEnemy::turn_at_walls(double turn) {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return;
    if (hspeed > 0) {
        double ahead = r + 0.5 + hspeed;
        if (wall_in(ahead, t, ahead, b - 1)) hspeed = -turn;
    }
    if (hspeed < 0) {
        double ahead = l - 0.5 + hspeed;
        if (wall_in(ahead, t, ahead, b - 1)) hspeed = turn;
    }
}

bool ContactEnemy::ground_below() const {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return false;
    return motion::ground_in(l, b + 1, r, b + 1);
}

void ContactEnemy::face() {
    if (hspeed > 0) direct = 1;
    else if (hspeed < 0) direct = -1;
}

// Rising into a solid (the row inside its top edge, short of its corners): pushed down out of it
// and sent back down.
void ContactEnemy::bump_ceiling() {
    auto ceiling = [this] {
        int l, t, r, b;
        return bbox(l, t, r, b) && motion::solid_in(l + 1, t + 1, r - 1, t + 1, false);
    };
    if (!ceiling()) return;
    motion::push_out(*this, 0, 1, ceiling);
    vspeed = kCeilingRebound;
}

void ContactEnemy::ledge_turn(double turn, int probe) {
    int l, t, r, b;
    if (!bbox(l, t, r, b)) return;
    if (rt::collision_rect(l, b, r, b + kSlopeNear, cls::slopeparent, true)) return;
    auto top_under = [&](double column) {
        return rt::collision_rect(column, b - 1, column, b + kLedgeDepth, cls::solidtop, false) != nullptr;
    };
    if (hspeed > 0 && !top_under(l + probe)) hspeed = -turn;
    else if (hspeed < 0 && !top_under(r - probe)) hspeed = turn;
}

void ContactEnemy::walkerstep(const Stride& s) {
    turn_at_enemies(s.turn);
    turn_at_walls(s.turn);
    if (ground_below()) {
        gravity = 0;
        if (!s.hopping) vspeed = 0;
    } else {
        gravity = s.gravity;
    }
    motion::cap_fall(*this, s.fall_cap);
    if (s.facing) face();
    motion::climb_out_of_slopes(*this);
    if (s.ceiling && vspeed < 0) bump_ceiling();
    if (s.ledge) ledge_turn(s.turn, s.probe);
}

}  // namespace velto
