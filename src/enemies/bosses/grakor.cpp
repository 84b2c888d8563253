// The final boss `grakor`: on a floor of bricks over lava it hops, turns to face the hero and
// breathes fire that drifts down and runs along the floor; every so often it leaps to the ceiling
// above him and pounds down. Bricks under the pound shatter and it falls through; in the lava it
// sinks and is gone, which brings out the goal. On plain floor it looks round three times and
// wakes itself again.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_grakor{"spr_grakor"};
const rt::SpriteRef spr_grakor_flip{"spr_grakor_flip"};
const rt::SpriteRef spr_grakorfire{"spr_grakorfire"};
const rt::SpriteRef spr_grakorfire_drop{"spr_grakorfire_drop"};
const rt::SoundRef snd_fyrling{"snd_fyrling"};
const rt::SoundRef snd_grakorfall{"snd_grakorfall"};
const rt::SoundRef snd_thunder{"snd_thunder"};
const rt::SoundRef snd_stomp{"snd_stomp"};
const rt::SoundRef snd_music_boss{"snd_music_boss"};
const rt::ClassRef cls_grakor{"grakor"};
const rt::ClassRef cls_grakorfire{"grakorfire"};
const rt::ClassRef cls_shard{"shard"};
const rt::ClassRef cls_spinthump{"spinthump"};
const rt::ClassRef cls_endboss{"endboss"};

constexpr double kHeight = 48;
constexpr double kFloat = 0.05;  // its gravity off the ground
constexpr double kTurnSpeed = 0.15;
constexpr double kTurnDone = 4.9;
constexpr double kGrid = 16;
constexpr double kHangY = 16;
constexpr double kCeilingRow = 24;

// Rounds to the nearest multiple of 16, a half going up: 100 gives 6.25 and so 96, while 104 gives
// 6.5 and so 112.
double snap(double v) { return rt::round_half_up(v / kGrid) * kGrid; }

// Its states: on the floor (idle, turning, winding up), up to the ceiling and down, and sinking.
enum State : int {
    // The order matters, because the code compares these with < and >: from leaping up gravity is
    // off and lava counts, at idle and below lava is ignored. look1 to look3 must stay
    // consecutive, since step adds 1 to move on.
    sinking = -4,
    winding = -3,
    hanging = -2,
    turning_round = -1,
    idle = 0,
    leaping = 1,
    pounding = 2,
    landed = 3,
    falling = 4,
    standing = 5,
    look1 = 6,
    look2 = 7,
    look3 = 8,
};

// step reacts to position and animation, the countdown handlers to time, and each passes control
// on by setting ready or arming a countdown. jumpnow and turning keep the fire and the leap from
// starting in the middle of a hop or a turn.
struct Grakor : Boss {
    // Its countdowns; the wake that the door sets is `bosswake`.
    static constexpr int hoptimer = 0;
    static constexpr int hoprest = 1;
    static constexpr int leaptimer = 2;
    static constexpr int hangtimer = 3;
    static constexpr int checktimer = 4;
    static constexpr int looktimer = 5;
    static constexpr int firecheck = 6;
    static constexpr int firewind = 7;
    static constexpr int firebreath = 8;

    int direct = 1;  // 1 facing left, toward a hero on its left
    int ready = idle;
    int jumpnow = 0;
    int turning = 0;  // 1 toward the hero, 2 looking round after a pound
    double movex = 0;
    int dprev = 1;

