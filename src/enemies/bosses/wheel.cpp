// The wheel boss `triclo`: four platforms turn clockwise round its hub, each carrying a rider who,
// once the boss door has shut, faces the hero and spits aimed fire. The hero throws a rider off by
// jumping into its platform from below; when the last rider is gone the wheel brings out the goal.
#include <array>

#include "enemies/bosses/boss.hpp"
#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_triclo{"spr_triclo"};
const rt::SpriteRef spr_triclo_platform{"spr_triclo_platform"};
const rt::SpriteRef spr_triclo_enemy{"spr_triclo_enemy"};
const rt::SpriteRef spr_triclo_fire{"spr_triclo_fire"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SoundRef snd_music_boss{"snd_music_boss"};
const rt::ClassRef cls_triclo_platform{"triclo_platform"};
const rt::ClassRef cls_triclo_enemy{"triclo_enemy"};
const rt::ClassRef cls_triclo_fire{"triclo_fire"};
const rt::ClassRef cls_bossdoor{"bossdoor"};

constexpr double kWheelTurn = -0.8;   // the wheel's drawing, a little slower than its platforms
// Sets the radius: 0.75 pixels a step with 0.89625 degrees (0.01564 radians) of turn makes a
// circle of 0.75 / 0.01564, about 48, which is kRadius. Change one of the three and the others
// must follow.
constexpr double kOrbitTurn = -0.89625;
constexpr double kOrbitSpeed = 0.75;
constexpr double kRadius = 48;
constexpr double kRiderHeight = 32;
constexpr int kHalf = 16;
constexpr int kDoorShut = 3;
// Heights of the drawing during a bump, in pixels, one per step.
constexpr std::array<double, 7> kBump = {2, 4, 6, 8, 6, 4, 2};

void orbit(rt::Instance& self, double direction) {
    self.speed = kOrbitSpeed;
    self.direction = direction;
}

void fizzle(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

// The hero's box, when he exists and it touches the rectangle.
rt::Instance* hero_in(double l, double t, double r, double b) {
    rt::Instance* v = hero::find();
    if (!v || rt::collision_rect(l, t, r, b, cls::velto, false) != v) return nullptr;
    return v;
}

// Moves the hero sideways by `dx` unless a solid stands in the column just beyond his box on that
// side, from his box's top to his feet.
void shift_hero(rt::Instance& v, double dx) {
    int l, t, r, b;
    if (!v.bbox(l, t, r, b)) return;
    const double column = dx > 0 ? r + 1 : l - 1;
    if (dx != 0 && !motion::solid_in(column, t, column, v.y + 30, false)) v.x += dx;
}

// ---------------------------------------------------------------- platform

struct TricloPlatform : rt::Instance {
    static constexpr int bumptimer = 0;

    double offset = 0;  // how far the drawing is raised
    int offsetnext = 0;

    void create() { sprite = spr_triclo_platform; }
    void step() {
        // A strip at the platform's underside. A hero rising into it starts the bump; offset at 0
        // keeps one already running from starting over.
        rt::Instance* v = hero_in(x - kHalf, y + 15, x + kHalf - 1, y + 19);
        if (v && v->vspeed < 0 && offset == 0) alarm[bumptimer] = 1;
    }
    void bump() {
        // Seven heights, one per step, then an eighth call that resets both fields. offset moves
        // the drawing, not the platform, and the rider reads it to know it has been struck.
        if (offsetnext < int(kBump.size())) {
            offset = kBump[offsetnext++];
            alarm[bumptimer] = 1;
        } else {
            offset = 0;
            offsetnext = 0;
        }
    }
    void end_step() {
        // Turning by a fixed angle each step bends the flight into the orbit; the rider does the
        // same from the same starting direction, which keeps it above its platform without a link
        // between them.
        direction = direction + kOrbitTurn;
        rt::Instance* v = hero::find();
        if (!v) return;
        const double h = hspeed;
        // Riding: the hero must be on his feet and near the top. With y at 200 his y must be less
        // than 173, and he is then set to 168, so he stays on as the platform sinks.
        if (hero_in(x - kHalf, y - 5, x + kHalf - 1, y + 4) && v->y < y - 27 && hero::on_feet(*v)) {
            shift_hero(*v, h);
            v->y = y - 32;
        }
        // A platform coming at him from the side pushes him, never into a wall.
        if (h > 0 && hero_in(x + kHalf - 1, y + 1, x + kHalf - 1 + h, y + 15)) shift_hero(*v, h);
        if (h < 0 && hero_in(x - kHalf + h, y + 1, x - kHalf, y + 15)) shift_hero(*v, h);
    }
    void draw() { rt::draw_sprite(sprite, 0, x, y - offset); }
};

rt::Registration<TricloPlatform> reg_triclo_platform("triclo_platform", "", [](auto& c) {
    c.kind("solidtop");
    c.field("offset", &TricloPlatform::offset);
    c.field("offsetnext", &TricloPlatform::offsetnext);
    c.on_create(&TricloPlatform::create);
    c.on_step(&TricloPlatform::step);
    c.on_alarm(TricloPlatform::bumptimer, &TricloPlatform::bump);
    c.on_end_step(&TricloPlatform::end_step);
    c.on_draw(&TricloPlatform::draw);
});

// ---------------------------------------------------------------- rider

struct TricloEnemy : ContactEnemy {
    static constexpr int firetimer = 0;
    static constexpr int posetimer = 1;

    void create() {
        sprite = spr_triclo_enemy;
        anim_speed = 0;
        frame = 1;
        alarm[firetimer] = 200;
    }
    void end_step() {
        direction = direction + kOrbitTurn;
        // The rider sits 32 above its platform, so y + 40 is 8 pixels below the platform's own y.
        rt::Instance* p = rt::collision_point(x, y + 40, cls_triclo_platform, false);
        if (p && static_cast<TricloPlatform*>(p)->offset > 0) {
            // Its look passes to a separate instance before destroy; the return keeps the code
            // below from running for a rider already gone.
            if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
                c->sprite = sprite.get();
                c->frame = frame;
            }
            rt::audio().play(snd_kick, 0, false);
            destroy();
            return;
        }
        rt::Instance* door = rt::first(cls_bossdoor);
        rt::Instance* v = hero::find();
        // direct stays as it was until the door shows frame 3 and there is a hero. fire and draw
        // read 0 as not yet awake: no fireball, and frame 0 drawn.
        if (door && door->frame == kDoorShut && v) {
            if (v->x > x) direct = 1;
            else if (v->x < x) direct = -1;
        }
    }
    void fire() {
        frame = 2;
        if (direct != 0) rt::create(cls_triclo_fire, x, y);
        alarm[posetimer] = 8;
        // Between 60 and 100 steps, drawn afresh each time, so riders that started together drift
        // apart; the 8-step pose is over well before.
        alarm[firetimer] = 60 + rt::world().random().real(40);
    }
    void end_pose() { frame = 1; }
    void draw() {
        // As a horizontal scale 0 would leave nothing to see, so 1 is used.
        if (direct == 0) rt::draw_sprite_ext(sprite, 0, rt::round_half_up(x), y, 1, 1, 0, 0xffffff, 1);
        else rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 0xffffff, 1);
    }
};

