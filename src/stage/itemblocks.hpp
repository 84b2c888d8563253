// The item blocks: question blocks that the hero bumps from below. A bump lifts the drawn block
// 8 pixels and lets it sink back in 8 frames (its `mysolid` stays where it is), and then the block
// does its class's ending: pays a coin, releases an item, or is ready again. A used block shows
// `spr_qblock_empty` and keeps `ready` at 1 for good.
#pragma once

#include "stage/blockparent.hpp"

namespace velto {

struct ItemBlock : Block {
    // The shared life of every item block.
    void create();
    void step();       // the hit from below
    void rise_end();   // `bumptimer`
    void sink_end();   // `bumpfall`
    void coin_due();   // `bumpcoin`

    // The hero's hit from below; the coin blocks pay at once or one frame later.
    virtual void hit() { start_bump(); }
    // Back at its home position.
    virtual void ending() {}
    // `bumpcoin` has run out: only the coin blocks pay.
    virtual void pay_coin() {}

    // Shows the used look; `ready` stays 1.
    void use_up();
};

// Registers the shared handlers of an item block on class T (a kind of ItemBlock).
template <class T>
void item_block_handlers(rt::ClassBuilder<T>& c) {
    c.on_create(&ItemBlock::create);
    c.on_step(&ItemBlock::step);
    c.on_alarm(Block::bumptimer, &ItemBlock::rise_end);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
}

// What a `block_sprout` releases by its `sproutcode` and the hero's form: the look of the
// emerging item (none for nothing), or the leaf, which the block makes itself.
struct SproutContent {
    rt::SpriteId look;
    bool leaf = false;
};
SproutContent sprout_content(int sproutcode, int form);

}  // namespace velto
