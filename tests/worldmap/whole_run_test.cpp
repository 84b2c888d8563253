// The main road as one run of the shipped game: intro, title, slot A, the map, level 1, the goal,
// back on the map with the panel beaten and the slot saved; then a fresh start loads slot A and
// finds the panel still beaten.
#include <filesystem>

#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "worldmap/mapspots.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPanelOne = "20101";  // the id of level 1's panel on the map

struct Playthrough {
    rt::World world;
    explicit Playthrough(std::vector<rt::RoomDef> rooms) {
        world.make_current();
        velto::reset_globals();
        world.set_room_list(std::move(rooms));
        world.start(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.run_frame();
    }
    void tap(rt::Key k) {
        world.input().device_key(k, true);
        world.run_frame();
        world.input().device_key(k, false);
        world.run_frame();
    }
    bool run_until_room(const std::string& name, int limit) {
        for (int f = 0; f < limit && world.room_name() != name; ++f) world.run_frame();
        return world.room_name() == name;
    }
    rt::Instance* find(const char* cls) { return world.first(rt::find_class(cls)); }
    rt::Instance* panel_one() {
        rt::Instance* p = world.get(rt::InstanceId(std::stoll(kPanelOne)));
        EXPECT_NE(p, nullptr);
        return p;
    }
    // From the title: slot A (the first entry) and the jump key.
    void title_to_map() {
        ASSERT_TRUE(run_until_room("rmTitleScreen", 400));
        frames(40);
        tap(velto::jumpkey);
        ASSERT_TRUE(run_until_room("rmMapScreen", 10));
        frames(40);
    }
};

std::vector<rt::RoomDef> shipped_rooms() {
    testing_game::load_game_data_once();
    const char* dir = std::getenv("VELTO_DATA");
    rt::RoomListResult list = rt::load_room_list(std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/rooms");
    EXPECT_EQ(list.error, "");
    return list.rooms;
}

TEST(WholeRun, TitleSlotMapLevelGoalSavedAndLoadedAgain) {
    fs::path saves = fs::temp_directory_path() / ("velto_whole_run_" + std::to_string(::getpid()));
    fs::remove_all(saves);
    rt::set_data_folder(saves.string());
    std::vector<rt::RoomDef> rooms = shipped_rooms();
    {
        Playthrough r(rooms);
        r.title_to_map();
        EXPECT_EQ(velto::global.file, 0);
        EXPECT_EQ(static_cast<velto::LevelPanel*>(r.panel_one())->beaten, 0);
        r.tap(rt::Key::Right);  // to level 1's panel
        r.frames(20);
        r.tap(velto::jumpkey);
        ASSERT_TRUE(r.run_until_room("rmLevel1", 5));
        r.frames(125);  // the level-start card and the fade
        rt::Instance* hero = r.find("velto");
        ASSERT_NE(hero, nullptr);
        rt::Instance* pole = r.world.first(rt::find_class("flagpole"));
        if (!pole)
            for (rt::Instance* i : r.world.everything())
                if (i->class_name() == "flagpole") pole = i;
        ASSERT_NE(pole, nullptr);
        hero->x = pole->x - 48;  // a short run to the pole
        hero->y = pole->y;
        if (rt::Instance* cam = r.find("camera")) {
            cam->x = hero->x;
            cam->y = hero->y;
        }
        r.world.view().x = hero->x - 160;
        r.world.input().device_key(rt::Key::Right, true);
        ASSERT_TRUE(r.run_until_room("rmMapScreen", 3000));
        r.world.input().device_key(rt::Key::Right, false);
        EXPECT_EQ(velto::global.clear, 1);
        r.frames(140);  // after the 30 frames of fade: the marker at 30, the save prompt at 90, saved at 100
        EXPECT_EQ(static_cast<velto::LevelPanel*>(r.panel_one())->beaten, 1);
        EXPECT_EQ(velto::global.clear, 0);
        ASSERT_TRUE(rt::file_exists("SaveA.sav"));
        auto lines = rt::file_read_lines("SaveA.sav");
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 29u);
        EXPECT_FALSE(rt::file_exists("SaveB.sav"));
    }
    {
        Playthrough r(rooms);  // the game started again: new-game values, slot A loaded from its file
        EXPECT_EQ(velto::global.mapscreen.size(), 0u);
        r.title_to_map();
        EXPECT_EQ(static_cast<velto::LevelPanel*>(r.panel_one())->beaten, 1);
    }
    fs::remove_all(saves);
}

}  // namespace
