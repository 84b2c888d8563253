// The one-breaker blocks: full blocks that stand in the way until the hero brings the one thing
// that breaks each of them. They have no bump and no contents; broken, they burst into green
// shards and the way is open.
#include "frame/camera.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_shard_g{"spr_shard_g"};
const rt::SoundRef snd_break{"snd_break"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::ClassRef cls_shard{"shard"};
const rt::ClassRef cls_inshell{"inshell"};
const rt::ClassRef kFlowerShots[] = {rt::ClassRef{"fireball"}, rt::ClassRef{"iceball"}, rt::ClassRef{"superball"}};

struct Breaker : Piece {
    // The burst: two pieces from the top right corner at 45 and 60 degrees, two from the top left
    // at 120 and 135, all at 3 pixels a frame; the block is gone with its solidity.
    void shatter(bool bump_sound = true) {
        rt::audio().play(snd_break, 0, false);
        if (bump_sound) rt::audio().play(snd_bump, 0, false);
        struct Shard {
            double dx, direction;
        };
        for (const Shard& p : {Shard{8, 45}, Shard{8, 60}, Shard{0, 120}, Shard{0, 135}})
            if (rt::Instance* s = rt::create(cls_shard, x + p.dx, y)) {
                s->sprite = spr_shard_g;
                s->direction = p.direction;
                s->speed = 3;
            }
        destroy();
    }
    // The breaker is spent on the block.
    void shatter_and_take(rt::Instance& breaker) {
        breaker.destroy();
        shatter();
    }
    void shatter_by(rt::Instance&) { shatter(); }

    // A ball turns back or fizzles at a wall a frame before its box would reach it; one about to
    // do so on this block has hit it (the block steps before the shots made after it).
    void meet_flower_shots() {
        for (const rt::ClassRef& kind : kFlowerShots)
            for (rt::Instance* shot : rt::all(kind)) {
                int l, t, r, b;
                if (!shot->bbox(l, t, r, b)) continue;
                const double h = shot->hspeed, v = shot->vspeed;
                if (l + h <= x + 15 && r + h >= x && t + v <= y + 15 && b + v >= y) return shatter_and_take(*shot);
            }
    }

    // Only the explosion itself; anything that counts as one passes.
    void blown(rt::Instance& blast) {
        if (blast.class_id() == cls::explosion) shatter();
    }

    // Struck by a block bumper while a shell, or the hero sliding in his shell, is beside it at
    // mid-height, 8 pixels out from either side.
    bool shell_at(double px, double py) const {
        return rt::collision_point(px, py, cls::shell, false) ||
               rt::collision_point(px, py, cls_inshell, false);
    }
    void bumped(rt::Instance&) {
        if (shell_at(x - 8, y + 8) || shell_at(x + 24, y + 8)) shatter();
    }

    // While the timed switch runs, the hero touching it from above or from either side.
    void switch_test() {
        const Camera* cam = the_camera();
        if (!cam || cam->switchon != 1) return;
        if (rt::collision_rect(x - 1, y - 1, x + 16, y + 15, cls::velto, false)) shatter();
    }

    // The ridden shoe coming down on its top: the hero bounces off and the block breaks.
    void shoe_test() {
        rt::Instance* v = hero::find();
        if (!v || !cls::tumbelshoe.found() || !(v->vspeed > 0)) return;
        if (!rt::collision_rect(x, y - 3, x + 15, y, cls::tumbelshoe, false)) return;
        hero::bounce(*v);
        shatter(false);
    }
};

template <class Configure>
auto breaker(Configure configure) {
    return [configure](auto& c) {
        named_look(c);
        configure(c);
    };
}

rt::Registration<Breaker> reg_flowerblock("flowerblock", "solid", breaker([](auto& c) {
    c.on_step(&Breaker::meet_flower_shots);
    c.on_collision("fireball", &Breaker::shatter_and_take);
    c.on_collision("iceball", &Breaker::shatter_and_take);
    c.on_collision("superball", &Breaker::shatter_and_take);
}));
rt::Registration<Breaker> reg_leafblock("leafblock", "solid",
                                        breaker([](auto& c) { c.on_collision("spinner", &Breaker::shatter_by); }));
rt::Registration<Breaker> reg_hammerblock("hammerblock", "solid", breaker([](auto& c) {
    c.on_collision("hammer", &Breaker::shatter_and_take);
}));
rt::Registration<Breaker> reg_starblock("starblock", "solid", breaker([](auto& c) {
    c.on_collision("invincibility", &Breaker::shatter_by);
}));
rt::Registration<Breaker> reg_bombblock("bombblock", "solid",
                                        breaker([](auto& c) { c.on_collision("explosion", &Breaker::blown); }));
rt::Registration<Breaker> reg_shellblock("shellblock", "solid",
                                         breaker([](auto& c) { c.on_collision("blockbumper", &Breaker::bumped); }));
rt::Registration<Breaker> reg_switchblock("switchblock", "solid",
                                          breaker([](auto& c) { c.on_step(&Breaker::switch_test); }));
rt::Registration<Breaker> reg_tumbelblock("tumbelblock", "solid",
                                          breaker([](auto& c) { c.on_step(&Breaker::shoe_test); }));

}  // namespace
}  // namespace velto
