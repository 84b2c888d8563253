/*
 * Owns the one set of game-wide values, resets it at two depths, and exposes its fields by name to
 * the runtime. A new game rewrites just the progress values, while a full reset replaces the whole
 * object and then applies the new-game values on top. Each registered name gets a getter and a
 * setter that work directly on the live field, so a change made through either side is seen by the
 * other at once.
 */
#include "frame/globals.hpp"

#include <algorithm>

namespace velto {

Globals global;

// Assigns field by field instead of taking a fresh Globals, so the map tables, carried item, file
// number and sound setting survive. A new field that must restart with the game needs its own line
// here.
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
    // The font ids are held aside because the assignment below would blank them along with
    // everything else.
    rt::FontId fonts[4] = {global.messagefont, global.font, global.wdigits, global.gdigits};
    global = Globals{};
    global.messagefont = fonts[0];
    global.font = fonts[1];
    global.wdigits = fonts[2];
    global.gdigits = fonts[3];
    // Lives and score sit outside Globals, so this call is what resets them; with no current world
    // they keep their values.
    if (rt::World::current()) new_game_values();
}

// Out of range means empty, not the nearest code: 15 gives 0, whereas bounded_world turns 12 into
// 9 and -3 into 0.
int bounded_reserveitem() { return (global.reserveitem >= 1 && global.reserveitem <= 14) ? global.reserveitem : 0; }
int bounded_world() { return std::clamp(global.world, 0, 9); }

namespace {

template <class T>
void number(const char* name, T& v) {
    // The reference stays good for the whole run, since reset_globals assigns into the same
    // object.
    rt::register_game_value(name, [&v] { return rt::FieldValue(static_cast<double>(v)); }, rt::number_setter(v));
}

template <class T, size_t N>
void numbers(const char* name, std::array<T, N>& a) {
    rt::register_game_value(name, [&a] { return rt::FieldValue(std::vector<double>(a.begin(), a.end())); },
                            rt::array_setter(a));
}

template <class Id>
void named(const char* name, Id& v, std::string (*set)(Id&, const rt::ParamValue&), std::string (*show)(Id)) {
    rt::register_game_value(name, [&v, show] { return rt::FieldValue(show(v)); },
                            [&v, set](const rt::ParamValue& p, int index) -> std::string {
                                // An index of -1 means the whole value; any other is refused.
                                if (index != -1) return "not an array";
                                return set(v, p);
                            });
}

void table(const char* name, rt::StrMap& m) {
    rt::register_game_value(name, [&m] { return rt::FieldValue(m.write()); },
                            [&m](const rt::ParamValue& p, int index) -> std::string {
                                if (index != -1) return "not an array";
                                // A plain number is turned down before its text is parsed.
                                if (p.kind == rt::ParamValue::Kind::Number || !m.read(p.text))
                                    return "expected a table as JSON text, like {\"5\":1}";
                                return {};
                            });
}

// The dump shows every game-wide value, and --set may set each.
struct DumpValues {
    DumpValues() {
        Globals& g = global;
        number("time", g.time);
        number("world", g.world);
        number("coins", g.coins);
        number("clear", g.clear);
        number("state", g.state);
        number("midwaypoint", g.midwaypoint);
        number("reserveitem", g.reserveitem);
        number("palacered", g.palacered);
        number("palaceblue", g.palaceblue);
        number("palaceyellow", g.palaceyellow);
        number("palacegreen", g.palacegreen);
        number("postchange", g.postchange);
        number("postx", g.postx);
        number("posty", g.posty);
        number("posttype", g.posttype);
        number("drubo", g.drubo);
        number("ycolor", g.ycolor);
        number("died", g.died);
        number("cardscore", g.cardscore);
        number("pswitch", g.pswitch);
        number("star", g.star);
        number("onoffblock", g.onoffblock);
        number("shallihold", g.shallihold);
        number("levelmusic", g.levelmusic);
        number("veltostart", g.veltostart);
        number("file", g.file);
        number("pipetype", g.pipetype);
        number("sounds", g.sounds);
        named<rt::ClassId>("carrieditem", g.carrieditem, rt::detail::set_class,
                           [](rt::ClassId c) { return std::string(rt::class_name_of(c)); });
        named<rt::SpriteId>("carriedsprite", g.carriedsprite, rt::detail::set_sprite, rt::sprite_name);
        numbers("inventory", g.inventory);
        numbers("powerup", g.powerup);
        table("mapscreen", g.mapscreen);
        table("acecoins", g.acecoins);
    }
} dump_values;
}  // namespace

}  // namespace velto
