// The quake blast of the thrown quake block, and its kind the local quake of the yellow mount and
// the shoe. Either kills what its look covers for as long as its animation runs: the blast's look
// covers the view from its top-left corner; the local quake's reaches 48 pixels either side of
// where it was made and 16 down. Enemies pay by its counter.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "runtime/runtime.hpp"

namespace velto {
namespace {
const rt::SoundRef snd_stomp2{"snd_stomp2"};

struct Quake : rt::Instance {
    int hitpoint = 0;

    void create() {
        take_own_look(*this);
        anim_speed = 0.5;
    }
    // The local quake also throws up dust both ways.
    void create_local() {
        create();
        if (rt::Instance* left = rt::create(cls::smoke, x - 16, y)) left->hspeed = -1;
        if (rt::Instance* right = rt::create(cls::smoke, x, y)) right->hspeed = 1;
        rt::audio().play(snd_stomp2, 0, false);
    }
    void over() { destroy(); }
};

rt::Registration<Quake> reg_powkiller("powkiller", "", [](auto& c) {
    named_look(c);
    c.field("hitpoint", &Quake::hitpoint);
    c.on_create(&Quake::create);
    c.on_animation_end(&Quake::over);
});
rt::Registration<Quake> reg_stomp("stomp", "powkiller", [](auto& c) {
    named_look(c);
    c.on_create(&Quake::create_local);
});
}  // namespace
}  // namespace velto
