// The pause menu: the game stops behind its last frame; the player may continue, go back to the
// world map or quit.
#include <array>
#include <cctype>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/musicplayer.hpp"
#include "frame/overlay.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_viewcover{"spr_viewcover"};
const rt::SpriteRef spr_pause{"spr_pause"};
const rt::SoundRef snd_pause{"snd_pause"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_correct{"snd_correct"};

// These follow the order of `menu`, whose index is compared with `menu_choice`; the first and last
// also bound the cursor.
constexpr int kContinue = 0, kReturn = 1, kQuit = 2;
constexpr double kCoverAlpha = 0.4;
constexpr double kMenuAlpha = 0.7;
constexpr double kLineTop = 104, kLineStep = 16;

std::string cased(std::string s, int (*to)(int)) {
    // The cast to unsigned char matters: the C case functions are undefined for negative values
    // other than EOF.
    for (char& c : s) c = static_cast<char>(to(static_cast<unsigned char>(c)));
    return s;
}

// Goes through every instance, asleep or not, because `freeze_behind` has already put the music
// player to sleep.
rt::Instance* find_any(rt::ClassId kind) {
    for (rt::Instance* i : rt::world().everything())
        if (i->is(kind)) return i;
    return nullptr;
}

struct PauseShade : FrozenScreen {
    static constexpr int ready_timer = 0;
    static constexpr int leave_timer = 1;

    // Stays 0 for the first two steps, during which the pause key cannot close the menu.
    int ready = 0;
    int menu_choice = 0;
    std::array<std::string, 3> menu{"Continue", "Return to Mapscreen", "Quit Game"};

    void create() {
        ready = 0;
        freeze_behind();
        rt::audio().play(snd_pause, 0, false);
        alarm[ready_timer] = 2;
        menu_choice = 0;
        rt::input().clear();
    }
    void become_ready() { ready = 1; }

    // Undoes `freeze_behind`: the others wake and the picture is released before the menu goes, as
    // `destroy` is not given that task here.
    void resume() {
        rt::world().wake_all();
        free_back();
        rt::audio().play(snd_pause, 0, false);
        rt::input().clear();
        destroy();
    }
    // Only the music player wakes, to stop the tune; the room changes two frames later.
    void return_to_map() {
        if (rt::Instance* m = find_any(cls::musicplayer)) {
            // Woken first so that its alarm can run. `musicstop` is due after one step and
            // `leave_timer` after two, so the tune ends before the room changes.
            rt::world().wake(m);
            m->alarm[MusicPlayer::musicstop] = 1;
        }
        alarm[leave_timer] = 2;
    }
    void leave() {
        free_back();
        // Silence comes before the confirming sound, which would otherwise be cut off too.
        rt::audio().stop_all();
        rt::audio().play(snd_correct, 0, false);
        rt::goto_room(rt::lives() <= 0 ? "rmGameOver" : "rmMapScreen");
    }

    void key_pressed(rt::Key k) {
        if (k == rt::Key::Down && menu_choice < kQuit) {
            ++menu_choice;
            rt::audio().play(snd_move, 0, false);
        } else if (k == rt::Key::Up && menu_choice > kContinue) {
            --menu_choice;
            rt::audio().play(snd_move, 0, false);
        } else if (k == jumpkey) {
            if (menu_choice == kContinue) {
                resume();
            } else if (menu_choice == kReturn) {
                return_to_map();
            } else {
                rt::audio().play(snd_correct, 0, false);
                rt::world().end_game();
            }
        } else if (k == pausekey && !rt::key_held(firekey) && ready == 1) {
            resume();
        }
    }

    // The selected line in lower case, the others in capitals.
    void draw() {
        // Order makes the layers: the frozen picture, the cover that dims it at 0.4, the panel,
        // then the text.
        draw_back();
        const rt::View& v = rt::view();
        rt::draw_sprite_ext(spr_viewcover, 0, v.x, v.y, 1, 1, 0, 16777215, kCoverAlpha);
        rt::draw_sprite_ext(spr_pause, 1, v.x + 160, v.y + 120, 1, 1, 0, 16777215, kMenuAlpha);
        rt::draw_set_font(global.font);
        rt::draw_set_color(16777215);
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_set_valign(rt::VAlign::Middle);
        rt::draw_set_alpha(kMenuAlpha);
        // The lines fall at 104, 120 and 136 below the view's top, so the middle one is level with
        // the panel's position at 120.
        for (int i = 0; i < 3; ++i)
            rt::draw_text(v.x + 160, v.y + kLineTop + kLineStep * i,
                          cased(menu[i], i == menu_choice ? ::tolower : ::toupper));
        // Alignment and alpha are shared drawing state, put back so that later drawing does not
        // inherit them; font and colour stay as set.
        rt::draw_set_halign(rt::HAlign::Left);
        rt::draw_set_valign(rt::VAlign::Top);
        rt::draw_set_alpha(1);
    }
};

rt::Registration<PauseShade> reg("pauseshade", "", [](auto& c) {
    c.field("ready", &PauseShade::ready);
    c.field("menu_choice", &PauseShade::menu_choice);
    FrozenScreen::register_back<PauseShade>(c);
    c.on_create(&PauseShade::create);
    c.on_alarm(PauseShade::ready_timer, &PauseShade::become_ready);
    c.on_alarm(PauseShade::leave_timer, &PauseShade::leave);
    c.on_draw(&PauseShade::draw);
    c.on_key_pressed(&PauseShade::key_pressed);
});
}  // namespace
}  // namespace velto
