// Note blocks, the message block, the on/off blocks and platforms, and the donuts.
#include <string>

#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"
#include "stage/blockparent.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;

// A hero dropped from x 100, y 40 onto a block whose cell is (92, 128).
std::string above_block(const std::string& block, const std::string& extra = "") {
    return floor_room("place 1 velto 100 40\nplace 2 " + block + "\n" + extra);
}

// Runs until the block starts to dip under the hero; false if it never does.
bool land_on(Game& g, rt::Instance* block) {
    for (int n = 0; n < 60; ++n) {
        g.frames(1);
        if (velto::number_field(*block, "ready") == 1) return true;
    }
    return false;
}

// ---------------------------------------------------------------- note blocks

TEST(NoteBlock, BouncesHigherWithTheJumpKeyHeld) {
    struct Case {
        const char* cls;
        bool held;
        double rise;  // his speed after the landing frame, his own gravity (0.3) taken off
        int springs, supersprings;
    };
    for (const Case& c : {Case{"noteblock", false, -4.7, 0, 0}, Case{"noteblock", true, -8.7, 1, 0},
                          Case{"noteblock_yellow", false, -4.7, 0, 0}, Case{"noteblock_yellow", true, -11.2, 1, 1},
                          Case{"noteblock_warp", false, -4.7, 0, 0}}) {
        const bool warp = std::string(c.cls) == "noteblock_warp";
        Game g({above_block(std::string(c.cls) + " 92 128" + (warp ? " myroom=0" : ""))});
        g.frames(5);  // in the air: the key no longer starts a jump
        if (c.held) g.press(velto::jumpkey);
        rt::Instance* b = g.find(c.cls);
        ASSERT_TRUE(land_on(g, b)) << c.cls;
        velto::Velto* h = g.hero();
        ASSERT_NE(h, nullptr);
        EXPECT_DOUBLE_EQ(double(h->vspeed), c.rise) << c.cls << " " << c.held;
        EXPECT_EQ(h->jumpnow, velto::Jump::over);
        EXPECT_EQ(g.starts_of("snd_bump"), 1);
        EXPECT_EQ(g.starts_of("snd_spring"), c.springs) << c.cls;
        EXPECT_EQ(g.starts_of("snd_superspring"), c.supersprings) << c.cls;
        // It dips 8 pixels and comes home in 8 frames, ready again.
        std::vector<double> dip;
        for (int n = 0; n < 8; ++n) {
            dip.push_back(b->y - 128);
            g.frames(1);
        }
        EXPECT_EQ(dip, (std::vector<double>{2, 4, 6, 8, 6, 4, 2, 0})) << c.cls;
        EXPECT_EQ(velto::number_field(*b, "ready"), 0);
        EXPECT_EQ(g.count("notepowerup"), 0);
    }
}

TEST(NoteBlock, TheWarpBlockWithTheJumpKeyShootsTheHeroToItsRoom) {
    Game g({above_block("noteblock_warp 92 128 myroom=1"), floor_room("", "rmNext")});
    g.frames(5);
    g.press(velto::jumpkey);
    ASSERT_TRUE(land_on(g, g.find("noteblock_warp")));
    EXPECT_EQ(g.count("velto"), 0);
    rt::Instance* w = g.find("warpnoteblock");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(velto::number_field(*w, "myroom"), 1);
    EXPECT_EQ(velto::number_field(*w, "direct"), 1);
    EXPECT_EQ(g.starts_of("snd_spring"), 1);
    for (int n = 0; n < 120 && g.world.room() == 0; ++n) g.frames(1);
    EXPECT_EQ(g.world.room(), 1);
}

// The item comes out under the block at the bottom of the first dip only; a bump from below never
// gives it.
TEST(NoteBlock, GivesItsItemOnTheFirstLandingOnly) {
    Game g({above_block("noteblock 92 128 mypowerup=6")});
    global.state = 1;
    g.frames(1);
    rt::Instance* b = g.find("noteblock");
    ASSERT_TRUE(land_on(g, b));
    g.frames(3);
    EXPECT_EQ(g.count("notepowerup"), 0);
    g.frames(1);
    rt::Instance* item = g.find("notepowerup");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(look_of(item), "spr_fireflower");
    EXPECT_EQ(item->ystart, 136);
    EXPECT_EQ(velto::number_field(*b, "mypowerup"), 0);
    item->destroy();
    ASSERT_TRUE(land_on(g, b));  // he comes down on it again
    g.frames(20);
    EXPECT_EQ(g.count("notepowerup"), 0);

    Game below({floor_room("place 1 velto 100 160\nplace 2 noteblock 92 128 mypowerup=6\n")});
    global.state = 1;
    below.frames(3);
    rt::Instance* nb = below.find("noteblock");
    below.press(velto::jumpkey);
    ASSERT_TRUE(land_on(below, nb));
    EXPECT_LT(double(nb->vspeed), 0);  // bumped up, not dipping
    below.frames(30);
    EXPECT_EQ(below.count("notepowerup"), 0);
    EXPECT_EQ(velto::number_field(*nb, "mypowerup"), 6);
}

