// The invisible generators. An enemy pipe sends a walker out of its mouth every 200 frames while
// fewer than six of that walker are awake; the walker starts behind the pipe and comes forward
// 30 frames later. A pipe only releases while it stands where the camera keeps things awake, so a
// pipe far off the view does not pile up sleeping walkers that never count. Its clock runs on
// regardless.
//
// The range generators look at the hero from their 80th frame: while his x lies strictly between
// `xmin` and `xmax` they act and wait their period, else they look again every 10 frames (every
// 100 without a hero). The bullet one fires a volley of four diagonal bullets from the view's
// corners, the storm one drops a bolt from the top of the view, the fish one throws a fish up from
// its bottom. The leaping fish passes through everything, can be stomped out of the water and is
// gone once it has fallen below the room.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

const rt::SoundRef snd_crunge{"snd_crunge"};

const rt::ClassRef cls_grubbit{"grubbit"};
const rt::ClassRef cls_turtak{"turtak"};
const rt::ClassRef cls_hardlebeetle{"hardlebeetle"};
const rt::ClassRef cls_cannonball{"cannonball"};
const rt::ClassRef cls_lightning{"lightning"};
const rt::ClassRef cls_generatorgillo{"generatorgillo"};

const rt::SpriteRef spr_bulletdarto_diagonal{"spr_bulletdarto_diagonal"};
const rt::SpriteRef spr_generatorgillo{"spr_generatorgillo"};
const rt::SpriteRef spr_greengillo{"spr_greengillo"};

constexpr int kWhite = 0xffffff;

rt::Random& random() { return rt::world().random(); }

// A random point along the view's width, on the 16-pixel grid.
double random_column() {
    return rt::round_half_up((rt::view().x + random().real(320)) / 16) * 16;
}

// ---------------------------------------------------------------- the enemy pipe

// What the pipe's `enemy` releases, by code; 4 draws one of these three anew for each release.
struct PipeWalker {
    const rt::ClassRef* cls;
    double dx;  // the grubbit's position is its corner: 8 further left
};

const PipeWalker kPipeWalkers[] = {
    {&cls_grubbit, -8},
    {&cls_turtak, 0},
    {&cls_hardlebeetle, 0},
};

constexpr int kMixed = 4;
constexpr int kMost = 6;  // no release while this many of the walker are awake

struct Pipeenemygenerator : rt::Instance {
    static constexpr int releasetimer = 0;
    static constexpr int depthtimer = 1;

    int type = 0;   // 0 releases to the left, 1 to the right
    int enemy = 1;  // which walker, by code
    rt::ClassId myenemy;
    rt::InstanceId released;

    void create() { alarm[releasetimer] = 100; }

    // The band the camera keeps awake: from 32 pixels left of and above the view to its right and
    // bottom edges.
    bool in_awake_band() const {
        const rt::View& v = rt::view();
        const int px = rt::pixel(x), py = rt::pixel(y);
        return px >= rt::pixel(v.x - 32) && px <= rt::pixel(v.x + v.width) - 1 && py >= rt::pixel(v.y - 32) &&
               py <= rt::pixel(v.y + v.height) - 1;
    }
    const PipeWalker* choose() const {
        const int code = enemy == kMixed ? int(random().integer(2)) + 1 : enemy;
        if (code < 1 || code > 3) return nullptr;
        return &kPipeWalkers[code - 1];
    }
    void release() {
        alarm[releasetimer] = 200;
        if (!in_awake_band()) return;
        const PipeWalker* w = choose();
        if (!w) return;
        myenemy = *w->cls;
        if (rt::count(myenemy) >= kMost) return;
        const bool right = type == 1;
        rt::Instance* walker = rt::create(myenemy, x + (right ? 9 : 7) + w->dx, y + 16);
        if (!walker) return;
        walker->hspeed = right ? 0.5 : -0.5;
        walker->depth = 10;  // behind the pipe
        walker->alarm[ContactEnemy::facetimer] = 0;
        released = walker->id();
        alarm[depthtimer] = 30;
    }
    // Forward, even when it has fallen asleep meanwhile.
    void come_forward() {
        if (rt::Instance* walker = rt::get(released)) walker->depth = 0;
    }
};

