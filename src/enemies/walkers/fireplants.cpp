// The fire plants, which come out of their pipes like the biting plants, follow the hero with
// their heads and spit two slow fireballs his way while they are out; and the ball plants, which
// keep a spiked ball bobbing over their heads: `ballgnashel` sits still, `phloot` paces and carries
// its ball along.
#include "enemies/walkers/plants.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
using plants::kSlideFrames;
using plants::kSlideSpeed;

const rt::SpriteRef spr_firegnashel{"spr_firegnashel"};
const rt::SpriteRef spr_firegnashel_red{"spr_firegnashel_red"};
const rt::SpriteRef spr_plantfire{"spr_plantfire"};
const rt::SpriteRef spr_ballgnashel{"spr_ballgnashel"};
const rt::SpriteRef spr_walkgnashel{"spr_walkgnashel"};
const rt::SpriteRef spr_walkgnashel2{"spr_walkgnashel2"};
const rt::SpriteRef spr_plantball{"spr_plantball"};
const rt::ClassRef cls_plantfire{"plantfire"};
const rt::ClassRef cls_plantball{"plantball"};
const rt::ClassRef cls_ballgnashel{"ballgnashel"};
const rt::ClassRef cls_phloot{"phloot"};

constexpr Offset kLeftOfCentre{-8, 0};
constexpr double kDepth = 10;

// ---------------------------------------------------------------- the fire plants

constexpr int kRestFrames = 140;
constexpr int kOutFrames = 130;
constexpr int kShotDelay = 60;
constexpr double kShotSpeed = 0.5;

struct FirePlantKind {
    const char* cls;
    bool down;
    bool red;
    rt::SpriteRef look;
};

const FirePlantKind kFirePlants[] = {
    {"firegnashel", false, false, spr_firegnashel},
    {"firegnashel_down", true, false, spr_firegnashel},
    {"firegnashel_red", false, true, spr_firegnashel_red},
    {"firegnashel_down_red", true, true, spr_firegnashel_red},
};

// The frames, as drawn for the upward plant: by the side it faces and whether a shot is leaving.
//   0 left-up spitting, 1 left-up, 2 left-down spitting, 3 left-down,
//   4 right-down, 5 right-down spitting, 6 right-up, 7 right-up spitting.
int aim_frame(bool right, bool down, bool spitting) {
    if (!right) return (down ? 2 : 0) + (spitting ? 0 : 1);
    return (down ? 4 : 6) + (spitting ? 1 : 0);
}

struct FirePlant : ContactEnemy {
    static constexpr int risetimer = 1;
    static constexpr int toptimer = 2;
    static constexpr int outtimer = 3;
    static constexpr int firstshot = 4;
    static constexpr int secondshot = 5;
    static constexpr int hometimer = 6;

    const FirePlantKind& kind() const { return row<FirePlantKind>(); }
    // Outward is up, or down for the plants of downward pipes.
    double outward() const { return kind().down ? 1 : -1; }

    void create() {
        sprite = kind().look;
        depth = kDepth;
        anim_speed = 0;  // the aim chooses the frame
        alarm[risetimer] = kRestFrames;
    }

    void rise() {
        if (!kind().red && plants::kept_in(*this, -32, 32)) {
            alarm[risetimer] = 1;
            return;
        }
        vspeed = outward() * kSlideSpeed;
        alarm[toptimer] = kSlideFrames;
    }
    void top() {
        vspeed = 0;
        alarm[outtimer] = kOutFrames;
        alarm[firstshot] = kShotDelay;
    }
    void first_shot() {
        shoot();
        alarm[secondshot] = kShotDelay;
    }
    void sink() {
        vspeed = -outward() * kSlideSpeed;
        alarm[hometimer] = kSlideFrames;
    }
    void home() {
        vspeed = 0;
        x = xstart;
        y = ystart;
        alarm[risetimer] = kRestFrames;
    }

    // Into the quarter the frame aims at, as drawn.
    void shoot() {
        const int f = static_cast<int>(frame);
        rt::Instance* s = rt::create(cls_plantfire, x, y + (kind().down ? 15 : 1));
        if (!s) return;
        s->hspeed = f <= 3 ? -kShotSpeed : kShotSpeed;
        const bool up = f == 0 || f == 1 || f == 6 || f == 7;
        s->vspeed = (up ? -kShotSpeed : kShotSpeed) * (kind().down ? -1 : 1);
    }

    void aim() {
        const rt::Instance* h = hero::find();
        if (!h) {
            frame = 1;
            return;
        }
        if (h->x == x || h->y == y) return;
        int l = 0, t = 0, r = 0, b = 0;
        const bool spitting =
            bbox(l, t, r, b) && rt::collision_rect(l, t, r, b, cls_plantfire, false, this) != nullptr;
        const bool below = h->y > y;
        frame = aim_frame(h->x > x, kind().down ? !below : below, spitting);
    }

    void draw() {
        if (kind().down) plants::draw_upside_down(*this);
        else rt::draw_self(*this);
    }
};

rt::TableRegistration<FirePlant> fire_plants(kFirePlants, enemy_parent, [](auto& c) {
    join_contract(c, plants::plant_contact(plants::home_up_down, kLeftOfCentre));
    c.on_create(&FirePlant::create);
    c.on_alarm(FirePlant::risetimer, &FirePlant::rise);
    c.on_alarm(FirePlant::toptimer, &FirePlant::top);
    c.on_alarm(FirePlant::outtimer, &FirePlant::sink);
    c.on_alarm(FirePlant::firstshot, &FirePlant::first_shot);
    c.on_alarm(FirePlant::secondshot, &FirePlant::shoot);
    c.on_alarm(FirePlant::hometimer, &FirePlant::home);
    c.on_step(&FirePlant::aim);
    c.on_draw(&FirePlant::draw);
});

