// The spots of the world map: the level and castle panels, the start spot, the save spots, the
// locks and the path borders. Each spot keeps its state in its own entry of the map progress.
#include "worldmap/mapspots.hpp"

#include <algorithm>
#include <cctype>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "worldmap/mapvelto.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_inventory{"snd_inventory"};
const rt::SoundRef snd_castlebreak{"snd_castlebreak"};
const rt::SpriteRef spr_levelpanel{"spr_levelpanel"};
const rt::SpriteRef spr_levelbeat{"spr_levelbeat"};
const rt::SpriteRef spr_levelnumbers{"spr_levelnumbers"};
const rt::SpriteRef spr_levelcastle{"spr_levelcastle"};
const rt::SpriteRef spr_castlesmoke{"spr_castlesmoke"};
const rt::SpriteRef spr_start{"spr_start"};
const rt::SpriteRef spr_saver{"spr_saver"};
const rt::SpriteRef spr_lock{"spr_lock"};

constexpr int kBeatenBit = 1, kCheckpointBit = 2;
constexpr double kBeatHeldFrame = 3;
constexpr double kStanding = 0, kBroken = 1;  // castle frames

// The cast to unsigned char matters: `toupper` and `tolower` are undefined for negative values,
// which a plain char above 127 can be.
std::string cased(std::string s, int (*f)(int)) {
    std::transform(s.begin(), s.end(), s.begin(), [f](unsigned char c) { return static_cast<char>(f(c)); });
    return s;
}

// The jump key pressed this frame while the hero is free and stands still.
bool confirmed(const MapVelto& hero) {
    return rt::key_pressed(jumpkey) && hero.ready == MapVelto::kFree && hero.still();
}

// Reads the spot's entry, adding it with `fallback` when absent.
int entry_of(const rt::Instance& spot, double fallback) {
    // The key is the spot's id, so a spot that is given another id starts again from the fallback.
    global.mapscreen.add(spot_key(spot), fallback);
    return static_cast<int>(global.mapscreen.find_number(spot_key(spot)));
}

// What a level and a castle panel share: the checkpoint hand-over and the confirm into the level.
struct Panel : LevelPanel {
    // Call it last in `create`: for a beaten panel `show_beaten` replaces the look set before it.
    // An entry of 3 gives both a checkpoint and a beaten panel, 2 only the checkpoint.
    void load_state() {
        beaten = 0;
        varmidway = 0;
        int state = entry_of(*this, 0);
        if (state & kCheckpointBit) varmidway = 1;
        if (state & kBeatenBit) show_beaten();
    }
    // An override must set `beaten` itself, since `load_state` leaves it at 0 and `room_end`
    // writes it back to the entry.
    virtual void show_beaten() {}
    virtual std::string caption() const = 0;

    // A checkpoint has one holder at a time. The panel the hero touches takes it from
    // `global.midwaypoint` into `varmidway`, and gives it back when he enters the level.
    void touch_hero(rt::Instance& other) {
        auto& hero = static_cast<MapVelto&>(other);
        if (global.midwaypoint == 1) {
            varmidway = 1;
            global.midwaypoint = 0;
        }
        // Runs after the take-over above, which leaves the global at 0. It is therefore 1 at the
        // room choice only if this very panel held the checkpoint, and `midwayroom` is then used
        // instead of `myroom`.
        if (confirmed(hero)) {
            if (varmidway == 1) {
                global.midwaypoint = 1;
                varmidway = 0;
            }
            hero.leavemap();
            rt::goto_room(global.midwaypoint == 1 ? midwayroom : myroom);
        }
        // The caption waits until he stands still, so it does not change while he is still
        // stepping onto or off the panel.
        if (hero.still()) set_caption(caption());
    }
    void room_end() { store_progress(); }
};

struct LevelPanelSpot : Panel {
    void create() {
        anim_speed = 0.15;
        sprite = spr_levelpanel;
        levelnumb = 1;
        levelname = "Undefined";
        load_state();
    }
    // A panel beaten on an earlier visit goes straight to the held frame, without the animation or
    // the sound.
    void show_beaten() override {
        sprite = spr_levelbeat;
        frame = kBeatHeldFrame;
        anim_speed = 0;
        beaten = 1;
    }
    std::string caption() const override { return cased(levelname, ::toupper); }
    // The marker overlaps the panel for many frames. Changing the sprite at the first touch makes
    // later touches return early, so the sound plays once and a panel already beaten does not
    // replay.
    void touch_marker(rt::Instance&) {
        if (sprite != spr_levelpanel) return;
        sprite = spr_levelbeat;
        frame = 0;
        anim_speed = 0.15;
        rt::audio().play(snd_inventory);
        beaten = 1;
    }
    void animation_end() {
        // The unbeaten look is left alone so that it keeps looping; only the beaten one stops, on
        // frame 3.
        if (sprite != spr_levelbeat) return;
        frame = kBeatHeldFrame;
        anim_speed = 0;
    }
    void draw() {
        rt::draw_sprite(sprite, frame, x, y);
        // Frames count from 0 and levels from 1, so level 4 draws frame 3. A beaten panel shows no
        // number.
        if (sprite == spr_levelpanel) rt::draw_sprite(spr_levelnumbers, levelnumb - 1.0, x + 7, y + 7);
    }
};

