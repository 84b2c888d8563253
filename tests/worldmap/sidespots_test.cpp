// The map's side spots: what each hands to the room it opens, how the clear marker closes it,
// the map enemy's pacing and battles, the map pipe's two ends, and the checks on their map data.
#include <gtest/gtest.h>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"
#include "worldmap/mapvelto.hpp"

namespace {

using testing_game::Game;

// The start S at (32, 32), a beaten panel at (64, 32) and, one point down from it, the spot
// under test at (64, 64). The hero stands on the spot when `on_spot`.
std::string side_map(const std::string& spot) {
    // The border tiles leave a corridor along y = 32 and a branch down at x = 64, so the way to
    // the spot is right, then down. The spot text must bring its own place line with id 5, which
    // kSpotId and SideMap::spot() rely on.
    return R"(room rmMapScreen
size 320 240
tiles 16 16 0 0
legend # mapborder
row ################
row ################
row ##.....#########
row ####.###########
row ####.###########
row ################
place 1 start 32 32
place 2 levelpanel 64 32 levelnumb=1 levelname="Level 1" myroom=1 midwayroom=1
place 3 mapboxdrawer 0 0
)" + spot + "\nplace 9 mapvelto 32 32\n";
}

// Map entries are keyed by placement id written as text, so this has to match the id 5 in the
// tests' place lines.
const char* kSpotId = "5";

// Empty rooms that a spot can open; the tests check just the name of the room reached.
std::vector<std::string> side_rooms() {
    std::vector<std::string> rooms;
    for (const char* r : {"rmLevel1", "rmBonus", "rmRoulette", "rmMapPipeArea", "rmSwitchPalaceRed",
                          "rmSwitchPalaceGreen", "rmHammerBattle", "rmFireBattle", "rmBoomerangBattle",
                          "rmSledgeBattle"})
        rooms.push_back(std::string("room ") + r + "\nsize 320 240\n");
    return rooms;
}

// Stores the hero's place on the map. It works only when called from the before hook, ahead of the
// first frame, since the hero takes his position from these entries as the map is built.
void place_hero(double x, double y) {
    rt::StrMap& m = velto::global.mapscreen;
    m.replace("returnx", x);
    m.replace("returny", y);
    m.replace("mapx", x);
    m.replace("mapy", y);
    m.replace("from", 0.0);
}

struct SideMap : Game {
    // `before` sets the game-wide values the map finds when it opens (its build is frame 0).
    explicit SideMap(const std::string& spot, const std::function<void()>& before = {})
        : Game(with(side_map(spot))) {
        for (const char* s : {"snd_bump", "snd_move", "snd_mapmusic", "snd_enterstage", "snd_magic",
                              "snd_castlebreak", "snd_letsgo"})
            testing_game::ensure_sound(s, 10);
        // The key is the panel's placement id.
        velto::global.mapscreen.replace("2", 1.0);  // the panel is beaten
        // Runs after the panel entry, so a test can override it, and before frame 0, in which the
        // spots read their entries.
        if (before) before();
        frames(1);
    }
    // Static because it runs while the Game base is being built, before the SideMap itself exists.
    // The map goes to the front of the list because the game starts in the first room.
    static std::vector<std::string> with(const std::string& map) {
        std::vector<std::string> rooms = side_rooms();
        rooms.insert(rooms.begin(), map);
        return rooms;
    }
    velto::MapVelto* hero() { return find<velto::MapVelto>("mapvelto"); }
    // Looks up by id, so one accessor serves any kind of spot. It gives null once the spot has
    // left the map, which several tests check for.
    rt::Instance* spot() { return world.get(rt::InstanceId(5)); }
    // Pressed for one frame, then let go for one.
    void tap(rt::Key k) {
        press(k);
        frames(1);
        release(k);
        frames(1);
    }
    // Right onto the panel, then down onto the spot.
    void walk_to_spot() {
        // Each step covers 32 pixels, and 20 further frames let the hero arrive before the next
        // key. No confirm is pressed here, so whatever happens on arrival comes from the touch
        // alone.
        tap(rt::Key::Right);
        frames(20);
        tap(rt::Key::Down);
        frames(20);
    }
    std::string caption() {
        rt::Instance* box = find("mapboxdrawer");
        return std::get<std::string>(box->def().field("mytext")->get(*box));
    }
    // Places the clear marker on the hero's point, as after a won room, and gives it three frames
    // to act on the spot beneath.
    void drop_marker() {
        rt::create(rt::find_class("opener"), hero()->x, hero()->y);
        frames(3);
    }
};

