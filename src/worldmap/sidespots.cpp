// The map's side spots: the item house, the roulette, the pacing map enemy, the map pipe and the
// four palaces. Each keeps its state in its own entry of the map progress and opens its room on
// confirm (the map enemy on a touch); the clear marker closes it after a won visit.
#include <cmath>
#include <cstdio>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "worldmap/mapvelto.hpp"
#include "worldmap/prizes.hpp"

namespace velto {

namespace {
// Events drive the spots: `create` restores a spot from its entry in `global.mapscreen`, room
// start rejects bad map data where a spot carries any, and contact with the hero leaves the
// visit's values in globals before the room changes. Contact with the `opener` object writes the
// entry, so the next `create` finds the spot used up. The pipe has no such contact; its entry
// switches between 0 and 1 to mark the pipe just entered.
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SoundRef snd_castlebreak{"snd_castlebreak"};
const rt::SpriteRef spr_mushhouse{"spr_mushhouse"};
const rt::SpriteRef spr_roulettelevel{"spr_roulettelevel"};
const rt::SpriteRef spr_mappipe{"spr_mappipe"};
const rt::SpriteRef spr_castlesmoke{"spr_castlesmoke"};

constexpr double kGrid = 32;

// The jump key pressed this frame while the hero is free and stands still.
bool confirmed(const MapVelto& hero) {
    return rt::key_pressed(jumpkey) && hero.ready == MapVelto::kFree && hero.still();
}
// The cast is unchecked: it holds because the handlers that use it are registered for collisions
// with `mapvelto` alone.
MapVelto& hero_of(rt::Instance& other) { return static_cast<MapVelto&>(other); }
// Only the presence of the entry counts here, not its value; a spot that stored 0 would also read
// as closed.
bool has_entry(const rt::Instance& spot) { return global.mapscreen.exists(spot_key(spot)); }
void close_entry(const rt::Instance& spot) { global.mapscreen.add(spot_key(spot), 1.0); }

// ---- the item house ----
struct MushHouse : rt::Instance {
    int powerup1 = 0, powerup2 = 0, powerup3 = 0;  // prizecodes
    // 1 once the house is used up: it stays on the map, but `touch_hero` no longer opens the bonus
    // room.
    int ready = 0;

    void create() {
        sprite = spr_mushhouse;
        ready = has_entry(*this) ? 1 : 0;
    }
    void check() {
        // The chain stops at the first bad code, because `spot_value_ok` has then already reported
        // and destroyed the spot. The first prize must be a real code from 1 to 15, while 0 passes
        // for the other two.
        spot_value_ok(*this, "powerup1", powerup1, 1, kExtraLife) &&
            spot_value_ok(*this, "powerup2", powerup2, 0, kExtraLife) &&
            spot_value_ok(*this, "powerup3", powerup3, 0, kExtraLife);
    }
    void touch_hero(rt::Instance& other) {
        MapVelto& hero = hero_of(other);
        if (ready == 0 && confirmed(hero)) {
            hero.leavemap();
            global.powerup = {powerup1, powerup2, powerup3};
            rt::goto_room("rmBonus");
        }
        // Outside the `ready` test, so a used house still shows its name.
        if (hero.still()) set_caption("mushroom house");
    }
    void touch_marker(rt::Instance&) {
        ready = 1;
        close_entry(*this);
    }
};

// ---- the roulette ----
struct RouletteLevel : rt::Instance {
    void create() {
        sprite = spr_roulettelevel;
        anim_speed = 0.15;
        if (has_entry(*this)) destroy();
    }
    void touch_hero(rt::Instance& other) {
        MapVelto& hero = hero_of(other);
        if (confirmed(hero)) {
            hero.leavemap();
            rt::goto_room("rmRoulette");
        }
        if (hero.still()) set_caption("roulette minigame");
    }
    void touch_marker(rt::Instance&) {
        rt::audio().play(snd_magic);
        rt::create(cls::smoke, x, y);
        // The spot is about to vanish, so its caption goes too; a single space is the text the
        // status panel leaves undrawn.
        set_caption(" ");
        close_entry(*this);
        destroy();
    }
};

// ---- the map enemy ----
// The looks by battle kind; the hammer kind keeps the class's own.
const rt::SpriteRef kVakLooks[] = {rt::SpriteRef{"spr_mapvak"}, rt::SpriteRef{"spr_mapfvak"},
                                   rt::SpriteRef{"spr_mapbvak"}, rt::SpriteRef{"spr_mapsvak"}};
// Indexed by `type`, in the same order as the looks above.
const char* const kBattleRooms[] = {"rmHammerBattle", "rmFireBattle", "rmBoomerangBattle", "rmSledgeBattle"};

struct MapVak : rt::Instance {
    static constexpr int turnleft_timer = 0, turnright_timer = 1, ready_timer = 2, look_timer = 3;
    // One leg is 32 frames at 0.5 pixels, 16 pixels in all, so the enemy paces from 8 left of its
    // start to 8 right of it. Changing the pace, leg or reach alone puts the path off centre.
    static constexpr double kReach = 8, kPace = 0.5;
    static constexpr int kLeg = 32;

