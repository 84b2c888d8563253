// The castle's turning hazards: the rotating disc and its trail, the fire bars and their balls, and
// the ball and chain with its links. Every piece turns by one rule, so pieces started on one line
// through a centre keep turning as one rigid body. None of them is an enemy: they never sleep off
// view (one asleep while the rest turn on would break the line), and only their own handlers react
// to anything.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "items/projectile.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_rotodisc{"spr_rotodisc"};
const rt::SpriteRef spr_firebar{"spr_firebar"};
const rt::SpriteRef spr_firebarball{"spr_firebarball"};
const rt::SpriteRef spr_ballnchain{"spr_ballnchain"};
const rt::ClassRef cls_rotodisc_path{"rotodisc_path"};
const rt::ClassRef cls_firebarball{"firebarball"};
const rt::ClassRef cls_chains{"chains"};

// Degrees a frame; one turn takes 360 / 1.7925 = 200.84 frames. A piece moving s pixels a frame
// runs on a circle of radius s / (1.7925 degrees in radians), about 31.965 s: every 0.25 px a
// frame is 8 px further out, which is how the pieces of one hazard are spaced.
constexpr double kTurn = 1.7925;
constexpr double kPieceStep = 0.25;
constexpr double kPieceSpacing = 8;

constexpr double kDiscSpeed = 2.5;  // 80 px out
constexpr double kDiscRise = 80;
constexpr int kTrailDelay = 6;
constexpr double kTrailAlpha = 0.25;
constexpr double kBallSpeed = 1.75;  // 56 px out
constexpr double kBallRise = 56;
constexpr double kFireAnim = 0.5;
constexpr double kDiscAnim = 0.3;

// The sense of rotation a hazard takes from where it is placed: clockwise (1) on a 32 by 16 grid
// point, counter-clockwise (-1) anywhere else. A room's `ready` is set after this and wins.
int sense_by_grid(double x, double y) {
    return std::fmod(x, 32) == 0 && std::fmod(y, 16) == 0 ? 1 : -1;
}

// One frame of the turning rule: the heading turns, clockwise on screen for a sense of 1, and the
// runtime then moves the piece along it.
void turn(rt::Instance& piece, int sense) { piece.direction = piece.direction - kTurn * sense; }

// Sets a piece going right (sense 1) or left (-1); the heading follows from the speed.
void set_going(rt::Instance& piece, double speed, int sense) {
    piece.hspeed = speed * sense;
    piece.vspeed = 0;
}

