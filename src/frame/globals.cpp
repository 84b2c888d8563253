#include "frame/globals.hpp"

#include <algorithm>

namespace velto {

Globals global;

void new_game_values() {
    Globals& g = global;
    g.time = 0;
    g.world = 1;
    g.coins = 0;
    rt::lives() = 5;
    rt::score() = 0;
    g.clear = 0;
    g.state = Form::small;
    g.midwaypoint = 0;
    g.reserveitem = 0;
    g.palacered = g.palaceblue = g.palaceyellow = g.palacegreen = 0;
    g.postchange = 0;
    g.postx = g.posty = 0;
    g.posttype = 0;
    g.drubo = Mount::none;
    g.ycolor = MountColor::plain;
    g.died = 0;
    g.cardscore = 80000;
    g.pswitch = 0;
    g.star = 0;
    g.onoffblock = 0;
    g.inventory.fill(0);
}

void reset_globals() {
    rt::FontId fonts[4] = {global.messagefont, global.font, global.wdigits, global.gdigits};
    global = Globals{};
    global.messagefont = fonts[0];
    global.font = fonts[1];
    global.wdigits = fonts[2];
    global.gdigits = fonts[3];
    if (rt::World::current()) new_game_values();
}

int bounded_reserveitem() { return (global.reserveitem >= 1 && global.reserveitem <= 14) ? global.reserveitem : 0; }
int bounded_world() { return std::clamp(global.world, 0, 9); }

namespace {
// The dump shows every game-wide value, a code as its number.
struct DumpValues {
    DumpValues() {
        auto num = [](const char* n, auto get) {
            rt::register_game_value(n, [get] { return rt::FieldValue(static_cast<double>(get())); });
        };
        num("time", [] { return global.time; });
        num("world", [] { return global.world; });
        num("coins", [] { return global.coins; });
        num("clear", [] { return global.clear; });
        num("state", [] { return global.state; });
        num("midwaypoint", [] { return global.midwaypoint; });
        num("reserveitem", [] { return global.reserveitem; });
        num("palacered", [] { return global.palacered; });
        num("palaceblue", [] { return global.palaceblue; });
        num("palaceyellow", [] { return global.palaceyellow; });
        num("palacegreen", [] { return global.palacegreen; });
        num("postchange", [] { return global.postchange; });
        num("postx", [] { return global.postx; });
        num("posty", [] { return global.posty; });
        num("posttype", [] { return global.posttype; });
        num("drubo", [] { return global.drubo; });
        num("ycolor", [] { return global.ycolor; });
        num("died", [] { return global.died; });
        num("cardscore", [] { return global.cardscore; });
        num("pswitch", [] { return global.pswitch; });
        num("star", [] { return global.star; });
        num("onoffblock", [] { return global.onoffblock; });
        num("shallihold", [] { return global.shallihold; });
        num("levelmusic", [] { return global.levelmusic; });
        num("veltostart", [] { return global.veltostart; });
        num("file", [] { return global.file; });
        num("pipetype", [] { return global.pipetype; });
        num("sounds", [] { return global.sounds; });
        rt::register_game_value("carrieditem", [] { return rt::FieldValue(std::string(rt::class_name_of(global.carrieditem))); });
        rt::register_game_value("carriedsprite", [] { return rt::FieldValue(rt::sprite_name(global.carriedsprite)); });
        rt::register_game_value("inventory", [] {
            return rt::FieldValue(std::vector<double>(global.inventory.begin(), global.inventory.end()));
        });
        rt::register_game_value("powerup", [] {
            return rt::FieldValue(std::vector<double>(global.powerup.begin(), global.powerup.end()));
        });
        rt::register_game_value("mapscreen", [] { return rt::FieldValue(global.mapscreen.write()); });
        rt::register_game_value("acecoins", [] { return rt::FieldValue(global.acecoins.write()); });
    }
} dump_values;
}  // namespace

}  // namespace velto
