// The camera's jobs that read or move the hero: what he carried in from the last room, the reserve
// item dropped when a hit leaves him small, keeping him inside the view, and the run meter.
#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_pmeter{"snd_pmeter"};
}  // namespace

// Puts the carried item back into the new room beside the camera's position and works out how it
// is held. The result goes into global.shallihold first, so it survives there if no hero is found.
void Camera::recreate_carried() {
    rt::Instance* item = rt::create(global.carrieditem, x - 8, y + 15);
    const rt::ClassDef* d = rt::class_def(global.carrieditem);
    if (item && d) {
        if (rt::is_kind_of(global.carrieditem, cls::parcarry)) {  // any kind of it, not only its children
            global.shallihold = Holding::overhead;
        } else {
            global.shallihold = Holding::in_front;
            // The run key counts as held until the player lets it go, so the item stays held.
            rt::input().simulate_press(runkey);
            // The fields are looked up by name, so a class without `held` or `bam` is skipped.
            // Both are set to 1.
            if (const rt::FieldDef* held = d->field("held")) held->set(*item, {rt::ParamValue::Kind::Number, 1, {}}, -1);
            if (rt::is_kind_of(global.carrieditem, cls::shell))
                if (const rt::FieldDef* bam = d->field("bam")) bam->set(*item, {rt::ParamValue::Kind::Number, 1, {}}, -1);
        }
        if (rt::Instance* v = hero::find()) {
            hero::take_into_hands(*v, global.shallihold.get());
            global.shallihold = Holding::empty;
        }
    }
    // Cleared even when nothing could be created, so the same item is not carried in twice.
    global.carrieditem = rt::ClassId();
    alarm[lookclear_timer] = 1;
}

// Small together with invincible is the state lose_form leaves after a hit on the big form. A
// small hero who has just lost his mount or shoe matches too.
void Camera::drop_reserve_when_hit() {
    rt::Instance* v = hero::find();
    if (v && !rt::exists(cls::invincibility) && !rt::exists(cls::slider) && global.state == Form::small &&
        hero::invincible(*v) && global.reserveitem > 0 && docamera == 0)
        dropreserve();
}

void Camera::keep_hero_in_view() {
    if (docamera != 0) return;
    rt::Instance* v = hero::find();
    if (!v) return;
    const rt::View& view = rt::view();
    double left = view.x + 5, right = view.x + 315;
    // A slide has its own instance, so it is moved along with him and the two stay together.
    auto pin = [&](double px) {
        v->x = px;
        if (rt::Instance* s = rt::first(cls::slider)) s->x = px;
    };
    if (v->x < left) {
        pin(left);
        // Only speed that leads out of the view is cancelled, so he can still walk back in.
        if (v->hspeed < 0) v->hspeed = 0;
    } else if (v->x > right) {
        pin(right);
        if (v->hspeed > 0) v->hspeed = 0;
    }
}

bool Camera::hero_runs_on_ground() const {
    rt::Instance* v = hero::find();
    return v && hero::running(*v) && hero::on_feet(*v);
}

void Camera::meter_back_to_five() {
    rt::audio().stop(snd_pmeter);
    pmeter = 5;
    alarm[metertick_timer] = 15;
}

// Running on the ground adds one a tick, so climbing from -1 to 6 takes 7 ticks, or 105 frames at
// 15 a tick. With a hero who isn't running it falls only on ticks that find slowdown at 2, one in
// three.
void Camera::meter_tick() {
    if (hero::find()) {
        if (hero_runs_on_ground()) {
            if (pmeter < 6) pmeter += 1;
        } else if (pmeter > -1 && slowdown == 2) {
            pmeter -= 1;
        }
        slowdown += 1;
        if (slowdown == 3) slowdown = 0;
    } else if (pmeter > -1) {
        pmeter -= 1;
    }
    // A full meter doesn't rearm its tick. The hold and blink alarms take over until
    // meter_back_to_five starts the tick again.
    if (pmeter == 6) {
        rt::audio().play(snd_pmeter, 1, true);
        alarm[meterhold_timer] = 300;
        alarm[meterblink_timer] = 7;
    } else {
        alarm[metertick_timer] = 15;
    }
}

// Swaps 6 and 7 every 7 frames; both count as full for the tail's flight. Standing or walking ends
// it at once, while in the air it goes on until meter_hold runs out.
void Camera::meter_blink() {
    rt::Instance* v = hero::find();
    if (v && !hero::running(*v) && hero::on_feet(*v)) {
        meter_back_to_five();
        return;
    }
    if (pmeter < 6) return;
    pmeter = pmeter == 6 ? 7 : 6;
    alarm[meterblink_timer] = 7;
}

void Camera::meter_hold() {
    // The blink may already have dropped the meter to 5 while this alarm was pending.
    if (pmeter < 6) return;
    if (hero_runs_on_ground()) {
        alarm[meterhold_timer] = 100;
        return;
    }
    meter_back_to_five();
}

void Camera::room_end() {
    if (rt::audio().is_playing(snd_pmeter)) rt::audio().stop(snd_pmeter);
    carry_out_switch();
}

}  // namespace velto
