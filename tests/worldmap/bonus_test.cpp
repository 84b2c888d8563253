// The bonus stages: the item house's chests, the roulette's reels and the card game.
#include <gtest/gtest.h>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "game_fixture.hpp"

namespace {

using testing_game::Game;

// The second room of each game here, empty on purpose: a stage counts as over once the world's
// room name is rmMapScreen.
const char* kMap = "room rmMapScreen\nsize 320 240\n";

void sounds() {
    for (const char* s : {"snd_switchsong", "snd_bonusmusic", "snd_chest", "snd_correct", "snd_wrong", "snd_move",
                          "snd_1up", "snd_lucky", "snd_kick3", "snd_inventory"})
        testing_game::ensure_sound(s, 10);
}

// The field must exist and hold a number, since the lookup is dereferenced unchecked and std::get
// throws when the value is of another kind.
double number(rt::Instance* i, const char* field) { return std::get<double>(i->def().field(field)->get(*i)); }

// Sounds and prizes are in place before the first frame runs, because the chests on offer are
// already settled when the constructor returns. The prizes are global, so the default of three
// zeros also wipes what an earlier test left.
struct Bonus : Game {
    explicit Bonus(const std::string& room, std::array<int, 3> prizes = {0, 0, 0}) : Game({room, kMap}) {
        sounds();
        velto::global.powerup = prizes;
        frames(1);
    }
    // Pressed for one frame, then let go for one.
    void tap(rt::Key k) {
        // Costs two frames in all, which the tests count on when they work back to the frame of a
        // press.
        press(k);
        frames(1);
        release(k);
        frames(1);
    }
    std::vector<rt::Instance*> all(const char* cls) { return world.all(rt::find_class(cls)); }
};

// ---- the item house ----

std::string house() {
    // The types run 1, 0, 2 from left to right, so a chest's type and its place in the row cannot
    // be confused: the middle chest, second in placement order, is type 0.
    return R"(room rmBonus
size 320 240
tiles 16 16 0 208
legend # solid
row ####################
row ####################
place 1 velto 24 176
place 2 mushmosk 296 184
place 3 chest 72 176 type=1
place 4 chest 144 176 type=0
place 5 chest 216 176 type=2
)";
}

TEST(ItemHouse, ChestsByThePrizesOnOffer) {
    struct Case {
        std::array<int, 3> prizes;
        std::vector<int> types;  // the chests left, in placement order
    };
    // A chest of type n stands for prize n. A zero prize removes its chest, and the third also
    // needs the second: {1, 0, 4} leaves only type 0, though the third prize is 4.
    for (const Case& c : {Case{{1, 0, 0}, {0}}, Case{{1, 0, 4}, {0}}, Case{{1, 2, 0}, {1, 0}},
                          Case{{1, 2, 15}, {1, 0, 2}}}) {
        Bonus g(house(), c.prizes);
        std::vector<int> types;
        for (rt::Instance* chest : g.all("chest")) types.push_back(static_cast<int>(number(chest, "type")));
        EXPECT_EQ(types, c.types) << c.prizes[0] << c.prizes[1] << c.prizes[2];
    }
}

// The greeting freezes the house at frame 35; two presses of the jump key show it whole and close it.
void past_greeting(Bonus& g) {
    // Frame 40 is past the greeting's start at 35. The first tap only completes the text, so a
    // single one would leave the box open and the house frozen.
    g.run_to(40);
    ASSERT_NE(g.find_any("messagebox"), nullptr);
    g.frames(5);
    g.tap(velto::jumpkey);
    g.frames(2);
    g.tap(velto::jumpkey);
    g.frames(2);
    ASSERT_EQ(g.find_any("messagebox"), nullptr);
}

