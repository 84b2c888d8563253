// What the hero pulls out of the ground or plucks and carries overhead: the vegetables and the
// plucked body, which fly through everything once thrown; the bomb, which blows up on the first
// thing it meets; the boomerang and shell pick-ups, which throw their own thing; the quake block;
// and the mushroom block, which becomes a block where it lands.
//
// The upside-down ones are drawn mirrored top to bottom, so they are placed 16 pixels lower than
// an upright thing to show in the same place.
#include <algorithm>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_hah{"snd_hah"};
const rt::SoundRef snd_throw{"snd_throw"};
const rt::SoundRef snd_crunge{"snd_crunge"};
const rt::SpriteRef spr_zeb2shell{"spr_zeb2shell"};
const rt::SpriteRef spr_powsquish{"spr_powsquish"};
const rt::ClassRef cls_boomerang_b{"boomerang_b"};
const rt::ClassRef cls_powkiller{"powkiller"};
const rt::ClassRef cls_mblock{"mblock"};

const rt::ClassRef* const kCarriers[] = {&cls::velto, &cls::warpvelto, &cls::doorvelto, &cls::warpnoteblock,
                                         &cls::jumpspawn};

constexpr double kAnimSpeed = 0.15;
constexpr int kFlipped = 16;  // how much lower a mirrored thing sits than an upright one

// Below a small hero's head or above a big one's, for a thing drawn mirrored.
double mirrored_y(const rt::Instance& carrier) {
    return global.state == Form::small ? carrier.y + 5 + kFlipped : carrier.y - 5 + kFlipped;
}

// ---- the upright ones: the parent carries and throws them ----

struct Upright : Carried {
    void create_still() {
        take_own_look(*this);
        anim_speed = 0;
    }
    void create_animated() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
    }
};

// The bomb, thrown: any wall, floor or slope, or a top it comes down on, sets it off.
struct GrassBomb : Upright {
    void blow_up() {
        if (held != 1) return;
        rt::create(cls::explosion, x, y);
        destroy();
    }
    void touch_ground(rt::Instance&) { blow_up(); }
    void touch_top(rt::Instance& top) {
        if (y < top.y - 11 && vspeed > 0) blow_up();
    }
};

// ---- the upside-down ones ----

struct UpsideDown : Carried {
    // The plucked body sits centred on the hero; the rest 8 pixels to his left like any load.
    double across = -8;
    bool tells_figure = false;  // the plucked body tells the pipe and door figures how to draw it

    void create_upside_down(bool animated) {
        take_own_look(*this);
        anim_speed = animated ? kAnimSpeed : 0;
        yscale = -1;
    }

    void ride_with_figure(rt::Instance& figure, double fx, double fy) {
        visible = false;
        set_sprite_field(figure, "myitem", sprite);
        if (tells_figure) set_number_field(figure, "bugfix", 8);
        x = fx;
        y = fy;
    }

    void carry() {
        if (held == 0) {
            bool carrier = std::any_of(std::begin(kCarriers), std::end(kCarriers),
                                       [](const rt::ClassRef* c) { return rt::exists(*c); });
            if (!carrier) {
                destroy();
                return;
            }
            if (rt::Instance* v = hero::find()) {
                x = v->x + across;
                y = mirrored_y(*v);
                if (hero::hands_empty(*v)) hero::take_into_hands(*v, Holding::overhead);
            }
            if (rt::Instance* w = rt::first(cls::warpvelto)) ride_with_figure(*w, w->x, w->y);
            if (rt::Instance* d = rt::first(cls::doorvelto)) ride_with_figure(*d, d->x + across, d->y + 32);
            for (const rt::ClassRef* c : {&cls::warpnoteblock, &cls::jumpspawn})
                if (rt::Instance* f = rt::first(*c)) {
                    x = f->x + across;
                    y = mirrored_y(*f);
                    set_number_field(*f, "holding", to_int(StandInHolding::overhead));
                }
        }
        motion::cap_fall(*this);
        if (!visible && rt::exists(cls::velto)) visible = true;
    }
};

// The plucked body: whoever plucks it gives it its look and facing. One carried into a new room
// takes back the look it had.
struct VegEnemy : UpsideDown {
    void create() {
        across = 0;
        tells_figure = true;
        anim_speed = kAnimSpeed;
        yscale = -1;
        if (global.carriedsprite) {
            sprite = global.carriedsprite;
            global.carriedsprite = rt::SpriteId();
        }
    }
};

// The boomerang and shell pick-ups are never thrown themselves: the run key lets go of what they
// stand for.
struct PickUp : UpsideDown {
    bool let_go(rt::Key k) {
        if (k != runkey || !visible) return false;
        rt::audio().play(snd_hah, 0, false);
        rt::audio().play(snd_throw, 0, false);
        if (rt::Instance* v = hero::find()) hero::empty_hands_next_frame(*v);
        return true;
    }
    int thrower_facing() const {
        rt::Instance* v = hero::find();
        return v ? hero::facing(*v) : 1;
    }
};

