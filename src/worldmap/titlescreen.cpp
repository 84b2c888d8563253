// The title screen: the three save slots. The jump key starts the chosen slot from the new-game
// values, loads its file when there is one, and opens the world map. A damaged file is refused
// whole: its message stays on the title and nothing of it is loaded.
#include <string>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/scripts.hpp"
#include "runtime/runtime.hpp"
#include "worldmap/frontend.hpp"
#include "worldmap/savefile.hpp"

namespace velto {
namespace {

const rt::SpriteRef spr_pause{"spr_pause"};
const rt::SoundRef snd_titlemusic{"snd_titlemusic"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_enterstage{"snd_enterstage"};
const rt::SoundRef snd_letsgo{"snd_letsgo"};
const rt::SoundRef snd_bump{"snd_bump"};

struct TitleScreen : rt::Instance {
    static constexpr int music_timer = 1;

    int menu_choice = 0;
    std::string caption[3];
    std::string message;  // why the last slot could not be loaded

    void create() {
        menu_choice = 0;
        alarm[music_timer] = 1;
        global.mapscreen.clear();
        caption[0] = "File A";
        caption[1] = "File B";
        caption[2] = "File C";
    }

    void music() { rt::audio().play(snd_titlemusic, 99, true); }

    void key_pressed(rt::Key k) {
        if (k == jumpkey) return start();
        int to = menu_choice;
        if ((k == rt::Key::Down || k == rt::Key::Right) && menu_choice < 2) to = menu_choice + 1;
        if ((k == rt::Key::Up || k == rt::Key::Left) && menu_choice > 0) to = menu_choice - 1;
        if (to == menu_choice) return;
        menu_choice = to;
        rt::audio().play(snd_move);
    }

    // Every slot starts from the new-game values, so nothing of the last play leaks into it.
    void start() {
        const int file = menu_choice;
        SaveCheck saved;
        if (rt::file_exists(save_file_name(file))) {
            saved = load_save(file);
            message = saved.error;
            if (!saved.data) {
                rt::audio().play(snd_bump);
                return;
            }
        }
        message.clear();
        rt::audio().play(snd_enterstage);
        rt::audio().play(snd_letsgo);
        rt::audio().stop(snd_titlemusic);
        global.file = file;
        new_game_values();
        global.mapscreen.clear();
        if (saved.data) apply_save_data(*saved.data);
        rt::goto_room("rmMapScreen");
    }

    void readsave_event() { message = readsave(); }

    void draw() {
        rt::draw_sprite_ext(spr_pause, 0, x, y, 1, 1, 0, 16777215, 0.7);
        rt::draw_set_font(global.font);
        rt::draw_set_color(16777215);
        rt::draw_set_alpha(0.7);
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_set_valign(rt::VAlign::Middle);
        for (int i = 0; i < 3; ++i) rt::draw_text(x, y - 16 + 16 * i, menu_caption(caption[i], i == menu_choice));
        rt::draw_set_alpha(1);
        if (!message.empty()) {
            const rt::View& v = rt::view();
            rt::draw_set_valign(rt::VAlign::Top);
            rt::draw_text(v.x + 160, v.y + 176, string_make_width(message, 300, global.font));
        }
        rt::draw_set_halign(rt::HAlign::Left);
        rt::draw_set_valign(rt::VAlign::Top);
    }
};

rt::Registration<TitleScreen> reg("titlescreen", "", [](auto& c) {
    c.field("menu_choice", &TitleScreen::menu_choice);
    c.field("message", &TitleScreen::message);
    c.on_create(&TitleScreen::create);
    c.on_alarm(TitleScreen::music_timer, &TitleScreen::music);
    c.on_key_pressed(&TitleScreen::key_pressed);
    c.on_user(0, &TitleScreen::readsave_event);
    c.on_draw(&TitleScreen::draw);
});

}  // namespace
}  // namespace velto