    void create() {
        sprite = spr_grakor;
        anim_speed = 0;
        gravity = 0;
    }
    // Besides the door's wake this runs after the three looks round, and it has to: a leap that
    // takes off leaves its own countdown unset and clears the fire check.
    void wake() {
        alarm[hoptimer] = 10;
        alarm[leaptimer] = 200;
        alarm[firecheck] = 60;
        jumpnow = 1;
    }
    bool solid_below() const {
        int l, t, r, b;
        return bbox(l, t, r, b) && motion::solid_in(l, b + 1, r, b + 1, false);
    }
    void settle() {
        vspeed = 0;
        x = snap(x);
        y = snap(y);
    }
    // At 0.15 frames a step the animation passes kTurnDone after 33 steps (4.9 / 0.15 is about
    // 32.7), which step takes as the end.
    void start_turn(int how) {
        turning = how;
        sprite = spr_grakor_flip;
        frame = 0;
        anim_speed = kTurnSpeed;
    }
    void stand_still(double f) {
        sprite = spr_grakor;
        frame = f;
        anim_speed = 0;
    }
    int facing_of(const rt::Instance& v) const { return x > v.x ? 1 : -1; }
    void step() {
        // Sinking, nothing holds it up.
        if (ready == sinking) {
            gravity = kFloat;
        } else {
            int l, t, r, b;
            if (bbox(l, t, r, b) && rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false)) {
                gravity = 0;
                // Not from leaping up, or the floor it has just left would cancel the speed of the
                // leap.
                if (ready < leaping) vspeed = 0;
            } else {
                gravity = kFloat;
            }
        }
        // Overrides the gravity set above, so the leap flies a straight line and the pound and the
        // fall keep a constant speed.
        if (ready > idle) gravity = 0;
        if (ready == idle) {
            if (rt::Instance* v = hero::find()) {
                dprev = direct;
                direct = facing_of(*v);
                if (direct != dprev) {
                    jumpnow = 0;
                    ready = turning_round;
                    start_turn(1);
                }
            }
        }
        // The leap aims at y 16 and moves 4 pixels a step, so it can end a little past that row;
        // snap turns 14.5 into 16.
        if (ready == leaping && y < 17) {
            speed = 0;
            x = snap(x);
            y = snap(y);
            stand_still(4);
            alarm[hangtimer] = 10;
            ready = hanging;
        }
        // landed lasts two steps, until checktimer runs out; in that time the bricks below see it
        // and shatter, and check_floor then looks at what is left.
        if (ready == pounding && solid_below()) {
            rt::audio().play(snd_thunder, 0, false);
            settle();
            ready = landed;
            alarm[checktimer] = 2;
            stand_still(5);
        }
        // A fall ends in standing and not in landed, so the bricks it comes down on hold: one
        // pound breaks one layer.
        if (ready == falling && solid_below()) {
            settle();
            ready = standing;
            alarm[looktimer] = 20;
        }
        if (turning > 0 && frame > kTurnDone) {
            if (ready == turning_round) {
                turning = 0;
                jumpnow = 1;
                ready = idle;
                stand_still(0);
            } else if (ready == look1 || ready == look2) {
                // pound set direct to 1, so the three looks are drawn with 1, -1 and 1.
                ready = ready + 1;
                direct = -direct;
                frame = 0;
            } else if (ready == look3) {
                alarm[bosswake] = 1;
                ready = idle;
                turning = 0;
                stand_still(0);
                // Facing the hero now keeps the idle test from starting another turn at once.
                if (rt::Instance* v = hero::find()) direct = facing_of(*v);
                dprev = direct;
            }
        }
    }

    // ---- the hop ----
    void hop() {
        if (ready == idle) {
            stand_still(1);
            // The one-pixel lift takes the row under its box off the floor, or step would clear
            // vspeed again. From -1 with gravity 0.05 it rises for about 20 steps and is down
            // after about 40, the wait given to hoprest.
            y -= 1;
            vspeed = -1;
            jumpnow = 0;
        }
        alarm[hoprest] = 40;
    }
    void rest() {
        if (ready == idle) frame = 0;
        jumpnow = 1;
        alarm[hoptimer] = 10;
    }

    // ---- the fire chain ----
    void check_fire() {
        if (ready > idle) return;
        // Both tests are needed, since rest can set jumpnow again in the middle of a turn. Trying
        // again each step starts the fire as soon as it is free.
        if (jumpnow == 0 || turning != 0) {
            alarm[firecheck] = 1;
            return;
        }
        // winding stops step from turning it and leap from taking off during the 14 steps (7 and
        // 7) to the flame.
        ready = winding;
        jumpnow = 0;
        stand_still(2);
        alarm[firewind] = 7;
    }
    void wind_up() {
        if (ready > idle) return;
        frame = 3;
        alarm[firebreath] = 7;
    }
    void breathe() {
        if (ready > idle) return;
        rt::audio().play(snd_fyrling, 0, false);
        rt::create(cls_grakorfire, x, y + 8);
        ready = idle;
        stand_still(0);
        jumpnow = 1;
        alarm[firecheck] = 50;
    }

    // ---- the leap and pound ----
    void leap() {
        if (jumpnow == 0 || turning != 0 || ready == winding) {
            // Put off, not dropped: apart from wake nothing else sets this countdown.
            alarm[leaptimer] = 30;
            return;
        }
        jumpnow = 0;
        ready = leaping;
        y -= 1;
        vspeed = 0;
        if (rt::Instance* v = hero::find()) {
            direct = facing_of(*v);
            movex = snap(v->x);
        } else {
            movex = snap(x);
        }
        // Not into a ceiling block: a spot nearer the goal.
        if (rt::collision_point(movex + 8, kCeilingRow, cls::solid, false) ||
            rt::collision_point(movex - 8, kCeilingRow, cls::solid, false)) {
            // One grid cell and no second test: from 160 with the goal at 300 it aims for 176.
            // Without a goal the spot stays.
            if (rt::Instance* goal = rt::first(cls_endboss)) movex += goal->x > movex ? kGrid : -kGrid;
        }
        speed = 4;
        direction = rt::point_direction(x, y, movex, kHangY);
        stand_still(0);
        // hanging lies below idle, so check_fire's test on ready would let a pending check through
        // at the ceiling.
        alarm[firecheck] = 0;
    }
    void pound() {
        vspeed = 4;
        ready = pounding;
        direct = 1;
    }
    void check_floor() {
        if (motion::solid_in(x - 16, y + kHeight, x + 15, y + kHeight, false)) {
            alarm[looktimer] = 20;
            ready = standing;
        } else {
            vspeed = 3;
            ready = falling;
        }
    }
    void look_round() {
        ready = look1;
        start_turn(2);
    }

    // ---- terrain ----
    // Pounding or falling, only a solid stops it: a one-way top would hold it for ever.
    void land(rt::Instance& top) {
        if (ready == sinking) return;
        if ((ready == pounding || ready == falling) && !top.is(cls::solid)) return;
        motion::land_on_top(*this, top, int(kHeight));
    }
    void touch_lava(rt::Instance&) {
        // sinking lies below idle too, so the first touch counts and later ones do not restart the
        // sound or the speed.
        if (ready <= idle) return;
        depth = 10;
        vspeed = 0.5;
        ready = sinking;
        turning = 0;
        stand_still(4);
        rt::audio().play(snd_grakorfall, 0, false);
        rt::audio().stop(snd_music_boss);
    }
    void leave_room() {
        if (below_room(*this)) destroy();
    }

    // ---- the hero ----
    // Only a spin jump from above bounces off; any other touch burns, star or not.
    void touch_hero(rt::Instance& v) {
        // The line moves with the boss's own speed: with y at 100 the hero must be above 81 while
        // it is still, above 77 while it pounds at 4.
        if (v.y < y - 19 - vspeed && hero::spinning(v)) {
            hero::bounce(v);
            rt::audio().play(snd_stomp, 0, false);
            rt::create(cls_spinthump, v.x, v.y + 32);
        } else {
            hero::hurt(v);
        }
    }
    void draw() { rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 0xffffff, 1); }
};

