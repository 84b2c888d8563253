// The pull pose `puller`, shown in the hero's place while he plucks something, and the pull every
// pluckable thing runs. The pose follows the hero in the look of his form; if nobody ends the pull
// (the thing plucked has gone) it gives him back after 95 frames, hands empty.
#include <algorithm>
#include <cmath>

#include "frame/globals.hpp"
#include "player/poses.hpp"
#include "player/puller.hpp"
#include "player/velto.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_puller{"spr_puller"};
const rt::SoundRef snd_ya{"snd_ya"};
const rt::SoundRef snd_eeegh{"snd_eeegh"};
const rt::SoundRef snd_pickup{"snd_pickup"};
const rt::ClassRef cls_puller{"puller"};
const rt::ClassRef cls_spinner{"spinner"};

constexpr int kFailSafe = 95;  // longer than the longest pull

// One frame a form, in the forms' order.
int form_frame() { return std::clamp(int(global.state), 0, kFormCount - 1); }

struct Puller : rt::Instance {
    static constexpr int failsafe = 0;

    void create() {
        sprite = spr_puller;
        anim_speed = 0;
        frame = form_frame();
        if (Velto* v = the_hero()) {
            xscale = v->direct;
            v->hspeed = 0;
        }
        for (rt::Instance* s : rt::all(cls_spinner)) s->destroy();
        alarm[failsafe] = kFailSafe;
    }
    void step() {
        Velto* v = the_hero();
        if (!v) return destroy();
        x = std::round(double(v->x));
        y = v->y;
        alpha = v->alpha;
        blend = v->color;
        frame = form_frame();
    }
    void give_back() {
        if (Velto* v = the_hero()) {
            v->visible = true;
            v->holding = Holding::empty;
        }
        destroy();
    }
};

rt::Registration<Puller> reg("puller", "", [](auto& c) {
    c.on_create(&Puller::create);
    c.on_step(&Puller::step);
    c.on_alarm(Puller::failsafe, &Puller::give_back);
});
}  // namespace

namespace pull {

bool start(rt::Instance& thing, int timer, rt::SoundId voice, int frames) {
    Velto* v = the_hero();
    if (!v || !canpull()) return false;
    if (v->frame == 2 && v->anim_speed == 0) return false;  // his carrying pose in the air
    v->visible = false;
    rt::create(cls_puller, v->x, v->y);
    v->holding = Holding::overhead;
    rt::audio().play(voice, 0, false);
    thing.alarm[timer] = frames;
    return true;
}

bool start_short(rt::Instance& thing, int timer) { return start(thing, timer, snd_ya, kShort); }
bool start_long(rt::Instance& thing, int timer) { return start(thing, timer, snd_eeegh, kLong); }

rt::Instance* finish() {
    Velto* v = the_hero();
    if (!v) return nullptr;
    rt::audio().play(snd_pickup, 0, false);
    v->visible = true;
    for (rt::Instance* p : rt::all(cls_puller)) p->destroy();
    return v;
}

}  // namespace pull
}  // namespace velto