rt::Registration<Pipeenemygenerator> reg_pipe("pipeenemygenerator", std::string(enemy_parent("pipeenemygenerator")),
                                              [](auto& c) {
    c.field("type", &Pipeenemygenerator::type);
    c.field("enemy", &Pipeenemygenerator::enemy);
    c.field("myenemy", &Pipeenemygenerator::myenemy);
    c.on_create(&Pipeenemygenerator::create);
    c.on_alarm(Pipeenemygenerator::releasetimer, &Pipeenemygenerator::release);
    c.on_alarm(Pipeenemygenerator::depthtimer, &Pipeenemygenerator::come_forward);
});

// ---------------------------------------------------------------- the range generators

struct RangeGenerator;

struct RangeKind {
    const char* cls;
    int period;
    void (*act)(RangeGenerator&);
};

struct RangeGenerator : rt::Instance {
    static constexpr int looktimer = 0;

    double xmin = 0;
    double xmax = 0;

    void create() {
        xmax = rt::room_width();
        alarm[looktimer] = 80;
    }
    void look() {
        rt::Instance* v = hero::find();
        if (!v) {
            alarm[looktimer] = 100;
        } else if (v->x > xmin && v->x < xmax) {
            const RangeKind& k = row<RangeKind>();
            k.act(*this);
            alarm[looktimer] = k.period;
        } else {
            alarm[looktimer] = 10;
        }
    }
};

// From each corner of the view toward its middle, with the frame that points that way.
struct Corner {
    double dx, dy, heading;
    int frame;
};

const Corner kCorners[] = {
    {-6, 230, 45, 0},
    {310, 230, 135, 3},
    {310, -6, 225, 2},
    {-6, -6, 315, 1},
};

void volley(RangeGenerator&) {
    rt::audio().play(snd_crunge, 0, false);
    const rt::View& v = rt::view();
    for (const Corner& c : kCorners) {
        rt::Instance* b = rt::create(cls_cannonball, v.x + c.dx, v.y + c.dy);
        if (!b) continue;
        b->sprite = spr_bulletdarto_diagonal;
        b->frame = c.frame;
        b->speed = 1.5;
        b->direction = c.heading;
    }
}

void storm(RangeGenerator&) { rt::create(cls_lightning, random_column(), rt::view().y - 14); }

void fish(RangeGenerator&) { rt::create(cls_generatorgillo, random_column(), rt::view().y + 236); }

const RangeKind kRangeKinds[] = {
    {"bulletgenerator", 200, &volley},
    {"stormgenerator", 200, &storm},
    {"gillogenerator", 100, &fish},
};

rt::TableRegistration<RangeGenerator> reg_range(kRangeKinds, enemy_parent, [](auto& c) {
    c.field("xmin", &RangeGenerator::xmin);
    c.field("xmax", &RangeGenerator::xmax);
    c.on_create(&RangeGenerator::create);
    c.on_alarm(RangeGenerator::looktimer, &RangeGenerator::look);
});

// ---------------------------------------------------------------- the leaping fish

struct Generatorgillo : ContactEnemy {
    void create() {
        sprite = random().integer(1) == 0 ? spr_greengillo : spr_generatorgillo;
        gravity = 0.1;
        anim_speed = 0.15;
        rt::Instance* v = hero::find();
        if (!v) return destroy();
        const bool left = v->x < x;
        direct = left ? -1 : 1;
        direction = left ? 100 : 80;
        speed = 4 + random().real(3);
    }
    void step() { motion::cap_fall(*this); }
    void leave_room() {
        if (y > rt::room_height()) destroy();
    }
    void draw() { rt::draw_sprite_ext(sprite, frame, x, y, direct == -1 ? -1 : 1, 1, 0, kWhite, 1); }
};

// A stomp counts only out of the water; in it the fish hurts like any other touch.
Contact gillo_contact() {
    Contact c;
    c.moving = true;
    c.puff = {-8, 0};
    c.stomp = knocked_off(true);
    c.dry_stomp = "swim";
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Generatorgillo> reg_gillo("generatorgillo", gillo_contact(), [](auto& c) {
    c.field("direct", static_cast<int Generatorgillo::*>(&Generatorgillo::direct));
    c.on_create(&Generatorgillo::create);
    c.on_step(&Generatorgillo::step);
    c.on_outside_room(&Generatorgillo::leave_room);
    c.on_draw(&Generatorgillo::draw);
});

}  // namespace
}  // namespace velto