// The spiky rule without the star test: a star only keeps him from harm.
Contact rider_contact() { return spiky_all_round(); }

EnemyRegistration<TricloEnemy> reg_triclo_enemy("triclo_enemy", rider_contact(), [](auto& c) {
    c.field("direct", static_cast<int TricloEnemy::*>(&TricloEnemy::direct));
    c.on_create(&TricloEnemy::create);
    c.on_end_step(&TricloEnemy::end_step);
    c.on_alarm(TricloEnemy::firetimer, &TricloEnemy::fire);
    c.on_alarm(TricloEnemy::posetimer, &TricloEnemy::end_pose);
    c.on_collision("parprojectile", [](TricloEnemy&, rt::Instance& shot) { fizzle(shot); });
    c.on_collision("iceball", [](TricloEnemy&, rt::Instance& shot) { fizzle(shot); });
    c.on_draw(&TricloEnemy::draw);
});

// ---------------------------------------------------------------- fireball

struct TricloFire : ContactEnemy {
    void create() {
        sprite = spr_triclo_fire;
        anim_speed = 0.15;
        rt::Instance* v = hero::find();
        // Aimed once, at creation; without a hero it leaves at a random angle.
        const double dir = v ? rt::point_direction(x, y, v->x, v->y) : rt::world().random().real(360);
        speed = 2;
        direction = dir;
        // hspeed follows from speed and direction, so this test has to come after both are set.
        if (hspeed > 0) xscale = -1;
    }
    void step() {
        const rt::View& view = rt::view();
        if (x < view.x - 16 || x > view.x + 336 || y > view.y + 256 || y < view.y - 16) destroy();
    }
};

Contact fire_contact() { return hurts_by_touch(); }

EnemyRegistration<TricloFire> reg_triclo_fire("triclo_fire", fire_contact(), [](auto& c) {
    c.on_create(&TricloFire::create);
    c.on_step(&TricloFire::step);
});

// ---------------------------------------------------------------- the wheel

struct Triclo : rt::Instance {
    static constexpr int readytimer = 0;

    int ready = 0;

    void create() {
        sprite = spr_triclo;
        depth = 1;  // behind its platforms and riders
        struct Spoke {
            double dx, dy, direction;
        };
        // Directions start along the circle, a quarter turn off the spoke: the top one heads right
        // (0), the right one down (270), the bottom one left (180), the left one up (90), which is
        // clockwise. Each rider gets its platform's direction.
        for (const Spoke& s : {Spoke{0, -kRadius, 0}, Spoke{-kRadius, 0, 90}, Spoke{kRadius, 0, 270},
                               Spoke{0, kRadius, 180}}) {
            if (rt::Instance* p = rt::create(cls_triclo_platform, x + s.dx, y + s.dy)) orbit(*p, s.direction);
            if (rt::Instance* r = rt::create(cls_triclo_enemy, x + s.dx, y + s.dy - kRiderHeight))
                orbit(*r, s.direction);
        }
        alarm[readytimer] = 1;
    }
    void arm() { ready = 1; }
    void step() {
        // Just the drawing turns at 0.8 degrees a step; the platforms are separate and steer
        // themselves.
        angle = angle + kWheelTurn;
        // ready is 1 while the fight lasts and drops to 0 with the last rider, so the goal is
        // brought out once.
        if (ready != 1 || rt::exists(cls_triclo_enemy)) return;
        ready = 0;
        bring_out_goal(60);
        rt::audio().stop(snd_music_boss);
        rt::audio().play(snd_magic, 0, false);
    }
};

rt::Registration<Triclo> reg_triclo("triclo", "", [](auto& c) {
    c.field("ready", &Triclo::ready);
    c.on_create(&Triclo::create);
    c.on_alarm(Triclo::readytimer, &Triclo::arm);
    c.on_step(&Triclo::step);
});

}  // namespace
}  // namespace velto
