// The water-surface walker `wiewior` and its path variants. It swims along a rest line 16 pixels
// below the surface, bobbing as it goes, and leaps out at a hero who passes close above; on land
// it hops on until it falls into water again. Out of the water it is stomped as any walker; in the
// water a stomp from above only hurts the hero.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "levels/level_paths.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

const rt::SpriteRef spr_wiewior{"spr_wiewior"};

constexpr int kWhite = 0xffffff;
constexpr double kFirstSpeed = 0.9;   // until its first turn
constexpr double kSwimSpeed = 0.5;    // after a turn or a leap
constexpr double kLeap = -5;
constexpr double kLandHop = -3;       // a leaper landing on ground hops on
constexpr double kAirGravity = 0.125;
constexpr double kFallCap = 4;
constexpr double kSink = 1;           // sinking onto the rest line from above
constexpr double kBelowSurface = 16;  // the rest line below the top of the water
constexpr double kLeapReach = 56;     // sideways, exclusive
constexpr double kLeapHeight = 32;    // the hero higher than this; no water this far above it
constexpr int kBobFrames = 10;
constexpr double kBob[] = {1, 0, -1, -2, -1, 0, 1, 2};
constexpr double kPathSpeed = 0.5;

struct SwimmerKind {
    const char* cls;
    const rt::PathRef* path;
    bool vertical;
};
const SwimmerKind kSwimmers[] = {
    {"wiewior", nullptr, false},
    {"wiewior_gora_piec", &paths::gora_piec, true},
    {"wiewior_dol_piec", &paths::dol_piec, true},
};

struct Wiewior : ContactEnemy {
    static constexpr int bobtimer = 1;

    double swimspot = 0;
    int hopnow = 0;  // 0 swimming, 1 leaping still in water, 2 leaping out of the water
    double offset = 0;
    int offsetnext = 0;

    void create() {
        sprite = spr_wiewior;
        gravity = 0;
        anim_speed = 0.15;
        swimspot = y;
        alarm[facetimer] = 2;
        alarm[bobtimer] = kBobFrames;
        const SwimmerKind& k = row<SwimmerKind>();
        if (k.path) path_start(*k.path, kPathSpeed, rt::PathEnd::Reverse, false);
    }

    void first_course() { hspeed = toward_hero(kFirstSpeed); }

    void bob() {
        offset = kBob[offsetnext];
        offsetnext = (offsetnext + 1) % 8;
        alarm[bobtimer] = kBobFrames;
    }

    bool in_water() const { return place_meeting(x, y, cls::swim); }

    void step() {
        turn_at_enemies(kSwimSpeed);
        turn_at_walls(kSwimSpeed);
        if (ground_below()) {
            gravity = 0;
            if (vspeed > 0) vspeed = hopnow == 0 ? 0 : kLandHop;
        } else if (hopnow > 0 || !in_water()) {
            // Out of the water with nothing under it, it falls, leaping or not.
            gravity = kAirGravity;
        }
        if (hopnow == 1 && !in_water()) hopnow = 2;
        motion::cap_fall(*this, kFallCap);
        face();
        motion::climb_out_of_slopes(*this);
        if (vspeed < 0 && hopnow > 0 && motion::solid_in(x - 8, y - 1, x + 7, y - 1, false)) vspeed = 1;
    }

    void touch_water(rt::Instance& water) {
        // On a path that runs up and down, the rest line goes with it.
        if (row<SwimmerKind>().vertical && hopnow == 0) swimspot = y;
        if (hopnow == 0 && y != swimspot) {
            gravity = 0;
            if (y > swimspot) y = swimspot;
            else vspeed = kSink;
        }
        if (hopnow == 2) {
            hopnow = 0;
            swimspot = water.y + kBelowSurface;
        }
        rt::Instance* v = hero::find();
        if (hopnow == 0 && v && !rt::collision_point(x, y - kLeapHeight, cls::swim, false) && v->x > x - kLeapReach &&
            v->x < x + kLeapReach && v->y < y - kLeapHeight) {
            vspeed = kLeap;
            hspeed = v->x < x ? -kSwimSpeed : kSwimSpeed;
            hopnow = 1;
        }
    }

    void land(rt::Instance& top) {
        if (land_on(top, 16) && hopnow != 0) vspeed = kLandHop;
    }

    void leave_room() { destroy(); }

    void draw() {
        if (direct == 0) return;
        const double dx = std::round(double(x));
        const double dy = hopnow == 0 && std::round(double(y)) == swimspot ? swimspot + offset : double(y);
        rt::draw_sprite_ext(sprite, frame, dx, dy, direct, 1, 0, kWhite, 1);
    }
};

Contact swimmer_contact() {
    Contact c;
    c.moving = true;
    c.puff = {-8, 0};
    c.popup = {-8, 0};
    c.stomp = knocked_off();
    c.dry_stomp = "swim";  // in water a stomp from above is just a touch
    return c;
}

rt::TableRegistration<Wiewior> registrations(kSwimmers, enemy_parent, [](auto& c) {
    join_contract(c, swimmer_contact());
    c.field("swimspot", &Wiewior::swimspot);
    c.field("hopnow", &Wiewior::hopnow);
    c.field("offset", &Wiewior::offset);
    c.field("offsetnext", &Wiewior::offsetnext);
    c.field("direct", static_cast<int Wiewior::*>(&Wiewior::direct));
    c.on_create(&Wiewior::create);
    c.on_alarm(ContactEnemy::facetimer, &Wiewior::first_course);
    c.on_alarm(Wiewior::bobtimer, &Wiewior::bob);
    c.on_step(&Wiewior::step);
    c.on_collision("swim", &Wiewior::touch_water);
    c.on_collision("solidtop", &Wiewior::land);
    c.on_outside_room(&Wiewior::leave_room);
    c.on_draw(&Wiewior::draw);
});

}  // namespace
}  // namespace velto