TEST(SideSpots, ConfirmOpensTheSpotsRoomWithWhatItHandsOver) {
    struct Case {
        const char* spot;
        const char* room;
        const char* caption;
    };
    const Case cases[] = {
        {"mushhouse 64 64 powerup1=2 powerup2=4 powerup3=15", "rmBonus", "mushroom house"},
        {"roulettelevel 64 64", "rmRoulette", "roulette minigame"},
        {"mappipe 64 64 pipetype=1 destx=32 desty=32", "rmMapPipeArea", "warp pipe"},
        {"palace_red 64 64", "rmSwitchPalaceRed", "red switch palace"},
        {"palace_green 64 64", "rmSwitchPalaceGreen", "green switch palace"},
    };
    for (const Case& c : cases) {
        SideMap g(std::string("place 5 ") + c.spot);
        g.walk_to_spot();
        // Checked first, because a hero who had not reached the spot would confirm somewhere else
        // and the later failures would mislead.
        ASSERT_EQ(g.hero()->y, 64) << c.spot;
        EXPECT_EQ(g.caption(), c.caption);
        g.tap(velto::jumpkey);
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), c.room) << c.spot;
        EXPECT_EQ(g.starts_of("snd_enterstage"), 1) << c.spot;
    }
    {
        SideMap g("place 5 mushhouse 64 64 powerup1=2 powerup2=4 powerup3=15");
        g.walk_to_spot();
        g.tap(velto::jumpkey);
        // The three powerup values fill the array in order, 2, 4, 15, ready for the room to read.
        EXPECT_EQ(velto::global.powerup, (std::array<int, 3>{2, 4, 15}));
    }
    {
        SideMap g("place 5 mappipe 64 64 pipetype=1 destx=32 desty=32");
        g.walk_to_spot();
        g.tap(velto::jumpkey);
        EXPECT_EQ(velto::global.pipetype, 1);
        // The pipe marks itself as the one entered; on the way back that mark tells which pipe he
        // used, and it is cleared to 0.
        EXPECT_EQ(velto::global.mapscreen.find_number(kSpotId), 1);
    }
}

TEST(SideSpots, MarkerClosesTheSpotAndAUsedOneIgnoresConfirmButKeepsItsCaption) {
    struct Case {
        const char* spot;
        bool stays;  // a used house and a pressed palace stay on the map
        double frame;
    };
    for (const Case& c : {Case{"mushhouse 64 64 powerup1=1", true, 0}, Case{"palace_red 64 64", true, 1},
                          Case{"roulettelevel 64 64", false, 0}}) {
        SideMap g(std::string("place 5 ") + c.spot);
        g.walk_to_spot();
        g.drop_marker();
        // The fallback of -1 tells a missing entry from one that holds another number.
        EXPECT_EQ(velto::global.mapscreen.find_number(kSpotId, -1), 1) << c.spot;
        EXPECT_EQ(g.spot() != nullptr, c.stays) << c.spot;
        // The roulette has left the map, so there is no instance to read a frame from.
        if (!c.stays) continue;
        EXPECT_EQ(g.spot()->frame, c.frame);
        g.frames(40);  // the marker gone
        g.tap(velto::jumpkey);
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen") << c.spot;
        // A single space is the blank caption; a used spot must still name itself.
        EXPECT_NE(g.caption(), " ");
    }
    // Built again from their entries.
    SideMap house("place 5 mushhouse 64 64 powerup1=1", [] { velto::global.mapscreen.replace(kSpotId, 1.0); });
    EXPECT_EQ(std::get<double>(house.spot()->def().field("ready")->get(*house.spot())), 1);
    SideMap palace("place 5 palace_blue 64 64", [] { velto::global.mapscreen.replace(kSpotId, 1.0); });
    EXPECT_EQ(palace.spot()->frame, 1);
    SideMap wheel("place 5 roulettelevel 64 64", [] { velto::global.mapscreen.replace(kSpotId, 1.0); });
    EXPECT_EQ(wheel.spot(), nullptr);
}

TEST(MapEnemy, PacesSixteenPixelsInA64FrameCycleWithItsLookByType) {
    SideMap g("place 5 mapvak 64 64 type=2 powerup=3");
    rt::Instance* vak = g.spot();
    EXPECT_EQ(vak->x, 56);  // 8 pixels left of its place, at half a pixel a frame
    g.frames(1);
    EXPECT_EQ(rt::sprite_name(vak->sprite), "spr_mapbvak");
    const double direct = std::get<double>(vak->def().field("direct")->get(*vak));
    EXPECT_EQ(direct, 1);
    g.run_to(32);
    // Thirty moves of half a pixel from 56: 56 + 15 = 71.
    EXPECT_EQ(vak->x, 71);
    g.run_to(33);
    // The turn costs no pause: the very next frame already moves left, 71 - 0.5 = 70.5.
    EXPECT_EQ(vak->x, 70.5);
    EXPECT_EQ(std::get<double>(vak->def().field("direct")->get(*vak)), -1);
    g.run_to(100);
    const double once = vak->x;
    // 164 - 100 = 64 frames, one whole cycle, measured after the first turn so that the start does
    // not matter.
    g.run_to(164);
    EXPECT_EQ(vak->x, once);  // the same place a cycle later
}