// A shared slot would let one countdown overwrite the other; firebreath is the highest of its own,
// at 8.
static_assert(Boss::bosswake > Grakor::firebreath, "the wake must keep a countdown of its own");

rt::Registration<Grakor> reg_grakor("grakor", std::string(enemy_parent("grakor")), [](auto& c) {
    c.field("direct", &Grakor::direct);
    c.field("ready", &Grakor::ready);
    c.field("jumpnow", &Grakor::jumpnow);
    c.field("turning", &Grakor::turning);
    c.field("movex", &Grakor::movex);
    c.field("dprev", &Grakor::dprev);
    c.on_create(&Grakor::create);
    c.on_alarm(Boss::bosswake, &Grakor::wake);
    c.on_alarm(Grakor::hoptimer, &Grakor::hop);
    c.on_alarm(Grakor::hoprest, &Grakor::rest);
    c.on_alarm(Grakor::leaptimer, &Grakor::leap);
    c.on_alarm(Grakor::hangtimer, &Grakor::pound);
    c.on_alarm(Grakor::checktimer, &Grakor::check_floor);
    c.on_alarm(Grakor::looktimer, &Grakor::look_round);
    c.on_alarm(Grakor::firecheck, &Grakor::check_fire);
    c.on_alarm(Grakor::firewind, &Grakor::wind_up);
    c.on_alarm(Grakor::firebreath, &Grakor::breathe);
    c.on_step(&Grakor::step);
    c.on_collision("solidtop", &Grakor::land);
    c.on_collision("lava", &Grakor::touch_lava);
    c.on_collision("velto", &Grakor::touch_hero);
    c.on_collision("parprojectile", [](Grakor&, rt::Instance& shot) {
        rt::user_event(&shot, Projectile::fizzle_event);
    });
    c.on_outside_room(&Grakor::leave_room);
    c.on_draw(&Grakor::draw);
});