// A warp note block that leads nowhere is refused with the room, naming the file and the line.
TEST(NoteBlock, ARoomWithAWarpBlockThatNamesNoRoomIsRefused) {
    testing_game::load_game_data_once();
    for (const char* cls : {"noteblock_warp", "warpnoteblock_hidden"}) {
        const std::string head = "room rmNoRoom\nsize 320 240\nplace 1 noteblock 0 0\n";
        rt::RoomResult bad = rt::parse_room(head + "place 2 " + cls + " 16 0\n", "warp.room");
        EXPECT_FALSE(bad.room.has_value()) << cls;
        EXPECT_EQ(bad.error, "warp.room:4: '" + std::string(cls) + "' needs 'myroom=...'");
        EXPECT_EQ(rt::parse_room(head + "place 2 " + cls + " 16 0 myroom=0\n", "warp.room").error, "") << cls;
    }
}

TEST(NoteBlock, HiddenOnesRevealTheirNoteBlocksAlreadyBumping) {
    for (const char* cls : {"noteblock_hidden", "yellownoteblock_hidden", "warpnoteblock_hidden"}) {
        const std::string fields = std::string(cls) == "warpnoteblock_hidden" ? " myroom=4" : "";
        Game g({floor_room("place 1 velto 100 160\nplace 2 " + std::string(cls) + " 92 128" + fields + "\n")});
        global.state = 1;
        g.frames(3);
        g.press(velto::jumpkey);
        for (int n = 0; n < 40 && g.count(cls) > 0; ++n) g.frames(1);
        EXPECT_EQ(g.count(cls), 0) << cls;
        rt::Instance* b = g.world.first(rt::find_class("parblock"));
        ASSERT_NE(b, nullptr) << cls;
        EXPECT_EQ(velto::number_field(*b, "ready"), 1);
        if (!fields.empty()) { EXPECT_EQ(velto::number_field(*b, "myroom"), 4); }
    }
}

// ---------------------------------------------------------------- the message block

TEST(MessageBlock, OpensItsBoxAndCanBeHitAgain24FramesAfterItClosed) {
    Game g({floor_room("place 1 velto 100 160\nplace 2 messageblock 92 128\n")});
    global.state = 1;
    g.frames(3);
    rt::Instance* b = g.find("messageblock");
    g.press(velto::jumpkey);
    ASSERT_TRUE(land_on(g, b));
    g.release(velto::jumpkey);
    g.frames(8);
    EXPECT_EQ(g.starts_of("snd_message"), 1);
    EXPECT_EQ(g.starts_of("snd_hoohoo"), 1);
    rt::Instance* box = g.find("messagebox");
    ASSERT_NE(box, nullptr);
    g.frames(2);
    EXPECT_EQ(velto::number_field(*box, "showing"), 1);
    // Held open for a good while: the block waits with everything else.
    g.frames(200);
    EXPECT_EQ(velto::number_field(*b, "ready"), 1);
    // Done typing, then closed.
    for (int n = 0; n < 6 && g.count("messagebox") > 0; ++n) {
        g.press(velto::jumpkey);
        g.frames(1);
        g.release(velto::jumpkey);
        if (g.count("messagebox") > 0) g.frames(1);
    }
    ASSERT_EQ(g.count("messagebox"), 0);
    int waited = 0;
    while (velto::number_field(*b, "ready") != 0 && waited < 100) {
        g.frames(1);
        ++waited;
    }
    EXPECT_EQ(waited, 24);
}

TEST(MessageBlock, ShowsItsOwnTextOrTheDefault) {
    for (const std::string& fields : {std::string(""), std::string("varmsg=\"Hold the run key.\"")}) {
        Game g({floor_room("place 2 messageblock 92 128 " + fields + "\n")});
        g.frames(1);
        velto::sidebump(*g.find("messageblock"), false);
        g.frames(9);
        rt::Instance* box = g.find_any("messagebox");
        ASSERT_NE(box, nullptr);
        const rt::FieldDef* f = box->def().field("varmsg");
        EXPECT_EQ(std::get<std::string>(f->get(*box)), fields.empty() ? "No message has been set." : "Hold the run key.");
    }
}

// ---------------------------------------------------------------- on/off blocks and platforms

