// The touch buttons around the title: the banner that opens the store page, the sound toggle,
// the credits button, the credits room's text and back arrow, and the world map's back arrow.
#include "frame/globals.hpp"
#include "frame/fields.hpp"
#include "runtime/runtime.hpp"
#include "worldmap/frontend.hpp"
#include "worldmap/frontend_settings.hpp"

namespace velto {
namespace {

const rt::SpriteRef spr_ekran_tytulowy{"spr_ekran_tytulowy"};
const rt::SpriteRef spr_dzwiek_on{"spr_dzwiek_on"};
const rt::SpriteRef spr_dzwiek_off{"spr_dzwiek_off"};
const rt::SpriteRef spr_kredyty{"spr_kredyty"};
const rt::SpriteRef spr_strzalka{"spr_strzalka"};
const rt::FontRef font_one{"font_one"};
const rt::SoundRef snd_correct{"snd_correct"};
const rt::SoundRef snd_titlemusic{"snd_titlemusic"};
const rt::SoundRef snd_mapmusic{"snd_mapmusic"};
const rt::ClassRef kSaveMenu{"savemenu"};
const rt::ClassRef kStatusPanel{"mapboxdrawer"};

struct TitleBanner : rt::Instance {
    void create() { sprite = spr_ekran_tytulowy; }
    // Only an https address is ever handed to the browser; with none set there is no store page.
    void step() {
        if (tapped(*this) && !settings::store_page().empty()) rt::open_url(settings::store_page());
    }
};

struct SoundToggle : rt::Instance {
    // A button made again shows the sound as it stands: muted stays muted.
    void create() { look(); }
    void step() {
        if (tapped(*this)) {
            const bool mute = global.sounds == 0;
            rt::audio().set_gain(mute ? 0 : 1);
            rt::audio().play(snd_correct);
            global.sounds = mute ? 1 : 0;
        }
        look();
    }
    void look() { sprite = global.sounds == 0 ? spr_dzwiek_on : spr_dzwiek_off; }
};

struct CreditsButton : rt::Instance {
    void create() { sprite = spr_kredyty; }
    void step() {
        if (!tapped(*this)) return;
        rt::audio().play(snd_correct);
        rt::goto_room("room_kredyty");
    }
};

// The credits: this game's authors and the libraries it is built on.
const char* const kCredits =
    "VELTO - a game by the velto team#"
    "Code, art, sounds and music: the velto team,#"
    "all made for this game.#"
    "#"
    "Built with these libraries:#"
    "SDL2, SDL2_mixer, SDL2_image - libsdl.org#"
    "nlohmann-json - github.com/nlohmann/json#"
    "GoogleTest - github.com/google/googletest#"
    "Google Benchmark - github.com/google/benchmark#"
    "Thank you for playing!";

struct CreditsText : rt::Instance {
    void draw() {
        rt::draw_set_font(font_one);
        rt::draw_set_color(16777215);
        rt::draw_text(30, 100, kCredits);
    }
};

struct CreditsBack : rt::Instance {
    void create() { sprite = spr_strzalka; }
    void step() {
        if (!tapped(*this)) return;
        rt::audio().stop(snd_titlemusic);
        rt::goto_room("rmTitleScreen");
    }
};

// The map's way back to the title. It waits while the map plays out a clear or a death or the
// save prompt is open, so a result is never left half done.
bool map_busy() {
    if (rt::exists(kSaveMenu)) return true;
    const int ready = map_hero_ready();
    if (ready < 0 || ready == MapVelto::kFree) return false;
    rt::Instance* panel = rt::first(kStatusPanel);
    const bool item_bar_open = panel && number_field(*panel, "inventory") == 1;
    return !(ready == MapVelto::kBusy && item_bar_open);
}

struct MapBack : rt::Instance {
    void create() {
        sprite = spr_strzalka;
        follow();
    }
    void follow() {
        const rt::View& v = rt::view();
        x = v.x + 268;
        y = v.y + 20;
    }
    void step() {
        follow();
        if (!tapped(*this) || map_busy()) return;
        rt::audio().stop(snd_mapmusic);
        rt::goto_room("rmTitleScreen");
    }
};

rt::Registration<TitleBanner> reg_banner("ekran_tytulowy", "", [](auto& c) {
    c.on_create(&TitleBanner::create);
    c.on_step(&TitleBanner::step);
});
rt::Registration<SoundToggle> reg_sound("dzwiek_on", "", [](auto& c) {
    c.on_create(&SoundToggle::create);
    c.on_step(&SoundToggle::step);
});
rt::Registration<CreditsButton> reg_credits("kredyty", "", [](auto& c) {
    c.on_create(&CreditsButton::create);
    c.on_step(&CreditsButton::step);
});
rt::Registration<CreditsText> reg_text("tekst_kredyty", "", [](auto& c) { c.on_draw(&CreditsText::draw); });
rt::Registration<CreditsBack> reg_back("strzalka_kredyty", "", [](auto& c) {
    c.on_create(&CreditsBack::create);
    c.on_step(&CreditsBack::step);
});
rt::Registration<MapBack> reg_mapback("strzalka_mapa", "", [](auto& c) {
    c.on_create(&MapBack::create);
    c.on_step(&MapBack::step);
});

}  // namespace
}  // namespace velto
