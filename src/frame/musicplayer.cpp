/*
 * Runs the tune and countdown of a level room and shows the card that opens a level. Entering a
 * room settles the tune number, creates the card or hands the view to the camera, and arms the
 * clock. From then on alarms drive the player: the clock tick arms the hurry-up and time-up
 * alarms, and time-up leaves a flag that the step handler settles by swapping the hero for a
 * `deadvelto`. The card and the player meet in `global.veltostart`, which the card sets to 1 when
 * it finishes.
 */
#include "frame/musicplayer.hpp"

#include "frame/globals.hpp"
#include "frame/persistent.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_hurryup{"snd_hurryup"};
const rt::SoundRef snd_starman{"snd_starman"};
const rt::SoundRef snd_switchsong{"snd_switchsong"};
const rt::SoundRef snd_music_boss{"snd_music_boss"};
const rt::SoundRef snd_palacemusic{"snd_palacemusic"};  // tune 10, which the palace switch stops
const rt::SpriteRef spr_viewcover{"spr_viewcover"};
const rt::SpriteRef spr_veltostart{"spr_veltostart"};
}  // namespace

// Tune 7 is the boss tune, tune 10 the palace tune.
rt::SoundId tune_sound(int tunenumber) {
    // Tunes 7 and 10 have sounds named outside the numbered pattern; tune 3, say, is looked up as
    // "snd_music_3".
    if (tunenumber == 7) return snd_music_boss;
    if (tunenumber == 10) return snd_palacemusic;
    return rt::find_sound("snd_music_" + std::to_string(tunenumber));
}

MusicPlayer* the_musicplayer() { return static_cast<MusicPlayer*>(rt::first(cls::musicplayer)); }

void MusicPlayer::create() {
    leveltime = 0;
    if (global.pswitch == 0 && global.star == 0) alarm[musicstart] = 2;
    if (!rt::exists(cls::camera)) rt::create(cls::camera, 0, 0);
}

void MusicPlayer::room_start() {
    // The old tune is stopped before its number is overwritten, since that number is what finds
    // its sound. With equal numbers the tune plays on across the room change, and `start_music`
    // leaves it alone.
    if (global.levelmusic != levelmusic) {
        rt::audio().stop(tune_sound(global.levelmusic));
        global.levelmusic = levelmusic;
    }
    if (global.veltostart == 0) rt::create(cls::veltostart, 0, 0);
    else rt::view().follow = cls::camera;
    // A `leveltime` of 0 arms no clock. Time left over from an earlier room is kept; a clock at 0
    // is filled from `leveltime`.
    if (leveltime != 0) {
        if (global.time == 0) global.time = leveltime;
        alarm[clocktick] = 60;
    }
}

void MusicPlayer::start_music() {
    rt::SoundId tune = tune_sound(levelmusic);
    if (rt::audio().is_playing(tune) || rt::exists(cls::deadvelto) || rt::exists(cls::goalvelto)) return;
    // The star's and the switch's tunes hold the level tune back; their ends start it.
    if (rt::audio().is_playing(snd_starman) || rt::audio().is_playing(snd_switchsong)) return;
    rt::audio().play(tune, 99, true);
}

void MusicPlayer::stop_music() { rt::audio().stop(tune_sound(levelmusic)); }

// Re-arms itself even at 0, where the count stays. The thresholds are tested after the decrement:
// 102 becomes 101 and arms the warning, which falls due with the tick to 100. A clock that starts
// at 101 or less passes no such tick and gives no warning.
void MusicPlayer::tick() {
    if (global.time != 0) global.time -= 1;
    alarm[clocktick] = 60;
    if (global.time == 101) alarm[hurryup_timer] = 60;
    if (global.time == 1) alarm[timeup_timer] = 60;
}

