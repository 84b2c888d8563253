// The camera's timed-switch effect: its start, its end when `switchtimer` runs out, and the time
// left carried into the next room.
#include <algorithm>

#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "frame/switch_effect.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::ClassRef cls_brick{"brick"};
const rt::ClassRef cls_coin{"coin"};
const rt::ClassRef cls_coinchange{"coinchange"};
const rt::ClassRef cls_pcoin{"pcoin"};
const rt::ClassRef cls_spring_hidden{"spring_hidden"};
const rt::ClassRef cls_spring_blue{"spring_blue"};
const rt::ClassRef cls_door_hidden{"door_hidden"};
const rt::ClassRef cls_door_hidden_locked{"door_hidden_locked"};
const rt::ClassRef cls_pplatform{"pplatform"};

// Every `from` gives way to a `to` at its place.
void trade(const rt::ClassRef& from, const rt::ClassRef& to) {
    const std::vector<rt::Instance*> all = rt::all(from);
    for (rt::Instance* i : all) rt::create(to, i->x, i->y);
    for (rt::Instance* i : all) i->destroy();
}

void show_all(const rt::ClassRef& cls, bool shown) {
    for (rt::Instance* i : rt::all(cls)) i->visible = shown;
}

}  // namespace

void switch_effect::press() {
    Camera* cam = the_camera();
    if (!cam) return;
    rt::user_event(cam, Camera::switchbegin_event);
    cam->alarm[Camera::switchtimer] = kFrames;
}

void Camera::switchbegin() {
    if (!rt::audio().is_playing(snd_switchsong)) {
        rt::audio().play(snd_switchsong, 99, true);
        if (MusicPlayer* m = the_musicplayer()) m->alarm[MusicPlayer::musicstop] = 1;
    }
    if (switchon == 1) return;  // a second press only renews the tune and the time
    trade(cls_brick, cls_coinchange);
    trade(cls_coin, cls_brick);  // the coins just made are no `coin`: they stay
    show_all(cls_pcoin, true);
    for (rt::Instance* marker : rt::all(cls_spring_hidden)) rt::create(cls_spring_blue, marker->x, marker->y);
    show_all(cls_door_hidden, true);
    show_all(cls_door_hidden_locked, true);
    rt::user_event_all(cls_pplatform, switch_effect::platformon_event);
    switchon = 1;
}

void Camera::switch_end() {
    trade(cls_brick, cls_coin);
    trade(cls_coinchange, cls_brick);
    show_all(cls_pcoin, false);
    for (rt::Instance* s : rt::all(cls_spring_blue)) rt::create(cls::smoke, s->x, s->y);
    for (rt::Instance* s : rt::all(cls_spring_blue)) s->destroy();
    show_all(cls_door_hidden, false);
    show_all(cls_door_hidden_locked, false);
    rt::user_event_all(cls_pplatform, switch_effect::platformoff_event);
    // Whoever stands for the hero, the tune ends with the effect: left playing inside a door or a
    // launch it would loop under the level tune from here on.
    rt::audio().stop(snd_switchsong);
    switchon = 0;
    if (MusicPlayer* m = the_musicplayer()) m->alarm[MusicPlayer::musicstart] = 1;
}

void Camera::switch_restart() { rt::user_event(this, switchbegin_event); }

// At the room's end the time left goes with the hero; the tune plays on across the change.
void Camera::carry_out_switch() {
    if (switchon == 1) global.pswitch = alarm[switchtimer];
}

// The next room's camera runs the rest, at least 30 frames, once the room is built.
void Camera::carry_in_switch() {
    if (global.pswitch <= 0) return;
    const int left = std::max<int>(global.pswitch, switch_effect::kCarriedMin);
    alarm[switchrestart_timer] = 1;
    alarm[switchtimer] = left;
    global.pswitch = 0;
}

}  // namespace velto
