// The map hero: 32-pixel steps between spots, the arrival sequences after a clear or a death, and
// his place in the map progress.
#include "worldmap/mapvelto.hpp"

#include <array>
#include <string>

#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "worldmap/mapspots.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_bump{"snd_bump"};
const rt::ClassRef cls_savemenu{"savemenu"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_mapmusic{"snd_mapmusic"};
const rt::SoundRef snd_enterstage{"snd_enterstage"};
const rt::SoundRef snd_letsgo{"snd_letsgo"};
const rt::SoundRef snd_drubo_happy{"snd_drubo_happy"};
const rt::SoundRef snd_retrieve{"snd_retrieve"};
const rt::SoundRef snd_jwin{"snd_jwin"};
const rt::SoundRef snd_gotcha{"snd_gotcha"};
const rt::SpriteRef spr_mapevent{"spr_mapevent"};
const rt::SpriteRef spr_mapmask{"spr_mapmask"};

// Looks by form.
const std::array<rt::SpriteRef, kFormCount> kLooks = {
    rt::SpriteRef{"spr_mapvelto_small"},  rt::SpriteRef{"spr_mapvelto_big"},
    rt::SpriteRef{"spr_mapvelto_fire"},   rt::SpriteRef{"spr_mapvelto_hammer"},
    rt::SpriteRef{"spr_mapvelto_leaf"},   rt::SpriteRef{"spr_mapvelto_ruffko"},
    rt::SpriteRef{"spr_mapvelto_frog"},   rt::SpriteRef{"spr_mapvelto_bomb"},
    rt::SpriteRef{"spr_mapvelto_ice"},    rt::SpriteRef{"spr_mapvelto_super"},
    rt::SpriteRef{"spr_mapvelto_carrot"}, rt::SpriteRef{"spr_mapvelto_ninja"},
    rt::SpriteRef{"spr_mapvelto_bee"},    rt::SpriteRef{"spr_mapvelto_shell"},
    rt::SpriteRef{"spr_mapvelto_penguin"},
};
// The mount under him, by its colour.
const std::array<rt::SpriteRef, 4> kMounts = {
    rt::SpriteRef{"spr_mapdrubo"}, rt::SpriteRef{"spr_mapdrubo_r"},
    rt::SpriteRef{"spr_mapdrubo_y"}, rt::SpriteRef{"spr_mapdrubo_b"},
};

// How far the score threshold for the next map card moves each time one is earned.
constexpr double kCardStep = 80000;

// One arrow key's step: where his shape is probed, the `from` that lets him leave an unbeaten
// panel this way, his motion and the `from` it leaves.
struct Step {
    rt::Key key;
    double probex, probey;
    int back_from;
    double hspeed, vspeed;
    int new_from;
};
// `from` records the way he last moved, and `back_from` is the value that makes a key the way
// back. After a step right `from` is 3, which only the Left row accepts, so from an unbeaten panel
// he can only go left again.
constexpr Step kSteps[] = {
    {rt::Key::Down, 0, 12, 0, 0, 2, 1},
    {rt::Key::Right, 12, 0, 2, 2, 0, 3},
    {rt::Key::Up, 0, -4, 1, 0, -2, 0},
    {rt::Key::Left, -4, 0, 3, -2, 0, 2},
};
// 16 frames at 2 pixels each make the 32-pixel step. Change the speeds in the table and this count
// together, or he stops between spots.
constexpr int kStepFrames = 16;

// These entries share `global.mapscreen` with the spots. The spots' keys are digits only, so the
// two kinds cannot clash.
struct MapKeys {
    static constexpr const char* returnx = "returnx";
    static constexpr const char* returny = "returny";
    static constexpr const char* mapx = "mapx";
    static constexpr const char* mapy = "mapy";
    static constexpr const char* from = "from";
};
}  // namespace

std::string spot_key(const rt::Instance& spot) { return std::to_string(spot.id().value); }

void set_caption(const std::string& text) {
    rt::Instance* box = rt::first(cls::mapboxdrawer);
    if (!box) return;
    if (const rt::FieldDef* f = box->def().field("mytext")) {
        rt::ParamValue v;
        v.kind = rt::ParamValue::Kind::Text;
        v.text = text;
        f->set(*box, v, -1);
    }
}

