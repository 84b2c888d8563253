// The grab brick held in front, and the lifted red brick. So far only what the enemy parents read
// and run; the pick-up, the throw and its 500-frame life come with the carried things.
#include "frame/effects.hpp"
#include "items/carryparents.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_break{"snd_break"};
const rt::ClassRef cls_shard_flash{"shard_flash"};

struct ThrownBrick : Held {
    static constexpr int shatter_event = 0;  // in the place of `loosephysics`

    int thrownow = 0;
    int harmvelto = 0;
    int hitpoint = 0;

    // Breaks into four pieces; whoever runs it removes the brick.
    void shatter() {
        rt::audio().play(snd_break, 0, false);
        shard_burst(cls_shard_flash, x, y);
    }
};

rt::Registration<ThrownBrick> reg_brick("thrownbrick", "holdparent", [](auto& c) {
    c.field("thrownow", &ThrownBrick::thrownow);
    c.field("harmvelto", &ThrownBrick::harmvelto);
    c.field("hitpoint", &ThrownBrick::hitpoint);
    c.on_user(ThrownBrick::shatter_event, &ThrownBrick::shatter);
});
rt::Registration<ThrownBrick> reg_redbrick("redbrick_th", "thrownbrick");
}  // namespace
}  // namespace velto
