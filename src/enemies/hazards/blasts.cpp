// The explosion, which hurts the hero and bumps blocks (enemies react to it in their own
// handlers), and the invisible block bumper.
#include "enemies/hazards/blasts.hpp"

#include "frame/effects.hpp"
#include "stage/blockparent.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_explosion{"spr_explosion"};
const rt::SpriteRef spr_blockbumper{"spr_blockbumper"};
const rt::SoundRef snd_explode{"snd_explode"};

constexpr int kExplosionFrames = 30;

// Heard only near the view: strictly inside it grown by 40 pixels on the left and at the top, and
// by 24 on the right and at the bottom.
bool within_earshot(double x, double y) {
    const rt::View& v = rt::view();
    return x > v.x - 40 && x < v.x + 344 && y > v.y - 40 && y < v.y + 264;
}

// It reaches over its own square and 4 pixels beyond either side (its sprite's box): a kicked
// shell turns up to 3 pixels short of the wall it bumps.
struct BlockBumper : rt::Instance {
    void create() {
        sprite = spr_blockbumper;
        visible = false;
        alarm[0] = 2;
    }
    void touch_block(rt::Instance& block) { sidebump(block, true); }
};
}  // namespace

void Explosion::create() {
    sprite = spr_explosion;
    if (within_earshot(x, y)) rt::audio().play(snd_explode, 0, false);
    anim_speed = 0.3;
    hitpoint = 0;
    alarm[0] = kExplosionFrames;
}

void Explosion::touch_block(rt::Instance& block) { sidebump(block, false); }

void Explosion::touch_hero(rt::Instance& other) { hero::hurt(other); }

namespace {
rt::Registration<Explosion> reg_explosion("explosion", "", [](auto& c) {
    c.field("hitpoint", &Explosion::hitpoint);
    c.on_create(&Explosion::create);
    c.on_alarm(0, &Explosion::destroy);
    c.on_collision("parblock", &Explosion::touch_block);
    c.on_collision("velto", &Explosion::touch_hero);
});
rt::Registration<BlockBumper> reg_blockbumper("blockbumper", "", [](auto& c) {
    c.on_create(&BlockBumper::create);
    c.on_alarm(0, &BlockBumper::destroy);
    c.on_collision("parblock", &BlockBumper::touch_block);
});
}  // namespace
}  // namespace velto