void MapVelto::create() {
    anim_speed = 0.15;
    mask = spr_mapmask;
    rt::StrMap& map = global.mapscreen;
    // `store_progress` writes the five entries together, so finding `returnx` vouches for the
    // other four. On a first visit his placed position becomes the return point and is stored at
    // once.
    if (map.exists(MapKeys::returnx)) {
        returnx = map.find_number(MapKeys::returnx);
        returny = map.find_number(MapKeys::returny);
        x = map.find_number(MapKeys::mapx);
        y = map.find_number(MapKeys::mapy);
        from = static_cast<int>(map.find_number(MapKeys::from));
    } else {
        returnx = x;
        returny = y;
        from = 0;
        store_progress();
    }
    ready = kFree;
    rt::input().clear();

    // What belongs to a single level is reset here, on arrival. Only the shoe mount is dropped;
    // any other mount stays with him.
    global.time = 0;
    global.veltostart = 0;
    global.carrieditem = rt::ClassId();
    global.carriedsprite = rt::SpriteId();
    global.pswitch = 0;
    global.star = 0;
    global.onoffblock = 0;
    if (global.drubo == Mount::shoe) global.drubo = Mount::none;
    global.acecoins.clear();

    // Leaves before `died` and `clear` are looked at, so no arrival sequence or map music starts
    // on the way to the game over room.
    if (rt::lives() == 0) {
        rt::goto_room("rmGameOver");
        return;
    }
    // A clear takes precedence over a death: he walks back only when `clear` is 0. `died` is reset
    // either way, so the next arrival does not repeat the walk.
    if (global.died == 1 && global.clear == 0) start_walk_back();
    global.died = 0;
    if (global.clear == 1 || global.clear == 2) {
        ready = kBusy;
        // A clear runs on alarms: 30 frames to the marker, then 60 more to `end_of_sequence`,
        // which frees him and starts the music. With no sequence to wait for, the music starts
        // after 1 frame.
        alarm[marker_timer] = 30;
    }
    if (ready == kFree) alarm[music_timer] = 1;
    maplook();
}

void MapVelto::maplook() {
    int form = global.state;
    // A form outside the table falls back to the first look.
    sprite = kLooks[form >= 0 && form < static_cast<int>(kLooks.size()) ? form : 0];
}

void MapVelto::leavemap() {
    rt::audio().stop(snd_mapmusic);
    rt::audio().play(snd_enterstage);
    rt::audio().play(snd_letsgo);
    if (global.drubo == Mount::drubo) rt::audio().play(snd_drubo_happy);
}

void MapVelto::new_form_sounds() {
    rt::audio().play(snd_retrieve);
    rt::audio().play(global.state == Form::big ? snd_jwin : snd_gotcha);
}

// State 1 with reserve 2 becomes state 2 with reserve 1. Swapping from state 0 leaves 0 in
// reserve, which the first test reads as empty.
void MapVelto::reserveswap() {
    if (global.reserveitem == 0) return;
    const int form = global.state;
    global.state = global.reserveitem;
    global.reserveitem = form;
    new_form_sounds();
    maplook();
}

// The selected slot is read through the item box's registered `boxselection` field. A missing box
// or field, a value that is not a double, or a slot outside the inventory leaves his form as it
// was. The inventory itself is not changed here.
void MapVelto::useslotitem() {
    rt::Instance* box = rt::first(cls::mapboxdrawer);
    const rt::FieldDef* f = box ? box->def().field("boxselection") : nullptr;
    if (!f) return;
    const rt::FieldValue v = f->get(*box);
    const double* slot = std::get_if<double>(&v);
    if (!slot || *slot < 0 || *slot >= static_cast<double>(global.inventory.size())) return;
    global.state = global.inventory[static_cast<size_t>(*slot)];
    new_form_sounds();
    maplook();
}

void MapVelto::key_pressed(rt::Key k) {
    // No new step may start during a step or a sequence; otherwise the alarm would be set again
    // midway and he would leave the 32-pixel grid.
    if (ready != kFree || !still()) return;
    for (const Step& s : kSteps) {
        if (s.key != k) continue;
        if (place_meeting(x + s.probex, y + s.probey, cls::mapborder)) {
            rt::audio().play(snd_bump);
            return;
        }
        auto* panel = static_cast<PanelParent*>(rt::collision_point(x + 8, y + 8, cls::panelparent, false));
        // Tested against the old `from`, which is why `from` is updated only once the step is
        // certain. A refused step changes nothing but the sound.
        if (panel && panel->beaten == 0 && from != s.back_from) {
            rt::audio().play(snd_bump);
            return;
        }
        rt::audio().play(snd_move);
        hspeed = s.hspeed;
        vspeed = s.vspeed;
        alarm[stepend_timer] = kStepFrames;
        from = s.new_from;
        return;
    }
}

void MapVelto::start_walk_back() { ready = kWalkingBack; }