struct BoomerangUp : PickUp {
    void key_pressed(rt::Key k) {
        if (!let_go(k)) return;
        rt::create(cls_boomerang_b, x, y - kFlipped);
        destroy();
    }
};

struct ShellUp : PickUp {
    void key_pressed(rt::Key k) {
        if (!let_go(k)) return;
        if (rt::Instance* s = rt::create(cls::shell, x, y - kFlipped)) {
            set_number_field(*s, "thrownow", 1);
            s->hspeed = 3 * thrower_facing();
            s->vspeed = -3;
            s->sprite = spr_zeb2shell;
            s->anim_speed = kAnimSpeed;
        }
        destroy();
    }
};

// The quake block, thrown: the whole view quakes where it lands.
struct Pow : UpsideDown {
    void quake() {
        if (held != 1) return;
        rt::audio().play(snd_crunge, 0, false);
        const rt::View& view = rt::view();
        rt::create(cls_powkiller, view.x, view.y);
        if (rt::Instance* puff = rt::create(cls::smoke, x, y - kFlipped)) puff->sprite = spr_powsquish;
        destroy();
    }
    void touch_ground(rt::Instance&) { quake(); }
    void touch_top(rt::Instance& top) {
        if (held != 1 || !(y < top.y + 4 && vspeed > 0)) return;
        y = top.y - 1;
        quake();
    }
};

// The mushroom block: walls stop it sideways and a ceiling pushes it down; thrown, it becomes a
// block where it comes to rest.
struct MushroomBlock : UpsideDown {
    static constexpr int settletimer = 0;

    int landed = 0;

    void step() {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        double h = hspeed;
        if (h > 0 && motion::solid_in(r, t + 3, r + 1 + h, b - 1)) hspeed = 0;
        if (h < 0 && motion::solid_in(l - 1 + h, t + 3, l, b - 1)) hspeed = 0;
        int pushed = motion::push_out(*this, 0, 1, [this] {
            int l, t, r, b;
            return bbox(l, t, r, b) && motion::solid_in(l + 3, t + 1, r - 3, t + 1);
        });
        if (pushed > 0) vspeed = 1;
    }

    void come_to_rest() {
        motion::stop_fall(*this);
        hspeed = 0;
        landed = 1;
        alarm[settletimer] = 1;
    }
    void touch_slope(rt::Instance&) {
        if (held != 1 || landed != 0 || !(vspeed > 0)) return;
        motion::push_out(*this, 0, -1, [this] {
            int l, t, r, b;
            return bbox(l, t, r, b) && rt::collision_rect(l, t, r, b, cls::slopeparent, true, this);
        });
        come_to_rest();
    }
    void touch_top(rt::Instance& top) {
        if (held != 1 || landed != 0 || !(vspeed > 0) || !(y < top.y + 4)) return;
        y = top.y;
        come_to_rest();
    }
    void become_block() {
        rt::create(cls_mblock, x, y - kFlipped);
        destroy();
    }
};

// ---- registration ----

rt::Registration<Upright> reg_vegetable_small("vegetable_small", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create(&Upright::create_still);
});
rt::Registration<Upright> reg_vegetable_large("vegetable_large", "vegetable_small", [](auto& c) { named_look(c); });

rt::Registration<VegEnemy> reg_vegenemy("vegenemy", "parcarry", [](auto& c) {
    c.on_create(&VegEnemy::create);
    c.on_end_step(&VegEnemy::carry);
});

rt::Registration<GrassBomb> reg_grassbomb("grassbomb", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create(&GrassBomb::create_animated);
    c.on_collision("slopeparent", &GrassBomb::touch_ground);
    c.on_collision("solid", &GrassBomb::touch_ground);
    c.on_collision("solidtop", &GrassBomb::touch_top);
});

rt::Registration<BoomerangUp> reg_bmangup("bmangup", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create([](BoomerangUp& b) { b.create_upside_down(false); });
    c.on_end_step(&BoomerangUp::carry);
    c.on_key_pressed(&BoomerangUp::key_pressed);
});

rt::Registration<ShellUp> reg_zeb2shellup("zeb2shellup", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create([](ShellUp& s) { s.create_upside_down(false); });
    c.on_end_step(&ShellUp::carry);
    c.on_key_pressed(&ShellUp::key_pressed);
});

rt::Registration<Pow> reg_pow("pow", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create([](Pow& p) { p.create_upside_down(true); });
    c.on_end_step(&Pow::carry);
    c.on_collision("slopeparent", &Pow::touch_ground);
    c.on_collision("solid", &Pow::touch_ground);
    c.on_collision("solidtop", &Pow::touch_top);
});

rt::Registration<MushroomBlock> reg_mblockup("mblockup", "parcarry", [](auto& c) {
    named_look(c);
    c.on_create([](MushroomBlock& m) { m.create_upside_down(true); });
    c.on_step(&MushroomBlock::step);
    c.on_end_step(&MushroomBlock::carry);
    c.on_alarm(MushroomBlock::settletimer, &MushroomBlock::become_block);
    c.on_collision("slopeparent", &MushroomBlock::touch_slope);
    c.on_collision("solidtop", &MushroomBlock::touch_top);
});
}  // namespace
}  // namespace velto
