#include "player/goalvelto.hpp"

#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "player/poses.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_starman{"snd_starman"};
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::SoundRef snd_flagpole{"snd_flagpole"};
const rt::SoundRef snd_flagsong{"snd_flagsong"};
const rt::SoundRef snd_yahoo{"snd_yahoo"};
const rt::SoundRef snd_count{"snd_count"};
const rt::SoundRef snd_countend{"snd_countend"};

// What a grab pays, by how far below the pole's top the hero's top was.
struct HeightPrize {
    double below;  // pays this pop-up while the depth is less than this
    rt::ClassRef popup;
};
const HeightPrize kPrizes[] = {
    {16, rt::ClassRef{"1uppts"}}, {32, rt::ClassRef{"4000pts"}}, {48, rt::ClassRef{"2000pts"}},
    {64, rt::ClassRef{"1000pts"}}, {80, rt::ClassRef{"800pts"}}, {96, rt::ClassRef{"400pts"}},
    {112, rt::ClassRef{"200pts"}},
};
const rt::ClassRef kLowestPrize{"100pts"};

// Cleared off the level while the walk lasts.
const rt::ClassRef* const kCleared[] = {&cls::parenemy, &cls::parenemy2, &cls::parenemyactive, &cls::shell};

constexpr double kSlide = 1.5;
constexpr double kGrabOffset = 9;   // from the pole's x while sliding
constexpr double kFootOffset = 7;   // from the pole's x while waiting at its foot
constexpr double kJumpSpeed = -3;
constexpr double kJumpGravity = 0.225;
constexpr double kWalk = 1;
constexpr int kTallyFrames = 4;
constexpr double kFadeStep = 0.05;
// Twenty steps of 0.05 do not land on 0 exactly in floating point: the fade ends at 0 or below,
// with a hair's tolerance so that it takes twenty frames.
constexpr double kFadeEnd = 1e-9;

rt::Instance* the_pole() { return rt::first(cls::flagpole); }
}  // namespace

void GoalVelto::create() {
    MusicPlayer* music = the_musicplayer();
    if (music) music->alarm[MusicPlayer::clocktick] = 0;
    global.clear = rt::exists(cls::flagpole_secret) ? 2 : 1;
    global.midwaypoint = 0;
    ready = ready2 = ready3 = 0;
    anim_speed = 0;
    if (music) music->alarm[MusicPlayer::musicstop] = 1;
    veltogoal(*this);
    rt::Instance* pole = the_pole();
    if (pole) x = pole->x + kGrabOffset;
    vspeed = kSlide;
    if (rt::Instance* f = rt::first(cls::flag)) f->vspeed = kSlide;
    rt::audio().stop(snd_starman);
    rt::audio().stop(snd_switchsong);
    rt::audio().play(snd_flagpole, 0, false);
    if (pole) pay_for_height(*pole);
}

void GoalVelto::pay_for_height(const rt::Instance& pole) {
    const double depth = y - pole.y;
    rt::ClassId popup = kLowestPrize;
    for (const HeightPrize& p : kPrizes)
        if (depth < p.below) {
            popup = p.popup;
            break;
        }
    rt::create(popup, x - 8, y);
}

void GoalVelto::step() {
    for (const rt::ClassRef* kind : kCleared)
        for (rt::Instance* e : rt::all(*kind)) {
            rt::create(cls::smoke, e->x, e->y);
            e->destroy();
        }
}

void GoalVelto::land(rt::Instance& top) {
    if (ready == 0) {
        ready = 1;
        if (rt::Instance* pole = the_pole()) x = pole->x + kFootOffset;
        vspeed = 0;
        direct = -1;
        return;
    }
    gravity = 0;
    vspeed = 0;
    y = top.y - 32;
    if (ready3 == 1) {
        ready3 = 2;
        veltowalk(*this);
        anim_speed = 0.15;
    }
}

void GoalVelto::jump_off() {
    if (ready3 != 0) return;
    ready3 = 1;
    rt::audio().play(snd_flagsong, 1, false);
    rt::audio().play(snd_yahoo, 0, false);
    direct = 1;
    veltojump(*this);
    vspeed = kJumpSpeed;
    gravity = kJumpGravity;
    hspeed = kWalk;
}

void GoalVelto::at_gate(rt::Instance& gate) {
    if (ready2 == 0 && x > gate.x) {
        x = gate.x;
        ready2 = 1;
        hspeed = 0;
        veltowarp(*this);
        frame = 0;
        anim_speed = 0;
        alarm[tally_timer] = 1;
        alarm[fade_timer] = 10;
    }
    if (!rt::audio().is_playing(snd_flagsong) && global.time == 0) rt::goto_room("rmMapScreen");
}

// Each unit of time is worth 100 points: five at a time while there are five, then one at a time.
void GoalVelto::tally() {
    if (global.time >= 5) {
        rt::score() += 500;
        global.time -= 5;
        alarm[tally_timer] = kTallyFrames;
    }
    if (global.time >= 1 && global.time <= 4) {
        rt::score() += 100;
        global.time -= 1;
        alarm[tally_timer] = kTallyFrames;
    }
    rt::audio().play(global.time == 0 ? rt::SoundId(snd_countend) : rt::SoundId(snd_count), 0, false);
}

void GoalVelto::fade() {
    alpha -= kFadeStep;
    if (alpha <= kFadeEnd) {
        alpha = 0;
        return;
    }
    alarm[fade_timer] = 1;
}

void GoalVelto::draw() { rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 16777215, alpha); }

namespace {
rt::Registration<GoalVelto> reg("goalvelto", "", [](auto& c) {
    c.field("ready", &GoalVelto::ready);
    c.field("ready2", &GoalVelto::ready2);
    c.field("ready3", &GoalVelto::ready3);
    c.field("direct", &GoalVelto::direct);
    c.on_create(&GoalVelto::create);
    c.on_step(&GoalVelto::step);
    c.on_draw(&GoalVelto::draw);
    c.on_alarm(GoalVelto::goaljump, &GoalVelto::jump_off);
    c.on_alarm(GoalVelto::tally_timer, &GoalVelto::tally);
    c.on_alarm(GoalVelto::fade_timer, &GoalVelto::fade);
    c.on_collision("solidtop", &GoalVelto::land);
    c.on_collision("goalgate", &GoalVelto::at_gate);
});
}  // namespace
}  // namespace velto
