// The room list as the game ships it: every room loads, the numbers stored in the data name the
// right rooms, the map's 101 panels lead into their levels, and the rooms carry their clocks and
// tunes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <map>
#include <set>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "shipped_rooms.hpp"
#include "player/velto.hpp"
#include "worldmap/mapvelto.hpp"

namespace {

using testing_game::number_of;
using testing_game::param;
using testing_game::shipped_rooms;
using testing_game::text_param;

// The start rooms of levels 1 to 101, ten a row.
const int kStartRooms[101] = {
    38,  39,  41,  42,  44,  45,  46,  48,  50,  51,  52,  54,  55,  56,  58,  60,  61,  63,  64,  66,
    67,  69,  70,  71,  73,  75,  76,  77,  78,  79,  80,  82,  83,  84,  86,  87,  88,  90,  91,  93,
    94,  95,  97,  98,  100, 101, 102, 104, 105, 107, 108, 109, 111, 112, 114, 115, 116, 118, 120, 122,
    123, 124, 126, 127, 129, 130, 132, 133, 134, 136, 137, 138, 140, 142, 143, 145, 146, 148, 150, 151,
    153, 154, 155, 157, 158, 160, 162, 163, 165, 166, 168, 169, 171, 172, 174, 176, 178, 179, 181, 182, 184};

const std::set<int> kCheckpointInSubArea = {2,  4,  7,  8,  11, 14, 15, 17, 19, 21, 24, 25, 31, 34, 37,
                                            39, 42, 44, 47, 49, 52, 54, 58, 59, 62, 64, 66, 69, 72, 73,
                                            75, 77, 78, 80, 83, 85, 86, 88, 90, 92, 94, 95, 96, 98, 100};

TEST(RoomList, NumbersNameTheirRooms) {
    const auto& rooms = shipped_rooms();
    ASSERT_GT(rooms.size(), 212u);
    const std::vector<std::string> fixed = {
        "rmIntro", "rmTitleScreen", "rmMapScreen", "rmTemplate", "rmLevel11111", "rmLevel1bbbbbb",
        "rmLevel1ccccc", "rmLevel22222", "rmLevel2bbbbb", "rmLevel2cccccc", "rmLevel2dddddd",
        "rmLevel33333", "rmLevel3bbbbbb", "rmLevel3cccccc", "rmLevel3ddddd", "rmCastle1", "rmCastle1b",
        "rmCastle1c", "rmCastle1d", "rmCastle1e", "rmCastle1f", "rmCastle1g", "rmCastle1h", "rmCastle1i",
        "rmCastle1j", "rmBonus", "rmCardGame", "rmHammerBattle", "rmFireBattle", "rmBoomerangBattle",
        "rmSledgeBattle", "rmSwitchPalaceRed", "rmSwitchPalaceBlue", "rmSwitchPalaceYellow",
        "rmSwitchPalaceGreen", "rmMapPipeArea"};
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(rooms[i].name, fixed[i]) << i;
    for (int n = 1; n <= 101; ++n) {
        int start = kStartRooms[n - 1];
        EXPECT_EQ(rooms[start].name, "rmLevel" + std::to_string(n));
        bool sub = kCheckpointInSubArea.count(n) || n == 57;
        if (sub) {
            EXPECT_EQ(rooms[start + 1].name, "rmLevel" + std::to_string(n) + "b");
        }
        int next = n < 101 ? kStartRooms[n] : 185;
        EXPECT_EQ(next, start + (sub ? 2 : 1)) << n;
    }
    const std::vector<std::string> spares = {
        "room180", "room205", "rmLevel52222", "rmLevel4999", "rmLevel49dziewiec", "room145b",
        "rmLevelbonusdwa", "rmLevelbonussiedem", "rmLevelbonusczternascie", "rmLevelbonusdziewietnascie",
        "rmLevelbonusdwadziesciaosiem", "rmLevelbonustrzydziescitrzy", "rmLevelbonustrzydziescisiedem",
        "rmLevelbonusczterdziescicztery", "rmLevelbonuspiecdziesiat", "rmLevelbonuspiecdziesiatsiedem",
        "rmLevelbonusszescdziesiatjeden", "rmLevelbonusszescdziesiatszesc"};
    for (size_t i = 0; i < spares.size(); ++i) EXPECT_EQ(rooms[185 + i].name, spares[i]) << 185 + i;
    // After the game's own rooms, the test rooms of the families.
    const int terrain = number_of("rmTerrainTest");
    EXPECT_EQ(rooms[terrain - 1].name, "rmGameOver");
    const std::vector<std::string> tests = {"rmAttackTest",  "rmWaterTest",   "rmSwitchTest",  "rmSwitchTest2",
                                            "rmPlatformTest", "rmBlockTest",   "rmGadgetTest",  "rmCarryTest",
                                            "rmWalkersTest",  "rmPlantsTest",  "rmMountTest",   "rmMountTest2",
                                            "rmTestThrowers", "rmTestHazards", "rmTestSky",     "rmTestGenerators"};
    for (size_t i = 0; i < tests.size(); ++i) EXPECT_EQ(rooms[terrain + 1 + i].name, tests[i]);
    for (const char* byname : {"rmGameOver", "room_kredyty", "rmRoulette", "rmLevel16szesc", "rmLevel3bbbbb"})
        EXPECT_GE(number_of(byname), 0) << byname;
}

// Every stored room number: the map's panels, and the markers out of start rooms and bonus rooms.
TEST(RoomList, StoredNumbersNameTheRightRooms) {
    const auto& rooms = shipped_rooms();
    const std::map<int, std::string> bonus_of = {
        {2, "rmLevelbonusdwa"}, {7, "rmLevelbonussiedem"}, {14, "rmLevelbonusczternascie"},
        {19, "rmLevelbonusdziewietnascie"}, {28, "rmLevelbonusdwadziesciaosiem"},
        {33, "rmLevelbonustrzydziescitrzy"}, {37, "rmLevelbonustrzydziescisiedem"},
        {44, "rmLevelbonusczterdziescicztery"}, {50, "rmLevelbonuspiecdziesiat"},
        {57, "rmLevelbonuspiecdziesiatsiedem"}, {61, "rmLevelbonusszescdziesiatjeden"},
        {66, "rmLevelbonusszescdziesiatszesc"}};
    std::map<std::string, std::set<std::string>> allowed;
    for (int n = 1; n <= 101; ++n) {
        std::string start = "rmLevel" + std::to_string(n);
        if (number_of(start + "b") >= 0) allowed[start].insert(start + "b");
        if (bonus_of.count(n)) {
            allowed[start].insert(bonus_of.at(n));
            allowed[bonus_of.at(n)].insert(start);
        }
    }
    int panels = 0;
    for (const rt::RoomDef& room : rooms) {
        for (const rt::PlacedInstance& p : room.instances) {
            double target = param(p, "myroom");
            if (target < 0) continue;
            ASSERT_LT(target, rooms.size()) << room.name;
            const std::string& to = rooms[static_cast<size_t>(target)].name;
            if (room.name == "rmMapScreen") {
                ++panels;
                std::string name = text_param(p, "levelname");
                int n = std::stoi(name.substr(6));
                EXPECT_EQ(to, "rmLevel" + std::to_string(n));
                EXPECT_EQ(param(p, "midwayroom"), kStartRooms[n - 1] + (kCheckpointInSubArea.count(n) ? 1 : 0)) << n;
            } else if (room.name.rfind("rmLevel", 0) == 0 || room.name.rfind("rmCastle", 0) == 0) {
                EXPECT_TRUE(allowed[room.name].count(to)) << room.name << " -> " << to;
            }
        }
    }
    EXPECT_EQ(panels, 101);
}

TEST(RoomList, ClocksAndTunes) {
    struct Case {
        const char* room;
        double time, tune;
    } cases[] = {{"rmLevel1", 300, 13},        {"rmLevel2b", 300, 13},     {"rmLevel5", 300, 3},
                 {"rmLevel19", 300, 3},        {"rmLevel20", 300, 7},      {"rmLevel21", 300, 2},
                 {"rmLevel41", 300, 11},       {"rmLevel61", 300, 12},     {"rmLevel81", 300, 7},
                 {"rmLevel82", 300, 2},        {"rmLevel100b", 300, 3},    {"rmLevel101", 300, 7},
                 {"rmLevelbonusdwa", 300, 13}, {"rmLevelbonuspiecdziesiatsiedem", 300, 11},
                 {"rmLevel16szesc", 300, 7},   {"room180", 300, 2},        {"rmTemplate", 500, 2},
                 {"rmHammerBattle", 0, 8},     {"rmSwitchPalaceGreen", 0, 10}, {"rmLevel1ccccc", 300, 10},
                 {"rmLevel2bbbbb", 250, 5},    {"rmCastle1", 275, 6},      {"rmCastle1c", 1, 6}};
    for (const Case& c : cases) {
        int n = number_of(c.room);
        ASSERT_GE(n, 0) << c.room;
        int players = 0;
        for (const rt::PlacedInstance& p : shipped_rooms()[n].instances) {
            if (rt::class_name_of(p.cls) != std::string("musicplayer")) continue;
            ++players;
            EXPECT_EQ(param(p, "leveltime", 0), c.time) << c.room;
            EXPECT_EQ(param(p, "levelmusic"), c.tune) << c.room;
        }
        EXPECT_EQ(players, 1) << c.room;
    }
}

// On the shipped map: each of the 101 panels, confirmed with and without the checkpoint, starts the
// room its level begins in.
TEST(MapPanels, EveryPanelEntersItsLevel) {
    const auto& rooms = shipped_rooms();
    rt::World world;
    world.make_current();
    velto::reset_globals();
    world.set_room_list(rooms);
    const int map = number_of("rmMapScreen");
    int panels = 0;
    for (const rt::PlacedInstance& p : rooms[map].instances) {
        if (text_param(p, "levelname").empty()) continue;
        ++panels;
        int n = std::stoi(text_param(p, "levelname").substr(6));
        for (int held : {0, 1}) {
            velto::global.mapscreen.clear();
            velto::global.mapscreen.replace("returnx", p.x);
            velto::global.mapscreen.replace("returny", p.y);
            velto::global.mapscreen.replace("mapx", p.x);
            velto::global.mapscreen.replace("mapy", p.y);
            velto::global.mapscreen.replace("from", 0.0);
            velto::global.mapscreen.replace(std::to_string(p.id), held ? 2.0 : 0.0);
            velto::global.midwaypoint = 0;
            if (world.room() < 0) world.start(map);
            else world.goto_room(map);
            for (int f = 0; f < 5 && world.room() != map; ++f) world.run_frame();
            world.run_frame();
            world.run_frame();
            world.input().device_key(velto::jumpkey, true);
            world.run_frame();
            world.input().device_key(velto::jumpkey, false);
            world.run_frame();
            int expected = kStartRooms[n - 1] + (held && kCheckpointInSubArea.count(n) ? 1 : 0);
            EXPECT_EQ(world.room(), expected) << "level " << n << " checkpoint " << held;
        }
    }
    EXPECT_EQ(panels, 101);
}

}  // namespace