TEST(ItemHouse, RunKeyOpensTheTouchedChestOnlyAndTheFirstOnly) {
    Bonus g(house(), {1, 2, 15});
    past_greeting(g);
    rt::Instance* hero = g.find("velto");
    hero->x = 160;  // in front of the middle chest
    g.tap(velto::jumpkey);
    g.frames(1);
    EXPECT_EQ(g.find("getpowerup"), nullptr);  // not the jump key
    g.tap(velto::runkey);
    // The tap has just run two frames, so taking two off gives the count as it stood when the key
    // went down. The leaving time below is measured from there.
    const int64_t opened = g.world.frame_number() - 2;
    std::vector<rt::Instance*> chests = g.all("chest");
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[1]->frame, 1);
    g.frames(1);
    rt::Instance* item = g.find("getpowerup");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rt::sprite_name(item->sprite), "spr_mushroom");
    hero->x = 232;  // on to the next chest: it stays shut
    g.tap(velto::runkey);
    EXPECT_EQ(chests[2]->frame, 0);
    EXPECT_EQ(g.all("getpowerup").size(), 1u);
    g.run_to(opened + 200);
    EXPECT_EQ(g.world.room_name(), "rmBonus");
    g.run_to(opened + 202);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    // The middle chest is type 0 and so gives the first prize, 1; the other two prizes, 2 and 15,
    // would show up here as a wrong chest.
    EXPECT_EQ(velto::global.inventory[0], 1);  // one item, in slot 1
    EXPECT_EQ(velto::global.inventory[1], 1);
    EXPECT_EQ(velto::global.clear, 1);
}

TEST(ItemHouse, NoChestOpensFromAfar) {
    Bonus g(house(), {1, 2, 15});
    past_greeting(g);
    g.find("velto")->x = 110;  // between two chests, touching neither square
    g.tap(velto::runkey);
    g.frames(1);
    EXPECT_EQ(g.find("getpowerup"), nullptr);
    for (rt::Instance* chest : g.all("chest")) EXPECT_EQ(chest->frame, 0);
}

// ---- the roulette ----

std::string roulette() {
    return R"(room rmRoulette
size 320 240
place 1 roulettemanager 0 0
place 2 roulette1 96 96
place 3 roulette2 144 96
place 4 roulette3 192 96
)";
}

TEST(Roulette, ReelsStartOnZeroOneTwoAndStepEveryTenFrames) {
    Bonus g(roulette());
    std::vector<rt::Instance*> reels = {g.find("roulette1"), g.find("roulette2"), g.find("roulette3")};
    EXPECT_EQ(reels[0]->frame, 0);
    EXPECT_EQ(reels[1]->frame, 1);
    EXPECT_EQ(reels[2]->frame, 2);
    g.run_to(10);
    EXPECT_EQ(reels[0]->frame, 1);
    EXPECT_EQ(reels[2]->frame, 3);
    g.run_to(20);
    EXPECT_EQ(reels[2]->frame, 0);  // after 3 comes 0
    // One sound for each step of the three reels together: two steps give 2, not 6.
    EXPECT_EQ(g.starts_of("snd_move"), 2);
}

