// The pacing throwers: `hammervak`, `boomerangvak`, `firevak` and the heavy `sledgevak`. Each paces
// 35 pixels to and fro, always faces the hero, hops every 150 frames (high under a row of bumpable
// blocks, down through the row it stands on) and throws on its own beat. The hammer, boomerang and
// sledge throwers wind up only while standing on a top; the fire thrower spits in the air too.
// The sledge thrower thuds when it comes down from a jump, which shakes the view.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/fields.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

constexpr double kPace = 0.5;
constexpr int kPaceFrames = 70;
constexpr int kJumpFrames = 150;
constexpr double kFallCap = 4;
constexpr double kHighJump = -7;
constexpr double kCeilingRebound = 1;
constexpr int kWhite = 0xffffff;

const rt::SoundRef snd_hammer{"snd_hammer"};
const rt::SoundRef snd_crunge{"snd_crunge"};

// What tells one thrower from another.
struct ThrowerKind {
    const char* cls;
    rt::SpriteRef look;
    rt::SpriteRef throw_look;
    rt::ClassRef shot;
    double shot_dx;     // the shot leaves from (x + shot_dx, y)
    double shot_speed;  // times its facing
    int first_throw;    // the throw timer at creation
    int windup;         // from the throw look to the shot (fire: the spit look's length)
    int after_throw;    // the throw timer once the shot has left
    bool spits = false; // no wind-up and no ground needed: the shot leaves at once
    bool big = false;   // 32 by 32, x its centre
};

const ThrowerKind kThrowers[] = {
    {"hammervak", "spr_hammervak", "spr_hammervak_throw", "vakhammer", 8, 2, 25, 25, 75},
    {"boomerangvak", "spr_boomerangvak", "spr_boomerangvak_throw", "boomerang", 0, 1.5, 25, 25, 100},
    {"firevak", "spr_firevak", "spr_firevak_spit", "vakfire", 8, 3, 100, 5, 100, true},
    {"sledgevak", "spr_sledgevak", "spr_sledgevak_throw", "vakhammer", 0, 2, 25, 25, 75, false, true},
};

struct Thrower : ContactEnemy {
    static constexpr int pacetimer = 0;
    static constexpr int jumptimer = 1;
    static constexpr int throwtimer = 2;
    static constexpr int shottimer = 3;

    int throughsolid = 0;  // 1 dropping from a row of blocks, 2 inside a top, 0 on terrain again
    int ready = 0;         // the sledge thrower: 1 from a jump until its thud

    const ThrowerKind& kind() const { return row<ThrowerKind>(); }
    bool big() const { return kind().big; }
    double left() const { return big() ? x - 16 : double(x); }
    double right() const { return x + 15; }
    int height() const { return big() ? 32 : 16; }

    bool top_in(double top, double bottom) const {
        return rt::collision_rect(left(), top, right(), bottom, cls::solidtop, false, this) != nullptr;
    }
    bool block_on(double line) const {
        return rt::collision_rect(left(), line, right(), line, cls::parblock, false, this) != nullptr;
    }

    void create() {
        sprite = kind().look;
        gravity = motion::kGravity;
        hspeed = -kPace;
        anim_speed = 0.15;
        direct = -1;  // the side it walks, until it sees the hero
        alarm[pacetimer] = kPaceFrames;
        alarm[jumptimer] = kJumpFrames;
        alarm[throwtimer] = kind().first_throw;
    }

    void turn() {
        hspeed = -hspeed;
        alarm[pacetimer] = kPaceFrames;
    }

    // A high jump under a row of blocks, a hop otherwise; standing on a row, it drops through it.
    void jump() {
        const double line_above = big() ? y - 24 : y - 40;
        const double line_below = big() ? y + 34 : y + 17;
        vspeed = block_on(line_above) ? kHighJump : (big() ? -3 : -4);
        if (block_on(line_below)) throughsolid = 1;
        y -= 1;
        if (big()) ready = 1;
        alarm[jumptimer] = kJumpFrames;
    }

    bool grounded() const { return throughsolid == 0 && top_in(y + height(), y + height()); }

