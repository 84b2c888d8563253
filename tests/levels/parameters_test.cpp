// The level values as the shipped rooms carry them: a level's tune and clock from the map through
// its rooms, the stored arrivals, what the blocks give each form, and the room files the loader
// refuses. The shipped levels are found by class and field, never by where things stand, so the
// tests hold for any layout that keeps the values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/musicplayer.hpp"
#include "game_fixture.hpp"
#include "items/items_fixture.hpp"
#include "stage/blockparent.hpp"

namespace {

using velto::global;

std::string rooms_dir() {
    const char* dir = std::getenv("VELTO_DATA");
    return std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/rooms";
}

const std::vector<rt::RoomDef>& shipped() {
    static std::vector<rt::RoomDef> rooms = [] {
        testing_game::load_game_data_once();
        rt::RoomListResult r = rt::load_room_list(rooms_dir());
        EXPECT_EQ(r.error, "");
        return r.rooms;
    }();
    return rooms;
}

int number_of(const std::string& name) {
    const auto& rooms = shipped();
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].name == name) return static_cast<int>(i);
    return -1;
}

double param(const rt::PlacedInstance& p, const std::string& field, double fallback = -1) {
    for (const rt::Assignment& a : p.params)
        if (a.field == field) return a.value.number;
    return fallback;
}

std::string text_param(const rt::PlacedInstance& p, const std::string& field) {
    for (const rt::Assignment& a : p.params)
        if (a.field == field) return a.value.text;
    return "";
}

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

// Level 2 still has its first layout, whose two pipes set the hero down on its floor at y 400
// instead of the level's stored 368; its new layout takes the heights from the tables.
bool first_layout_pipe(int level, int y) { return level == 2 && y == 400; }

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
            if (!first_layout_pipe(level, static_cast<int>(param(p, "posty")))) EXPECT_EQ(param(p, "posty"), y) << level;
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
        auto check = [&](int from, int to, int x, int y, bool in) {
            int markers = 0;
            for (const rt::PlacedInstance& p : rooms[from].instances) {
                if (param(p, "myroom") != to) continue;
                ++markers;
                EXPECT_EQ(param(p, "postchange"), 1);
                EXPECT_EQ(param(p, "postx"), x);
                if (!(in && first_layout_pipe(b.level, static_cast<int>(param(p, "posty")))))
                    EXPECT_EQ(param(p, "posty"), y);
                EXPECT_EQ(param(p, "posttype"), 0);
            }
            EXPECT_GE(markers, 1) << rooms[from].name << " -> " << rooms[to].name;
        };
        check(start, bonus, b.in_x, b.in_y, true);
        check(bonus, start, b.back_x, b.back_y, false);
        int stored = 0;
        for (const rt::PlacedInstance& p : rooms[bonus].instances)
            if (param(p, "myroom") >= 0) ++stored;
        EXPECT_EQ(stored, 1) << "the bonus room's only stored marker is the way back";
    }
}

// ---------------------------------------------------------------- class defaults

// Placed with nothing set, a note block bounces the hero but releases nothing.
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
