// Bumpable blocks (`parblock`): the solid each owns, the push a rising block gives what stands on
// it, and the bump from the side.
#include "stage/blockparent.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_crunge{"snd_crunge"};
const rt::SpriteRef spr_qblock_large{"spr_qblock_large"};
}  // namespace

void Block::start_bump() {
    ready = 1;
    vspeed = -kBumpSpeed;
    alarm[bumptimer] = kBumpFrames;
}

void Block::removed() {
    if (rt::Instance* s = rt::get(mysolid)) s->destroy();
}

void Block::lift_held(rt::Instance& thing) {
    if (vspeed < 0) thing.vspeed = -3;
}

void Block::lift_hero(rt::Instance& hero) {
    if (vspeed < 0) hero.vspeed = -2;
}

bool sidebump(rt::Instance& block, bool sound) {
    if (!block.is(cls::parblock)) return false;
    auto& b = static_cast<Block&>(block);
    if (b.ready != 0) return false;
    if (sound) {
        rt::audio().play(snd_bump, 0, false);
        if (b.sprite.get() == spr_qblock_large.id()) rt::audio().play(snd_crunge, 0, false);
    }
    b.start_bump();
    b.alarm[Block::bumpcoin] = Block::kBumpFrames;
    return true;
}

namespace {
rt::Registration<Block> reg_parblock("parblock", "", [](auto& c) {
    c.field("mysolid", &Block::mysolid);
    c.field("ready", &Block::ready);
    c.on_destroy(&Block::removed);
    c.on_collision("holdparent", &Block::lift_held);
    c.on_collision("velto", &Block::lift_hero);
});

}  // namespace
}  // namespace velto