// The walk back: a straight line at 1 pixel a frame, checked before each frame's move.
void MapVelto::step() {
    if (ready != kWalkingBack) return;
    // A slanted walk passes through fractions, for example 0.6 and 0.8 pixels a frame, so the
    // rounded position is compared. The return point is not rounded and must be whole, or he would
    // never arrive.
    if (rt::round_half_up(x) == returnx && rt::round_half_up(y) == returny) {
        speed = 0;
        x = rt::round_half_up(x);
        y = rt::round_half_up(y);
        ready = kBusy;
        alarm[sequenceend_timer] = 60;
        return;
    }
    speed = 1;
    direction = rt::point_direction(x, y, returnx, returny);
}

// Ends a step 16 frames after `key_pressed` began it. Zero speed makes `still` true again, and
// rounding keeps fractions from building up over many steps.
void MapVelto::end_of_step() {
    speed = 0;
    x = rt::round_half_up(x);
    y = rt::round_half_up(y);
}

// Both sequences end here, the walk back and the clear. He is freed first, so that a hold the save
// prompt puts on him is not overwritten.
void MapVelto::end_of_sequence() {
    ready = kFree;
    if (global.clear > 0 && rt::collision_point(x + 8, y + 8, cls::saver, true)) {
        rt::create(cls_savemenu, 0, 0);
    }
    // Must run before the lines below: it compares his place with the old return point, which is
    // then moved to where he stands.
    map_card_rule();
    global.clear = 0;
    returnx = x;
    returny = y;
    alarm[music_timer] = 1;
}

void MapVelto::map_card_rule() {
    if (!(rt::score() > global.cardscore) || rt::exists(cls::mapcard)) return;
    // One card at most for each call. With the threshold at 80000 and a score of 250000 it rises
    // to 160000, and a further card has to wait for a later sequence.
    global.cardscore += kCardStep;
    // He is still at his return point after a walk back or after clearing the same spot again, so
    // the card goes to the start spot. Otherwise it appears at the spot he has moved on from.
    if (returnx == x && returny == y) {
        if (rt::Instance* s = rt::first(cls::start)) rt::create(cls::mapcard, s->x, s->y);
    } else {
        rt::create(cls::mapcard, returnx, returny);
    }
}

// The marker is dropped where he stands, on the panel of the level just left, and the panel's
// `touch_marker` then records the level as beaten.
void MapVelto::place_marker() {
    rt::create(global.clear == 2 ? cls::opener2 : cls::opener, x, y);
    alarm[sequenceend_timer] = 60;
}

void MapVelto::start_music() { rt::audio().play(snd_mapmusic, 99, true); }

void MapVelto::store_progress() {
    rt::StrMap& map = global.mapscreen;
    map.replace(MapKeys::returnx, returnx);
    map.replace(MapKeys::returny, returny);
    map.replace(MapKeys::mapx, static_cast<double>(x));
    map.replace(MapKeys::mapy, static_cast<double>(y));
    map.replace(MapKeys::from, static_cast<double>(from));
}

// Saves the place he leaves from, which `create` restores on the next visit.
void MapVelto::room_end() { store_progress(); }

void MapVelto::draw() {
    if (ready == kBusy) {
        rt::draw_sprite(spr_mapevent, frame, x, y);
        return;
    }
    if (global.drubo == Mount::drubo) {
        // He is raised 7 pixels and drawn before the mount, which therefore covers his lower part.
        rt::draw_sprite(sprite, frame, x, y - 7);
        int c = global.ycolor;
        rt::draw_sprite(kMounts[c >= 0 && c < static_cast<int>(kMounts.size()) ? c : 0], frame, x, y);
    } else {
        rt::draw_sprite(sprite, frame, x, y);
    }
}

namespace {
rt::Registration<MapVelto> reg("mapvelto", "", [](auto& c) {
    c.field("ready", &MapVelto::ready);
    c.field("returnx", &MapVelto::returnx);
    c.field("returny", &MapVelto::returny);
    c.field("from", &MapVelto::from);
    c.on_create(&MapVelto::create);
    // These four operations can also be started by event number, without a call to the C++ method.
    c.on_user(MapVelto::maplook_event, &MapVelto::maplook);
    c.on_user(MapVelto::leavemap_event, &MapVelto::leavemap);
    c.on_user(MapVelto::reserveswap_event, &MapVelto::reserveswap);
    c.on_user(MapVelto::useslotitem_event, &MapVelto::useslotitem);
    c.on_key_pressed(&MapVelto::key_pressed);
    c.on_step(&MapVelto::step);
    c.on_alarm(MapVelto::stepend_timer, &MapVelto::end_of_step);
    c.on_alarm(MapVelto::sequenceend_timer, &MapVelto::end_of_sequence);
    c.on_alarm(MapVelto::marker_timer, &MapVelto::place_marker);
    c.on_alarm(MapVelto::music_timer, &MapVelto::start_music);
    c.on_room_end(&MapVelto::room_end);
    c.on_draw(&MapVelto::draw);
});
}  // namespace

}  // namespace velto
