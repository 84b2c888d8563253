// The passage under the map between its two pipes: the traveller comes out at the end the hero
// went in by, and the exit he leaves through tells the map pipe which end he came back by.
#include "frame/globals.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_music_under{"snd_music_under"};

// Where the traveller starts, by the end the hero went in at.
constexpr double kEntries[2][2] = {{48, 32}, {272, 96}};

struct MapPipeManager : rt::Instance {
    static constexpr int music_timer = 0;

    void create() {
        const auto& at = kEntries[global.pipetype == 1 ? 1 : 0];
        rt::create(cls::warpvelto, at[0], at[1]);
        alarm[music_timer] = 2;
    }
    void start_music() { rt::audio().play(snd_music_under, 99, true); }
    void room_end() { rt::audio().stop(snd_music_under); }
};

struct WarpMapScreen : rt::Instance {
    int pipetype = 0;

    void create() {
        take_own_look(*this);
        visible = false;
    }
    void touch_traveller(rt::Instance&) {
        global.pipetype = pipetype;
        rt::goto_room("rmMapScreen");
    }
};

rt::Registration<MapPipeManager> reg_manager("mappipemanager", "", [](auto& c) {
    c.on_create(&MapPipeManager::create);
    c.on_alarm(MapPipeManager::music_timer, &MapPipeManager::start_music);
    c.on_room_end(&MapPipeManager::room_end);
});
rt::Registration<WarpMapScreen> reg_exit("warpmapscreen", "", [](auto& c) {
    named_look(c);
    c.field("pipetype", &WarpMapScreen::pipetype);
    c.on_create(&WarpMapScreen::create);
    c.on_collision("warpvelto", &WarpMapScreen::touch_traveller);
});
}  // namespace

}  // namespace velto