int solids_at(Game& g, double x, double y) {
    int n = 0;
    for (rt::Instance* s : g.world.all(rt::find_class("solid")))
        if (s->x == x && s->y == y) ++n;
    return n;
}

TEST(OnOffBlock, EachFlipLeavesEveryPlatformWithAtMostOneSolid) {
    Game g({floor_room("place 2 onoffblock 92 128\nplace 3 onoffblock 124 128\nplace 4 onoffplatform 200 96\n"
                       "place 5 onoffplatform 216 96\n")});
    g.frames(1);
    rt::Instance* a = g.find_any("onoffblock");
    EXPECT_EQ(solids_at(g, 200, 96), 1);
    velto::sidebump(*a, false);
    g.frames(4);
    EXPECT_EQ(global.onoffblock, 1);  // flipped at the top of the rise
    EXPECT_EQ(solids_at(g, 200, 96), 1);
    g.frames(5);
    EXPECT_EQ(g.starts_of("snd_magic"), 1);
    EXPECT_EQ(solids_at(g, 200, 96), 0);
    EXPECT_EQ(look_of(g.find("onoffplatform")), "spr_poutline");
    for (rt::Instance* b : g.world.all(rt::find_class("onoffblock"))) EXPECT_EQ(int(b->frame), 1);

    // Both bumped a few frames apart: two flips, back to solid.
    for (rt::Instance* b : g.world.all(rt::find_class("onoffblock"))) {
        velto::sidebump(*b, false);
        g.frames(3);
    }
    g.frames(10);
    EXPECT_EQ(global.onoffblock, 1);
    EXPECT_EQ(solids_at(g, 200, 96), 0);
    EXPECT_EQ(solids_at(g, 216, 96), 0);
    velto::sidebump(*a, false);
    g.frames(9);
    EXPECT_EQ(global.onoffblock, 0);
    EXPECT_EQ(solids_at(g, 200, 96), 1);
    EXPECT_EQ(solids_at(g, 216, 96), 1);
    EXPECT_EQ(look_of(g.find("onoffplatform")), "spr_onoffplatform");
}

// ---------------------------------------------------------------- donuts

// Stood on without a break, a donut drops 30 frames later and takes the hero down with it; left
// early it starts afresh, except the red one, which falls 30 frames after the first touch.
TEST(Donut, FallsAfter30FramesOfStanding) {
    struct Case {
        const char* cls;
        bool steps_off;
        long long falls;  // the frame it drops, 0: not before he is back on it
    };
    for (const Case& c : {Case{"donut", false, 30}, Case{"donut", true, 0}, Case{"donut_red", false, 30},
                          Case{"donut_red", true, 30}}) {
        Game g({floor_room("place 1 velto 100 96\nplace 2 " + std::string(c.cls) + " 92 128\n")});
        g.frames(1);
        rt::Instance* d = g.find(c.cls);
        if (c.steps_off) {  // a hop off it after 10 frames
            g.frames(10);
            g.press(velto::jumpkey);
            g.frames(3);
            g.release(velto::jumpkey);
        }
        long long fell = -1;
        for (int n = 0; n < 120 && fell < 0; ++n) {
            g.frames(1);
            if (d->vspeed > 0) fell = g.world.frame_number();
        }
        if (c.falls == 0) {
            EXPECT_GT(fell, 50) << c.cls;  // 30 frames after he came down on it again
            continue;
        }
        EXPECT_EQ(fell, c.falls) << c.cls << " " << c.steps_off;
        if (c.steps_off) continue;
        velto::Velto* h = g.hero();
        g.frames(10);
        EXPECT_EQ(look_of(d), c.cls == std::string("donut") ? "spr_donut" : "spr_donut_red");
        EXPECT_EQ(double(d->y), 128 + 2 * 11);
        EXPECT_EQ(double(h->y), double(d->y) - 32);  // carried down
    }
}

// Sinking into a floor, the donut lets go of him: he stays on the floor and it falls on out of the
// room.
TEST(Donut, LeavesTheRiderOnAFloorItFallsThrough) {
    Game g({floor_room("place 1 velto 100 144\nplace 2 donut 92 176\n")});
    g.frames(1);
    rt::Instance* d = g.find("donut");
    velto::Velto* h = g.hero();
    g.frames(40);
    EXPECT_GT(double(d->y), 176);
    for (int n = 0; n < 100 && g.count("donut") > 0; ++n) {
        g.frames(1);
        EXPECT_LE(double(h->y), testing_items::kStandY) << n;
    }
    EXPECT_EQ(g.count("donut"), 0);
    EXPECT_EQ(double(h->y), testing_items::kStandY);
}

}  // namespace