TEST(MapEnemy, TouchStartsTheBattleOfItsTypeWithItsPrize) {
    // Indexed by type, so the order here is the rule being tested.
    const char* rooms[] = {"rmHammerBattle", "rmFireBattle", "rmBoomerangBattle", "rmSledgeBattle"};
    for (int type = 0; type < 4; ++type) {
        SideMap g("place 5 mapvak 64 64 type=" + std::to_string(type) + " powerup=9");
        // Cleared after the map is built, so that the 1 found below can only have been set since
        // then.
        velto::global.veltostart = 0;
        g.walk_to_spot();
        EXPECT_EQ(g.world.room_name(), rooms[type]) << type;
        EXPECT_EQ(velto::global.powerup[0], 9);
        EXPECT_EQ(velto::global.veltostart, 1);
    }
}

TEST(MapEnemy, BackOnItByThePauseMenuItWaitsForAStep) {
    SideMap g("place 5 mapvak 64 64 type=0 powerup=1", [] { place_hero(64, 64); });
    // More than a full 64-frame cycle, so the enemy has paced its whole range with the hero on its
    // point and still no battle has begun. Stepping up to the panel and back down then starts it.
    g.frames(100);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    g.tap(rt::Key::Up);
    g.frames(20);
    g.tap(rt::Key::Down);
    g.frames(20);
    EXPECT_EQ(g.world.room_name(), "rmHammerBattle");
}

TEST(MapEnemy, WonBattleRemovesItOnlyWithTheHeroOnItsPoint) {
    for (bool on_point : {true, false}) {
        SideMap g("place 5 mapvak 64 64 type=0 powerup=1", [] { place_hero(64, 64); });
        // The marker still appears on the enemy's point at (64, 64) but the hero stands on the
        // panel, which shows that the marker alone does not remove the enemy.
        if (!on_point) g.hero()->y = 32;
        rt::create(rt::find_class("opener"), 64, 64);
        g.frames(3);
        EXPECT_EQ(g.spot() == nullptr, on_point);
        // Entry and removal go together; an entry without the win would make the enemy vanish on
        // the next build, as the last check shows.
        EXPECT_EQ(velto::global.mapscreen.exists(kSpotId), on_point);
    }
    SideMap again("place 5 mapvak 64 64 type=0 powerup=1", [] { velto::global.mapscreen.replace(kSpotId, 1.0); });
    EXPECT_EQ(again.spot(), nullptr);
}

TEST(MapPipe, BackByTheOtherEndHeStandsAtItsDestinationByTheSameEndOnThePipe) {
    for (int came_back_by : {0, 1}) {
        SideMap g("place 5 mappipe 64 64 pipetype=0 destx=32 desty=32", [came_back_by] {
            place_hero(64, 64);
            velto::global.mapscreen.replace(kSpotId, 1.0);  // he went in here
            velto::global.pipetype = came_back_by;
        });
        g.frames(1);
        // The pipe is end 0. Coming back by 0 he stays at (64, 64); coming back by 1 he is moved
        // to destx, desty, which is (32, 32).
        const double x = came_back_by == 0 ? 64 : 32, y = came_back_by == 0 ? 64 : 32;
        EXPECT_EQ(g.hero()->x, x) << came_back_by;
        EXPECT_EQ(g.hero()->y, y);
        // The return point must move along with him, or it would still name the pipe he left from.
        EXPECT_EQ(g.hero()->returnx, x);
        EXPECT_EQ(g.hero()->returny, y);
        EXPECT_EQ(velto::global.mapscreen.find_number(kSpotId), 0);
    }
}

TEST(SideSpots, SpotsWithMapDataOutOfRangeAreLeftOff) {
    // The first powerup must be 1 to 15, while the later ones may be left out but not be -1 or 16.
    // A battle type runs 0 to 3 and a pipe end is 0 or 1. The enemy at x = 72 is refused for its
    // place alone, as its other values are accepted at 64.
    const char* bad[] = {
        "mushhouse 64 64 powerup1=0 powerup2=1 powerup3=1", "mushhouse 64 64 powerup1=1 powerup2=16",
        "mushhouse 64 64 powerup1=1 powerup3=-1",           "mapvak 64 64 type=4 powerup=1",
        "mapvak 64 64 type=0 powerup=0",                    "mapvak 64 64 type=0 powerup=16",
        "mapvak 72 64 type=0 powerup=1",                    "mappipe 64 64 pipetype=2",
    };
    for (const char* spot : bad) {
        SideMap g(std::string("place 5 ") + spot);
        EXPECT_EQ(g.spot(), nullptr) << spot;
    }
    // The upper limits themselves are accepted: powerup 15, type 3, pipe end 1.
    for (const char* spot : {"mushhouse 64 64 powerup1=15", "mapvak 64 64 type=3 powerup=15", "mappipe 64 64 pipetype=1"}) {
        SideMap g(std::string("place 5 ") + spot);
        EXPECT_NE(g.spot(), nullptr) << spot;
    }
}

}  // namespace