void fizzle(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

// A turning piece: its sense and the rule, every step.
struct Turner : ContactEnemy {
    int ready = 1;
    void step() { turn(*this, ready); }
};

// A spin jump from above bounces off the spiky ones; the disc keeps that even under the star.
Contact spiky(bool star_check) {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.star_check = star_check;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

Contact touch_hurts() {
    Contact c = spiky(false);
    c.rule = ContactRule::TouchHurt;
    return c;
}

Contact untouched() {
    Contact c = spiky(false);
    c.rule = ContactRule::None;
    return c;
}

// ---------------------------------------------------------------- the disc and its trail

struct Rotodisc : Turner {
    void create() {
        sprite = spr_rotodisc;
        anim_speed = kDiscAnim;
        y -= kDiscRise;
        ready = sense_by_grid(x, y);
    }
    void start() {
        set_going(*this, kDiscSpeed, ready);
        if (auto* trail = rt::create_as<Turner>(cls_rotodisc_path, x, y)) trail->ready = ready;
    }
};

// Starts from the disc's point once its timer fires and runs the same circle behind it. It
// neither hurts nor can be hit.
struct RotodiscPath : Turner {
    static constexpr int starttimer = 0;
    int steady = 0;

    void create() {
        sprite = spr_rotodisc;
        anim_speed = kDiscAnim;
        alpha = kTrailAlpha;
        steady = 0;
        alarm[starttimer] = kTrailDelay;
    }
    void start() {
        set_going(*this, kDiscSpeed, ready);
        steady = 1;
    }
    void step() {
        if (steady == 1) Turner::step();
    }
};

// ---------------------------------------------------------------- the fire bars

// The bar stays where it is; its balls line up above it, ball k 8k px up at 0.25k px a frame.
struct Firebar : ContactEnemy {
    int ready = 1;
    void create() {
        sprite = spr_firebar;
        anim_speed = kFireAnim;
        ready = sense_by_grid(x, y);
    }
};

template <int Balls>
struct FirebarOf : Firebar {
    void start() {
        for (int k = 1; k <= Balls; ++k)
            if (auto* ball = rt::create_as<Turner>(cls_firebarball, x, y - kPieceSpacing * k)) {
                ball->ready = ready;
                set_going(*ball, kPieceStep * k, ready);
            }
    }
};

struct Firebarball : Turner {
    void create() {
        sprite = spr_firebarball;
        anim_speed = kFireAnim;
    }
};

// ---------------------------------------------------------------- the ball and chain

struct Ballnchain : Turner {
    static constexpr int ball_frame = 0;
    static constexpr int link_frame = 1;
    void create() {
        sprite = spr_ballnchain;
        frame = ball_frame;
        anim_speed = 0;
        ready = sense_by_grid(x, y);
    }
    // Two links at 16 and 32 px, then the ball goes up to 56 px.
    void start() {
        set_going(*this, kBallSpeed, ready);
        for (int k = 1; k <= 2; ++k)
            if (auto* link = rt::create_as<Turner>(cls_chains, x, y - 2 * kPieceSpacing * k)) {
                link->ready = ready;
                set_going(*link, 2 * kPieceStep * k, ready);
            }
        y -= kBallRise;
    }
};

struct Chains : Turner {
    void create() {
        sprite = spr_ballnchain;
        frame = Ballnchain::link_frame;
        anim_speed = 0;
    }
};

// ---------------------------------------------------------------- registration

template <class T>
void turning(rt::ClassBuilder<T>& c) {
    c.field("ready", static_cast<int T::*>(&T::ready));
    c.on_create(&T::create);
    c.on_step(&T::step);
}

// The disc and the ball stop the hero's shots and the ice shot; the rest let them pass.
template <class T>
void stops_shots(rt::ClassBuilder<T>& c) {
    c.on_collision("iceball", [](T&, rt::Instance& shot) { fizzle(shot); });
    c.on_collision("parprojectile", [](T&, rt::Instance& shot) { fizzle(shot); });
}

rt::Registration<Rotodisc> reg_rotodisc("rotodisc", std::string(enemy_parent("rotodisc")), [](auto& c) {
    join_contract(c, spiky(false));
    turning(c);
    c.on_room_start(&Rotodisc::start);
    stops_shots(c);
});
rt::Registration<RotodiscPath> reg_rotodisc_path("rotodisc_path", std::string(enemy_parent("rotodisc_path")),
                                                 [](auto& c) {
                                                     join_contract(c, untouched());
                                                     c.field("steady", &RotodiscPath::steady);
                                                     turning(c);
                                                     c.on_alarm(RotodiscPath::starttimer, &RotodiscPath::start);
                                                 });
template <class T>
void bar(rt::ClassBuilder<T>& c) {
    join_contract(c, untouched());
    c.field("ready", static_cast<int T::*>(&T::ready));
    c.on_create(&T::create);
    c.on_room_start(&T::start);
}
rt::Registration<FirebarOf<5>> reg_firebar("firebar", std::string(enemy_parent("firebar")), bar<FirebarOf<5>>);
rt::Registration<FirebarOf<10>> reg_firebar_large("firebar_large", std::string(enemy_parent("firebar_large")),
                                                  bar<FirebarOf<10>>);
rt::Registration<Firebarball> reg_firebarball("firebarball", std::string(enemy_parent("firebarball")), [](auto& c) {
    join_contract(c, touch_hurts());
    turning(c);
});
rt::Registration<Ballnchain> reg_ballnchain("ballnchain", std::string(enemy_parent("ballnchain")), [](auto& c) {
    join_contract(c, spiky(true));
    turning(c);
    c.on_room_start(&Ballnchain::start);
    stops_shots(c);
});
rt::Registration<Chains> reg_chains("chains", std::string(enemy_parent("chains")), [](auto& c) {
    join_contract(c, untouched());
    turning(c);
});

}  // namespace
}  // namespace velto
