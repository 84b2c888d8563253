// The one-breaker blocks, each broken by one thing only, and the palace areas, solid only when
// their palace was pressed before the room began.
#include <algorithm>
#include <cmath>

#include "frame/camera.hpp"
#include "items/shell.hpp"
#include "items/items_fixture.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using testing_items::kStandY;
using testing_items::look_of;
using velto::Form;
using velto::global;

void ensure_breaker_sounds() {
    for (const char* s : {"snd_break", "snd_bump", "snd_fireball", "snd_explode", "snd_spin", "snd_kick"})
        testing_game::ensure_sound(s, 5);
}

// The block stands on the floor at x 240.
constexpr double kBlockX = 240, kBlockY = kFloor - 16;

std::string block_room(const char* block, const std::string& extra = "") {
    return floor_room("place 100 " + std::string(block) + " 240 176\n" + extra);
}

// The burst of a broken block: four green shards from its top corners, at 3 pixels a frame (their
// fall changes only their vertical speed): 45 and 60 degrees from the right, 120 and 135 from the left.
void expect_burst(Game& g) {
    std::vector<std::pair<double, long>> pieces;  // (x from the block, horizontal speed in thousandths)
    for (rt::Instance* s : g.world.all(rt::find_class("shard"))) {
        EXPECT_EQ(look_of(s), "spr_shard_g");
        EXPECT_EQ(s->ystart, kBlockY);
        pieces.push_back({s->xstart - kBlockX, std::lround(s->hspeed * 1000)});
    }
    std::sort(pieces.begin(), pieces.end());
    const std::vector<std::pair<double, long>> expected = {{0, -2121}, {0, -1500}, {8, 1500}, {8, 2121}};
    EXPECT_EQ(pieces, expected);
}

// Puffs of a shot that fizzled (the ice ball's sparkles are puffs too, with a look of their own).
int fizzle_puffs(Game& g) {
    int n = 0;
    for (rt::Instance* s : g.world.all(rt::find_class("smoke"))) n += look_of(s) == "spr_smoke";
    return n;
}

TEST(Breakers, EachBreaksByItsOwnBreakerWhichIsSpentOrGoesOn) {
    struct Case {
        const char* block;
        const char* breaker;
        double x, y;  // where the breaker is made, inside the block
        bool breaks;
        bool breaker_stays;
    };
    const Case cases[] = {
        {"flowerblock", "fireball", 248, 178, true, false},
        {"flowerblock", "iceball", 248, 178, true, false},
        {"flowerblock", "superball", 248, 180, true, false},
        {"hammerblock", "hammer", 248, 184, true, false},
        {"bombblock", "explosion", 244, 180, true, true},
        // The wrong shot only meets a wall.
        {"flowerblock", "hammer", 248, 184, false, true},
        {"leafblock", "explosion", 244, 180, false, true},
        {"starblock", "explosion", 244, 180, false, true},
        {"shellblock", "explosion", 244, 180, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " and " + c.breaker);
        ensure_breaker_sounds();
        Game g({block_room(c.block)});
        g.frames(1);
        rt::Instance* shot = g.make(c.breaker, c.x, c.y);
        shot->hspeed = 0;
        shot->vspeed = 0;
        const rt::InstanceId id = shot->id();
        g.frames(2);
        EXPECT_EQ(g.count(c.block), c.breaks ? 0 : 1);
        EXPECT_EQ(rt::get(id) != nullptr, c.breaker_stays);
        EXPECT_EQ(g.starts_of("snd_break"), c.breaks ? 1 : 0);
        if (c.breaks) {
            expect_burst(g);
            EXPECT_EQ(fizzle_puffs(g), 0);  // spent on the block, not fizzled
        }
    }
}

