// The cloud riders: a rider floats along the top of the view while the scrolling stays inside its
// stretch of the level, bobbing, and throws eggs that hatch into spiked walkers (the ball rider
// throws balls that bounce on and never hatch). Out of its stretch it drifts off toward the far
// side and waits just outside the room's edge. However a rider goes, it leaves a ticker behind that
// brings a new one back 1000 frames later, unless the hero is walking to the goal.
#include <algorithm>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_nimbrel{"spr_nimbrel"};
const rt::SpriteRef spr_nimbrel_throw{"spr_nimbrel_throw"};
const rt::SpriteRef spr_nimbrel_egg{"spr_nimbrel_egg"};
const rt::SpriteRef spr_nimbrel_ball{"spr_nimbrel_ball"};
const rt::SoundRef snd_hammer{"snd_hammer"};
const rt::ClassRef cls_nimbrel{"nimbrel"};
const rt::ClassRef cls_nimbrel_ball{"nimbrel_ball"};
const rt::ClassRef cls_nimbrel_egg{"nimbrel_egg"};
const rt::ClassRef cls_nimbrelticker{"nimbrelticker"};
const rt::ClassRef cls_thornet{"thornet"};
const rt::ClassRef cls_solidtop{"solidtop"};

constexpr double kAnim = 0.15;
constexpr int kBobFrames = 10;
constexpr int kBob[8] = {1, 0, -1, -2, -1, 0, 1, 2};
constexpr int kRespawnFrames = 1000;
constexpr double kHeroAccel = 0.05;
constexpr double kHeroLimit = 1.5;

// Ticker types: which rider comes back.
enum RiderType : int { plain_rider = 0, ball_rider = 1 };

// What sets the riders apart.
struct RiderKind {
    int period = 150;      // throw clock, also the first throw
    int max_thornets = 6;  // throws only while fewer than this many are awake
    double cam_accel = 0.05, cam_limit = 1.5;  // with the camera as reference
    int comes_back_as = plain_rider;
    bool balls = false;  // throws a bouncing ball instead of an egg
};

constexpr RiderKind kPlainRider{};
constexpr RiderKind kFastRider{.period = 200, .max_thornets = 5, .cam_accel = 0.1, .cam_limit = 2.5};
constexpr RiderKind kBallRider{.comes_back_as = ball_rider, .balls = true};

bool strictly_between(double v, double lo, double hi) { return v > lo && v < hi; }

// The 320 by 240 view and 16 pixels round it.
bool near_view(double x, double y) {
    const rt::View& v = rt::view();
    return x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 && y <= v.y + 256;
}

// ---------------------------------------------------------------- the egg and the ball

struct NimbrelEgg : ContactEnemy {
    int ball = 0;  // 1: a ball, which bounces on instead of hatching

    void create() {
        sprite = spr_nimbrel_egg;
        anim_speed = 0.5;
        vspeed = -4;
        gravity = 0.2;
    }
    bool ceiling() const { return motion::solid_in(x, y + 1, x + 15, y + 1, false); }
    void step() {
        if (hspeed > 0) {
            const double ahead = x + hspeed + 15;
            if (motion::solid_in(ahead, y, ahead, y + 15, false)) hspeed = -hspeed;
        } else if (hspeed < 0) {
            const double ahead = x + hspeed - 1;
            if (motion::solid_in(ahead, y, ahead, y + 15, false)) hspeed = -hspeed;
        }
        if (vspeed > 5) vspeed = 5;
        if (vspeed < 0 && ceiling()) {
            for (int n = 0; n < 64 && ceiling(); ++n) y += 1;
            vspeed = 1;
        }
        // A ball rolls on for ever: gone once it leaves the screen.
        if (ball != 0 && !near_view(x, y)) destroy();
    }
    void land() {
        if (ball == 0) {
            rt::create(cls_thornet, x + 8, y);
            destroy();
        } else {
            vspeed = -vspeed / 2;
        }
    }
    void land_on_top(rt::Instance& top) {
        if (!(vspeed > 0)) return;
        y = top.y - 16;
        land();
    }
    void land_on_slope(rt::Instance&) {
        if (vspeed > 0) land();
    }
    void leave_room() {
        if (below_room(*this)) destroy();
    }
};

Contact egg_contact() { return spiky_all_round(); }

EnemyRegistration<NimbrelEgg> reg_egg("nimbrel_egg", egg_contact(), [](auto& c) {
    c.field("ball", &NimbrelEgg::ball);
    c.on_create(&NimbrelEgg::create);
    c.on_step(&NimbrelEgg::step);
    c.on_collision("solidtop", &NimbrelEgg::land_on_top);
    c.on_collision("slopeparent", &NimbrelEgg::land_on_slope);
    c.on_outside_room(&NimbrelEgg::leave_room);
});

// ---------------------------------------------------------------- the riders

struct Nimbrel : ContactEnemy {
    static constexpr int throwtimer = 0;
    static constexpr int bobtimer = 1;
    static constexpr int entrytimer = 2;

    double xmin = 0, xmax = 0;
    double offset = 0;
    int offsetnext = 0;

    const RiderKind& kind() const { return row<RiderKind>(); }
    double middle() const { return xmin + (xmax - xmin) / 2; }

