// The level values as the shipped rooms carry them: a level's tune and clock from the map through
// its rooms, the stored arrivals, what the blocks give each form, and the room files the loader
// refuses. The shipped levels are found by class and field, never by where things stand, so the
// tests hold for any layout that keeps the values.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/musicplayer.hpp"
#include "game_fixture.hpp"
#include "shipped_rooms.hpp"
#include "items/items_fixture.hpp"
#include "stage/blockparent.hpp"

namespace {

using velto::global;

using testing_game::number_of;
using testing_game::param;
using testing_game::rooms_dir;
using testing_game::text_param;
const std::vector<rt::RoomDef>& shipped() { return testing_game::shipped_rooms(); }

// The game on the shipped room list.
struct Shipped {
    rt::World world;

    Shipped() {
        world.make_current();
        velto::reset_globals();
        world.set_room_list(shipped());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.run_frame();
    }
    void start(int room) {
        if (world.room() < 0) world.start(room);
        else world.goto_room(room);
        for (int f = 0; f < 5 && world.room() != room; ++f) world.run_frame();
    }
    bool run_until_room(int room, int limit) {
        for (int f = 0; f < limit && world.room() != room; ++f) world.run_frame();
        return world.room() == room;
    }
    rt::Instance* find_any(const char* cls) {
        for (rt::Instance* i : world.everything())
            if (i->class_name() == cls) return i;
        return nullptr;
    }
    std::vector<rt::Instance*> all_of(const char* cls) {
        std::vector<rt::Instance*> out;
        for (rt::Instance* i : world.everything())
            if (i->class_name() == cls) out.push_back(i);
        return out;
    }
    int starts_of(const char* sound) {
        int n = 0;
        for (const rt::SoundStart& s : world.audio().log())
            if (rt::sound_name(s.sound) == sound) ++n;
        return n;
    }

    // From the world map through level n's panel, holding its checkpoint or not.
    void enter_from_map(int level, bool checkpoint) {
        const int map = number_of("rmMapScreen");
        const rt::PlacedInstance* panel = nullptr;
        for (const rt::PlacedInstance& p : shipped()[map].instances) {
            std::string name = text_param(p, "levelname");
            if (name.size() > 6 && std::stoi(name.substr(6)) == level) panel = &p;
        }
        ASSERT_TRUE(panel) << "no panel for level " << level;
        global.mapscreen.clear();
        global.mapscreen.replace("returnx", panel->x);
        global.mapscreen.replace("returny", panel->y);
        global.mapscreen.replace("mapx", panel->x);
        global.mapscreen.replace("mapy", panel->y);
        global.mapscreen.replace("from", 0.0);
        global.mapscreen.replace(std::to_string(panel->id), checkpoint ? 2.0 : 0.0);
        global.midwaypoint = 0;
        start(map);
        frames(2);
        world.input().device_key(velto::jumpkey, true);
        frames(1);
        world.input().device_key(velto::jumpkey, false);
        frames(1);
    }

    // The marker of the current room whose stored room is `to`.
    rt::Instance* marker_to(int to) {
        for (rt::Instance* i : all_of("warproom"))
            if (velto::number_field(*i, "myroom", -1) == to) return i;
        return nullptr;
    }

