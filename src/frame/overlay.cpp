/*
 * Captures the view as a still picture, puts the game to sleep behind it and draws it until it is
 * freed; the sleeper holds it until an alarm leaves for the map.
 */
#include "frame/overlay.hpp"

#include "frame/persistent.hpp"

namespace velto {

void FrozenScreen::freeze_behind() {
    rt::rain_stop();
    // An earlier picture is released first, or its surface would be lost when `back` is
    // overwritten.
    free_back();
    back = rt::surface_copy(rt::view_surface());
    if (!back) back = -1;
    rt::world().sleep_all({this});
    if (Persistent* p = the_persistent()) rt::world().wake(p);
}

void FrozenScreen::draw_back() const {
    if (!rt::surface_exists(back)) return;
    const rt::View& v = rt::view();
    rt::draw_set_blend(rt::BlendMode::Opaque);
    rt::draw_surface_stretched(back, v.x, v.y, v.width, v.height);
    rt::draw_set_blend(rt::BlendMode::Normal);
}

void FrozenScreen::free_back() {
    if (rt::surface_exists(back)) rt::surface_free(back);
    // Reset so that a later draw or second release finds no picture.
    back = -1;
}

void Sleeper::create() { freeze_behind(); }

void Sleeper::leave() {
    free_back();
    rt::audio().stop_all();
    rt::goto_room("rmMapScreen");
}

void Sleeper::draw() { draw_back(); }

namespace {
rt::Registration<Sleeper> reg("sleeper", "", [](auto& c) {
    FrozenScreen::register_back<Sleeper>(c);
    c.on_create(&Sleeper::create);
    c.on_alarm(Sleeper::sleeptimer, &Sleeper::leave);
    c.on_draw(&Sleeper::draw);
});
}  // namespace
}  // namespace velto
