// The terrain that hurts or swallows the hero: harmful zones (with the munchers and the electric
// jellyfish that place them), lava, quicksand and the falling spike.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/deadvelto.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_jump{"snd_jump"};
const rt::SpriteRef spr_hurtsolid{"spr_hurtsolid"};
const rt::SpriteRef spr_muncher{"spr_muncher"};
const rt::SpriteRef spr_lava{"spr_lava"};
const rt::SpriteRef spr_jellix{"spr_jellix"};
const rt::SpriteRef spr_quicksand{"spr_quicksand"};
const rt::SpriteRef spr_quicksand2{"spr_quicksand2"};
const rt::SpriteRef spr_fallingspike{"spr_fallingspike"};

constexpr double kHazardAnim = 0.15;
constexpr double kLiftOut = -3.85;  // the quicksand's jump
constexpr int kTile = 16;

// A harmful zone, never ground or wall. The shoe protects; the dinosaur mount does not (the
// hero's `hurt` makes it run away).
struct HurtSolid : rt::Instance {
    void create() {
        sprite = spr_hurtsolid;
        visible = false;
    }
    void touch(rt::Instance& other) {
        if (global.drubo != Mount::shoe) hero::hurt(other);
    }
};

// The electric jellyfish's zone covers its body.
struct HurtSolid2 : HurtSolid {
    void create() {
        mask = spr_jellix;
        visible = false;
    }
};

// Ground to stand on, with its harmful zone on the tile above, where a standing hero's feet are.
struct Muncher : Piece {
    void create() {
        sprite = spr_muncher;
        anim_speed = kHazardAnim;
        rt::create(cls::hurtsolid, x, y - kTile);
    }
};

struct Jellix : rt::Instance {
    void create() {
        sprite = spr_jellix;
        anim_speed = kHazardAnim;
        rt::create(cls::hurtsolid2, x, y);
    }
};

// Whatever protects him, lava kills.
struct Lava : rt::Instance {
    void create() {
        sprite = spr_lava;
        anim_speed = kHazardAnim;
    }
    void touch(rt::Instance& other) { kill_hero(other); }
};

// He sinks while his gravity keeps giving him a downward speed; a jump press lifts him out.
// Several tiles touched in one frame act once: the first leaves his vertical speed at 0 or less.
struct Quicksand : rt::Instance {
    void create() {
        anim_speed = kHazardAnim;
        sprite = covered() ? spr_quicksand2 : spr_quicksand;
    }
    // Another tile covers the point 8 px right of the left edge and 8 px above the top. By tile
    // position, so the test holds whichever tile of the room was created first.
    bool covered() const {
        const double px = x + 8, py = y - 8;
        for (rt::Instance* q : rt::all(cls::quicksand))
            if (q != this && q->x <= px && px < q->x + kTile && q->y <= py && py < q->y + kTile) return true;
        return false;
    }
    void touch(rt::Instance& other) {
        if (!(other.vspeed > 0)) return;
        if (rt::key_pressed(jumpkey)) {
            rt::audio().play(snd_jump);
            other.y -= 3;
            hero::start_jump(other, kLiftOut);
        } else {
            other.y += 0.5;
            other.vspeed = 0;
        }
    }
};

// Hangs with a solid of its own until the hero passes below it within 80 px of its centre, shakes
// for 80 frames, then falls (at most 4 px a frame) and goes once off view. It never re-arms.
struct FallingSpike : rt::Instance {
    static constexpr int shake_timer = 0;

    rt::InstanceId mysolid;
    int ready = 0;

    void create() {
        sprite = spr_fallingspike;
        anim_speed = 0;
        if (rt::Instance* s = rt::create(cls::solid, x, y)) {
            s->visible = false;  // the spike is what shows
            mysolid = s->id();
        }
        ready = 0;
    }
    void step() {
        if (ready == 0) {
            rt::Instance* v = hero::find();
            if (v && v->x > x - 72 && v->x < x + 88 && v->y > y) {
                ready = 1;
                anim_speed = 1;
                alarm[shake_timer] = 80;
            }
        }
        motion::cap_fall(*this);
        if (ready == 1) {
            const rt::View& view = rt::view();
            const bool on_view = x >= view.x - 16 && x <= view.x + 336 && y >= view.y - 16 && y <= view.y + 256;
            if (!on_view) destroy();
        }
    }
    void fall() {
        remove_solid();
        gravity = motion::kGravity;
        frame = 0;
        anim_speed = 0;
    }
    void remove_solid() {
        if (rt::Instance* s = rt::get(mysolid)) s->destroy();
        mysolid = rt::InstanceId();
    }
    void touch(rt::Instance& other) { hero::hurt(other); }
    void outside() { destroy(); }
};

rt::Registration<HurtSolid> reg_hurtsolid("hurtsolid", "", [](auto& c) {
    c.on_create(&HurtSolid::create);
    c.on_collision("velto", &HurtSolid::touch);
});
rt::Registration<HurtSolid2> reg_hurtsolid2("hurtsolid2", "hurtsolid", [](auto& c) { c.on_create(&HurtSolid2::create); });
rt::Registration<Muncher> reg_muncher("muncher", "solid", [](auto& c) { c.on_create(&Muncher::create); });
rt::Registration<Jellix> reg_jellix("jellix", "", [](auto& c) { c.on_create(&Jellix::create); });
rt::Registration<Lava> reg_lava("lava", "", [](auto& c) {
    c.on_create(&Lava::create);
    c.on_collision("velto", &Lava::touch);
});
rt::Registration<Quicksand> reg_quicksand("quicksand", "", [](auto& c) {
    c.on_create(&Quicksand::create);
    c.on_collision("velto", &Quicksand::touch);
});
rt::Registration<FallingSpike> reg_fallingspike("fallingspike", "", [](auto& c) {
    c.field("mysolid", &FallingSpike::mysolid);
    c.field("ready", &FallingSpike::ready);
    c.on_create(&FallingSpike::create);
    c.on_step(&FallingSpike::step);
    c.on_alarm(FallingSpike::shake_timer, &FallingSpike::fall);
    c.on_destroy(&FallingSpike::remove_solid);
    c.on_collision("velto", &FallingSpike::touch);
    c.on_outside_room(&FallingSpike::outside);
});

}  // namespace
}  // namespace velto