    void create() {
        sprite = spr_nimbrel;
        anim_speed = kAnim;
        visible = false;
        xmin = 0;
        xmax = rt::room_width();
        alarm[throwtimer] = kind().period;
        alarm[bobtimer] = kBobFrames;
        alarm[entrytimer] = 1;
    }
    // Just outside the view, on the side away from the range's far end.
    void enter() {
        visible = true;
        rt::Instance* cam = rt::first(cls::camera);
        if (!cam) return;
        const rt::View& v = rt::view();
        x = cam->x > middle() ? v.x - 64 : v.x + 384;
    }
    void bob() {
        offset = kBob[offsetnext];
        offsetnext = (offsetnext + 1) % 8;
        alarm[bobtimer] = kBobFrames;
    }
    void step() {
        const rt::View& v = rt::view();
        rt::Instance* ref = nullptr;
        double accel = kHeroAccel, limit = kHeroLimit;
        rt::Instance* cam = rt::first(cls::camera);
        if (cam && !rt::exists(cls::autoscroll)) {
            ref = cam;
            accel = kind().cam_accel;
            limit = kind().cam_limit;
        } else {
            ref = hero::find();
        }
        if (ref) {
            if (strictly_between(ref->x, xmin, xmax)) {
                if (ref->x > x) hspeed += accel;
                else if (ref->x < x) hspeed -= accel;
                x = std::clamp(double(x), v.x - 15, v.x + 319);
            } else if (ref->x > middle()) {
                hspeed -= accel;
            } else if (ref->x < middle()) {
                hspeed += accel;
            }
            hspeed = std::clamp(double(hspeed), -limit, limit);
        } else {
            hspeed = 0;
        }
        // Parked just outside the room's edge until the reference comes back into range.
        if (x < v.x - 32) x = -32;
        else if (x > v.x + 336) x = rt::room_width() + 16;
        y = v.y + 16 + offset;
    }
    void start_throw() {
        alarm[throwtimer] = kind().period;
        rt::Instance* v = hero::find();
        if (!v || !strictly_between(v->x, xmin, xmax)) return;
        if (rt::count(cls_thornet) >= kind().max_thornets) return;
        sprite = spr_nimbrel_throw;
        frame = 0;
        anim_speed = kAnim;
    }
    void throw_done() {
        if (sprite.get() != spr_nimbrel_throw.id()) return;
        sprite = spr_nimbrel;
        auto* egg = static_cast<NimbrelEgg*>(rt::create(cls_nimbrel_egg, x, y));
        if (egg) {
            if (kind().balls) {
                egg->ball = 1;
                egg->sprite = spr_nimbrel_ball;
                egg->hspeed = hspeed > 0 ? 1 : -1;
            } else {
                egg->hspeed = double(hspeed);
            }
        }
        rt::audio().play(snd_hammer, 0, false);
    }
    // Whatever removes it, a new rider comes later.
    void leave_ticker();
};

struct Nimbrelticker : rt::Instance {
    static constexpr int backtimer = 0;

    int type = plain_rider;
    double xmin = 0, xmax = 0;

    void create() {
        visible = false;
        alarm[backtimer] = kRespawnFrames;
    }
    // During the goal walk it stays, and brings nothing.
    void bring_back() {
        if (rt::exists(cls::goalvelto)) return;
        const rt::ClassRef* cls = type == plain_rider ? &cls_nimbrel : type == ball_rider ? &cls_nimbrel_ball : nullptr;
        if (cls) {
            if (auto* r = static_cast<Nimbrel*>(rt::create(*cls, x, y))) {
                r->xmin = xmin;
                r->xmax = xmax;
            }
        }
        destroy();
    }
};

void Nimbrel::leave_ticker() {
    if (auto* t = static_cast<Nimbrelticker*>(rt::create(cls_nimbrelticker, x, y))) {
        t->type = kind().comes_back_as;
        t->xmin = xmin;
        t->xmax = xmax;
    }
}

Contact rider_contact() {
    Contact c;
    c.stomp = knocked_off();
    return c;
}

template <class T>
void rider(rt::ClassBuilder<T>& c) {
    c.field("xmin", &T::xmin);
    c.field("xmax", &T::xmax);
    c.field("offset", &T::offset);
    c.field("offsetnext", &T::offsetnext);
    c.on_create(&T::create);
    c.on_alarm(T::throwtimer, &T::start_throw);
    c.on_alarm(T::bobtimer, &T::bob);
    c.on_alarm(T::entrytimer, &T::enter);
    c.on_step(&T::step);
    c.on_animation_end(&T::throw_done);
    c.on_destroy(&T::leave_ticker);
}

EnemyRegistration<Nimbrel> reg_nimbrel("nimbrel", rider_contact(), [](auto& c) {
    c.row(kPlainRider);
    rider(c);
});

EnemyRegistration<Nimbrel> reg_nimbrel_uzyj("nimbrel_uzyj", rider_contact(), [](auto& c) {
    c.row(kFastRider);
    rider(c);
});

// A kind of the plain rider: only what it throws and what comes back differ.
rt::Registration<Nimbrel> reg_nimbrel_ball("nimbrel_ball", std::string(enemy_parent("nimbrel_ball")),
                                           [](auto& c) { c.row(kBallRider); });

rt::Registration<Nimbrelticker> reg_ticker("nimbrelticker", std::string(enemy_parent("nimbrelticker")), [](auto& c) {
    c.field("type", &Nimbrelticker::type);
    c.field("xmin", &Nimbrelticker::xmin);
    c.field("xmax", &Nimbrelticker::xmax);
    c.on_create(&Nimbrelticker::create);
    c.on_alarm(Nimbrelticker::backtimer, &Nimbrelticker::bring_back);
});

}  // namespace
}  // namespace velto
