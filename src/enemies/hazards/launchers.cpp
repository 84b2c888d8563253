// The launchers and cannons: scenery with a fire clock and nothing else. The four bullet launchers
// fire every 200 frames unless the hero stands right at them; the diagonal and bomb cannons fire
// every 180 while they are on screen; the side cannon aims along a diagonal at the hero's side;
// the four-way cannon fires diagonals and axes in turn every 100; the large cannon fires its large
// ball every 200 unless the hero is at it. Every shot rumbles (`snd_crunge`, which shakes the view)
// and puffs smoke. Off view they sleep, so no shots or shaking come from far away.
#include "enemies/membership.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

const rt::SoundRef snd_crunge{"snd_crunge"};

const rt::ClassRef cls_bullet{"bullet"};
const rt::ClassRef cls_bullet_side{"bullet_side"};
const rt::ClassRef cls_bullet_wdol{"bullet_wdol"};
const rt::ClassRef cls_bullet_homing{"bullet_homing"};
const rt::ClassRef cls_cannonball{"cannonball"};
const rt::ClassRef cls_largeball{"largeball"};
const rt::ClassRef cls_cannonbomb{"cannonbomb"};

const rt::SpriteRef spr_bulletdarto_diagonal{"spr_bulletdarto_diagonal"};
const rt::SpriteRef spr_bombcannon{"spr_bombcannon"};
const rt::SpriteRef spr_sidecannon{"spr_sidecannon"};
const rt::SpriteRef spr_quadcannon{"spr_quadcannon"};
const rt::SpriteRef spr_largecannon{"spr_largecannon"};

constexpr int kRetry = 10;     // frames until a held launcher looks again
constexpr double kShot = 1.5;  // every cannonball's speed

// 16 pixels around the 320 by 240 view.
bool on_screen(double x, double y) {
    const rt::View& v = rt::view();
    return x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 && y <= v.y + 256;
}

// Which of the hero's coordinates a launcher watches.
enum class Watch { X, Y };

// A bullet launcher's row.
struct BulletLauncherKind {
    const char* cls;
    rt::SpriteRef look;
    const rt::ClassRef* shot;
    Watch watch;
    bool limited;  // no shot while three of its bullets fly
};

const BulletLauncherKind kBulletLaunchers[] = {
    {"bulletdarto", "spr_bulletdarto", &cls_bullet, Watch::X, false},
    {"bulletdarto_side_wgore", "spr_bulletdarto_side_wgore", &cls_bullet_side, Watch::Y, false},
    {"bulletdarto_wdol", "spr_bulletdarto_wdol", &cls_bullet_wdol, Watch::Y, false},
    {"bulletdarto_homing", "spr_bulletdarto_homing", &cls_bullet_homing, Watch::X, true},
};

struct Launcher : rt::Instance {
    static constexpr int firetimer = 0;

    void rumble() { rt::audio().play(snd_crunge, 0, false); }
    void retry() { alarm[firetimer] = kRetry; }
    rt::Instance* fire_ball(double at_x, double at_y, double direction_deg) {
        rt::Instance* b = rt::create(cls_cannonball, at_x, at_y);
        if (b) {
            b->speed = kShot;
            b->direction = direction_deg;
        }
        return b;
    }
};

// ---------------------------------------------------------------- bullet launchers

struct BulletLauncher : Launcher {
    static constexpr int kFirst = 100;
    static constexpr int kPeriod = 200;

    const BulletLauncherKind& kind() const { return row<BulletLauncherKind>(); }

    void create() {
        sprite = kind().look;
        anim_speed = 0;
        alarm[firetimer] = kFirst;
    }
    // The hero too close (the bounds open) holds it; so do three bullets of its own kind.
    bool holds(const rt::Instance& v) const {
        const BulletLauncherKind& k = kind();
        if (k.limited && rt::count(*k.shot) > 2) return true;
        const double at = k.watch == Watch::X ? double(v.x) : double(v.y);
        const double mine = k.watch == Watch::X ? double(x) : double(y);
        return at > mine - 32 && at < mine + 48;
    }
    void fire() {
        rt::Instance* v = hero::find();
        if (!v || holds(*v)) return retry();
        alarm[firetimer] = kPeriod;
        rumble();
        rt::create(cls::smoke, x, y);
        rt::create(*kind().shot, x, y);
    }
};

rt::TableRegistration<BulletLauncher> reg_bullet_launchers(kBulletLaunchers, enemy_parent, [](auto& c) {
    c.on_create(&BulletLauncher::create);
    c.on_alarm(BulletLauncher::firetimer, &BulletLauncher::fire);
});

// ---------------------------------------------------------------- diagonal cannon

// One frame per aim: up-left, up-right, down-left, down-right.
constexpr double kDiagonalAim[] = {135, 45, 225, 315};

struct Diacannon : Launcher {
    int direct = 0;  // 1 aims right, anything else left

    void create() {
        sprite = spr_bulletdarto_diagonal;
        anim_speed = 0;
        alarm[firetimer] = 80;
    }
    // Up and away from the wall it stands on, or down when it hangs under a ceiling.
    void aim() {
        const bool ceiling = rt::collision_point(x + 8, y - 8, cls::solid, false) != nullptr;
        if (direct == 1) frame = ceiling ? 3 : 1;
        else frame = ceiling ? 2 : 0;
    }
    void fire() {
        if (!hero::find() || !on_screen(x, y)) return retry();
        alarm[firetimer] = 180;
        rumble();
        fire_ball(x, y, kDiagonalAim[int(frame) & 3]);
        rt::create(cls::smoke, x, y);
    }
};