    // Sets the hero on top of the pipe over `marker` and holds down until the room is `to`.
    bool pipe_down(rt::Instance& marker, int to) {
        rt::Instance* hero = find_any("velto");
        if (!hero) return false;
        hero->x = marker.x + 16;
        hero->y = marker.y - 48;
        if (rt::Instance* cam = find_any("camera")) {
            cam->x = hero->x;
            cam->y = hero->y;
        }
        world.view().x = hero->x - 160;
        frames(10);
        world.input().device_key(rt::Key::Down, true);
        bool there = run_until_room(to, 400);
        world.input().device_key(rt::Key::Down, false);
        return there;
    }
};

constexpr int kLevel2 = 39, kLevel2b = 40;

// Level 2 from the map: its tune and a clock of 300; down the pipe into its sub-area the tune plays
// on without a restart and the clock keeps running; back on the map with the checkpoint, the
// panel starts the sub-area with a fresh 300.
TEST(LevelRun, TuneAndClockFromTheMapThroughTheSubAreaAndBackWithTheCheckpoint) {
    Shipped g;
    g.enter_from_map(2, false);
    ASSERT_EQ(g.world.room(), kLevel2);
    EXPECT_EQ(global.time, 300);
    EXPECT_EQ(global.levelmusic, 13);
    g.frames(120);  // the level-start card
    EXPECT_EQ(g.starts_of("snd_music_13"), 1);
    rt::Instance* marker = g.marker_to(kLevel2b);
    ASSERT_TRUE(marker);
    global.time = 250;
    ASSERT_TRUE(g.pipe_down(*marker, kLevel2b));
    g.frames(5);
    EXPECT_LE(global.time, 250);
    EXPECT_GE(global.time, 248);  // only the ticks of the way down
    EXPECT_EQ(g.starts_of("snd_music_13"), 1);
    EXPECT_TRUE(g.world.audio().is_playing(velto::tune_sound(13)));

    g.enter_from_map(2, true);
    ASSERT_EQ(g.world.room(), kLevel2b);
    EXPECT_EQ(global.time, 300);
    EXPECT_EQ(global.levelmusic, 13);
}

// A sub-area or a bonus room entered while the clock runs keeps its value; one entered with no
// clock running starts its own 300.
TEST(LevelRun, SubAreasAndBonusRoomsKeepARunningClock) {
    for (const char* room : {"rmLevel2b", "rmLevelbonusdwa", "rmLevel19b", "rmLevelbonusdziewietnascie"})
        for (double before : {123.0, 0.0}) {
            SCOPED_TRACE(std::string(room) + " " + std::to_string(before));
            Shipped g;
            global.time = before;
            g.start(number_of(room));
            g.frames(1);
            EXPECT_EQ(global.time, before ? before : 300);
        }
}

// Level 19's bonus room sends the hero back into room 64 standing 16 pixels right of the stored
// point, off the 16-pixel grid as it is stored.
TEST(LevelRun, LevelNineteensBonusReturn) {
    Shipped g;
    const int start = number_of("rmLevel19");
    ASSERT_EQ(start, 64);
    g.start(number_of("rmLevelbonusdziewietnascie"));
    g.frames(2);
    rt::Instance* marker = g.marker_to(start);
    ASSERT_TRUE(marker);
    EXPECT_EQ(velto::number_field(*marker, "postchange"), 1);
    EXPECT_EQ(velto::number_field(*marker, "posttype"), 0);
    ASSERT_TRUE(g.pipe_down(*marker, start));
    rt::Instance* hero = g.find_any("velto");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->x, 1288 + 16);
    EXPECT_EQ(hero->y, 280);
    EXPECT_FALSE(g.find_any("warpvelto"));
}

// Every block of a level gives a small hero the growth item; a big hero gets the level's own item.
TEST(LevelRun, BlocksGiveEachFormItsItem) {
    struct Case {
        const char* room;
        const char* big_look;
    } cases[] = {{"rmLevel1", "spr_hammersuit"}, {"rmLevel41", "spr_iceflower"}};
    for (const Case& c : cases)
        for (int form : {0, 1}) {
            SCOPED_TRACE(std::string(c.room) + (form ? " big" : " small"));
            Shipped g;
            global.state = form;
            global.veltostart = 1;
            g.start(number_of(c.room));
            g.frames(1);
            std::vector<rt::Instance*> blocks = g.all_of("block_sprout");
            ASSERT_FALSE(blocks.empty());
            for (rt::Instance* b : blocks) {
                ASSERT_TRUE(velto::sidebump(*b, false));
                g.frames(12);
            }
            std::vector<rt::Instance*> sprouts = g.all_of("powerupsprout");
            ASSERT_EQ(sprouts.size(), blocks.size());
            for (rt::Instance* s : sprouts)
                EXPECT_EQ(rt::sprite_name(s->sprite), form ? c.big_look : "spr_mushroom");
        }
}

