// The floating bubbles: near the view they drift toward the camera, and they burst on the hero or
// on terrain. `bubble_coin` leaves a coin, its kind `bubble_item` the thing its `item` names.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_pop{"snd_pop"};
const rt::ClassRef cls_coin{"coin"};

constexpr double kAnimSpeed = 0.15;
constexpr double kDrift = 0.5;
constexpr double kOffset = 8;  // what it holds sits this far in from its corner

// A `bubblecode`: what an item bubble holds, and how it shows inside.
struct BubbleContent {
    rt::ClassRef cls;
    rt::SpriteRef look;   // given to what it releases; none keeps the class's own
    rt::SpriteRef shown;  // drawn inside the bubble
    bool own_frame;       // drawn at the bubble's frame, else at frame 0
};

const BubbleContent kBubbleContents[] = {
    {"key", {}, "spr_key", false},
    {"spring", {}, "spr_spring", false},
    {"spring_super", {}, "spr_spring_super", false},
    {"pswitch", {}, "spr_pswitch", true},
    {"eswitch", {}, "spr_eswitch", false},
    {"getshoe", {}, "spr_tumbelshoe", true},
    {"getshoe", "spr_bliskshoe", "spr_bliskshoe", true},
    {"getshoe", "spr_bashetshoe", "spr_bashetshoe", true},
    {"getshoe", "spr_cumbrashoe", "spr_cumbrashoe", true},
};
constexpr int kContents = static_cast<int>(sizeof kBubbleContents / sizeof kBubbleContents[0]);

// Code 0, and any code the table lacks, holds nothing.
const BubbleContent* bubble_content(int code) {
    return code >= 1 && code <= kContents ? &kBubbleContents[code - 1] : nullptr;
}

struct Bubble : rt::Instance {
    static constexpr int aim_timer = 0;

    void create() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
        alarm[aim_timer] = 2;
    }

    // From 32 pixels beyond the view's left and top edges to 16 beyond its right and bottom ones.
    bool drifting() const {
        const rt::View& v = rt::view();
        return x > v.x - 32 && x < v.x + 336 && y > v.y - 32 && y < v.y + 256;
    }
    void aim_at(const rt::Instance& target, double s) {
        direction = rt::point_direction(x, y, target.x, target.y);
        speed = s;
    }
    // The camera stands where the view looks, so its aim wins over the hero's.
    void aim(double s) {
        if (rt::Instance* v = hero::find()) aim_at(*v, s);
        if (rt::Instance* c = rt::first(cls::camera)) aim_at(*c, s);
    }
    void first_aim() {
        if (drifting()) aim(kDrift);
    }
    // Far from the view it waits, turned toward the camera; near it, it drifts straight on.
    void step() {
        if (drifting()) speed = kDrift;
        else aim(0);
    }

    virtual void release() { rt::create(cls_coin, x + kOffset, y + kOffset); }
    void burst() {
        rt::audio().play(snd_pop, 0, false);
        release();
        destroy();
    }
    void touch(rt::Instance&) { burst(); }
    void touch_top(rt::Instance& top) {
        if (vspeed > 0 && y < top.y - 27) burst();
    }
};

struct ItemBubble : Bubble {
    int item = 0;  // a bubblecode

    void release() override {
        const BubbleContent* c = bubble_content(item);
        if (!c) return;
        rt::Instance* thing = rt::create(c->cls, x + kOffset, y + kOffset);
        if (thing && c->look.found()) thing->sprite = c->look;
    }
    void draw() {
        if (const BubbleContent* c = bubble_content(item))
            rt::draw_sprite(c->shown, c->own_frame ? frame.get() : 0, x + kOffset, y + kOffset);
        rt::draw_self(*this);
    }
};

rt::Registration<Bubble> reg_bubble_coin("bubble_coin", "", [](auto& c) {
    named_look(c);
    c.on_create(&Bubble::create);
    c.on_alarm(Bubble::aim_timer, &Bubble::first_aim);
    c.on_step(&Bubble::step);
    c.on_collision("velto", &Bubble::touch);
    c.on_collision("solid", &Bubble::touch);
    c.on_collision("slopeparent", &Bubble::touch);
    c.on_collision("solidtop", &Bubble::touch_top);
});
rt::Registration<ItemBubble> reg_bubble_item("bubble_item", "bubble_coin", [](auto& c) {
    named_look(c);
    c.field("item", &ItemBubble::item);
    c.on_draw(&ItemBubble::draw);
});
}  // namespace

}  // namespace velto
