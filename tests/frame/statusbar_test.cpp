// The status bar, read back from the pixels of a headless frame.
#include "frame/camera.hpp"
#include "game_fixture.hpp"
#include "runtime/sdl_renderer.hpp"

namespace {

using testing_game::Game;
using velto::Camera;
using velto::global;

const char* kRoom = R"(
room rmBarTest
size 320 240
color #5c94fc
place 1 musicplayer 0 0 levelmusic=13
)";

using Block = std::vector<uint32_t>;

class StatusBar : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<Game>(std::vector<std::string>{kRoom});
        g->world.set_renderer(&r);
        g->frames(5);
    }
    // The w by h pixels of the view whose top-left is (x, y).
    Block block(int x, int y, int w = 8, int h = 9) {
        Block b;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) b.push_back(r.view_pixel(xx, yy));
        return b;
    }
    void show(double score, double lives, int coins, double time, int pmeter) {
        rt::score() = score;
        rt::lives() = lives;
        global.coins = coins;
        global.time = time;
        g->find<Camera>("camera")->pmeter = pmeter;
        g->frames(1);
    }
    rt::SdlRenderer r;
    std::unique_ptr<Game> g;
};

TEST_F(StatusBar, ShowsLivesCoinsScoreTimeAndTheRunMeter) {
    // Reference glyphs: score 0123456, lives 78, coins 9, time 012 give each digit's look.
    show(123456, 78, 9, 12, 0);
    std::map<char, Block> white, gold;
    const std::string score0 = "0123456";
    for (int k = 0; k < 7; ++k) white[score0[k]] = block(254 + 8 * k, 10);
    white['7'] = block(82, 10);
    white['8'] = block(90, 10);
    white['9'] = block(209, 10);
    white[' '] = block(201, 10);  // the blank before a single digit
    for (int k = 0; k < 3; ++k) gold["012"[k]] = block(114 + 8 * k, 10);
    Block meter_empty = block(16, 228, 64, 9);

    show(9876543, 3, 45, 210, 6);
    const std::string score1 = "9876543";
    for (int k = 0; k < 7; ++k) EXPECT_EQ(block(254 + 8 * k, 10), white[score1[k]]) << "score digit " << k;
    EXPECT_EQ(block(82, 10), white[' ']) << "lives: a blank before one digit";
    EXPECT_EQ(block(90, 10), white['3']);
    EXPECT_EQ(block(201, 10), white['4']);
    EXPECT_EQ(block(209, 10), white['5']);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(block(114 + 8 * k, 10), gold["210"[k]]) << "time digit " << k;
    EXPECT_NE(block(16, 228, 64, 9), meter_empty) << "a full meter looks full";

    show(0, 5, 0, 300, -1);
    EXPECT_EQ(block(16, 228, 64, 9), meter_empty) << "-1 shows the empty meter like 0";
}

TEST_F(StatusBar, ShowsTheReserveItemInItsBox) {
    global.reserveitem = 0;
    g->frames(1);
    Block empty = block(152, 7, 16, 16);
    global.reserveitem = 2;
    g->frames(1);
    EXPECT_NE(block(152, 7, 16, 16), empty);
    global.reserveitem = 99;  // out of range, as from a damaged save: nothing drawn, no crash
    g->frames(1);
    EXPECT_EQ(block(152, 7, 16, 16), empty);
}

}  // namespace