// Into each sub-area the start room's pipe stores x 48 and the level's own height; the hero
// arrives standing.
TEST(LevelTables, SubAreaMarkersStoreTheirPoints) {
    const std::map<int, int> stored_y = {
        {2, 368},  {4, 304},  {7, 192},  {8, 256},  {11, 192}, {14, 368}, {15, 256}, {17, 368}, {19, 400},
        {21, 368}, {24, 368}, {25, 304}, {31, 320}, {34, 224}, {37, 320}, {39, 288}, {42, 304}, {44, 336},
        {47, 272}, {49, 240}, {52, 336}, {54, 368}, {57, 336}, {58, 304}, {59, 336}, {62, 224}, {64, 256},
        {66, 368}, {69, 352}, {72, 384}, {73, 368}, {75, 304}, {77, 304}, {78, 384}, {80, 336}, {83, 352},
        {85, 304}, {86, 336}, {88, 368}, {90, 368}, {92, 352}, {94, 320}, {95, 368}, {96, 320}, {98, 336},
        {100, 368}};
    const auto& rooms = shipped();
    for (const auto& [level, y] : stored_y) {
        const int start = number_of("rmLevel" + std::to_string(level));
        const int sub = number_of("rmLevel" + std::to_string(level) + "b");
        ASSERT_EQ(sub, start + 1) << level;
        int markers = 0;
        for (const rt::PlacedInstance& p : rooms[start].instances) {
            if (param(p, "myroom") != sub) continue;
            ++markers;
            EXPECT_EQ(rt::class_name_of(p.cls), std::string("warproom")) << level;
            EXPECT_EQ(param(p, "postchange"), 1) << level;
            EXPECT_EQ(param(p, "postx"), 48) << level;
            EXPECT_EQ(param(p, "posty"), y) << level;
            EXPECT_EQ(param(p, "posttype"), 0) << level;
        }
        EXPECT_GE(markers, 1) << level;
    }
}

// The bonus rooms: the start room's marker in, the bonus room's one marker back.
TEST(LevelTables, BonusRoomsEntryAndReturnPoints) {
    struct Bonus {
        int level;
        const char* room;
        int in_x, in_y, back_x, back_y;
    } bonuses[] = {{2, "rmLevelbonusdwa", 48, 368, 2048, 288},
                   {7, "rmLevelbonussiedem", 48, 368, 1728, 256},
                   {14, "rmLevelbonusczternascie", 48, 272, 1312, 336},
                   {19, "rmLevelbonusdziewietnascie", 48, 368, 1288, 280},
                   {28, "rmLevelbonusdwadziesciaosiem", 48, 368, 2032, 224},
                   {33, "rmLevelbonustrzydziescitrzy", 48, 368, 1312, 400},
                   {37, "rmLevelbonustrzydziescisiedem", 48, 368, 1248, 192},
                   {44, "rmLevelbonusczterdziescicztery", 48, 368, 1312, 352},
                   {50, "rmLevelbonuspiecdziesiat", 48, 336, 1392, 384},
                   {57, "rmLevelbonuspiecdziesiatsiedem", 48, 368, 1680, 320},
                   {61, "rmLevelbonusszescdziesiatjeden", 48, 368, 1168, 368},
                   {66, "rmLevelbonusszescdziesiatszesc", 48, 368, 1888, 384}};
    const auto& rooms = shipped();
    for (const Bonus& b : bonuses) {
        SCOPED_TRACE(b.room);
        const int start = number_of("rmLevel" + std::to_string(b.level));
        const int bonus = number_of(b.room);
        ASSERT_GE(bonus, 0);
        auto check = [&](int from, int to, int x, int y) {
            int markers = 0;
            for (const rt::PlacedInstance& p : rooms[from].instances) {
                if (param(p, "myroom") != to) continue;
                ++markers;
                EXPECT_EQ(param(p, "postchange"), 1);
                EXPECT_EQ(param(p, "postx"), x);
                EXPECT_EQ(param(p, "posty"), y);
                EXPECT_EQ(param(p, "posttype"), 0);
            }
            EXPECT_GE(markers, 1) << rooms[from].name << " -> " << rooms[to].name;
        };
        check(start, bonus, b.in_x, b.in_y);
        check(bonus, start, b.back_x, b.back_y);
        int stored = 0;
        for (const rt::PlacedInstance& p : rooms[bonus].instances)
            if (param(p, "myroom") >= 0) ++stored;
        EXPECT_EQ(stored, 1) << "the bonus room's only stored marker is the way back";
    }
}