rt::Registration<Diacannon> reg_diacannon("diacannon", std::string(enemy_parent("diacannon")), [](auto& c) {
    c.field("direct", &Diacannon::direct);
    c.on_create(&Diacannon::create);
    c.on_room_start(&Diacannon::aim);
    c.on_alarm(Diacannon::firetimer, &Diacannon::fire);
});

// ---------------------------------------------------------------- bomb and side cannons

// Frame 0 or 1 by `direct` (1 the second look, anything else the first), read at room start.
struct FacingCannon : Launcher {
    int direct = 0;
    void face() { frame = direct == 1 ? 1 : 0; }
};

struct Bombcannon : FacingCannon {
    void create() {
        sprite = spr_bombcannon;
        anim_speed = 0;
        alarm[firetimer] = 80;
    }
    void fire() {
        if (!hero::find() || !on_screen(x, y)) return retry();
        alarm[firetimer] = 180;
        rumble();
        if (rt::Instance* b = rt::create(cls_cannonbomb, x + 8, y - 17)) b->hspeed = frame == 1 ? 1 : -1;
        rt::create(cls::smoke, x, y);
    }
};

rt::Registration<Bombcannon> reg_bombcannon("bombcannon", std::string(enemy_parent("bombcannon")), [](auto& c) {
    c.field("direct", static_cast<int Bombcannon::*>(&Bombcannon::direct));
    c.on_create(&Bombcannon::create);
    c.on_room_start(&Bombcannon::face);
    c.on_alarm(Bombcannon::firetimer, &Bombcannon::fire);
});

struct Sidecannon : FacingCannon {
    void create() {
        sprite = spr_sidecannon;
        anim_speed = 0;
        alarm[firetimer] = 100;
    }
    // Along its diagonal, toward the end on the hero's side, the smoke at that end's corner.
    void fire() {
        rt::Instance* v = hero::find();
        if (!v) return retry();
        alarm[firetimer] = 200;
        rumble();
        const bool hero_left = x > v->x;
        struct End {
            double aim, smoke_dx, smoke_dy;
        };
        const End ends[2][2] = {{{45, 16, 0}, {225, 0, 16}}, {{315, 16, 16}, {135, 0, 0}}};
        const End& e = ends[frame == 1 ? 1 : 0][hero_left ? 1 : 0];
        fire_ball(x + 8, y + 8, e.aim);
        rt::create(cls::smoke, x + e.smoke_dx, y + e.smoke_dy);
    }
};

rt::Registration<Sidecannon> reg_sidecannon("sidecannon", std::string(enemy_parent("sidecannon")), [](auto& c) {
    c.field("direct", static_cast<int Sidecannon::*>(&Sidecannon::direct));
    c.on_create(&Sidecannon::create);
    c.on_room_start(&Sidecannon::face);
    c.on_alarm(Sidecannon::firetimer, &Sidecannon::fire);
});

// ---------------------------------------------------------------- four-way cannon

constexpr double kVolleys[2][4] = {{225, 45, 135, 315}, {0, 90, 180, 270}};

// Four balls at once, diagonals and axes in turn; its look turns halfway between volleys. It is a
// block as well: it stands in a solid of its own shape.
struct Quadcannon : Launcher {
    static constexpr int turntimer = 1;
    static constexpr int kPeriod = 100;

    void create() {
        sprite = spr_quadcannon;
        anim_speed = 0;
        frame = 0;
        alarm[firetimer] = kPeriod;
        if (rt::Instance* s = rt::create(cls::solid, x, y)) {
            s->mask = spr_quadcannon;
            s->visible = false;  // the cannon is what shows
        }
    }
    void fire() {
        if (!hero::find()) return retry();
        alarm[firetimer] = kPeriod;
        rumble();
        for (double aim : kVolleys[frame == 0 ? 0 : 1]) fire_ball(x + 8, y + 8, aim);
        alarm[turntimer] = 50;
    }
    void turn() { frame = frame == 0 ? 1 : 0; }
};

rt::Registration<Quadcannon> reg_quadcannon("quadcannon", std::string(enemy_parent("quadcannon")), [](auto& c) {
    c.on_create(&Quadcannon::create);
    c.on_alarm(Quadcannon::firetimer, &Quadcannon::fire);
    c.on_alarm(Quadcannon::turntimer, &Quadcannon::turn);
});

// ---------------------------------------------------------------- large cannon

// The large ball puffs its own smoke.
struct Largecannon : Launcher {
    void create() {
        sprite = spr_largecannon;
        anim_speed = 0;
        alarm[firetimer] = 100;
    }
    void fire() {
        rt::Instance* v = hero::find();
        if (!v || (v->x > x - 32 && v->x < x + 64)) return retry();
        alarm[firetimer] = 200;
        rumble();
        rt::create(cls_largeball, x, y);
    }
};

rt::Registration<Largecannon> reg_largecannon("largecannon", std::string(enemy_parent("largecannon")), [](auto& c) {
    c.on_create(&Largecannon::create);
    c.on_alarm(Largecannon::firetimer, &Largecannon::fire);
});

}  // namespace
}  // namespace velto
