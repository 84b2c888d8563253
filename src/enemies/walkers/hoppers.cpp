// The climber and the hoppers. `ringle` shuttles up and down a climbable surface, slowly up and
// twice as fast down; `skippet_red` keeps its spot, faces the hero and hops three small hops and a
// big one, 100 frames apart; `skippet_red_chase` walks after the hero, turns when he falls far
// behind and leaps at him when he is close ahead. All are stomped like a walker.
#include <algorithm>
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr int kWhite = 0xffffff;
constexpr Offset kLeftOfCentre{-8, 0};
constexpr Offset kOwnPlace{0, 0};

const rt::SpriteRef spr_ringle{"spr_ringle"};
const rt::SpriteRef spr_skippet_red{"spr_skippet_red"};
const rt::SpriteRef spr_skippet_red_chase{"spr_skippet_red_chase"};

// Rising into a solid (the row just inside its top) sends a hopper back down.
void ceiling_sends_down(rt::Instance& self) {
    int l, t, r, b;
    if (self.vspeed < 0 && self.bbox(l, t, r, b) && motion::solid_in(l, t + 1, r, t + 1, false)) self.vspeed = 1;
}

// ---------------------------------------------------------------- the climber

constexpr double kClimbUp = -0.75;
constexpr double kClimbDown = 1.5;

struct Ringle : ContactEnemy {
    void create() {
        sprite = spr_ringle;
        anim_speed = kAnimSpeed;
        vspeed = kClimbUp;
        direct = 1;
    }
    void step() {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        if (vspeed < 0 && !rt::collision_rect(l, t - 1, r, t - 1, cls::climb, false)) {
            vspeed = kClimbDown;
            direct = -1;
        }
        if (vspeed > 0 && !rt::collision_rect(l, b + 1, r, b + 1, cls::climb, false)) {
            vspeed = kClimbUp;
            direct = 1;
        }
    }
    // On the way down it is flipped in its own place, facing down.
    void draw() {
        const double top = std::round(double(y));
        if (direct == -1) rt::draw_sprite_ext(sprite, frame, x, top + 16, 1, -1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, x, top, 1, 1, 0, kWhite, 1);
    }
};

// ---------------------------------------------------------------- the hopper

constexpr int kFirstHop = 50;
constexpr int kHopEvery = 100;
constexpr double kSmallHop = -3;
constexpr double kBigHop = -5;

struct Skippet : ContactEnemy {
    static constexpr int hoptimer = 1;

    int hopcount = 0;  // small hops since the last big one

    void create() {
        sprite = spr_skippet_red;
        gravity = kGravity;
        anim_speed = 0;
        alarm[hoptimer] = kFirstHop;
    }
    void hop() {
        y -= 1;  // off the ground, so the ground test lets go
        if (hopcount > 2) {
            vspeed = kBigHop;
            hopcount = 0;
        } else {
            vspeed = kSmallHop;
            hopcount += 1;
        }
        frame = 1;
        alarm[hoptimer] = kHopEvery;
    }
    bool ground_under() const {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return false;
        return rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false, this) ||
               rt::collision_rect(l, b + 1, r, b + 1, cls::slopeparent, true, this);
    }
    void step() {
        if (rt::Instance* v = hero::find()) {
            if (v->x > x) direct = 1;
            else if (v->x < x) direct = -1;
        }
        if (ground_under()) motion::stop_fall(*this);
        else gravity = kGravity;
        motion::cap_fall(*this, motion::kFallCap);
        motion::climb_out_of_slopes(*this);
        ceiling_sends_down(*this);
    }
    void land(rt::Instance& top) {
        if (land_on(top, 16)) frame = 0;
    }
    // Unseen until it first faces the hero.
    void draw() {
        if (direct == 0) return;
        rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1);
    }
};

// ---------------------------------------------------------------- the chaser

constexpr double kChaseSpeed = 1;
constexpr double kFarBehind = 96;
constexpr double kLeapReach = 48;
constexpr int kNoTurnFrames = 25;
constexpr double kLeapRise = -4;
constexpr double kLeapSpeed = 1.5;

struct SkippetChase : ContactEnemy {
    int hop = 0;     // 1 while a leap lasts
    int noturn = 0;  // frames left before it turns back toward the hero again