// The contents of every level's item blocks, room by room in the order of their place lines.
TEST(LevelTables, ItemBlockContentsInPlaceOrder) {
    const char* table =
        "1: 2 2; 2: 2 2 15; 2b: 2; 3: 15 2 22; 4: 15 2; 4b: 2 2; 5: 1 1; 6: 25 1; 7: 2 15; 7b: 2 2; 8: 2 2;"
        " 8b: 2 2; 10: 2 15; 11: 2; 11b: 2; 12: 15 2; 13: 2 2; 14: 2 2; 14b: 15 2; 15: 15 2; 15b: 2 15;"
        " 16: 25 2; 17: 2 2 22; 17b: 15; 18: 1; 19: 1 1; 19b: 1; 20: 1;"
        " 21: 1 1 1; 21b: 15 1; 22: 1 1; 23: 15 1; 24: 1 1; 24b: 1 15; 25: 1 1; 25b: 1 1; 26: 1; 27: 1 25;"
        " 28: 1 1 1; 29: 1 15; 30: 15 1; 31: 1 1; 31b: 15 1; 32: 1; 33: 1 1 1; 34: 15 1; 34b: 22 1 1;"
        " 35: 1 1; 36: 1 1 1; 37: 1 1; 37b: 1; 38: 1; 39: 1 1; 39b: 1 1 1; 40: 1;"
        " 41: 7 7; 42: 7 7 7; 42b: 7 7; 43: 7; 44: 15 7 7 1; 44b: 15 7; 45: 25 1; 46: 7 7; 47: 1 1 1;"
        " 47b: 1 1; 48: 1; 49: 7 22 7; 49b: 15 7; 50: 7 7; 51: 7 7; 52: 15; 52b: 7 7; 53: 22 22 7; 54: 15;"
        " 54b: 7; 55: 1; 56: 7; 57: 15 7; 57b: 7 7; 58: 7 7; 58b: 7; 59: 1 1; 59b: 1 1; 60: 1;"
        " 61: 6 6 22; 62: 6; 62b: 6 6; 63: 15; 64: 6 6; 64b: 6; 65: 6; 66: 6; 66b: 6 6; 67: 25 1; 68: 6;"
        " 69: 1; 69b: 1; 70: 1; 71: 6 6; 72: 1 1; 72b: 1 15; 73: 15 6; 73b: 6 6; 75: 6; 75b: 6; 76: 1;"
        " 77: 6 6; 77b: 6; 78: 15 15; 78b: 1; 79: 25 1; 80: 1 1; 80b: 1 1;"
        " 82: 4 4; 83: 4 4; 83b: 4; 85: 15; 85b: 4 15; 86: 4 4; 86b: 4; 87: 4; 88: 15; 88b: 4 4; 89: 4;"
        " 90: 1 1; 92: 15; 92b: 4; 93: 25; 94: 4; 94b: 4; 95: 15 4; 95b: 4; 96: 1; 96b: 1; 97: 1; 98: 15 1;"
        " 98b: 1 1; 100: 1; 100b: 1;"
        " rmLevelbonussiedem: 1; rmLevel51111: 22; rmLevel16szesc: 1; rmLevel363: 1";
    std::map<std::string, std::vector<int>> expected;
    std::istringstream entries(table);
    for (std::string entry; std::getline(entries, entry, ';');) {
        std::istringstream e(entry);
        std::string key;
        e >> key;
        key.pop_back();  // the colon
        if (std::isdigit(static_cast<unsigned char>(key[0]))) key = "rmLevel" + key;
        for (int code; e >> code;) expected[key].push_back(code);
    }
    const std::set<std::string> blocks = {"block_sprout", "sproutblock_hidden", "block_spiked",
                                          "block_winged",  "szlaczki_nine",      "szlaczki_four"};
    // Every room of the levels, the bonus rooms and the spares; the sample rooms carry their own.
    const auto& rooms = shipped();
    const int first_level = number_of("rmLevel1"), last_spare = number_of("rmLevel3bbbbb");
    ASSERT_LT(first_level, last_spare);
    int codes = 0, checked = 0;
    for (int n = first_level; n <= last_spare; ++n) {
        std::vector<int> found;
        for (const rt::PlacedInstance& p : rooms[n].instances)
            if (blocks.count(rt::class_name_of(p.cls))) found.push_back(static_cast<int>(param(p, "sprout", 0)));
        const auto it = expected.find(rooms[n].name);
        EXPECT_EQ(found, it == expected.end() ? std::vector<int>{} : it->second) << rooms[n].name;
        codes += static_cast<int>(found.size());
        if (it != expected.end()) ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(expected.size()));
    EXPECT_EQ(codes, 242 + 4);  // the levels' codes and the four spare rooms'
}

