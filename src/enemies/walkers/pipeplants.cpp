// The biting plants of the pipes. Each rests in its pipe, slides out, stays out a while and slides
// back, over and over. The plain ones stay in while the hero stands near the pipe, so that he may
// stand on it or pass by; the red ones come out whatever he does. The jumping plant leaps far out
// of its pipe and sinks back slowly.
#include "enemies/walkers/plants.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
using plants::kSlideFrames;
using plants::kSlideSpeed;

const rt::SpriteRef spr_gnashelplant{"spr_gnashelplant"};
const rt::SpriteRef spr_gnashelplant_red{"spr_gnashelplant_red"};
const rt::SpriteRef spr_gnashelplant_side{"spr_gnashelplant_side"};
const rt::SpriteRef spr_gnashelplant_side_red{"spr_gnashelplant_side_red"};
const rt::SpriteRef spr_gnashelplant_short{"spr_gnashelplant_short"};
const rt::SpriteRef spr_jumpgnashel{"spr_jumpgnashel"};

constexpr int kRestFrames = 100;
constexpr int kOutFrames = 100;
constexpr double kAnimSpeed = 0.15;
constexpr double kDepth = 10;  // behind the pipes

enum class Way { Up, Down, Right, Left };

struct PipePlantKind {
    const char* cls;
    Way way;
    bool red;  // comes out whatever the hero does
    rt::SpriteRef look;
    double from, to;  // the keep-in window around the plant's x
    Offset puff;
    Offset popup;
    double margin = 27;
};

constexpr Offset kLeftOfCentre{-8, 0};
constexpr Offset kSidePuff{8, -8};

const PipePlantKind kPlants[] = {
    {"gnashelplant", Way::Up, false, spr_gnashelplant, -32, 32, kLeftOfCentre, {}},
    {"gnashelplant_down", Way::Down, false, spr_gnashelplant, -32, 32, kLeftOfCentre, {}},
    {"gnashelplant_right", Way::Right, false, spr_gnashelplant_side, -16, 80, kSidePuff, {}},
    {"gnashelplant_left", Way::Left, false, spr_gnashelplant_side, -48, 48, kSidePuff, {32, 0}},
    {"gnashelplant_red", Way::Up, true, spr_gnashelplant_red, -32, 32, kLeftOfCentre, {}},
    {"gnashelplant_down_red", Way::Down, true, spr_gnashelplant_red, -32, 32, kLeftOfCentre, {}},
    {"gnashelplant_right_red", Way::Right, true, spr_gnashelplant_side_red, -16, 80, kSidePuff, {}},
    {"gnashelplant_left_red", Way::Left, true, spr_gnashelplant_side_red, -48, 48, kSidePuff, {32, 0}},
    {"gnashelplant_short", Way::Up, false, spr_gnashelplant_short, -32, 32, {-8, 9}, {}, 20},
    {"gnashelplant_down_short", Way::Down, false, spr_gnashelplant_short, -32, 32, kLeftOfCentre, {}, 20},
};

bool sideways(Way w) { return w == Way::Right || w == Way::Left; }

struct PipePlant : ContactEnemy {
    static constexpr int risetimer = 1;
    static constexpr int toptimer = 2;
    static constexpr int outtimer = 3;
    static constexpr int hometimer = 4;

    const PipePlantKind& kind() const { return row<PipePlantKind>(); }

    void create() {
        sprite = kind().look;
        depth = kDepth;
        anim_speed = kAnimSpeed;
        alarm[risetimer] = kRestFrames;
    }

    // Moves outward at `speed` (backward when it is negative).
    void slide(double speed) {
        switch (kind().way) {
        case Way::Up: vspeed = -speed; break;
        case Way::Down: vspeed = speed; break;
        case Way::Right: hspeed = speed; break;
        case Way::Left: hspeed = -speed; break;
        }
    }

