// The checkpoint: the tape `midwayline` that sets it, the spot `midwayspot` where the hero
// restarts while it is held (the level-start card reads it), and the decoration `midwaypoint`.
#include "frame/globals.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_1up{"snd_1up"};
const rt::ClassRef cls_mushroom{"mushroom"};
const rt::SpriteRef spr_midwayline{"spr_midwayline"};
const rt::SpriteRef spr_midwayspot{"spr_midwayspot"};
const rt::SpriteRef spr_midwaypoint{"spr_midwaypoint"};

struct MidwayLine : rt::Instance {
    // A held checkpoint shows no tape.
    void create() {
        if (global.midwaypoint == 1) {
            destroy();
            return;
        }
        sprite = spr_midwayline;
    }
    void touch_hero(rt::Instance& hero) {
        global.midwaypoint = 1;
        rt::audio().play(snd_1up, 0, false);
        if (global.state == Form::small) rt::create(cls_mushroom, hero.x, hero.y);
        else rt::audio().play(snd_1up, 0, false);
        rt::create(cls::smoke, x + 8, y);
        destroy();
    }
};

// Gone 2 frames after creation (frames while the room sleeps do not count).
struct MidwaySpot : rt::Instance {
    void create() {
        sprite = spr_midwayspot;
        visible = false;
        alarm[0] = 2;
    }
    void expire() { destroy(); }
};

struct MidwayPoint : rt::Instance {
    void create() {
        sprite = spr_midwaypoint;
        anim_speed = 0.15;
    }
};

rt::Registration<MidwayLine> reg_line("midwayline", "", [](auto& c) {
    c.on_create(&MidwayLine::create);
    c.on_collision("velto", &MidwayLine::touch_hero);
});
rt::Registration<MidwaySpot> reg_spot("midwayspot", "", [](auto& c) {
    c.on_create(&MidwaySpot::create);
    c.on_alarm(0, &MidwaySpot::expire);
});
rt::Registration<MidwayPoint> reg_point("midwaypoint", "", [](auto& c) { c.on_create(&MidwayPoint::create); });
}  // namespace
}  // namespace velto
