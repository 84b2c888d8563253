// The frozen block an ice ball leaves of a small enemy: an ice block of the enemy's size that
// falls, can be stood on, blinks from frame 400 and shatters at frame 500, and that almost any
// hit shatters at once.
#include "frame/refs.hpp"
#include "items/carryparents.hpp"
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

// A side of more than this many pixels past the first is large, of fewer small; exactly this
// is neither.
constexpr int kSmallMeasure = 17;
constexpr double kBlockFallCap = 4;

bool same_look(rt::SpriteId look, const rt::SpriteRef& ref) { return ref.found() && look == rt::SpriteId(ref); }

struct Frozen : rt::Instance {
    static constexpr int shatter_event = 0;
    static constexpr int setuptimer = 0;
    static constexpr int blinktimer = 1;
    static constexpr int lifetimer = 2;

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

    // Outside the view, or more than 16 pixels above it.
    bool off_view() const {
        const rt::View& view = rt::view();
        return x < view.x - 16 || x > view.x + 336 || y > view.y + 256 || y < view.y - 16;
    }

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
        if (off_view()) destroy();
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

    void shatter() {
        rt::audio().play(snd_bump, 0, false);
        rt::audio().play(snd_shatter, 0, false);
        for (double dir : {45.0, 60.0, 120.0, 135.0})
            if (rt::Instance* piece = rt::create(cls_shard_snieg, x, y)) {
                piece->speed = 3;
                piece->direction = dir;
            }
        destroy();
    }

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
}  // namespace
}  // namespace velto