    int type = 0;     // 0 hammer, 1 fire, 2 boomerang, 3 sledge
    int powerup = 0;  // the prize of its battle
    // 1 for two frames after a touch, so that one contact cannot start the battle twice.
    int ready = 0;
    int direct = 1;
    // The hero has stepped since the map was built. Back from a battle by the pause menu he stands
    // still on it, and a touch at once would send him straight back in, for ever.
    int herostepped = 0;

    void create() {
        if (has_entry(*this)) {
            destroy();
            return;
        }
        sprite = kVakLooks[0];
        anim_speed = 0.15;
        ready = 0;
        type = 0;
        herostepped = 0;
        turn_right();
        // `type` was just reset to 0, so the look is picked a frame later, from the value the map
        // data has set by then.
        alarm[look_timer] = 1;
    }
    // It must stand on a route point: a won battle removes it only with the hero exactly there.
    void check() {
        if (!spot_value_ok(*this, "type", type, 0, 3) || !spot_value_ok(*this, "powerup", powerup, 1, kExtraLife)) return;
        // Both start coordinates must be multiples of 32: (64, 96) passes, while (64, 100) leaves
        // a remainder of 4 and the spot is dropped.
        if (std::fmod(xstart, kGrid) == 0 && std::fmod(ystart, kGrid) == 0) return;
        std::fprintf(stderr, "map spot mapvak %lld: (%g, %g) is not a route point; the spot is left off the map\n",
                     static_cast<long long>(id().value), double(xstart), double(ystart));
        destroy();
    }
    void take_look() {
        if (type >= 1 && type <= 3) sprite = kVakLooks[type];
    }
    void turn_left() {
        hspeed = -kPace;
        direct = -1;
        alarm[turnright_timer] = kLeg;
    }
    void turn_right() {
        // Setting x afresh at each right turn keeps errors from adding up over many legs.
        x = xstart - kReach;
        hspeed = kPace;
        direct = 1;
        alarm[turnleft_timer] = kLeg;
    }
    void free_again() { ready = 0; }
    void step() {
        auto* hero = static_cast<MapVelto*>(rt::first(cls::mapvelto));
        if (hero && !hero->still()) herostepped = 1;
    }
    void touch_hero(rt::Instance& other) {
        MapVelto& hero = hero_of(other);
        // No key press is needed here, so these tests alone hold the battle back: the hero must be
        // free, standing still and have moved at least once since `create`.
        if (ready != 0 || hero.ready != MapVelto::kFree || !hero.still() || herostepped == 0) return;
        ready = 1;
        alarm[ready_timer] = 2;
        global.veltostart = 1;
        // Only the first prize slot is written; the house fills all three.
        global.powerup[0] = powerup;
        hero.leavemap();
        // Anything outside 0 to 2 falls to the last room, which keeps the index inside the table.
        rt::goto_room(kBattleRooms[type >= 0 && type <= 2 ? type : 3]);
    }
    void touch_marker(rt::Instance&) {
        rt::Instance* hero = rt::first(cls::mapvelto);
        // The enemy's own x wanders with its pacing, so the hero is compared with the start point,
        // and exactly. This is why `check` insists on a route point.
        if (!hero || hero->x != xstart || hero->y != ystart) return;
        rt::audio().play(snd_magic);
        rt::create(cls::smoke, x, y);
        close_entry(*this);
        destroy();
    }
    void draw() {
        // The pace of half a pixel a frame gives positions such as 95.5, drawn at 96.
        const double left = rt::round_half_up(x);
        if (direct >= 0) rt::draw_sprite(sprite, frame, left, y);
        else rt::draw_sprite_ext(sprite, frame, left + 16, y, -1, 1, 0, 16777215, 1);
    }
};

// ---- the map pipe ----
struct MapPipe : rt::Instance {
    static constexpr int cameback_timer = 0;

    int pipetype = 0;  // the end of the passage it leads to
    double destx = 0, desty = 0;