// Presses the jump key in the frames given; the reels step in frames 10, 20, 30, ...
TEST(Roulette, ThirdStopJudgesInTheNextFrameAndTheMapFollowsSixtyLater) {
    struct Case {
        std::vector<int> press_at;
        // Whether the three faces match. Presses at 5, 35 and 65 stop the reels on 0, (3 + 1) % 4
        // = 0 and (6 + 2) % 4 = 0; presses at 5, 8 and 11 stop them on 0, 1 and 3.
        bool lucky;
    };
    // Pressed after frame f, reel 1 stops on (f / 10) % 4, reel 2 on (f / 10 + 1) % 4 and reel 3 on
    // (f / 10 + 2) % 4.
    for (const Case& c : {Case{{5, 35, 65}, true}, Case{{5, 8, 11}, false}}) {
        Bonus g(roulette());
        rt::lives() = 3;
        for (int f : c.press_at) {
            g.run_to(f);
            g.press(velto::jumpkey);
            g.frames(1);
            g.release(velto::jumpkey);
        }
        const int64_t third = g.world.frame_number() - 1;  // the frame of the third press
        rt::Instance* manager = g.find("roulettemanager");
        // All three reels have stopped, but the lives are still untouched: the verdict falls one
        // frame later.
        EXPECT_EQ(number(manager, "ready"), 4);
        EXPECT_EQ(rt::lives(), 3);
        g.frames(1);
        EXPECT_EQ(rt::lives(), c.lucky ? 4 : 3);
        EXPECT_EQ(g.starts_of("snd_lucky"), c.lucky ? 1 : 0);
        EXPECT_EQ(g.starts_of("snd_wrong"), c.lucky ? 0 : 1);
        const double faces[3] = {g.find("roulette1")->frame, g.find("roulette2")->frame, g.find("roulette3")->frame};
        g.tap(velto::jumpkey);  // later presses change nothing
        EXPECT_EQ(g.starts_of("snd_correct"), 4);
        // Long enough for two reel steps. With four faces, two steps cannot lead back to the same
        // one, so a reel still turning would be noticed.
        g.frames(20);
        EXPECT_EQ(g.find("roulette1")->frame, faces[0]);
        EXPECT_EQ(g.find("roulette3")->frame, faces[2]);
        g.run_to(third + 61);  // frame third + 60 has run
        EXPECT_EQ(g.world.room_name(), "rmRoulette");
        EXPECT_EQ(velto::global.clear, 0);
        g.run_to(third + 63);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen");
        // Set for the losing case too: playing the roulette to its end is what clears it.
        EXPECT_EQ(velto::global.clear, 1);
    }
}

// ---- the card game ----

std::string card_room() {
    // Row by row, six to a row. The card tests rely on these places: 1 and 7 are the only fives,
    // while 0 with 2 and 3 with 4 must differ.
    const int faces[18] = {1, 5, 0, 1, 3, 0, 4, 5, 1, 2, 0, 3, 4, 4, 1, 0, 4, 2};
    std::string s = "room rmCardGame\nsize 320 240\nplace 1 cardmanager 40 56\n";
    // Ids start at 10, clear of the manager's 1, so a card can be fetched by its index. Card 7,
    // for example, has id 17 and lies at x 40 + 48 = 88, y 56 + 64 = 120.
    for (int i = 0; i < 18; ++i)
        s += "place " + std::to_string(10 + i) + " card " + std::to_string(40 + 48 * (i % 6)) + " " +
             std::to_string(56 + 64 * (i / 6)) + " mycard=" + std::to_string(faces[i]) + "\n";
    return s;
}

struct Cards : Bonus {
    Cards() : Bonus(card_room()) {}
    rt::Instance* cursor() { return find("cardmanager"); }
    rt::Instance* card(int i) { return world.get(rt::InstanceId(10 + i)); }
    // Moves the cursor to card `i` from wherever it is and turns it; waits for keys to come back.
    void pick(int i) {
        // The loops have no frame limit: they end only if the keys are live and each tap lands on
        // the 48 by 64 grid. The method returns right after the turning tap, so callers use
        // wait_for_keys before the next pick.
        const double tx = 40 + 48 * (i % 6), ty = 56 + 64 * (i / 6);
        while (cursor()->x < tx) tap(rt::Key::Right);
        while (cursor()->x > tx) tap(rt::Key::Left);
        while (cursor()->y < ty) tap(rt::Key::Down);
        while (cursor()->y > ty) tap(rt::Key::Up);
        tap(velto::jumpkey);
    }
    // Told by the sprite, not the frame, because a card turned back rests on frame 0 of its other
    // sprite.
    bool face_up(int i) { return rt::sprite_name(card(i)->sprite) == "spr_cardgame_cards"; }
    void wait_for_keys() {
        // Keys count again when ready is 0. The limit of 200 frames keeps a stuck game from
        // hanging the test; the checks that follow then fail instead.
        for (int n = 0; n < 200 && number(cursor(), "ready") != 0; ++n) frames(1);
    }
};