// Every room of the 101 levels runs a clock of 300 and its level's tune; the spare rooms run 300
// on tune 2, one of them the boss tune.
TEST(LevelTables, EveryLevelRoomsClockAndTune) {
    const std::set<int> boss = {20, 26, 40, 48, 60, 70, 81, 91, 101};
    const std::set<int> darker = {5, 19, 25, 39, 47, 59, 69, 80, 90, 100};
    auto tune_of = [&](int level) {
        if (boss.count(level)) return 7;
        if (darker.count(level)) return 3;
        if (level <= 20) return 13;
        if (level <= 40) return 2;
        if (level <= 60) return 11;
        if (level <= 81) return 12;
        return 2;
    };
    const std::map<std::string, int> bonus_level = {
        {"rmLevelbonusdwa", 2},  {"rmLevelbonussiedem", 7},  {"rmLevelbonusczternascie", 14},
        {"rmLevelbonusdziewietnascie", 19}, {"rmLevelbonusdwadziesciaosiem", 28},
        {"rmLevelbonustrzydziescitrzy", 33}, {"rmLevelbonustrzydziescisiedem", 37},
        {"rmLevelbonusczterdziescicztery", 44}, {"rmLevelbonuspiecdziesiat", 50},
        {"rmLevelbonuspiecdziesiatsiedem", 57}, {"rmLevelbonusszescdziesiatjeden", 61},
        {"rmLevelbonusszescdziesiatszesc", 66}};
    std::map<std::string, int> tunes;
    for (int level = 1; level <= 101; ++level) {
        tunes["rmLevel" + std::to_string(level)] = tune_of(level);
        if (number_of("rmLevel" + std::to_string(level) + "b") >= 0)
            tunes["rmLevel" + std::to_string(level) + "b"] = tune_of(level);
    }
    for (const auto& [room, level] : bonus_level) tunes[room] = tune_of(level);
    for (const char* spare : {"room180", "room205", "rmLevel52222", "rmLevel4999", "rmLevel49dziewiec", "room145b",
                              "rmLevel_", "rmLevel51111", "rmLevel511", "rmLevel78bbbbb", "rmLeve5666",
                              "rmLevel6000", "rmLevel363", "rmLevel3bbbbb"})
        tunes[spare] = 2;
    tunes["rmLevel16szesc"] = 7;
    ASSERT_EQ(tunes.size(), 101u + 46 + 12 + 15);
    for (const auto& [room, tune] : tunes) {
        const int n = number_of(room);
        ASSERT_GE(n, 0) << room;
        int players = 0;
        for (const rt::PlacedInstance& p : shipped()[n].instances) {
            if (rt::class_name_of(p.cls) != std::string("musicplayer")) continue;
            ++players;
            EXPECT_EQ(param(p, "leveltime", 0), 300) << room;
            EXPECT_EQ(param(p, "levelmusic"), tune) << room;
        }
        EXPECT_EQ(players, 1) << room;
    }
}

// ---------------------------------------------------------------- class defaults

// Placed with nothing set, a note block bounces the hero but releases nothing.
// The enemy pipes of the tables, as the shipped rooms place them: side, kind and first release.
// (When a pipe releases, and that it waits while far off view, is the generator's own test.)
TEST(LevelTables, EnemyPipesByRoom) {
    const std::map<std::string, std::multiset<std::vector<int>>> pipes = {
        {"rmLevel8", {{0, 1, 100}, {1, 1, 100}}},
        {"rmLevel8b", {{0, 1, 80}, {1, 1, 80}, {0, 1, 80}, {1, 1, 80}}},
        {"rmLevel16", {{1, 1, 100}, {1, 1, 100}, {1, 1, 100}}},
        {"rmLevel31b", {{0, 1, 100}, {0, 2, 100}}},
        {"rmLevel49b", {{0, 1, 100}, {1, 1, 100}}},
        {"rmLevel52", {{1, 1, 100}, {0, 1, 100}}},
    };
    for (const rt::RoomDef& room : shipped()) {
        if (room.name.find("Test") != std::string::npos) continue;  // the families' test rooms
        std::multiset<std::vector<int>> placed;
        for (const rt::PlacedInstance& p : room.instances)
            if (rt::class_name_of(p.cls) == std::string("pipeenemygenerator")) {
                double first = -1;
                for (const rt::Assignment& a : p.params)
                    if (a.field == "alarm" && a.index == 0) first = a.value.number;
                placed.insert({static_cast<int>(param(p, "type")), static_cast<int>(param(p, "enemy")), static_cast<int>(first)});
            }
        auto it = pipes.find(room.name);
        EXPECT_EQ(placed, it == pipes.end() ? std::multiset<std::vector<int>>{} : it->second) << room.name;
    }
}