// The frame is the castle's visible state, so the animation is kept at speed 0; otherwise the
// standing and broken pictures would alternate.
struct CastlePanel : Panel {
    void create() {
        anim_speed = 0;
        sprite = spr_levelcastle;
        frame = kStanding;
        levelname = "Undefined";
        load_state();
    }
    void show_beaten() override {
        frame = kBroken;
        beaten = 1;
    }
    std::string caption() const override { return cased(levelname, ::tolower); }
    void touch_marker(rt::Instance&) {
        // The frame serves as the once-only guard here, as the sprite does for a level panel.
        if (frame != kStanding) return;
        frame = kBroken;
        rt::audio().play(snd_castlebreak);
        if (rt::Instance* puff = rt::create(cls::smoke, x, y)) puff->sprite = spr_castlesmoke;
        beaten = 1;
    }
};

struct StartSpot : rt::Instance {
    void create() {
        sprite = spr_start;
        anim_speed = 0.15;
    }
    void touch_hero(rt::Instance& other) {
        if (static_cast<MapVelto&>(other).still()) set_caption("");
    }
};

struct Saver : rt::Instance {
    void create() {
        sprite = spr_saver;
        depth = 10;  // under the spot it stands beneath
    }
};

// Blocks its path until a secret-exit marker opens it; an opened lock never comes back.
struct Lock : rt::Instance {
    void create() {
        sprite = spr_lock;
        // Only the presence of the entry counts, not its value: `Opener2::open_lock` adds it when
        // it destroys the lock.
        if (global.mapscreen.exists(spot_key(*this))) destroy();
    }
};

struct MapTile : rt::Instance {
    void create() {
        take_own_look(*this);
        depth = 100;
    }
};

// Shared by both panel classes. `opener2` is registered as a kind of `opener`, so the one marker
// handler serves normal and secret exits alike.
template <class T>
void panel_handlers(rt::ClassBuilder<T>& c) {
    c.on_create(&T::create);
    c.on_room_end(&T::room_end);
    c.on_collision("mapvelto", &T::touch_hero);
    c.on_collision("opener", &T::touch_marker);
}

rt::Registration<PanelParent> reg_parent("panelparent", "", [](auto& c) {
    c.field("levelname", &PanelParent::levelname);
    c.field("myroom", &PanelParent::myroom);
    c.field("midwayroom", &PanelParent::midwayroom);
    // A panel has to name both rooms, since either can be the target in `touch_hero`.
    c.required("myroom").required("midwayroom").room_number("myroom").room_number("midwayroom");
    c.field("beaten", &PanelParent::beaten);
    c.field("varmidway", &PanelParent::varmidway);
});
rt::Registration<LevelPanelSpot> reg_panel("levelpanel", "panelparent", [](auto& c) {
    // The member is declared in `LevelPanel`, so its pointer has that class's type; the cast turns
    // it into one of the class being registered.
    c.field("levelnumb", static_cast<int LevelPanelSpot::*>(&LevelPanelSpot::levelnumb));
    panel_handlers(c);
    c.on_animation_end(&LevelPanelSpot::animation_end);
    c.on_draw(&LevelPanelSpot::draw);
});
rt::Registration<CastlePanel> reg_castle("levelcastle", "panelparent", [](auto& c) { panel_handlers(c); });
rt::Registration<StartSpot> reg_start("start", "", [](auto& c) {
    c.on_create(&StartSpot::create);
    c.on_collision("mapvelto", &StartSpot::touch_hero);
});
rt::Registration<Saver> reg_saver("saver", "", [](auto& c) { c.on_create(&Saver::create); });
const auto map_tile = [](auto& c) {
    named_look(c);  // `spr_mapborder`, `spr_mappath`
    c.on_create(&MapTile::create);
};
rt::Registration<MapTile> reg_border("mapborder", "", map_tile);
rt::Registration<MapTile> reg_path("mappath", "", map_tile);
rt::Registration<Lock> reg_lock("lock", "", [](auto& c) {
    // Makes a lock count as a border, so the hero's border probe in `MapVelto::key_pressed` stops
    // him at it without a test of its own.
    c.kind("mapborder");
    c.on_create(&Lock::create);
});
}  // namespace

// Overwrites the whole entry, so both bits must be current in the fields. Beaten with a checkpoint
// held stores 1 + 2 = 3, which `load_state` splits again.
void PanelParent::store_progress() { global.mapscreen.replace(spot_key(*this), static_cast<double>(panelstate())); }

}  // namespace velto
