// Donuts: lifts of one cell that shake while the hero stands on them and drop away after 30 frames
// of it, carrying him down. The red one needs only a first touch: it falls 30 frames later whatever
// he does.
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_donut{"donut"};
const rt::SpriteRef spr_donut{"spr_donut"};
const rt::SpriteRef spr_donut_shake{"spr_donut_shake"};
const rt::SpriteRef spr_donut_red{"spr_donut_red"};
const rt::SpriteRef spr_donut_shake_red{"spr_donut_shake_red"};

constexpr int kShakeFrames = 30;
constexpr double kFallSpeed = 2;

struct DonutKind {
    bool red = false;
};

struct Donut : Piece {
    static constexpr int falltimer = 0;

    bool is_red = false;

    bool touched() const { return rt::collision_rect(x, y - 1, x + 15, y + 1, cls::velto, false) != nullptr; }

    void create() {
        is_red = row<DonutKind>().red;
        sprite = is_red ? spr_donut_red : spr_donut;
        anim_speed = 0;
        depth = -1;  // in front of what it hangs by
        alarm[falltimer] = kShakeFrames;
    }
    void fall() {
        vspeed = kFallSpeed;
        sprite = is_red ? spr_donut_red : spr_donut;
    }
    void step() {
        if (vspeed == 0) {
            if (!touched()) {
                alarm[falltimer] = kShakeFrames;
                sprite = spr_donut;
            } else {
                sprite = spr_donut_shake;
            }
            return;
        }
        carry();
    }
    // Once touched it shakes for good and its countdown runs on.
    void step_red() {
        if (vspeed == 0) {
            if (sprite.get() != spr_donut_red.id()) return;
            if (!touched()) alarm[falltimer] = kShakeFrames;
            else sprite = spr_donut_shake_red;
            return;
        }
        carry();
    }
    // The rider sinks with it, unless other ground holds him; over two donuts each moves him half.
    void carry() {
        rt::Instance* h = hero::find();
        if (!h || !rt::collision_rect(x, y - 5, x + 15, y + 4, cls::velto, false)) return;
        if (rt::collision_rect(x, y - 2, x + 15, y + 1, cls::solidtop, false, this)) return;
        if (!(h->y < y - 27) || !hero::on_feet(*h)) return;
        const bool another = rt::collision_rect(h->x - 10, h->y + 32, h->x + 11, h->y + 35, cls_donut, false, this);
        h->y = h->y + (another ? vspeed / 2 : double(vspeed));
    }
};

rt::Registration<Donut> reg_donut("donut", "solidtop", [](auto& c) {
    c.on_create(&Donut::create);
    c.on_alarm(Donut::falltimer, &Donut::fall);
    c.on_step(&Donut::step);
    c.on_outside_room([](Donut& d) {
        if (d.vspeed > 0) d.destroy();
    });
});

rt::Registration<Donut> reg_donut_red("donut_red", "donut", [](auto& c) {
    c.row(DonutKind{true});
    c.on_step(&Donut::step_red);
});
}  // namespace

}  // namespace velto
