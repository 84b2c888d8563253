// The frozen block an ice ball leaves of a small enemy: an ice block of the enemy's size that
// falls, can be stood on, blinks from frame 400 and shatters at frame 500, and that almost any
// hit shatters at once. Plucked from above, it becomes the block the hero carries overhead and
// throws, which shatters where it lands or hits a wall.
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
#include "player/hero.hpp"
#include "player/puller.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_frozenenemy{"spr_frozenenemy"};
const rt::SpriteRef spr_frozenenemy_tall{"spr_frozenenemy_tall"};
const rt::SpriteRef spr_frozenenemy_wide{"spr_frozenenemy_wide"};
const rt::SpriteRef spr_frozenenemy_big{"spr_frozenenemy_big"};
// The fire-spitting pipe plants stand in a tall block whatever their size.
const rt::SpriteRef spr_firegnashel{"spr_firegnashel"};
const rt::SpriteRef spr_firegnashel_red{"spr_firegnashel_red"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_shatter{"snd_shatter"};
const rt::ClassRef cls_shard_snieg{"shard_snieg"};
const rt::ClassRef cls_frozenenemy_pickup{"frozenenemy_pickup"};

// A side of more than this many pixels past the first is large, of fewer small; exactly this
// is neither.
constexpr int kSmallMeasure = 17;
constexpr double kBlockFallCap = 4;

bool same_look(rt::SpriteId look, const rt::SpriteRef& ref) { return ref.found() && look == rt::SpriteId(ref); }

// Outside the view, or more than 16 pixels above it.
bool off_view(const rt::Instance& i) {
    const rt::View& view = rt::view();
    return i.x < view.x - 16 || i.x > view.x + 336 || i.y > view.y + 256 || i.y < view.y - 16;
}

// The ice breaks: a knock, the crack, four pieces flying up from (x, y).
void shatter_at(rt::Instance& block, double x, double y) {
    rt::audio().play(snd_bump, 0, false);
    rt::audio().play(snd_shatter, 0, false);
    for (double dir : {45.0, 60.0, 120.0, 135.0})
        if (rt::Instance* piece = rt::create(cls_shard_snieg, x, y)) {
            piece->speed = 3;
            piece->direction = dir;
        }
    block.destroy();
}

struct Frozen : rt::Instance {
    static constexpr int shatter_event = 0;
    static constexpr int setuptimer = 0;
    static constexpr int blinktimer = 1;
    static constexpr int lifetimer = 2;
    static constexpr int plucktimer = 3;

    void create() {
        visible = false;  // shown once it has taken its block look
        anim_speed = 0;
        gravity = motion::kGravity;
        alarm[setuptimer] = 1;
        alarm[blinktimer] = 400;
        alarm[lifetimer] = 500;
    }

    // The enemy's box decides the block: its left edge and bottom stay where the enemy's were.
    void setup() {
        int l = 0, t = 0, r = 0, b = 0;
        if (bbox(l, t, r, b)) {
            x = l;
            y = b;
            int w = r - l, h = b - t;
            if (h > kSmallMeasure && w > kSmallMeasure) sprite = spr_frozenenemy_big;
            else if (h > kSmallMeasure && w < kSmallMeasure) sprite = spr_frozenenemy_tall;
            else if (h < kSmallMeasure && w > kSmallMeasure) sprite = spr_frozenenemy_wide;
            else if (h < kSmallMeasure && w < kSmallMeasure) sprite = spr_frozenenemy;
        }
        y = y - height();
        visible = true;
        if (same_look(sprite, spr_firegnashel) || same_look(sprite, spr_firegnashel_red)) sprite = spr_frozenenemy_tall;
    }

    int height() const {
        const rt::SpriteDef* s = rt::sprite_def(sprite);
        return s ? s->height : 0;
    }

    bool off_view() const { return velto::off_view(*this); }

    void step() {
        int l = 0, t = 0, r = 0, b = 0;
        bool boxed = bbox(l, t, r, b);
        if (boxed && (rt::collision_rect(l, t, r, b, cls::solidtop, false, this) ||
                      rt::collision_rect(l, t, r, b + 1, cls::slopeparent, true)))
            motion::stop_fall(*this);
        else
            gravity = motion::kGravity;
        motion::cap_fall(*this, kBlockFallCap);
        motion::push_out(*this, 0, -1, [this] {
            int l = 0, t = 0, r = 0, b = 0;
            return bbox(l, t, r, b) && rt::collision_rect(l, t, r, b, cls::slopeparent, true);
        });
        if (off_view()) return destroy();
        pluck();
    }

    // Plucked by a hero standing on it: his shape just above its top, clear of its corners.
    void pluck() {
        rt::Instance* v = hero::find();
        if (!v || alarm[plucktimer] > 0 || !boxed_right()) return;
        if (rt::collision_rect(x + 1, y - 4, right - 1, y, cls::velto, false) == v)
            pull::start_short(*this, plucktimer);
    }
    int right = 0;
    bool boxed_right() {
        int l = 0, t = 0, b = 0;
        return bbox(l, t, right, b);
    }

    void plucked() {
        rt::Instance* v = pull::finish();
        if (!v) return;
        if (rt::Instance* p = rt::create(cls_frozenenemy_pickup, v->x, v->y + 11)) p->sprite = sprite.get();
        destroy();
    }

    void land(rt::Instance& top) {
        int h = height();
        if (y < top.y + motion::kLandingDepth - h && vspeed > 0) {
            y = top.y - h;
            motion::stop_fall(*this);
        }
    }

    void blink() {
        alpha = alpha == 1 ? 0.4 : 1;
        alarm[blinktimer] = 2;
    }

    void melt_away() {
        if (!off_view()) rt::user_event(this, shatter_event);
        if (!removed()) destroy();
    }

    void shatter() { shatter_at(*this, x, y); }

    void hit(rt::Instance&) { rt::user_event(this, shatter_event); }
    void hit_by_block(rt::Instance& block) {
        if (block.vspeed < 0) hit(block);
    }
    void hit_by_held(rt::Instance& thing) {
        if (static_cast<Held&>(thing).held == 1 || thing.hspeed != 0) hit(thing);
    }
};

rt::Registration<Frozen> reg_frozen("enemy_frozen", "", [](auto& c) {
    c.kind("solidtop");
    c.on_create(&Frozen::create);
    c.on_alarm(Frozen::setuptimer, &Frozen::setup);
    c.on_alarm(Frozen::blinktimer, &Frozen::blink);
    c.on_alarm(Frozen::lifetimer, &Frozen::melt_away);
    c.on_alarm(Frozen::plucktimer, &Frozen::plucked);
    c.on_step(&Frozen::step);
    c.on_user(Frozen::shatter_event, &Frozen::shatter);
    c.on_collision("solidtop", &Frozen::land);
    c.on_collision("explosion", &Frozen::hit);
    c.on_collision("powkiller", &Frozen::hit);
    c.on_collision("parprojectile", &Frozen::hit);
    c.on_collision("parblock", &Frozen::hit_by_block);
    c.on_collision("holdparent", &Frozen::hit_by_held);
    c.on_collision("parcarry", &Frozen::hit);
    c.on_collision("enemy_stomped", &Frozen::hit);
});

// The block carried overhead, upside down so that it shows above its position (its y is its
// bottom). Thrown, it breaks on the ground, a top or a wall.
struct FrozenPickup : Carried {
    static constexpr int shatter_event = 0;

    void create() {
        yscale = -1;
        anim_speed = 0.15;
        if (global.carriedsprite) {  // carried in from the last room
            sprite = global.carriedsprite;
            global.carriedsprite = rt::SpriteId();
        }
    }
    bool wide() const {
        rt::SpriteId s = sprite.get();
        return same_look(s, spr_frozenenemy_wide) || same_look(s, spr_frozenenemy_big);
    }
    double beside(const rt::Instance& carrier) const { return carrier.x - (wide() ? 16 : 8); }
    double above(const rt::Instance& carrier) const {
        return global.state == Form::small ? carrier.y + 21 : carrier.y + 11;
    }

    void end_step() {
        if (held == 0) {
            if (!(rt::exists(cls::velto) || rt::exists(cls::warpvelto) || rt::exists(cls::doorvelto) ||
                  rt::exists(cls::warpnoteblock) || rt::exists(cls::jumpspawn)))
                return destroy();
            if (rt::Instance* v = hero::find()) {
                x = beside(*v);
                y = above(*v);
                if (hero::hands_empty(*v)) hero::take_into_hands(*v, Holding::overhead);
            }
            if (rt::Instance* w = rt::first(cls::warpvelto)) {
                x = w->x;
                y = w->y;
                hide_in(*w);
            }
            if (rt::Instance* d = rt::first(cls::doorvelto)) {
                x = beside(*d);
                y = d->y + 32;
                hide_in(*d);
            }
            for (const rt::ClassRef* c : {&cls::warpnoteblock, &cls::jumpspawn})
                if (rt::Instance* f = rt::first(*c)) {
                    x = beside(*f);
                    y = above(*f);
                    set_number_field(*f, "holding", to_int(StandInHolding::overhead));
                }
        } else if (off_view(*this)) {
            return destroy();
        }
        motion::cap_fall(*this, kBlockFallCap);
        if (!visible && rt::exists(cls::velto)) visible = true;
    }
    void hide_in(rt::Instance& figure) {
        visible = false;
        set_sprite_field(figure, "myitem", sprite.get());
    }

    void hit_wall(rt::Instance&) {
        if (held == 1) rt::user_event(this, shatter_event);
    }
    void land(rt::Instance& top) {
        if (held == 1 && y < top.y + 4 && vspeed > 0) rt::user_event(this, shatter_event);
    }
    void shatter() { shatter_at(*this, x, y - 16); }
};

rt::Registration<FrozenPickup> reg_pickup("frozenenemy_pickup", "parcarry", [](auto& c) {
    c.on_create(&FrozenPickup::create);
    c.on_end_step(&FrozenPickup::end_step);
    c.on_user(FrozenPickup::shatter_event, &FrozenPickup::shatter);
    c.on_collision("slopeparent", &FrozenPickup::hit_wall);
    c.on_collision("solid", &FrozenPickup::hit_wall);
    c.on_collision("solidtop", &FrozenPickup::land);
});
}  // namespace
}  // namespace velto
