/*
 * Keeps one controller alive across rooms, which owns the view surface, stretches it onto the
 * screen and fades between scenes. Leaving a room captures its last frame; entering the next makes
 * a new surface and fades that frame to black while the new room sleeps. The wake alarm then
 * releases the room and the fade in begins, unless a start card is up, in which case the card does
 * both. `mode`, `done` and `back` carry this state between the handlers and the drawing.
 */
#include "frame/persistent.hpp"

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_gameover{"snd_gameover"};
const rt::FontRef messagefont{"messagefont"};
const rt::FontRef font{"font"};
const rt::FontRef wdigits{"wdigits"};
const rt::FontRef gdigits{"gdigits"};

rt::Instance* find_any(rt::ClassId kind) {
    for (rt::Instance* i : rt::world().everything())
        if (i->is(kind)) return i;
    return nullptr;
}
}  // namespace

Persistent* the_persistent() { return static_cast<Persistent*>(find_any(cls::persistent)); }

void startfade() {
    if (Persistent* p = the_persistent()) rt::user_event(p, Persistent::startfade_event);
}

void Persistent::create() {
    // One controller for the whole game, the first made: a later one (the game's first room
    // placing it when a run started elsewhere already made one) leaves at once.
    for (rt::Instance* p : rt::all(cls::persistent))
        if (p->creation_order() < creation_order()) {
            // Leaves before any global is touched, so a second controller cannot reset a game in
            // progress.
            destroy();
            return;
        }
    persistent = true;
    done = 0;
    mode = 0;
    back = -1;
    global.carrieditem = rt::ClassId();
    global.carriedsprite = rt::SpriteId();
    global.shallihold = Holding::empty;
    global.levelmusic = 17;
    global.acecoins.clear();
    global.mapscreen.clear();
    global.messagefont = messagefont;
    global.font = font;
    global.wdigits = wdigits;
    global.gdigits = gdigits;
    rt::input().map_key(rt::Key::X, jumpkey);
    rt::input().map_key(rt::Key::Z, runkey);
    newgamereset();
}

void Persistent::newgamereset() {
    new_game_values();
    done = 0;
}

void Persistent::room_end() {
    // Tells `room_start` that a captured frame is waiting. In the game's first room `mode` is
    // still 0, so there is only a fade in.
    mode = 1;
    if (rt::surface_exists(back)) rt::surface_free(back);
    // The copy must be made before the view surface is freed below.
    back = rt::surface_copy(rt::view_surface());
    if (!back) back = -1;
    rt::surface_free(rt::view_surface());
    rt::set_view_surface(0);
    // Due after one step, when `freeze` puts the instances to sleep.
    alarm[freeze_timer] = 1;
}

void Persistent::room_start() {
    rt::View& v = rt::view();
    rt::set_view_surface(rt::surface_create(v.width, v.height));
    if (restarting) {
        // The old room's end handlers may have written these again after the reset.
        restarting = false;
        global.star = 0;
        global.pswitch = 0;
        global.carrieditem = rt::ClassId();
        global.carriedsprite = rt::SpriteId();
    }
    if (mode == 1) startfade();
}

void Persistent::startfade() {
    // With `mode` 0 the fade starts inside a room, so no room end has captured a frame or armed
    // `freeze`; both jobs are done here at once.
    if (mode == 0) {
        if (rt::surface_exists(back)) rt::surface_free(back);
        back = rt::surface_copy(rt::view_surface());
        if (!back) back = -1;
        rt::rain_stop();
        rt::world().sleep_all({this});
    }
    done = 0;
    mode = 1;
    // Matches the 30 frames that `draw_gui` takes to bring `done` from 0 to 1.
    alarm[wake_timer] = 30;
}

void Persistent::freeze() {
    rt::world().sleep_all({this});
    // The start card has to stay awake, since its own alarms end the sleep.
    if (rt::Instance* card = find_any(cls::veltostart)) rt::world().wake(card);
}