TEST(CardGame, CursorStepsOnTheGridAndStopsAtItsEdges) {
    Cards g;
    g.tap(rt::Key::Up);
    g.tap(rt::Key::Left);
    EXPECT_EQ(g.cursor()->x, 40);
    EXPECT_EQ(g.cursor()->y, 56);
    EXPECT_EQ(g.starts_of("snd_move"), 0);
    for (int i = 0; i < 7; ++i) g.tap(rt::Key::Right);
    for (int i = 0; i < 4; ++i) g.tap(rt::Key::Down);
    EXPECT_EQ(g.cursor()->x, 280);
    EXPECT_EQ(g.cursor()->y, 184);
    // Five steps right reach 280 and two down reach 184. The remaining presses, like the first
    // two, push against an edge and stay silent.
    EXPECT_EQ(g.starts_of("snd_move"), 7);
}

TEST(CardGame, PairStaysUpAndTheFivesGiveALife) {
    Cards g;
    rt::lives() = 3;
    g.pick(1);  // a five
    const int64_t first = g.world.frame_number();
    g.tap(velto::jumpkey);  // no pick while it turns
    g.wait_for_keys();
    EXPECT_TRUE(g.face_up(1));
    EXPECT_EQ(number(g.cursor(), "oncard"), 5);
    EXPECT_GT(g.world.frame_number(), first + 20);
    g.pick(7);  // the other five
    // Goes frame by frame to catch the moment the second face appears, since the judging is timed
    // from it.
    for (int n = 0; n < 40 && !g.face_up(7); ++n) g.frames(1);
    const int64_t shown = g.world.frame_number() - 1;
    EXPECT_EQ(rt::lives(), 3);
    g.run_to(shown + 21);
    EXPECT_EQ(rt::lives(), 4);
    // Counts cards, not pairs.
    EXPECT_EQ(number(g.cursor(), "count"), 2);
    g.wait_for_keys();
    EXPECT_TRUE(g.face_up(1));
    EXPECT_TRUE(g.face_up(7));
    g.pick(1);  // a face-up card cannot be picked
    g.frames(2);
    // Had the pick been taken, the keys would be off while the card turned.
    EXPECT_EQ(number(g.cursor(), "ready"), 0);
}

TEST(CardGame, MissTurnsBackIn42FramesKeysAt50AndTwoMissesEndIt) {
    Cards g;
    g.pick(0);  // a one
    g.wait_for_keys();
    g.pick(2);  // a zero
    for (int n = 0; n < 40 && !g.face_up(2); ++n) g.frames(1);
    // The frame the second face appeared, plus the same 20 frames of delay before judging as for a
    // matching pair.
    const int64_t miss = g.world.frame_number() - 1 + 20;
    g.run_to(miss + 1);
    EXPECT_EQ(number(g.cursor(), "wrong"), 1);
    EXPECT_EQ(g.starts_of("snd_wrong"), 1);
    // Just before the end of the turn back the first card is still partway through its frames; two
    // frames later it is face down.
    g.run_to(miss + 41);
    EXPECT_GT(g.card(0)->frame, 0);
    g.run_to(miss + 43);
    EXPECT_FALSE(g.face_up(0));
    EXPECT_EQ(g.card(0)->frame, 0);
    EXPECT_EQ(g.card(2)->frame, 0);
    // The cards are down again but the keys are still held back, until about 50 frames after the
    // miss.
    EXPECT_EQ(number(g.cursor(), "ready"), 1);
    g.run_to(miss + 51);
    EXPECT_EQ(number(g.cursor(), "ready"), 0);
    g.pick(3);  // a one
    g.wait_for_keys();
    g.pick(4);  // a three: the second miss
    // Stops at the room change, or after 120 frames if it never comes.
    for (int n = 0; n < 120 && g.world.room_name() == "rmCardGame"; ++n) g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    // Losing the card game leads to the map without clearing the stage, unlike a losing roulette.
    EXPECT_EQ(velto::global.clear, 0);
}

}  // namespace