    void create() {
        sprite = spr_skippet_red_chase;
        gravity = kGravity;
        anim_speed = 0;
        alarm[facetimer] = 2;
    }
    double turn_speed() const { return 1 + hop / 2.0; }
    void set_off() { hspeed = toward_hero(kChaseSpeed); }
    void step() {
        turn_at_enemies(turn_speed());
        turn_at_walls(turn_speed());
        direct = hspeed > 0 ? 1 : -1;
        if (ground_below()) {
            gravity = 0;
            if (hop == 0) vspeed = 0;
        } else {
            gravity = kGravity;
        }
        motion::cap_fall(*this, motion::kFallCap);
        motion::climb_out_of_slopes(*this);
        ceiling_sends_down(*this);
    }
    void end_step() {
        rt::Instance* v = hero::find();
        if (noturn > 0) {
            noturn -= 1;
        } else if (v) {
            if (hspeed > 0 && v->x < x - kFarBehind) {
                hspeed = -turn_speed();
                noturn = kNoTurnFrames;
            } else if (hspeed < 0 && v->x > x + kFarBehind) {
                hspeed = turn_speed();
                noturn = kNoTurnFrames;
            }
        }
        if (hop == 0) {
            hspeed = std::clamp(double(hspeed), -kChaseSpeed, kChaseSpeed);
            anim_speed = kAnimSpeed;
        } else {
            frame = 1;
        }
        // Something just over its head, or a leap under way: no leap now.
        if (rt::collision_rect(x - 8, y - 4, x + 7, y, cls::solidtop, false, this) ||
            rt::collision_rect(x - 8, y - 4, x + 7, y, cls::slopeparent, true, this) || hop != 0)
            return;
        if (!v) return;
        if (direct == 1 && x > v->x - kLeapReach && x < v->x) leap(kLeapSpeed);
        else if (direct == -1 && x < v->x + kLeapReach && x > v->x) leap(-kLeapSpeed);
    }
    void leap(double speed) {
        hop = 1;
        vspeed = kLeapRise;
        hspeed = speed;
    }
    void land(rt::Instance& top) {
        if (land_on(top, 16)) hop = 0;
    }
    void touch_slope(rt::Instance&) { hop = 0; }
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

Contact hopper_contact(Offset puff, bool moving) {
    Contact c;
    c.moving = moving;
    c.puff = puff;
    c.popup = kOwnPlace;
    c.stomp = knocked_off();
    return c;
}

EnemyRegistration<Ringle> reg_ringle("ringle", hopper_contact(kOwnPlace, false), [](auto& c) {
    c.field("direct", static_cast<int Ringle::*>(&Ringle::direct));
    c.on_create(&Ringle::create);
    c.on_step(&Ringle::step);
    c.on_draw(&Ringle::draw);
});

EnemyRegistration<Skippet> reg_skippet("skippet_red", hopper_contact(kLeftOfCentre, true), [](auto& c) {
    c.field("direct", static_cast<int Skippet::*>(&Skippet::direct));
    c.field("hopcount", &Skippet::hopcount);
    c.on_create(&Skippet::create);
    c.on_alarm(Skippet::hoptimer, &Skippet::hop);
    c.on_step(&Skippet::step);
    c.on_collision("solidtop", &Skippet::land);
    c.on_draw(&Skippet::draw);
});

EnemyRegistration<SkippetChase> reg_chase("skippet_red_chase", hopper_contact(kLeftOfCentre, true), [](auto& c) {
    c.field("direct", static_cast<int SkippetChase::*>(&SkippetChase::direct));
    c.field("hop", &SkippetChase::hop);
    c.field("noturn", &SkippetChase::noturn);
    c.on_create(&SkippetChase::create);
    c.on_alarm(ContactEnemy::facetimer, &SkippetChase::set_off);
    c.on_step(&SkippetChase::step);
    c.on_end_step(&SkippetChase::end_step);
    c.on_collision("solidtop", &SkippetChase::land);
    c.on_collision("slopeparent", &SkippetChase::touch_slope);
    c.on_draw(&SkippetChase::draw);
});

}  // namespace
}  // namespace velto