void Persistent::wake() {
    mode = 0;
    // With a card up, `done` stays as it is and the level sleeps on; `VeltoStart::finish` later
    // resets `done` and wakes everything.
    if (!rt::exists(cls::veltostart)) {
        done = 0;
        rt::world().wake_all();
    }
    if (rt::surface_exists(back)) rt::surface_free(back);
    back = -1;
}

void Persistent::draw_gui() {
    rt::SurfaceId view = rt::view_surface();
    if (rt::surface_exists(view)) {
        rt::draw_set_blend(rt::BlendMode::Opaque);
        rt::draw_surface_stretched_alpha(view, 0, 0, rt::kScreenWidth, rt::kScreenHeight, 1);
        rt::draw_set_blend(rt::BlendMode::Normal);
    } else {
        // A lost view image is made again and given back to the view.
        rt::View& v = rt::view();
        rt::set_view_surface(rt::surface_create(v.width, v.height));
    }
    if (done < 1) {
        double a;
        // Fading in, the black thins as `done` grows; fading out, it thickens over the captured
        // frame. At `done` 0.25 its alpha is 0.75 in the first case and 0.25 in the second.
        if (mode == 0) {
            a = 1 - done;
        } else {
            if (rt::surface_exists(back)) {
                rt::draw_set_blend(rt::BlendMode::Opaque);
                rt::draw_surface_stretched_alpha(back, 0, 0, rt::kScreenWidth, rt::kScreenHeight, 1);
                rt::draw_set_blend(rt::BlendMode::Normal);
            }
            a = done;
        }
        rt::draw_rect_color(0, 0, rt::kScreenWidth - 1, rt::kScreenHeight - 1, 0, a);
        done += 1.0 / 30;
        // Thirty steps of 1/30 fall a hair short of 1 in floating point: a fade lasts 30 frames.
        if (done > 1 - 1e-9) done = 1;
    }
}

void Persistent::key_pressed(rt::Key k) {
    // Both shortcuts need the fire key held down.
    if (!rt::key_held(firekey)) return;
    if (k == rt::Key::F4) {
        rt::world().end_game();
    } else if (k == rt::Key::R) {
        rt::audio().stop_all();
        newgamereset();
        // Makes the next `room_start` clear the star, switch and carried item once more.
        restarting = true;
        rt::goto_room("rmTitleScreen");
    }
}

void Persistent::game_end() { rt::input().release(runkey); }

void GameOver::create() {
    // The jingle plays after 2 steps and the title room follows at 300.
    alarm[0] = 2;
    alarm[1] = 300;
}

void GameOver::jingle() { rt::audio().play(snd_gameover, 0, false); }

void GameOver::leave() {
    rt::audio().stop_all();
    // The reset goes through the controller before the room change, so the title room starts with
    // new-game values.
    if (Persistent* p = the_persistent()) rt::user_event(p, Persistent::newgamereset_event);
    rt::goto_room("rmTitleScreen");
}

namespace {
rt::Registration<Persistent> reg_persistent("persistent", "", [](auto& c) {
    c.field("done", &Persistent::done);
    c.field("mode", &Persistent::mode);
    c.field("back", &Persistent::back);
    c.on_create(&Persistent::create);
    c.on_room_start(&Persistent::room_start);
    c.on_room_end(&Persistent::room_end);
    c.on_user(Persistent::startfade_event, &Persistent::startfade);
    c.on_user(Persistent::newgamereset_event, &Persistent::newgamereset);
    c.on_alarm(Persistent::freeze_timer, &Persistent::freeze);
    c.on_alarm(Persistent::wake_timer, &Persistent::wake);
    c.on_draw_gui(&Persistent::draw_gui);
    c.on_key_pressed(&Persistent::key_pressed);
    c.on_game_end(&Persistent::game_end);
});

rt::Registration<GameOver> reg_gameover("gameover", "", [](auto& c) {
    c.on_create(&GameOver::create);
    c.on_alarm(0, &GameOver::jingle);
    c.on_alarm(1, &GameOver::leave);
});
}  // namespace

}  // namespace velto