// Shot from where the hero stands at a wall two blocks high, so that every hop meets it.
TEST(Breakers, ABallAlongTheGroundBreaksAFlowerBlockAndIsSpentWhereAnotherWallFizzlesIt) {
    struct Case {
        const char* block;
        const char* shot;
        bool breaks;
    };
    const Case cases[] = {
        {"flowerblock", "fireball", true},
        {"flowerblock", "iceball", true},
        {"hammerblock", "fireball", false},
        {"leafblock", "iceball", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " at a " + c.block);
        ensure_breaker_sounds();
        Game g({block_room(c.block, "place 101 " + std::string(c.block) + " 240 160\nplace 102 velto 160 160\n")});
        g.frames(2);
        g.make(c.shot, 160, 176);
        g.frames(40);
        EXPECT_EQ(g.count(c.block), c.breaks ? 1 : 2);
        EXPECT_EQ(g.count(c.shot), 0);
        EXPECT_EQ(g.starts_of("snd_break"), c.breaks ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_bump"), 1);  // the break's, or the fizzle's
    }
}

// A ball fizzles or turns back a frame before its box would reach a wall; at a flower block that
// frame is the hit, wherever the ball was fired from.
TEST(Breakers, EveryBallFiredAtAFlowerBlockBreaksItWhateverTheDistance) {
    for (const char* shot : {"fireball", "iceball", "superball"})
        for (int tenth = 0; tenth < 40; ++tenth) {
            const double from = (std::string(shot) == "superball" ? 200 : 160) + tenth / 10.0;
            SCOPED_TRACE(std::string(shot) + " from " + std::to_string(from));
            ensure_breaker_sounds();
            Game g({block_room("flowerblock", "place 101 flowerblock 240 160\nplace 102 velto 150 160\n")});
            g.frames(2);
            g.make(shot, from, 172);
            g.frames(60);
            EXPECT_EQ(g.count("flowerblock"), 1);
            EXPECT_EQ(g.count(shot), 0);
            EXPECT_EQ(g.starts_of("snd_break"), 1);
        }
}

TEST(Breakers, TheTailSpinBreaksALeafBlockBesideTheHeroAndSpinsOn) {
    ensure_breaker_sounds();
    Game g({block_room("leafblock", "place 101 velto 234 160\n")});
    global.state = Form::leaf;
    g.frames(3);
    ASSERT_EQ(g.count("leafblock"), 1);  // he stands against it
    g.make("spinner", g.hero()->x, g.hero()->y);
    g.frames(1);
    EXPECT_EQ(g.count("leafblock"), 0);
    EXPECT_EQ(g.count("spinner"), 1);
    expect_burst(g);
}

TEST(Breakers, TheStarredHeroWalksThroughAStarBlock) {
    ensure_breaker_sounds();
    Game g({block_room("starblock", "place 101 velto 200 160\n")});
    g.frames(2);
    g.press(rt::Key::Right);
    g.frames(30);
    ASSERT_EQ(g.count("starblock"), 1);
    const double stopped = g.hero()->x;
    EXPECT_LT(stopped, kBlockX);  // held up by the block
    g.make("invincibility", g.hero()->x, g.hero()->y);
    g.frames(60);
    EXPECT_EQ(g.count("starblock"), 0);
    EXPECT_EQ(g.count("invincibility"), 1);
    EXPECT_GT(double(g.hero()->x), kBlockX + 16);
}

TEST(Breakers, AShellBlockBreaksOnlyWithAShellBesideTheBump) {
    struct Case {
        const char* what;
        double shell_x;  // 0: no shell
        double bumper_x;
        bool breaks;
    };
    const Case cases[] = {
        {"a shell on the left", 222, 222, true},
        {"a shell on the right", 259, 259, true},
        {"a thrown brick's bump alone", 0, 222, false},
        {"a shell too far out", 200, 222, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ensure_breaker_sounds();
        Game g({block_room("shellblock")});
        g.frames(1);
        if (c.shell_x) g.make("shell", c.shell_x, kBlockY);
        g.make("blockbumper", c.bumper_x, kBlockY);
        g.frames(2);
        EXPECT_EQ(g.count("shellblock"), c.breaks ? 0 : 1);
        EXPECT_EQ(g.count("shell"), c.shell_x ? 1 : 0);
    }
}

TEST(Breakers, AKickedShellBreaksAShellBlockAndSlidesOn) {
    ensure_breaker_sounds();
    Game g({block_room("shellblock", "place 101 velto 60 160\n")});
    g.frames(2);
    rt::Instance* s = g.make("shell", 160, kBlockY);
    s->hspeed = 3;
    static_cast<velto::Shell*>(s)->thrownow = 1;
    g.frames(40);
    EXPECT_EQ(g.count("shellblock"), 0);
    EXPECT_EQ(g.count("shell"), 1);
    expect_burst(g);
}

// The hero beside or on the block, the switch running or not.
TEST(Breakers, ASwitchBlockShattersAtATouchOnlyWhileTheSwitchRuns) {
    struct Case {
        const char* where;
        double x, y;
        int switchon;
        bool breaks;
    };
    const Case cases[] = {
        {"on top", 248, kBlockY - 32, 1, true},
        {"against its left", 235, kStandY, 1, true},
        {"against its right", 261, kStandY, 1, true},
        {"on top, switch off", 248, kBlockY - 32, 0, false},
        {"against its left, switch off", 235, kStandY, 0, false},
        {"a step away", 220, kStandY, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ensure_breaker_sounds();
        Game g({block_room("switchblock", "place 101 camera 0 0\nplace 102 velto " + std::to_string(c.x) + " " +
                                              std::to_string(c.y) + "\n")});
        g.frames(2);
        static_cast<velto::Camera*>(g.find("camera"))->switchon = c.switchon;
        g.frames(2);
        EXPECT_EQ(g.count("switchblock"), c.breaks ? 0 : 1);
    }
}

TEST(Breakers, ASwitchBlockWithoutACameraCountsTheSwitchOff) {
    ensure_breaker_sounds();
    Game g({block_room("switchblock", "place 102 velto 234 160\n")});
    g.frames(10);
    EXPECT_EQ(g.count("switchblock"), 1);
}

TEST(Breakers, LandingOnAShoeBlockOnFootDoesNothing) {
    ensure_breaker_sounds();
    Game g({block_room("tumbelblock", "place 101 velto 248 100\n")});
    g.frames(60);
    EXPECT_EQ(g.count("tumbelblock"), 1);
    EXPECT_EQ(double(g.hero()->y), kBlockY - 32);  // standing on it, not bounced
    EXPECT_EQ(g.starts_of("snd_break"), 0);
}

TEST(Breakers, LandingOnAShoeBlockInTheShoeBreaksItAndBouncesTheHero) {
    ensure_breaker_sounds();
    testing_game::ensure_sound("snd_magic", 5);
    Game g({block_room("tumbelblock", "place 101 velto 248 100\n")});
    g.frames(1);
    g.make("tumbelshoe", 0, 0);  // he rides from the start, as in a room entered in the shoe
    for (int n = 0; n < 60 && g.count("tumbelblock") > 0; ++n) g.frames(1);
    EXPECT_EQ(g.count("tumbelblock"), 0);
    EXPECT_EQ(g.starts_of("snd_break"), 1);
    EXPECT_LT(double(g.hero()->vspeed), 0);
}

TEST(PalaceAreas, SolidOnlyWhenTheirPalaceWasPressedBeforeTheRoom) {
    struct Case {
        const char* area;
        int velto::Globals::* flag;
    };
    const Case cases[] = {
        {"area_red", &velto::Globals::palacered},
        {"area_blue", &velto::Globals::palaceblue},
        {"area_yellow", &velto::Globals::palaceyellow},
        {"area_green", &velto::Globals::palacegreen},
    };
    for (const Case& c : cases)
        for (int pressed : {0, 1}) {
            SCOPED_TRACE(std::string(c.area) + (pressed ? " pressed" : " not pressed"));
            // The area hangs over a pit in the floor; the hero is dropped onto it.
            Game g({"room rmAreas\nsize 320 240\ntiles 16 16 0 192\nlegend # solid\nrow ###############.####\n"
                    "place 100 " + std::string(c.area) + " 240 160\nplace 101 velto 248 100\n"});
            global.*c.flag = pressed;
            g.frames(60);
            rt::Instance* a = g.find(c.area);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(int(a->frame), pressed ? 0 : 1);
            EXPECT_EQ(double(a->anim_speed), 0);
            EXPECT_EQ(g.count("solid") - 19, pressed);  // the floor has 19
            rt::Instance* v = g.find("velto");
            if (pressed) {
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(double(v->y), 160 - 32);
            } else {
                EXPECT_TRUE(v == nullptr || v->y > 160);  // through it and into the pit
            }
        }
}

TEST(PalaceAreas, APalacePressedDuringTheRoomChangesNothingUntilItIsEnteredAgain) {
    Game g({floor_room("place 100 area_red 240 144\n")});
    g.frames(2);
    global.palacered = 1;
    g.frames(30);
    EXPECT_EQ(int(g.find("area_red")->frame), 1);
    EXPECT_EQ(g.count("solid"), 80);  // the floor alone
}

}  // namespace
