#include "frame/camera.hpp"

#include <cmath>
#include <cstdio>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/item_codes.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_crunge{"snd_crunge"};
const rt::SpriteRef spr_hudbar{"spr_hudbar"};
}  // namespace

Camera* the_camera() { return static_cast<Camera*>(rt::first(cls::camera)); }

void Camera::create() {
    // One camera a room: a second one leaves at once.
    for (rt::Instance* c : rt::all(cls::camera))
        if (c != this) {
            destroy();
            return;
        }
    sprite = spr_hudbar;
    visible = true;
    depth = -1000;  // the status bar is drawn in front of the level
    anim_speed = 0.15;
    canpause = 0;
    weird = 0;
    docamera = 1;
    switchon = 0;
    pmeter = 0;
    slowdown = 0;
    alarm[anim_timer] = 7;
    alarm[busytimer] = 3;
    alarm[metertick_timer] = 15;

    // The mounts are still to come.
    if (global.drubo == Mount::drubo && cls::drubo.found()) rt::create(cls::drubo, 0, 0);
    else if (global.drubo == Mount::shoe && cls::tumbelshoe.found()) rt::create(cls::tumbelshoe, 0, 0);
    if (global.carrieditem && global.drubo == Mount::none) recreate_carried();
    carry_in_switch();
    if (global.star > 0) {
        if (global.star < 30) global.star = 30;
        if (rt::Instance* aura = rt::create(cls::invincibility, x, y)) {
            // The aura's own timers: main phase and tune start (completed with the star).
            aura->alarm[0] = global.star;
            aura->alarm[1] = 0;
        }
        global.star = 0;
    }
}

void Camera::step() {
    drop_reserve_when_hit();
    rt::Instance* v = rt::first(cls::velto);

    if (global.coins > 99) {
        global.coins -= 100;
        if (rt::exists(cls::autoscroll) && v) rt::create(cls::oneuppts, v->x - 8, v->y);
        else rt::create(cls::oneuppts, x - 8, y);
    }

    if (!rt::audio().is_playing(snd_crunge)) alarm[shakedown_timer] = 2;
}

void Camera::end_step() {
    follow();
    // The one-way mark holds the camera, except while it is busy (a room's first frames, after a
    // door inside the room): then the mark comes along to wherever the camera went, both ways.
    if (rt::Instance* cs = rt::first(cls::classicscroll)) {
        if (docamera == 1) cs->x = x;
        else if (x < cs->x) x = cs->x;
    }
    rt::View& view = rt::view();
    rt::world().background(0).x = view.x / 2;
    sleep_off_view();
    keep_hero_in_view();
}

void Camera::follow() {
    const rt::ClassRef* order[] = {&cls::autoscroll, &cls::velto, &cls::goalvelto,
                                   &cls::warpvelto, &cls::jumpspawn, &cls::vinespawn};
    for (const rt::ClassRef* c : order)
        if (rt::Instance* t = rt::first(*c)) {
            x = t->x;
            y = t->y;
            return;
        }
}

void Camera::sleep_off_view() {
    rt::World& w = rt::world();
    w.sleep_class(cls::parenemy);
    w.sleep_class(cls::parenemy2);
    w.sleep_class(cls::deactivation);
    // Reaches 32 pixels beyond the view on the left and at the top, ends at its right and bottom.
    const rt::View& v = w.view();
    w.wake_region(v.x - 32, v.y - 32, v.width + 32, v.height + 32);
}

void Camera::dropreserve() {
    const rt::View& view = rt::view();
    if (rt::Instance* r = rt::create(cls::reserveitem, view.x + 152, view.y + 8)) r->sprite = item_look(bounded_reserveitem());
    global.reserveitem = 0;
}

void Camera::key_pressed(rt::Key k) {
    if (k == itemkey && rt::exists(cls::velto) && global.reserveitem > 0 && docamera == 0) dropreserve();
    if (k == pausekey && !rt::key_held(firekey) && canpause == 0) {
        canpause = 1;
        alarm[pauseguard_timer] = 4;
        const rt::View& view = rt::view();
        rt::create(cls::pauseshade, view.x, view.y);
    }
}

void Camera::anim_tick() {
    weird += 1;
    alarm[anim_timer] = 7;
}

void Camera::shake_down() {
    if (rt::audio().is_playing(snd_crunge)) {
        rt::view().y -= 4;
        alarm[shakeup_timer] = 2;
    }
}

void Camera::shake_up() {
    rt::view().y += 4;
    alarm[shakedown_timer] = 2;
}

void Camera::busy_done() { docamera = 0; }
void Camera::look_clear() { global.carriedsprite = rt::SpriteId(); }
void Camera::pause_guard() { canpause = 0; }

namespace {
rt::Registration<Camera> reg("camera", "", [](auto& c) {
    c.field("docamera", &Camera::docamera);
    c.field("pmeter", &Camera::pmeter);
    c.field("slowdown", &Camera::slowdown);
    c.field("weird", &Camera::weird);
    c.field("switchon", &Camera::switchon);
    c.field("canpause", &Camera::canpause);
    c.on_create(&Camera::create);
    c.on_step(&Camera::step);
    c.on_end_step(&Camera::end_step);
    // The camera follows where everything ended up: after every mover's end step.
    c.end_step_last();
    c.on_draw(&Camera::draw);
    c.on_room_end(&Camera::room_end);
    c.on_key_pressed(&Camera::key_pressed);
    c.on_user(Camera::dropreserve_event, &Camera::dropreserve);
    c.on_user(Camera::switchbegin_event, &Camera::switchbegin);
    c.on_alarm(Camera::anim_timer, &Camera::anim_tick);
    c.on_alarm(Camera::switchtimer, &Camera::switch_end);
    c.on_alarm(Camera::shakedown_timer, &Camera::shake_down);
    c.on_alarm(Camera::shakeup_timer, &Camera::shake_up);
    c.on_alarm(Camera::busytimer, &Camera::busy_done);
    c.on_alarm(Camera::lookclear_timer, &Camera::look_clear);
    c.on_alarm(Camera::switchrestart_timer, &Camera::switch_restart);
    c.on_alarm(Camera::metertick_timer, &Camera::meter_tick);
    c.on_alarm(Camera::meterhold_timer, &Camera::meter_hold);
    c.on_alarm(Camera::meterblink_timer, &Camera::meter_blink);
    c.on_alarm(Camera::pauseguard_timer, &Camera::pause_guard);
});
}  // namespace

}  // namespace velto