void MusicPlayer::hurry_up() {
    // While either special tune plays, the warning tries again every 60 steps.
    if (rt::audio().is_playing(snd_starman) || rt::audio().is_playing(snd_switchsong)) {
        alarm[hurryup_timer] = 60;
        return;
    }
    rt::audio().play(snd_hurryup, 1, false);
    // The level tune stops one step after the warning starts and is asked for again at 120,
    // subject to the checks in `start_music`.
    alarm[musicstop] = 1;
    alarm[musicstart] = 120;
}

void MusicPlayer::time_up() {
    global.time = 0;
    timeup_pending = true;
    // Run at once, so a hero who is present is caught now and not a step later.
    step();
}

// Time-up waits until there is a hero who can die: one inside a door or another stand-in
// is caught when he comes out.
void MusicPlayer::step() {
    if (!timeup_pending) return;
    const rt::ClassRef* victims[] = {&cls::velto, &cls::warpvelto};
    for (const rt::ClassRef* c : victims)
        if (rt::Instance* h = rt::first(*c)) {
            timeup_pending = false;
            // An existing `deadvelto` is not doubled, but the hero is still removed. His position
            // is read before he is destroyed.
            if (!rt::exists(cls::deadvelto)) rt::create(cls::deadvelto, h->x, h->y);
            h->destroy();
            return;
        }
}

void VeltoStart::create() {
    visible = false;
    depth = -2000;  // the card covers the level and its status bar
    if (global.midwaypoint == 1) {
        if (rt::Instance* spot = rt::first(cls::midwayspot)) {
            if (rt::Instance* v = rt::first(cls::velto)) {
                v->x = spot->x;
                v->y = spot->y;
            } else {
                const rt::ClassRef* figures[] = {&cls::warpvelto, &cls::jumpspawn, &cls::vinespawn};
                for (const rt::ClassRef* c : figures)
                    if (rt::Instance* f = rt::first(*c)) {
                        rt::create(cls::velto, spot->x, spot->y);
                        f->destroy();
                        break;
                    }
            }
        }
    }
    // Hidden for 30 steps, then shown for 60 by `show`.
    alarm[0] = 30;
}

void VeltoStart::show() {
    visible = true;
    alarm[1] = 60;
}

void VeltoStart::finish() {
    // Ends the sleep that `Persistent::wake` leaves in place while a card exists. Setting `done`
    // to 0 then starts the fade in from black.
    rt::world().wake_all();
    rt::view().follow = cls::camera;
    if (Persistent* p = the_persistent()) p->done = 0;
    global.veltostart = 1;
    destroy();
}

void VeltoStart::draw() {
    const rt::View& v = rt::view();
    rt::draw_sprite(spr_viewcover, 0, v.x, v.y);
    rt::draw_sprite(spr_veltostart, 0, v.x + 160, v.y + 120);
}

namespace {
rt::Registration<MusicPlayer> reg_music("musicplayer", "", [](auto& c) {
    c.field("levelmusic", &MusicPlayer::levelmusic).required("levelmusic");
    c.field("leveltime", &MusicPlayer::leveltime);
    c.on_create(&MusicPlayer::create);
    c.on_room_start(&MusicPlayer::room_start);
    c.on_step(&MusicPlayer::step);
    c.on_alarm(MusicPlayer::musicstart, &MusicPlayer::start_music);
    c.on_alarm(MusicPlayer::musicstop, &MusicPlayer::stop_music);
    c.on_alarm(MusicPlayer::clocktick, &MusicPlayer::tick);
    c.on_alarm(MusicPlayer::hurryup_timer, &MusicPlayer::hurry_up);
    c.on_alarm(MusicPlayer::timeup_timer, &MusicPlayer::time_up);
});

rt::Registration<VeltoStart> reg_card("veltostart", "", [](auto& c) {
    c.on_create(&VeltoStart::create);
    c.on_alarm(0, &VeltoStart::show);
    c.on_alarm(1, &VeltoStart::finish);
    c.on_draw(&VeltoStart::draw);
});
}  // namespace

}  // namespace velto