namespace {

std::string room_text(const std::string& name) {
    std::ifstream in(testing_game::rooms_dir() + "/" + name + ".room");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The authored levels and a stand-in can be finished: the hero walks from before the goal pole
// into it, and the goal walk returns to the map with a clear.
TEST(Levels, GoalPoleEndsTheLevel) {
    for (const char* name : {"rmLevel1", "rmLevel2b", "rmLevel3", "rmLevel5"}) {
        testing_game::Game g({room_text(name), "room rmMapScreen\nsize 320 240\n"});
        g.frames(1);
        rt::Instance* hero = g.find("velto");
        rt::Instance* pole = g.find("flagpole");
        ASSERT_TRUE(hero && pole) << name;
        hero->x = pole->x - 64;
        hero->y = 200;  // above the stairs before the pole
        g.press(rt::Key::Right);
        for (int f = 0; f < 3000 && g.world.room_name() != "rmMapScreen"; ++f) g.frames(1);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen") << name;
        EXPECT_EQ(velto::global.clear, 1) << name;
    }
}

// The checkpoint of each authored level is taken by walking through it, small or big: the
// tape crosses a walking hero and the post stands on the floor.
TEST(Levels, WalkingThroughTheCheckpointTakesIt) {
    for (const char* name : {"rmLevel1", "rmLevel2b", "rmLevel3"})
        for (int form : {0, 1}) {
            SCOPED_TRACE(std::string(name) + (form ? " big" : " small"));
            testing_game::Game g({room_text(name)});
            velto::global.veltostart = 1;  // no level-start card
            velto::global.state = form;
            g.frames(1);
            rt::Instance* hero = g.find("velto");
            rt::Instance* tape = g.find("midwayline");
            rt::Instance* post = g.find("midwaypoint");
            ASSERT_TRUE(hero && tape && post);
            EXPECT_EQ(post->y + 48, 432);
            hero->x = tape->x - 40;
            hero->y = 400;  // on the floor before the tape, wherever the room sets him down
            g.frames(2);
            g.press(rt::Key::Right);
            for (int f = 0; f < 60 && velto::global.midwaypoint == 0; ++f) {
                g.frames(1);
                ASSERT_EQ(hero->y, 400) << "on the floor all the way, frame " << f;
            }
            EXPECT_EQ(velto::global.midwaypoint, 1);
            EXPECT_FALSE(g.find("midwayline"));
            EXPECT_EQ(g.world.count(rt::find_class("mushroom")), form == 0 ? 1 : 0);
        }
}

// Seen from the floor, with the view at the room's bottom, every block of the authored levels
// shows whole below the status bar (drawn over the view's first 25 rows).
TEST(Levels, FromTheFloorNoBlockHidesUnderTheStatusBar) {
    for (const char* name : {"rmLevel1", "rmLevel2", "rmLevel2b", "rmLevel3"}) {
        SCOPED_TRACE(name);
        testing_game::Game g({room_text(name)});
        velto::global.veltostart = 1;
        g.frames(2);
        rt::Instance* hero = g.find("velto");
        ASSERT_TRUE(hero);
        std::vector<rt::Instance*> blocks = g.world.all(rt::find_class("parblock"));
        ASSERT_FALSE(blocks.empty());
        for (rt::Instance* b : blocks) {
            hero->x = b->x + 8;
            hero->y = 400;
            // The camera and the view go with him, or the camera would hold him in the old view.
            rt::Instance* cam = g.find("camera");
            cam->x = hero->x;
            g.world.view().x = hero->x - 160;
            g.frames(1);
            EXPECT_EQ(hero->y, 400) << "on the floor under the block at " << b->x;
            EXPECT_GE(b->y, g.world.view().y + 25) << "the block at " << b->x;
        }
    }
}

}  // namespace

namespace {

// The pipes into the sub-areas and the bonus rooms, and the bonus rooms' pipes back: the hero
// arrives standing on ground, and the view, placed at his arrival when the room is built, shows
// the same picture all through the fade-in.
TEST(Levels, PipesArriveOnGroundAndTheViewStartsThere) {
    struct Case {
        const char* from;
        double pipe_x;
        const char* to;
        double x, y;       // where he arrives
        double drop = 300;  // the height he falls onto the pipe from
    } cases[] = {
        {"rmLevel2", 2528, "rmLevel2b", 64, 368},
        {"rmLevel2", 1184, "rmLevelbonusdwa", 64, 368},
        {"rmLevelbonusdwa", 544, "rmLevel2", 2064, 288},
        {"rmLevel4", 2560, "rmLevel4b", 64, 304},
        {"rmLevel7", 1504, "rmLevelbonussiedem", 64, 368, 200},
        {"rmLevelbonussiedem", 544, "rmLevel7", 1744, 256},
        {"rmLevel7", 2560, "rmLevel7b", 64, 192},
    };
    auto pixel = [](double v) { return std::floor(v + 0.5); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        rt::World world;
        world.make_current();
        velto::reset_globals();
        world.set_room_list(shipped_rooms());
        world.start(number_of(c.from));
        world.run_frame();
        rt::Instance* hero = world.first(rt::find_class("velto"));
        ASSERT_TRUE(hero);
        hero->x = c.pipe_x + 16;
        hero->y = c.drop;
        for (int f = 0; f < 60; ++f) world.run_frame();
        world.input().device_key(rt::Key::Down, true);
        for (int f = 0; f < 400 && world.room() != number_of(c.to); ++f) world.run_frame();
        ASSERT_EQ(world.room(), number_of(c.to));
        world.input().device_key(rt::Key::Down, false);
        auto* arrived = static_cast<velto::Velto*>(world.first(rt::find_class("velto")));
        ASSERT_TRUE(arrived);
        EXPECT_EQ(arrived->x, c.x);
        EXPECT_EQ(arrived->y, c.y);
        rt::Instance* cam = world.first(rt::find_class("camera"));
        ASSERT_TRUE(cam);
        EXPECT_EQ(cam->x, c.x);
        EXPECT_EQ(cam->y, c.y);
        const rt::View built = world.view();
        for (int f = 0; f < 62; ++f) {  // the freeze behind the fade-out, then the fade-in
            world.run_frame();
            ASSERT_EQ(pixel(world.view().x), pixel(built.x)) << f;
            ASSERT_EQ(pixel(world.view().y), pixel(built.y)) << f;
        }
        EXPECT_EQ(arrived->y, c.y);
        EXPECT_EQ(arrived->state, 0);
    }
}

}  // namespace

namespace {

struct ShippedGame {
    rt::World world;
    ShippedGame() {
        world.make_current();
        velto::reset_globals();
        world.set_room_list(shipped_rooms());
        world.start(number_of("rmMapScreen"));
        world.run_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.run_frame();
    }
    void tap(rt::Key k) {
        world.input().device_key(k, true);
        world.run_frame();
        world.input().device_key(k, false);
    }
    rt::Instance* find(const char* cls) { return world.first(rt::find_class(cls)); }
    // Awake or asleep off view.
    rt::Instance* find_any(const char* cls) {
        for (rt::Instance* i : world.everything())
            if (i->class_name() == cls) return i;
        return nullptr;
    }
    // The view and the camera go with a moved hero, or the camera would hold him inside the old view.
    void follow(const rt::Instance& hero) {
        if (rt::Instance* cam = find_any("camera")) {
            cam->x = hero.x;
            cam->y = hero.y;
        }
        world.view().x = hero.x - 160;
    }
    bool run_until_room(const std::string& name, int limit) {
        for (int f = 0; f < limit && world.room_name() != name; ++f) world.run_frame();
        return world.room_name() == name;
    }
};

// From the start spot into level 1, through its goal, and back: the panel is beaten and the way on
// opens; then level 2, a fall, and the walk back to the return point on level 1's panel.
TEST(Levels, FromTheMapThroughLevelOneAndBack) {
    ShippedGame g;
    g.frames(2);
    g.tap(rt::Key::Right);
    g.frames(20);
    g.tap(velto::jumpkey);
    ASSERT_TRUE(g.run_until_room("rmLevel1", 5));
    g.frames(2);
    rt::Instance* hero = g.find("velto");
    ASSERT_TRUE(hero);
    rt::Instance* pole = g.find_any("flagpole");
    ASSERT_TRUE(pole);
    hero->x = pole->x - 64;
    hero->y = 200;
    g.follow(*hero);
    g.world.input().device_key(rt::Key::Right, true);
    ASSERT_TRUE(g.run_until_room("rmMapScreen", 3000));
    g.world.input().device_key(rt::Key::Right, false);
    EXPECT_EQ(velto::global.clear, 1);
    g.frames(105);  // the marker at 30, the save prompt at 90 (every panel is a save spot), closed at 100
    rt::Instance* mh = g.find("mapvelto");
    ASSERT_TRUE(mh);
    EXPECT_EQ(mh->x, 64);
    EXPECT_EQ(velto::global.mapscreen.find_number("20101", -1), 1);  // beaten, stored before the save
    g.tap(rt::Key::Right);
    g.frames(20);
    EXPECT_EQ(mh->x, 96);
    // Level 2: the hero falls into its first pit and dies.
    g.tap(velto::jumpkey);
    ASSERT_TRUE(g.run_until_room("rmLevel2", 5));
    g.frames(2);
    hero = g.find("velto");
    ASSERT_TRUE(hero);
    hero->x = 63 * 16;
    hero->y = 300;
    g.follow(*hero);
    ASSERT_TRUE(g.run_until_room("rmMapScreen", 1000));
    mh = g.find("mapvelto");
    ASSERT_TRUE(mh);
    EXPECT_EQ(static_cast<velto::MapVelto*>(mh)->ready, 2);
    g.frames(33);
    EXPECT_EQ(mh->x, 64);
}

}  // namespace