// The fireball flies on until it leaves the view or touches the hero.
struct PlantFire : ContactEnemy {
    void create() {
        sprite = spr_plantfire;
        anim_speed = 0.15;
    }
    void step() {
        const rt::View& v = rt::view();
        if (x < v.x - 16 || x > v.x + 336 || y > v.y + 256 || y < v.y - 16) destroy();
    }
};

Contact plant_fire_contact() {
    Contact c = hurts_by_touch();  // under the star it still vanishes on him
    c.gone_after_touch = true;
    return c;
}

EnemyRegistration<PlantFire> reg_plantfire("plantfire", plant_fire_contact(), [](auto& c) {
    c.on_create(&PlantFire::create);
    c.on_step(&PlantFire::step);
});

// ---------------------------------------------------------------- the ball plants

constexpr int kTurnFrames = 100;  // 100 pixels up at 1, then down
constexpr int kWalkFrames = 150;  // 75 pixels each way at 0.5

// The plant it bobs over, what a turn switches there.
enum class Switches { Nothing, Frame, Look };

struct PlantBall : ContactEnemy {
    static constexpr int turntimer = 1;

    rt::InstanceId myplant;
    Switches switches = Switches::Nothing;

    void create() {
        sprite = spr_plantball;
        anim_speed = 0.5;
        vspeed = -1;
        // Its plant has just made it, and stands under this point.
        const double px = x + 8, py = y + 24;
        if (rt::Instance* p = rt::collision_point(px, py, cls_ballgnashel, true, this)) {
            myplant = p->id();
            switches = Switches::Frame;
        } else if (rt::Instance* q = rt::collision_point(px, py, cls_phloot, true, this)) {
            myplant = q->id();
            switches = Switches::Look;
        }
        if (switches != Switches::Nothing) alarm[turntimer] = kTurnFrames;
    }

    // Its plant, asleep or awake, while it lasts.
    rt::Instance* plant() const {
        rt::Instance* p = rt::get(myplant);
        if (!p || p->removed()) return nullptr;
        if (switches == Switches::Frame && p->is(cls_ballgnashel)) return p;
        if (switches == Switches::Look && p->is(cls_phloot)) return p;
        return nullptr;
    }

    void turn() {
        vspeed = -vspeed;
        alarm[turntimer] = kTurnFrames;
        rt::Instance* p = plant();
        if (!p) return;
        rt::world().wake(p);
        if (switches == Switches::Frame) p->frame = p->frame == 0 ? 1 : 0;
        else p->sprite = p->sprite == rt::SpriteId(spr_walkgnashel) ? spr_walkgnashel2 : spr_walkgnashel;
    }
};

Contact plant_ball_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.star_check = false;  // a spin jump bounces off it under the star too
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<PlantBall> reg_plantball("plantball", plant_ball_contact(), [](auto& c) {
    c.on_create(&PlantBall::create);
    c.on_alarm(PlantBall::turntimer, &PlantBall::turn);
});

// A plant that keeps a ball: it wakes the ball before the frame's timers run, so that a ball the
// camera put to sleep at the last frame's end still turns on time; the ball goes with the plant.
struct BallPlant : ContactEnemy {
    rt::InstanceId myball;

    rt::Instance* ball() const {
        rt::Instance* b = rt::get(myball);
        return b && !b->removed() && b->is(cls_plantball) ? b : nullptr;
    }
    void make_ball(double bx, double by) {
        if (rt::Instance* b = rt::create(cls_plantball, bx, by)) myball = b->id();
    }
    void wake_ball() {
        if (rt::Instance* b = ball()) rt::world().wake(b);
    }
    void take_ball_along() {
        if (rt::Instance* b = ball()) {
            rt::create(cls::smoke, b->x, b->y);
            b->destroy();
        }
    }
};

struct BallGnashel : BallPlant {
    void create() {
        sprite = spr_ballgnashel;
        anim_speed = 0;  // its ball switches the frame
        y = y - 1;
        make_ball(x - 8, y - 16);
    }
};

struct Phloot : BallPlant {
    static constexpr int walktimer = 1;

    void create() {
        sprite = spr_walkgnashel;
        anim_speed = 0.15;
        make_ball(x - 8, y - 7);
        alarm[walktimer] = kWalkFrames;
        hspeed = 0.5;
    }
    void turn() {
        hspeed = -hspeed;
        alarm[walktimer] = kWalkFrames;
    }
    void step() {
        if (rt::Instance* b = ball()) b->x = x;
    }
};

template <class T>
void ball_plant_handlers(rt::ClassBuilder<T>& c) {
    c.field("myball", static_cast<rt::InstanceId T::*>(&T::myball));
    c.on_create(&T::create);
    c.on_begin_step(&T::wake_ball);
    c.on_destroy(&T::take_ball_along);
}

EnemyRegistration<BallGnashel> reg_ballgnashel("ballgnashel", plants::plant_contact(nullptr, kLeftOfCentre),
                                               [](auto& c) { ball_plant_handlers(c); });
EnemyRegistration<Phloot> reg_phloot("phloot", plants::plant_contact(nullptr, {0, 4}, {}, 20), [](auto& c) {
    ball_plant_handlers(c);
    c.on_alarm(Phloot::walktimer, &Phloot::turn);
    c.on_step(&Phloot::step);
});

}  // namespace
}  // namespace velto
