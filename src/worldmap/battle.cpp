// The battle rooms' prize: hidden until no awake thrower is left, then it waits for the hero; his
// touch lets the map enemy's prize rise, and the room returns to the map with a clear.
#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "worldmap/prizes.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_hammerprize{"spr_hammerprize"};
const rt::ClassRef cls_getpowerup{"getpowerup"};

constexpr int kLeaveFrames = 200, kHideFrames = 50;
constexpr double kOpen = 1;

struct HammerPrize : rt::Instance {
    static constexpr int leave_timer = 0, hide_timer = 1;
    enum Ready : int { kWaiting = 0, kShown = 1, kTaken = 2 };

    Ready ready = kWaiting;

    void create() {
        sprite = spr_hammerprize;
        ready = kWaiting;
        anim_speed = 0;
        frame = 0;
        visible = false;
    }
    void step() {
        if (ready != kWaiting || visible) return;
        if (rt::exists(cls::parenemy2)) return;  // awake ones only: sleepers off the view do not count
        rt::create(cls::smoke, x, y);
        visible = true;
        ready = kShown;
    }
    void touch_hero(rt::Instance&) {
        if (ready != kShown || !visible) return;
        alarm[leave_timer] = kLeaveFrames;
        alarm[hide_timer] = kHideFrames;
        if (MusicPlayer* m = the_musicplayer()) m->alarm[MusicPlayer::musicstop] = kLeaveFrames - 1;
        ready = kTaken;
        frame = kOpen;
        if (rt::Instance* p = rt::create(cls_getpowerup, x, y)) p->sprite = prize_look(global.powerup[0]);
    }
    void hide() {
        rt::create(cls::smoke, x, y);
        visible = false;
    }
    void leave() { rt::goto_room("rmMapScreen"); }
};

rt::Registration<HammerPrize> reg("hammerprize", "", [](auto& c) {
    c.field("ready", &HammerPrize::ready);
    c.on_create(&HammerPrize::create);
    c.on_step(&HammerPrize::step);
    c.on_collision("velto", &HammerPrize::touch_hero);
    c.on_alarm(HammerPrize::hide_timer, &HammerPrize::hide);
    c.on_alarm(HammerPrize::leave_timer, &HammerPrize::leave);
});
}  // namespace

}  // namespace velto