TEST(ClassDefaults, ANoteBlockWithNothingSetReleasesNothing) {
    {
        testing_items::Game g({testing_items::floor_room("place 1 velto 100 40\nplace 2 noteblock 92 128\n")});
        global.state = 1;
        g.frames(1);
        rt::Instance* b = g.find("noteblock");
        bool landed = false;
        for (int n = 0; n < 60 && !landed; ++n) {
            g.frames(1);
            landed = velto::number_field(*b, "ready") == 1;
        }
        ASSERT_TRUE(landed);
        g.frames(30);
        EXPECT_EQ(g.count("notepowerup"), 0);
        EXPECT_EQ(velto::number_field(*b, "mypowerup", -1), 0);
    }
}

// ---------------------------------------------------------------- refused rooms

// A placed instance that lacks a field without a default is refused with the file, the line and
// the field; so is a room list whose stored number names no room.
TEST(RoomFiles, AMissingFieldWithoutADefaultIsRefused) {
    testing_game::load_game_data_once();
    struct Case {
        const char* place;
        const char* error;
    } cases[] = {
        {"musicplayer 0 0 leveltime=300", "'musicplayer' needs 'levelmusic=...'"},
        {"warproom 32 32 postchange=0", "'warproom' needs 'myroom=...'"},
        {"warproom 32 32 myroom=0 postchange=1 postx=48 posty=368", "'warproom' needs 'posttype=...'"},
        {"warpnextroom 32 32 postchange=1 posttype=0 postx=48", "'warpnextroom' needs 'posty=...'"},
        {"postchange 32 32 posty=80", "'postchange' needs 'postx=...'"},
        {"bganimator 0 0 anibg[0]=bg_cave", "'bganimator' needs 'bgs=...'"},
        {"bganimator 0 0 bgs=2 anibg[0]=bg_cave", "'bganimator' needs 'anibg[1]=...' (it sets bgs=2)"},
        {"levelpanel 32 32 myroom=0 levelnumb=3", "'levelpanel' needs 'midwayroom=...'"},
        {"levelcastle 32 32 midwayroom=0", "'levelcastle' needs 'myroom=...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const std::string text = "room rmRefused\nsize 320 240\n# the line before\nplace 1 " + std::string(c.place) + "\n";
        rt::RoomResult r = rt::parse_room(text, "rmRefused.room");
        EXPECT_FALSE(r.room);
        EXPECT_EQ(r.error, "rmRefused.room:4: " + std::string(c.error));
    }
    // With the field given, or with postchange 0, the same instances load.
    for (const char* place : {"musicplayer 0 0 levelmusic=13", "warproom 32 32 myroom=0",
                              "warproom 32 32 myroom=0 postchange=0", "bganimator 0 0 bgs=1 anibg[0]=bg_cave"}) {
        rt::RoomResult r = rt::parse_room("room rmFine\nsize 320 240\nplace 1 " + std::string(place) + "\n", "rmFine.room");
        EXPECT_EQ(r.error, "") << place;
    }
}

TEST(RoomFiles, AStoredRoomNumberPastTheListIsRefused) {
    testing_game::load_game_data_once();
    struct Case {
        const char* place;
        const char* field;
        double number;
    } cases[] = {{"warproom 32 32 myroom=2", "myroom", 2},
                 {"noteblock_warp 32 32 myroom=7", "myroom", 7},
                 {"levelpanel 32 32 myroom=0 midwayroom=2", "midwayroom", 2},
                 {"warproom 32 32 myroom=-1", "myroom", -1}};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velto_refused_list";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "list.txt") << "rmFirst\nrmSecond\n";
        std::ofstream(dir / "rmFirst.room") << "room rmFirst\nsize 320 240\nplace 1 musicplayer 0 0 levelmusic=13\n";
        std::ofstream(dir / "rmSecond.room") << "room rmSecond\nsize 320 240\n\nplace 2 " << c.place << "\n";
        rt::RoomListResult r = rt::load_room_list(dir.string());
        const std::string file = (dir / "rmSecond.room").string();
        std::ostringstream n;
        n << c.number;
        EXPECT_EQ(r.error, file + ":4: " + c.field + "=" + n.str() + " names no room (the room list has rooms 0 to 1)");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
