/*
 * Strips one protection from the hero per hit and, when none is left, hands him to kill_hero,
 * which puts the dying figure in his place. The choice rests on global.drubo first and
 * global.state second, so a hit taken while mounted leaves the form alone. Each hit he survives
 * ends in start_safety. The handlers are attached to the class `velto` as events at the end.
 */
#include "player/damage.hpp"

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/deadvelto.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_drubo{"drubo"};
const rt::ClassRef cls_drubo_runaway{"drubo_runaway"};
const rt::ClassRef cls_statuesmoke{"statuesmoke"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SoundRef snd_ow{"snd_ow"};
const rt::SoundRef snd_warp{"snd_warp"};

// The runaway mount's full-mouth look by its colour, red to blue; plain keeps its own.
const rt::SpriteRef kRunawayLooks[] = {rt::SpriteRef{"spr_drubo_hold_r"},
                                       rt::SpriteRef{"spr_drubo_hold_y"},
                                       rt::SpriteRef{"spr_drubo_hold_b"}};

constexpr int kSafeFrames = 120;
constexpr double kDeathDepth = 460;

// Every hit he survives leaves him invincible for a while, blinking.
void start_safety(Velto& v) { hero::make_safe(v, kSafeFrames); }

void lose_mount(Velto& v) {
    global.drubo = Mount::none;
    v.visible = true;
    // The runaway takes its place from the mount, so it must be created before the loop below
    // destroys that mount. Colours outside red to blue skip the table, which has just three
    // entries counted from red.
    if (rt::Instance* mount = rt::first(cls_drubo)) {
        if (rt::Instance* r = rt::create(cls_drubo_runaway, mount->x, mount->y))
            if (global.ycolor >= MountColor::red && global.ycolor <= MountColor::blue)
                r->sprite = kRunawayLooks[global.ycolor - to_int(MountColor::red)];
    }
    for (rt::Instance* mount : rt::all(cls_drubo)) mount->destroy();
    start_safety(v);
}

void lose_shoe(Velto& v) {
    global.drubo = Mount::none;
    v.visible = true;
    // Ends any spin or stomp along with the shoe, since attacks and the tail wag are refused while
    // stompstyle is set.
    v.stompstyle = 0;
    rt::audio().play(snd_magic, 0, false);
    rt::audio().play(snd_ow, 0, false);
    rt::create(cls_statuesmoke, v.x, v.y + 16);
    for (rt::Instance* shoe : rt::all(cls::tumbelshoe)) shoe->destroy();
    start_safety(v);
}

void lose_form(Velto& v) {
    // Any power form drops to big, not to the form held before it. Fire, for example, goes to big,
    // then small, and the third hit kills.
    global.state = global.state == Form::big ? Form::small : Form::big;
    rt::audio().play(snd_warp, 0, false);
    rt::audio().play(snd_ow, 0, false);
    start_safety(v);
}
}  // namespace

void hurt(Velto& v) {
    if (global.drubo == Mount::drubo) lose_mount(v);
    else if (global.drubo == Mount::shoe) lose_shoe(v);
    else if (global.state == Form::small) {
        // A second hit in the same frame finds him invincible, and gone.
        v.invincible = 1;
        kill_hero(v);
    } else lose_form(v);
}

void bounce(Velto& v) {
    if (rt::exists(cls::slider)) return;
    v.vspeed = rt::key_held(jumpkey) ? -6.5 : -4;
    v.jumpnow = Jump::over;
}

void fall_out(Velto& v) {
    // The event also comes when he is above or beside the room, so his height decides whether he
    // has really fallen.
    if (v.y > kDeathDepth) kill_hero(v);
}

namespace {
rt::Extension<Velto> ext("velto", [](auto& c) {
    c.on_user(Velto::hurt_event, &hurt);
    c.on_user(Velto::bounce_event, &bounce);
    c.on_outside_room(&fall_out);
});
}  // namespace
}  // namespace velto