// ---------------------------------------------------------------- its fire

struct GrakorFire : ContactEnemy {
    int ready = 0;  // 1 running along a floor

    void create() {
        sprite = spr_grakorfire_drop;
        anim_speed = 0.15;
        rt::Instance* v = hero::find();
        // Here direct is the sign of travel, the reverse of the boss's: -1 is left, also when
        // there is no hero.
        direct = (!v || x > v->x) ? -1 : 1;
        hspeed = direct;
        vspeed = 1;
    }
    void step() {
        const rt::View& view = rt::view();
        // With view.x at 100 it lasts from x 84 to 436.
        if (x < view.x - 16 || x > view.x + 336 || y > view.y + 256 || y < view.y - 16) destroy();
    }
    void land(rt::Instance& top) {
        if (ready != 0 || !land_on(top, 16)) return;
        ready = 1;
        sprite = spr_grakorfire;
    }
    void draw() { rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 0xffffff, 1); }
};

Contact grakorfire_contact() { return hurts_by_touch(); }

EnemyRegistration<GrakorFire> reg_grakorfire("grakorfire", grakorfire_contact(), [](auto& c) {
    // direct comes from a base, so its plain pointer has the base's type; the cast makes it a
    // member of GrakorFire for the builder.
    c.field("direct", static_cast<int GrakorFire::*>(&GrakorFire::direct));
    c.field("ready", &GrakorFire::ready);
    c.on_create(&GrakorFire::create);
    c.on_step(&GrakorFire::step);
    c.on_collision("solidtop", &GrakorFire::land);
    c.on_draw(&GrakorFire::draw);
});

// ---------------------------------------------------------------- its floor

// A brick shatters under the boss's pound while the boss stands landed on it.
struct GrakorBrick : Piece {
    void step() {
        rt::Instance* g = rt::collision_point(x + 8, y - 1, cls_grakor, false);
        if (!g || static_cast<Grakor*>(g)->ready != landed) return;
        struct Piece4 {
            double dx, direction;
        };
        // Angles run counterclockwise from the right: two shards fly up and right from x + 8, two
        // up and left from x.
        for (const Piece4& p : {Piece4{8, 45}, Piece4{8, 60}, Piece4{0, 120}, Piece4{0, 135}}) {
            if (rt::Instance* s = rt::create(cls_shard, x + p.dx, y)) {
                s->speed = 3;
                s->direction = p.direction;
            }
        }
        destroy();
    }
};

rt::Registration<GrakorBrick> reg_grakorbrick("grakorbrick", "solid", [](auto& c) {
    named_look(c);
    c.on_step(&GrakorBrick::step);
});

}  // namespace
}  // namespace velto
