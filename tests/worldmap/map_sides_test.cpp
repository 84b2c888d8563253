// The shipped map's side spots: the set the map holds, each on a branch of its own off a panel
// with a save spot under it, and every one of them through the checks on its data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "frame/globals.hpp"
#include "game_fixture.hpp"
#include "worldmap/mapvelto.hpp"

namespace {

// Reads a field by its name through the class definition. The field must hold a double, since
// std::get throws on another kind.
double number(rt::Instance* i, const char* field) { return std::get<double>(i->def().field(field)->get(*i)); }

// Loads the shipped rooms and runs the map for one frame. The world is made current before the
// globals are reset and the room starts, because free functions such as collision_point take no
// world and work on the current one. The instances belong to this world, so use their pointers
// only while the object lives.
struct ShippedMap {
    rt::World world;
    ShippedMap() {
        testing_game::load_game_data_once();
        const char* dir = std::getenv("VELTO_DATA");
        rt::RoomListResult list = rt::load_room_list(std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/rooms");
        // An EXPECT and not an ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(list.error, "");
        world.make_current();
        velto::reset_globals();
        world.set_room_list(std::move(list.rooms));
        world.start(world.room_number_of("rmMapScreen"));
        world.run_frame();  // the build: every spot has run its checks
    }
    std::vector<rt::Instance*> all(const char* cls) { return world.all(rt::find_class(cls)); }
};

TEST(ShippedMap, HoldsEverySideSpotOnABranchOfItsOwnWithASaveSpot) {
    ShippedMap m;
    EXPECT_EQ(m.all("mushhouse").size(), 5u);
    EXPECT_EQ(m.all("roulettelevel").size(), 2u);
    std::map<int, int> kinds;
    for (rt::Instance* vak : m.all("mapvak")) kinds[static_cast<int>(number(vak, "type"))] += 1;
    // Comparing the whole map fixes both count and kind: exactly four of these, one each of types
    // 0 to 3, and none of another type.
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    for (const char* p : {"palace_red", "palace_blue", "palace_yellow", "palace_green"})
        EXPECT_EQ(m.all(p).size(), 1u) << p;
    int first_prize_only = 0;
    for (rt::Instance* h : m.all("mushhouse"))
        if (number(h, "powerup2") == 0 && number(h, "powerup3") == 0) ++first_prize_only;
    EXPECT_EQ(first_prize_only, 1);

    std::vector<rt::Instance*> spots;
    for (const char* cls : {"mushhouse", "roulettelevel", "mapvak", "mappipe", "palace_red", "palace_blue",
                            "palace_yellow", "palace_green"})
        for (rt::Instance* s : m.all(cls)) spots.push_back(s);
    const rt::ClassId border = rt::find_class("mapborder"), panel = rt::find_class("panelparent");
    const rt::ClassId saver = rt::find_class("saver");
    for (rt::Instance* s : spots) {
        const double x = s->xstart, y = s->ystart;
        SCOPED_TRACE(s->class_name() + " at " + std::to_string(x) + ", " + std::to_string(y));
        // The hero walks 32 pixels a step, so a spot off this grid could not be stopped on.
        EXPECT_EQ(std::fmod(x, 32), 0);
        EXPECT_EQ(std::fmod(y, 32), 0);
        // Probes hit the middle of 16-pixel cells: for a spot at (64, 96) this one is at (72,
        // 104).
        EXPECT_NE(rt::collision_point(x + 8, y + 8, saver, true), nullptr);
        // Closed on every side but the link up to its panel.
        EXPECT_NE(rt::collision_point(x + 8, y + 24, border, true), nullptr);
        EXPECT_NE(rt::collision_point(x - 8, y + 8, border, true), nullptr);
        EXPECT_NE(rt::collision_point(x + 24, y + 8, border, true), nullptr);
        // The one open side. For a spot at (64, 96) the link is probed at (72, 88) and the panel
        // at (72, 72), which is one 32-pixel step up.
        EXPECT_EQ(rt::collision_point(x + 8, y - 8, border, true), nullptr);
        EXPECT_NE(rt::collision_point(x + 8, y - 24, panel, true), nullptr);
    }
}

TEST(ShippedMap, TheTwoMapPipesLeadToEachOther) {
    ShippedMap m;
    std::vector<rt::Instance*> pipes = m.all("mappipe");
    ASSERT_EQ(pipes.size(), 2u);
    // One pipe is type 0 and the other type 1. Two pipes of the same whole-number type would give
    // an even sum.
    EXPECT_EQ(number(pipes[0], "pipetype") + number(pipes[1], "pipetype"), 1);
    for (int i = 0; i < 2; ++i) {
        rt::Instance* other = pipes[1 - i];
        EXPECT_EQ(number(pipes[i], "destx"), other->x);
        EXPECT_EQ(number(pipes[i], "desty"), other->y);
    }
    EXPECT_NE(pipes[0]->y, pipes[1]->y);  // they join two rows
}

}  // namespace