    // The keep-in window is looked at only here: a hero who walks up to a plant that is out does
    // not send it home.
    void rise() {
        const PipePlantKind& k = kind();
        if (!k.red && plants::kept_in(*this, k.from, k.to)) {
            alarm[risetimer] = 1;
            return;
        }
        slide(kSlideSpeed);
        alarm[toptimer] = kSlideFrames;
    }
    void top() {
        hspeed = 0;
        vspeed = 0;
        alarm[outtimer] = kOutFrames;
    }
    void sink() {
        slide(-kSlideSpeed);
        alarm[hometimer] = kSlideFrames;
    }
    void home() {
        hspeed = 0;
        vspeed = 0;
        x = xstart;
        y = ystart;
        alarm[risetimer] = kRestFrames;
    }

    void draw() {
        switch (kind().way) {
        case Way::Down: plants::draw_upside_down(*this); break;
        case Way::Left: plants::draw_mirrored(*this); break;
        default: rt::draw_self(*this);
        }
    }

    // The leftward plant's corpse lies where it is drawn, mirrored as it is.
    void leave_mirrored_corpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x + 32, y + 16)) {
            c->sprite = sprite.get();
            c->frame = frame;
            c->xscale = -1;
        }
    }
};

Contact pipe_plant_contact(const PipePlantKind& k) {
    return plants::plant_contact(sideways(k.way) ? plants::home_sideways : plants::home_up_down, k.puff, k.popup,
                                 k.margin);
}

rt::TableRegistration<PipePlant> pipe_plants(kPlants, enemy_parent, [](auto& c, const PipePlantKind& k) {
    join_contract(c, pipe_plant_contact(k));
    c.on_create(&PipePlant::create);
    c.on_alarm(PipePlant::risetimer, &PipePlant::rise);
    c.on_alarm(PipePlant::toptimer, &PipePlant::top);
    c.on_alarm(PipePlant::outtimer, &PipePlant::sink);
    c.on_alarm(PipePlant::hometimer, &PipePlant::home);
    c.on_draw(&PipePlant::draw);
    if (k.way == Way::Left) c.on_user(Enemy::leavecorpse_event, &PipePlant::leave_mirrored_corpse);
});

// ---------------------------------------------------------------- the jumping plant

constexpr int kLeapWait = 80;
constexpr int kLeapFrames = 40;  // 120 pixels at 3
constexpr double kLeapSpeed = 3;
constexpr int kSinkFrames = 120;  // back at 1

struct JumpGnashel : ContactEnemy {
    static constexpr int leaptimer = 1;
    static constexpr int falltimer = 2;
    static constexpr int hometimer = 3;

    void create() {
        sprite = spr_jumpgnashel;
        depth = kDepth;
        anim_speed = 0;
        alarm[leaptimer] = kLeapWait;
    }
    // With the hero close it goes home at once, and waits its whole wait again.
    void leap() {
        if (plants::kept_in(*this, -32, 32)) {
            alarm[hometimer] = 1;
            return;
        }
        vspeed = -kLeapSpeed;
        alarm[falltimer] = kLeapFrames;
        anim_speed = 0;
        frame = 0;
    }
    void fall() {
        vspeed = 1;
        anim_speed = kAnimSpeed;
        alarm[hometimer] = kSinkFrames;
    }
    void home() {
        x = xstart;
        y = ystart;
        vspeed = 0;
        anim_speed = 0;  // it chews only on the way down
        frame = 0;
        alarm[leaptimer] = kLeapWait;
    }
};

EnemyRegistration<JumpGnashel> reg_jumpgnashel("jumpgnashel", plants::plant_contact(plants::home_up_down, kLeftOfCentre),
                                               [](auto& c) {
                                                   c.on_create(&JumpGnashel::create);
                                                   c.on_alarm(JumpGnashel::leaptimer, &JumpGnashel::leap);
                                                   c.on_alarm(JumpGnashel::falltimer, &JumpGnashel::fall);
                                                   c.on_alarm(JumpGnashel::hometimer, &JumpGnashel::home);
                                               });

}  // namespace
}  // namespace velto