    void wind_up() {
        const ThrowerKind& k = kind();
        if (k.spits) {
            loose_shot();
            sprite = k.throw_look;
            alarm[shottimer] = k.windup;
            alarm[throwtimer] = k.after_throw;
            return;
        }
        if (!grounded()) {
            alarm[throwtimer] = 1;
            return;
        }
        sprite = k.throw_look;
        alarm[shottimer] = k.windup;
    }

    void loose_shot() {
        const ThrowerKind& k = kind();
        if (rt::Instance* s = rt::create(k.shot, x + k.shot_dx, y)) {
            s->hspeed = k.shot_speed * direct;
            if (k.spits) set_number_field(*s, "direct", direct);  // the fireball's facing
        }
    }

    void release() {
        const ThrowerKind& k = kind();
        sprite = k.look;
        if (k.spits) return;
        loose_shot();
        rt::audio().play(snd_hammer, 0, false);
        alarm[throwtimer] = k.after_throw;
    }

    void thud() {
        if (ready == 1 && vspeed > 0) {
            rt::audio().play(snd_crunge, 0, false);
            ready = 0;
        }
    }

    void step() {
        const double h = height();
        // The ground under it, unless it is passing through terrain.
        if (throughsolid == 0 &&
            (top_in(y + h, y + h) ||
             rt::collision_rect(left(), y + h, right(), y + h, cls::slopeparent, true, this))) {
            if (big()) thud();
            gravity = 0;
            if (vspeed > 0) vspeed = 0;
        } else {
            gravity = motion::kGravity;
        }
        motion::cap_fall(*this, kFallCap);
        motion::climb_out_of_slopes(*this);
        if (rt::Instance* v = hero::find()) {
            if (x > v->x) direct = -1;
            else if (x < v->x) direct = 1;
        }
        if (throughsolid == 2 && !top_in(y + 2, y + h)) throughsolid = 0;
        if (throughsolid == 1 && top_in(y + 2, y + h)) throughsolid = 2;
        // A plain ceiling pushes it down; a row of bumpable blocks lets it through.
        auto plain_ceiling = [this] {
            return rt::collision_rect(left(), y + 1, right(), y + 1, cls::solid, false, this) != nullptr;
        };
        if (throughsolid == 0 && plain_ceiling() &&
            !rt::collision_rect(left(), y + 1, right(), y + 1, cls::parblock, false, this)) {
            motion::push_out(*this, 0, 1, plain_ceiling);
            vspeed = kCeilingRebound;
        }
    }

    void land(rt::Instance& top) {
        if (throughsolid != 0) return;
        const bool falling = vspeed > 0;
        if (land_on(top, height()) && big() && falling && ready == 1) {
            rt::audio().play(snd_crunge, 0, false);
            ready = 0;
        }
    }

    // The 16-pixel throwers mirror within their own 16 pixels; the sledge thrower about its centre.
    void draw() {
        const double rx = std::round(double(x));
        if (big()) rt::draw_sprite_ext(sprite, frame, rx, y, direct, 1, 0, kWhite, 1);
        else if (direct == 1) rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
    }
};

// Stomped from above (the window moves with its own rise), spun away without points, knocked out
// by the tail and by a block bumped up under it.
Contact thrower_contact() {
    Contact c;
    c.moving = true;
    c.stomp = knocked_off();
    return c;
}

rt::TableRegistration<Thrower> reg_throwers(kThrowers, enemy_parent, [](auto& c) {
    join_contract(c, thrower_contact());
    c.field("direct", static_cast<int Thrower::*>(&Thrower::direct));
    c.field("throughsolid", &Thrower::throughsolid);
    c.field("ready", &Thrower::ready);
    c.on_create(&Thrower::create);
    c.on_alarm(Thrower::pacetimer, &Thrower::turn);
    c.on_alarm(Thrower::jumptimer, &Thrower::jump);
    c.on_alarm(Thrower::throwtimer, &Thrower::wind_up);
    c.on_alarm(Thrower::shottimer, &Thrower::release);
    c.on_step(&Thrower::step);
    c.on_collision("solidtop", &Thrower::land);
    c.on_draw(&Thrower::draw);
});

}  // namespace
}  // namespace velto