    void create() {
        sprite = spr_mappipe;
        // `add` has to leave an existing value alone, or the test below could never find the 1
        // stored by `touch_hero`. A new pipe gets 0. Resetting the entry afterwards makes each
        // passage count once, so a later rebuild of the map does not move the hero again.
        global.mapscreen.add(spot_key(*this), 0.0);
        if (global.mapscreen.find_number(spot_key(*this)) == 1) alarm[cameback_timer] = 1;
        global.mapscreen.replace(spot_key(*this), 0.0);
    }
    void check() { spot_value_ok(*this, "pipetype", pipetype, 0, 1); }
    // Out by the other end he stands where the other pipe is; either way that is his return point.
    void came_back() {
        auto* hero = static_cast<MapVelto*>(rt::first(cls::mapvelto));
        if (!hero) return;
        // For a pipe of type 0, a global value of 1 means he left by the far end and is moved to
        // `destx`, `desty`; a value of 0 leaves him where he is.
        if (pipetype != global.pipetype) {
            hero->x = destx;
            hero->y = desty;
        }
        hero->returnx = hero->x;
        hero->returny = hero->y;
    }
    void touch_hero(rt::Instance& other) {
        MapVelto& hero = hero_of(other);
        if (confirmed(hero)) {
            hero.leavemap();
            global.pipetype = pipetype;
            // Marks this pipe, and no other, as the one to run `came_back` when the map is next
            // built.
            global.mapscreen.replace(spot_key(*this), 1.0);
            rt::goto_room("rmMapPipeArea");
        }
        if (hero.still()) set_caption("warp pipe");
    }
};

// ---- the palaces ----
struct PalaceRow {
    const char* cls;
    const char* room;
    const char* caption;
};
constexpr PalaceRow kPalaces[] = {
    {"palace_red", "rmSwitchPalaceRed", "red switch palace"},
    {"palace_blue", "rmSwitchPalaceBlue", "blue switch palace"},
    {"palace_yellow", "rmSwitchPalaceYellow", "yellow switch palace"},
    {"palace_green", "rmSwitchPalaceGreen", "green switch palace"},
};
// The frame is also the palace's state: `touch_hero` and `touch_marker` test it, so `anim_speed`
// must stay 0.
constexpr double kUnpressed = 0, kPressed = 1;

struct Palace : rt::Instance {
    void create() {
        take_own_look(*this);
        anim_speed = 0;
        frame = has_entry(*this) ? kPressed : kUnpressed;
    }
    void touch_hero(rt::Instance& other) {
        MapVelto& hero = hero_of(other);
        if (frame == kUnpressed && confirmed(hero)) {
            hero.leavemap();
            rt::goto_room(row<PalaceRow>().room);
        }
        if (hero.still()) set_caption(row<PalaceRow>().caption);
    }
    void touch_marker(rt::Instance&) {
        // Repeated contact with the marker would otherwise replay the sound and smoke.
        if (frame != kUnpressed) return;
        frame = kPressed;
        rt::audio().play(snd_castlebreak);
        if (rt::Instance* puff = rt::create(cls::smoke, x, y)) puff->sprite = spr_castlesmoke;
        mask = sprite;
        close_entry(*this);
    }
};

rt::Registration<MushHouse> reg_house("mushhouse", "", [](auto& c) {
    c.field("powerup1", &MushHouse::powerup1);
    c.field("powerup2", &MushHouse::powerup2);
    c.field("powerup3", &MushHouse::powerup3);
    c.field("ready", &MushHouse::ready);
    c.on_create(&MushHouse::create);
    c.on_room_start(&MushHouse::check);
    c.on_collision("mapvelto", &MushHouse::touch_hero);
    c.on_collision("opener", &MushHouse::touch_marker);
});
rt::Registration<RouletteLevel> reg_roulette("roulettelevel", "", [](auto& c) {
    c.on_create(&RouletteLevel::create);
    c.on_collision("mapvelto", &RouletteLevel::touch_hero);
    c.on_collision("opener", &RouletteLevel::touch_marker);
});
rt::Registration<MapVak> reg_vak("mapvak", "", [](auto& c) {
    c.field("type", &MapVak::type);
    c.field("powerup", &MapVak::powerup);
    c.field("ready", &MapVak::ready);
    c.field("direct", &MapVak::direct);
    c.field("herostepped", &MapVak::herostepped);
    c.on_create(&MapVak::create);
    c.on_room_start(&MapVak::check);
    c.on_alarm(MapVak::turnleft_timer, &MapVak::turn_left);
    c.on_alarm(MapVak::turnright_timer, &MapVak::turn_right);
    c.on_alarm(MapVak::ready_timer, &MapVak::free_again);
    c.on_alarm(MapVak::look_timer, &MapVak::take_look);
    c.on_step(&MapVak::step);
    c.on_collision("mapvelto", &MapVak::touch_hero);
    c.on_collision("opener", &MapVak::touch_marker);
    c.on_draw(&MapVak::draw);
});
rt::Registration<MapPipe> reg_pipe("mappipe", "", [](auto& c) {
    c.field("pipetype", &MapPipe::pipetype);
    c.field("destx", &MapPipe::destx);
    c.field("desty", &MapPipe::desty);
    c.on_create(&MapPipe::create);
    c.on_room_start(&MapPipe::check);
    c.on_alarm(MapPipe::cameback_timer, &MapPipe::came_back);
    c.on_collision("mapvelto", &MapPipe::touch_hero);
});
// One registration serves all four classes; `row` gives each instance the room and caption of its
// own table line.
rt::TableRegistration<Palace> reg_palaces(kPalaces, "", [](auto& c) {
    named_look(c);  // `spr_palace_red` and the others
    c.on_create(&Palace::create);
    c.on_collision("mapvelto", &Palace::touch_hero);
    c.on_collision("opener", &Palace::touch_marker);
});
}  // namespace

}  // namespace velto
