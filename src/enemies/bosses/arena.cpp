// The boss arena: the door `bossdoor` that seals the hero in once he is through, slides the view
// onto the arena and wakes the bosses, and the end-of-boss goal `endboss` that drops in when the
// fight is won, ends the level and counts the time left into the score.
#include <cmath>

#include "enemies/bosses/boss.hpp"
#include "frame/globals.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_bossdoor{"spr_bossdoor"};
const rt::SpriteRef spr_endboss{"spr_endboss"};
const rt::SoundRef snd_castlebreak{"snd_castlebreak"};
const rt::SoundRef snd_music_boss{"snd_music_boss"};
const rt::SoundRef snd_chest{"snd_chest"};
const rt::SoundRef snd_bossclear{"snd_bossclear"};
const rt::SoundRef snd_count{"snd_count"};
const rt::SoundRef snd_countend{"snd_countend"};
const rt::ClassRef cls_solid1x4{"solid1x4"};
const rt::ClassRef cls_endboss{"endboss"};

constexpr double kPastDoor = 26;     // the hero's x beyond the door's that shuts it
constexpr double kScrollSpeed = 3;   // the view slides onto the arena this fast
constexpr int kShutStep = 20;        // frames between the door's steps
constexpr double kPuffStep = 16;     // each step's puff lies this much lower
constexpr int kStopBefore = 19;      // the level tune stops this long after the second step
constexpr int kBossTune = 7;
constexpr int kTallyPause = 350;
constexpr int kTallyTick = 4;

void puff(double px, double py) { rt::create(cls::smoke, px, py); }

struct BossDoor : rt::Instance {
    static constexpr int shut1 = 0, shut2 = 1, shut3 = 2;

    int ready = 0;  // 1 once it has triggered, for good

    void create() {
        sprite = spr_bossdoor;
        anim_speed = 0;
        frame = 0;
        visible = false;
        ready = 0;
    }

    void step() {
        rt::Instance* v = hero::find();
        if (!v || ready != 0 || !(v->x > x + kPastDoor)) return;
        ready = 1;
        MusicPlayer* music = the_musicplayer();
        if (music && global.time > 0) music->alarm[MusicPlayer::clocktick] = 0;
        rt::create(cls_solid1x4, x, y);
        if (rt::Instance* cam = rt::first(cls::camera))
            if (rt::Instance* scroll = rt::create(cls::autoscroll, cam->x, cam->y)) scroll->speed = kScrollSpeed;
        shut_step(0);
        alarm[shut1] = kShutStep;
    }

    // Each step of the door: its frame, a puff lower down, the crash.
    void shut_step(int n) {
        visible = true;
        frame = n;
        rt::audio().play(snd_castlebreak, 0, false);
        puff(x, y + kPuffStep * n);
    }
    void first_step() {
        shut_step(1);
        alarm[shut2] = kShutStep;
    }
    void second_step() {
        shut_step(2);
        if (MusicPlayer* music = the_musicplayer()) music->alarm[MusicPlayer::musicstop] = kStopBefore;
        alarm[shut3] = kShutStep;
    }
    // Shut: the boss tune, and the bosses wake.
    void third_step() {
        shut_step(3);
        if (MusicPlayer* music = the_musicplayer()) music->levelmusic = kBossTune;
        rt::audio().play(snd_music_boss, 99, true);
        for (rt::Instance* b : rt::all(cls::parboss)) b->alarm[Boss::bosswake] = 1;
    }
};

}  // namespace

// ---- the goal ----

void EndBoss::create() {
    sprite = spr_endboss;
    visible = false;
    gravity = 0;
}

void EndBoss::appear() {
    gravity = motion::kGravity;
    visible = true;
    rt::audio().play(snd_chest, 0, false);
    puff(x, y);
}

void EndBoss::step() { motion::cap_fall(*this); }

// It stands on a top, and on lava as on a top, so a goal over a broken floor is not lost.
void EndBoss::land(rt::Instance& top) { motion::land_on_top(*this, top, 16); }

void EndBoss::settle(rt::Instance&) { motion::settle_on_slope(*this); }

void EndBoss::touch_hero(rt::Instance&) {
    if (!visible) return;
    puff(x, y);
    rt::audio().play(snd_bossclear, 1, false);
    global.clear = 1;
    global.midwaypoint = 0;
    alarm[goaltally] = kTallyPause;
    visible = false;
}

// Five units of time a tick while there are five, then one at a time: 100 points each.
void EndBoss::tally() {
    if (rt::exists(cls::deadvelto)) {
        destroy();
        return;
    }
    if (global.time > 4) {
        rt::score() += 500;
        global.time -= 5;
        alarm[goaltally] = kTallyTick;
    }
    if (global.time >= 1 && global.time <= 4) {
        rt::score() += 100;
        global.time -= 1;
        alarm[goaltally] = kTallyTick;
    }
    rt::audio().play(global.time == 0 ? snd_countend : snd_count, 0, false);
    if (global.time > 0) return;
    rt::goto_room("rmMapScreen");
}

void bring_out_goal(int frames) {
    if (rt::Instance* goal = rt::first(cls_endboss)) goal->alarm[EndBoss::goalappear] = frames;
}

namespace {

rt::Registration<BossDoor> reg_bossdoor("bossdoor", "", [](auto& c) {
    c.field("ready", &BossDoor::ready);
    c.on_create(&BossDoor::create);
    c.on_step(&BossDoor::step);
    c.on_alarm(BossDoor::shut1, &BossDoor::first_step);
    c.on_alarm(BossDoor::shut2, &BossDoor::second_step);
    c.on_alarm(BossDoor::shut3, &BossDoor::third_step);
});

rt::Registration<EndBoss> reg_endboss("endboss", "", [](auto& c) {
    c.on_create(&EndBoss::create);
    c.on_alarm(EndBoss::goalappear, &EndBoss::appear);
    c.on_alarm(EndBoss::goaltally, &EndBoss::tally);
    c.on_step(&EndBoss::step);
    c.on_collision("solidtop", &EndBoss::land);
    c.on_collision("lava", &EndBoss::land);
    c.on_collision("slopeparent", &EndBoss::settle);
    c.on_collision("velto", &EndBoss::touch_hero);
});

}  // namespace
}  // namespace velto
