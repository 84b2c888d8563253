// The angry sun: it rides along in a top corner of the view, spins there, then swoops down across
// the screen in a half circle to the other corner, again and again while the hero is inside its
// stretch of the level. Its mover keeps the cycle as an offset from the view's top-left corner.
#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_angrysun{"spr_angrysun"};
const rt::ClassRef cls_angrysun_movement{"angrysun_movement"};

constexpr double kRightX = 256, kLeftX = 48, kCornerY = 64;
constexpr double kSpeed = 4;
constexpr double kDown = 270;
constexpr double kSpinTurn = 15;  // a turn in 24 frames
constexpr double kSwoopTurn = 2;  // half a circle in 90 frames
// Five whole turns at kSpinTurn (120 x 15 = 1800 degrees), so the circle closes where it began and
// the snap back to the corner in spun() hardly shows.
constexpr int kSpinFrames = 120;
constexpr int kStillFrames = 15;
// At 4 px and 2 degrees a frame the half circle has a radius of about 115 px, so it spans some 229
// px where the corners lie 208 apart; corner() takes up the difference.
constexpr int kSwoopFrames = 90;
constexpr int kFirstPhase = 10;

// The mover's phases.
enum SunPhase : int { still = 0, spin_right = 1, spin_left = 2, swoop_from_right = 3, swoop_from_left = 4 };

// Runs as a chain of alarms: each handler arms one successor, in the order corner, spin, pause,
// swoop, opposite corner. A handler that returned without arming one would end the cycle.
struct SunMover : rt::Instance {
    static constexpr int righttimer = 0;
    static constexpr int rightspuntimer = 1;
    static constexpr int rightswooptimer = 2;
    static constexpr int lefttimer = 3;
    static constexpr int leftspuntimer = 4;
    static constexpr int leftswooptimer = 5;

    int ready = still;
    double xmin = 0, xmax = 0;

    void create() {
        visible = false;
        ready = still;
        xmin = 0;
        xmax = rt::room_width();
        alarm[righttimer] = kFirstPhase;
    }
    // Clearing the phase along with the speed keeps step() from turning the heading during a rest.
    void halt() {
        speed = 0;
        ready = still;
    }
    // Spins and swoops alike start straight down, so the heading left over from the last phase has
    // to be reset here before step() bends the path.
    void set_off(int phase) {
        speed = kSpeed;
        direction = kDown;
        ready = phase;
    }
    // At a corner: spins there once the hero is in range, else looks again next frame.
    void corner(double cx, int timer, int phase, int next_timer) {
        halt();
        rt::Instance* v = hero::find();
        // Both limits are exclusive, and a missing hero counts as out of range. The range is
        // tested only here, so a spin or swoop under way runs to its end. While waiting, the mover
        // stays where it stopped, as the snap to the corner comes after this test.
        if (!v || !(v->x > xmin && v->x < xmax)) {
            alarm[timer] = 1;
            return;
        }
        x = cx;
        y = kCornerY;
        set_off(phase);
        alarm[next_timer] = kSpinFrames;
    }
    void right_corner() { corner(kRightX, righttimer, spin_right, rightspuntimer); }
    void left_corner() { corner(kLeftX, lefttimer, spin_left, leftspuntimer); }
    void spun(double cx, int next_timer) {
        x = cx;
        y = kCornerY;
        halt();
        alarm[next_timer] = kStillFrames;
    }
    void right_spun() { spun(kRightX, rightswooptimer); }
    void left_spun() { spun(kLeftX, leftswooptimer); }
    // Named for the way it travels, while the timers are named for the corner: the right swoop
    // timer fires this, and it arms the left corner's.
    void swoop_left() {
        set_off(swoop_from_right);
        alarm[lefttimer] = kSwoopFrames;
    }
    void swoop_right() {
        set_off(swoop_from_left);
        alarm[righttimer] = kSwoopFrames;
    }
    void step() {
        switch (ready) {
            case spin_right: direction = direction + kSpinTurn; break;
            case spin_left: direction = direction - kSpinTurn; break;
            // From 270 (down) the heading falls through 180 (left) to 90 (up); the swoop from the
            // left rises through 360 (right) instead.
            case swoop_from_right: direction = direction - kSwoopTurn; break;
            case swoop_from_left: direction = direction + kSwoopTurn; break;
            default: break;
        }
    }
};

rt::Registration<SunMover> reg_mover("angrysun_movement", std::string(enemy_parent("angrysun_movement")), [](auto& c) {
    c.field("ready", &SunMover::ready);
    c.field("xmin", &SunMover::xmin);
    c.field("xmax", &SunMover::xmax);
    c.on_create(&SunMover::create);
    c.on_alarm(SunMover::righttimer, &SunMover::right_corner);
    c.on_alarm(SunMover::rightspuntimer, &SunMover::right_spun);
    c.on_alarm(SunMover::rightswooptimer, &SunMover::swoop_left);
    c.on_alarm(SunMover::lefttimer, &SunMover::left_corner);
    c.on_alarm(SunMover::leftspuntimer, &SunMover::left_spun);
    c.on_alarm(SunMover::leftswooptimer, &SunMover::swoop_right);
    c.on_step(&SunMover::step);
});

struct Angrysun : ContactEnemy {
    double xmin = 0, xmax = 0;
    rt::InstanceId mover;

    void create() {
        sprite = spr_angrysun;
        anim_speed = 0.25;
        xmin = 0;
        xmax = rt::room_width();
    }
    // The limits are copied once, over the full room width set by the mover's create(), and ahead
    // of its first range test 10 frames in. Later changes to the sun's own limits don't reach the
    // mover.
    void start() {
        if (auto* m = static_cast<SunMover*>(rt::create(cls_angrysun_movement, 256, 64))) {
            m->xmin = xmin;
            m->xmax = xmax;
            mover = m->id();
        }
    }
    void step() {
        rt::Instance* m = rt::get(mover);
        // Without its mover the sun keeps its last place in the room and stops following the view.
        if (!m) return;
        const rt::View& v = rt::view();
        x = v.x + m->x;
        y = v.y + m->y;
    }
};

Contact sun_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Angrysun> reg_sun("angrysun", sun_contact(), [](auto& c) {
    c.field("xmin", &Angrysun::xmin);
    c.field("xmax", &Angrysun::xmax);
    c.on_create(&Angrysun::create);
    c.on_room_start(&Angrysun::start);
    c.on_step(&Angrysun::step);
});

}  // namespace
}  // namespace velto
