// The dying hero stops the tune and the clock, takes a life, hops up and falls out of the picture,
// and after 200 frames leaves for the world map, or for the game-over room when no life is left.
#include "player/deadvelto.hpp"

#include <algorithm>

#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_deadvelto{"spr_deadvelto"};
const rt::SoundRef snd_starman{"snd_starman"};
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::SoundRef snd_dead{"snd_dead"};
const rt::SoundRef snd_mamamia{"snd_mamamia"};

constexpr int kHopFrames = 60;
constexpr int kLeaveFrames = 200;
constexpr double kFall = 4;
}  // namespace

void kill_hero(rt::Instance& figure) {
    if (!rt::exists(cls::deadvelto)) rt::create(cls::deadvelto, figure.x, figure.y);
    figure.destroy();
}

void DeadVelto::create() {
    // One death at a time: whatever else kills the hero in the same frame costs nothing more.
    if (rt::count(cls::deadvelto) > 1) {
        destroy();
        return;
    }
    sprite = spr_deadvelto;
    // A hero who fell out of sight is shown again at the bottom edge.
    if (y >= rt::room_height()) y = rt::room_height() - 32;
    const rt::View& view = rt::view();
    if (rt::exists(cls::autoscroll) && y > view.y + 240) y = view.y + 208;
    if (MusicPlayer* m = the_musicplayer()) {
        m->alarm[MusicPlayer::musicstop] = 1;
        m->alarm[MusicPlayer::clocktick] = 0;
    }
    rt::lives() = std::max(0.0, rt::lives() - 1);
    global.died = 1;
    global.state = Form::small;
    anim_speed = 0;
    alarm[hop_timer] = kHopFrames;
    alarm[leave_timer] = kLeaveFrames;
    rt::audio().stop(snd_starman);
    rt::audio().stop(snd_switchsong);
    rt::audio().play(snd_dead, 1, false);
    rt::audio().play(snd_mamamia, 0, false);
}

void DeadVelto::hop() {
    gravity = 0.2;
    vspeed = -6;
}

void DeadVelto::step() {
    if (vspeed > kFall) {
        vspeed = kFall;
        gravity = 0;
    }
}

void DeadVelto::leave() { rt::goto_room(rt::lives() <= 0 ? "rmGameOver" : "rmMapScreen"); }

namespace {
rt::Registration<DeadVelto> reg("deadvelto", "", [](auto& c) {
    c.on_create(&DeadVelto::create);
    c.on_step(&DeadVelto::step);
    c.on_alarm(DeadVelto::hop_timer, &DeadVelto::hop);
    c.on_alarm(DeadVelto::leave_timer, &DeadVelto::leave);
});
}  // namespace
}  // namespace velto
