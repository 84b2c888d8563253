// The save prompt the map hero opens after a clear on a save spot: ten frames later it saves the
// slot (entry 0), saves and ends the game (entry 1), or lets the hero go on unsaved (entry 2).
#include <string>

#include "frame/globals.hpp"
#include "runtime/runtime.hpp"
#include "worldmap/frontend.hpp"
#include "worldmap/savefile.hpp"

namespace velto {
namespace {

const rt::SpriteRef spr_viewcover{"spr_viewcover"};
const rt::SpriteRef spr_pause{"spr_pause"};
const rt::SoundRef snd_message{"snd_message"};
const rt::SoundRef snd_hoohoo{"snd_hoohoo"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_whistle{"snd_whistle"};
const rt::SoundRef snd_correct{"snd_correct"};

struct SaveMenu : rt::Instance {
    static constexpr int close_timer = 0;

    int menu_choice = 0;
    std::string caption[3];

    void create() {
        set_map_hero_ready(MapVelto::kBusy);
        rt::audio().play(snd_message);
        rt::audio().play(snd_hoohoo);
        menu_choice = 0;
        rt::input().clear();
        for (std::string& c : caption) c.clear();
        alarm[close_timer] = 10;
    }

    // An entry without a caption cannot be chosen: with every caption empty a stray arrow from
    // a player walking on after the clear leaves entry 0, and the prompt saves and closes.
    void key_pressed(rt::Key k) {
        int to = menu_choice;
        if (k == rt::Key::Down && menu_choice < 2) to = menu_choice + 1;
        if (k == rt::Key::Up && menu_choice > 0) to = menu_choice - 1;
        if (to == menu_choice || caption[to].empty()) return;
        menu_choice = to;
        rt::audio().play(snd_move);
    }

    void close() {
        rt::input().clear();
        if (menu_choice == 2) {
            rt::audio().play(snd_correct);
            set_map_hero_ready(MapVelto::kFree);
        } else {
            set_map_hero_ready(MapVelto::kFree);
            // The jingle says the slot is safe, so it plays only once the file is written; a
            // failed save does not end the game either, or the play would be lost.
            if (writesave()) {
                rt::audio().play(snd_whistle);
                if (menu_choice == 1) rt::world().end_game();
            }
        }
        rt::input().clear();
        destroy();
    }

    void writesave_event() { writesave(); }

    void draw() {
        const rt::View& v = rt::view();
        rt::draw_sprite_ext(spr_viewcover, 0, v.x, v.y, 1, 1, 0, 16777215, 0.4);
        rt::draw_sprite_ext(spr_pause, 2, v.x + 160, v.y + 120, 1, 1, 0, 16777215, 0.7);
        rt::draw_set_font(global.font);
        rt::draw_set_color(16777215);
        rt::draw_set_alpha(0.7);
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_set_valign(rt::VAlign::Middle);
        for (int i = 0; i < 3; ++i)
            rt::draw_text(v.x + 160, v.y + 104 + 16 * i, menu_caption(caption[i], i == menu_choice));
        rt::draw_set_halign(rt::HAlign::Left);
        rt::draw_set_valign(rt::VAlign::Top);
        rt::draw_set_alpha(1);
    }
};

rt::Registration<SaveMenu> reg("savemenu", "", [](auto& c) {
    c.field("menu_choice", &SaveMenu::menu_choice);
    c.on_create(&SaveMenu::create);
    c.on_key_pressed(&SaveMenu::key_pressed);
    c.on_user(0, &SaveMenu::writesave_event);
    c.on_alarm(SaveMenu::close_timer, &SaveMenu::close);
    c.on_draw(&SaveMenu::draw);
});

}  // namespace
}  // namespace velto
