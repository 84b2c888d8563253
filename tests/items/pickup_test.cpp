// The power-up items: the pick-up rule, the extra life, the poison, and how the three kinds move.
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"
#include "items/item_codes.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using velto::global;
using velto::Velto;

// Checks item pick-ups and item movement by playing a small room frame by frame. The pick-up tests
// set the hero's form first, let him settle for three frames, create an item on his body, run one
// more frame, then read the shared global state, score, lives, sounds and what is left in the
// world. The movement tests create items at chosen spots and follow speed and position. Each test
// or table case builds its own Game, so sound and instance counts start afresh.
const std::string kLevel = floor_room("place 1 velto 100 160\n");

// A hero standing on the floor, the item created on his body.
struct Touch {
    Game g{{kLevel}};
    Velto* hero = nullptr;
    // Kept as an id because a pick-up removes the item; looking the id up then gives null, where a
    // stored pointer would dangle.
    rt::InstanceId item;

    Touch(int form, int reserve, const char* cls) {
        global.state = form;
        global.reserveitem = reserve;
        g.frames(3);
        hero = g.hero();
        // His x is his middle and the item's is its left edge, so a 16-pixel item is centred by
        // subtracting 8: at x 100 it starts at 92.
        rt::Instance* i = g.make(cls, hero->x - 8, hero->y + 16);
        item = i->id();
        g.frames(1);
    }
};

TEST(PickUp, FormAndReserveByTheRule) {
    struct Case {
        int form, reserve, code;
        // The growth item lifts form 0 to 1; any other form stays and the item fills only an empty
        // reserve. Other items set the form to their code and push the old form into the reserve:
        // form 5 with reserve 9 taking code 2 gives form 2, reserve 5. Form 0 leaves the reserve
        // alone, and form 1 is stored only if it is empty.
        int form_after, reserve_after;
    } cases[] = {
        // The growth item.
        {0, 0, 1, 1, 0},   {0, 5, 1, 1, 5},   {1, 0, 1, 1, 1},  {1, 4, 1, 1, 4},  {3, 7, 1, 3, 7},
        {14, 0, 1, 14, 1},
        // Any other item.
        {0, 0, 2, 2, 0},   {0, 6, 2, 2, 6},   {1, 0, 2, 2, 1},  {1, 5, 2, 2, 5},  {5, 9, 2, 2, 5},
        {2, 0, 2, 2, 2},   {2, 2, 4, 4, 2},   {14, 0, 13, 13, 14}, {4, 1, 7, 7, 4}, {1, 0, 12, 12, 1},
        // A reserve that names no item (a damaged save) counts as empty.
        {1, 99, 2, 2, 1},
    };
    for (const Case& c : cases) {
        const velto::ItemCode& item = velto::kItemCodes[c.code];
        SCOPED_TRACE(testing::Message() << "form " << c.form << " reserve " << c.reserve << " " << item.cls.name());
        Touch t(c.form, c.reserve, item.cls.name().c_str());
        EXPECT_EQ(global.state, c.form_after);
        EXPECT_EQ(global.reserveitem, c.reserve_after);
        EXPECT_EQ(t.g.world.get(t.item), nullptr);
        EXPECT_EQ(rt::score(), 100);
        EXPECT_EQ(rt::lives(), 5);
        EXPECT_EQ(t.hero->invincible, 1);
        EXPECT_EQ(t.hero->alarm[Velto::invincibletimer], 60);
        EXPECT_EQ(t.hero->alarm[Velto::blinkstart], 1);
        for (const rt::SoundRef& s : item.sounds) EXPECT_EQ(t.g.starts_of(s.name().c_str()), 1) << s.name();
    }
}

TEST(PickUp, ExtraLifeGivesALifeAndNothingElse) {
    // Form 1 with an empty reserve is where other items would store something, so a reserve still
    // at 0 shows this one bypasses the rule.
    Touch t(1, 0, "1up");
    EXPECT_EQ(rt::lives(), 6);
    EXPECT_EQ(t.g.starts_of("snd_1up"), 1);
    EXPECT_EQ(global.state, 1);
    EXPECT_EQ(global.reserveitem, 0);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(t.hero->invincible, 0);
    EXPECT_EQ(t.g.world.get(t.item), nullptr);
}

TEST(PickUp, PoisonHurtsUnlessTheHeroIsSafeOrSpinning) {
    struct Case {
        const char* name;
        bool invincible, spinning;
        int form, form_after;
        // Smoke expected: the poison goes in all three cases, but leaves a puff only when the spin
        // destroys it.
        int puffs;
    } cases[] = {
        {"plain", false, false, 2, 1, 0},
        {"blinking or starred", true, false, 2, 2, 0},
        {"tail spin", false, true, 4, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({kLevel});
        global.state = c.form;
        g.frames(3);
        Velto* v = g.hero();
        v->invincible = c.invincible;
        // Made before the poison, so the spin already exists in the frame of the touch.
        if (c.spinning) g.make("spinner", v->x, v->y);
        g.make("poison", v->x - 8, v->y + 16);
        g.frames(1);
        EXPECT_EQ(global.state, c.form_after);
        EXPECT_EQ(g.count("poison"), 0);
        EXPECT_EQ(g.count("smoke"), c.puffs);
        EXPECT_EQ(rt::score(), 0);
    }
}

TEST(PickUp, PoisonStaysWhileAStatueStands) {
    Game g({kLevel});
    global.state = 2;
    g.frames(3);
    Velto* v = g.hero();
    // Invincibility alone still uses up the poison, as the test above shows, so its survival here
    // comes from the statue.
    v->invincible = 1;
    g.press(velto::runkey);  // the statue lasts while both are held
    g.press(rt::Key::Down);
    g.make("statue", v->x - 8, v->y);
    g.make("poison", v->x - 8, v->y + 16);
    g.frames(1);
    EXPECT_EQ(global.state, 2);
    EXPECT_EQ(g.count("poison"), 1);
}

// ---------------------------------------------------------------- movement

TEST(WalkingItem, SetsOffTowardTheHero) {
    Game g({kLevel});
    g.frames(3);
    // Speed is set on creation, before any frame runs: the hero is near x 100, so an item at 200
    // heads left and one at 20 heads right.
    EXPECT_EQ(double(g.make("1up", 200, 176)->hspeed), -1);
    EXPECT_EQ(double(g.make("beeshroom", 20, 176)->hspeed), 1);
    EXPECT_EQ(double(g.make("fireflower", 20, 176)->hspeed), 0);
}

TEST(WalkingItem, TurnsAtWallsAtWalkingSpeedWhateverItsStartingSpeed) {
    // No hero: it sets off to the right, toward a wall at x 320.
    Game g({floor_room("place 2 solid 320 176\nplace 3 solid 320 160\n")});
    g.frames(2);
    rt::Instance* m = g.make("mushroom", 200, 176);
    EXPECT_EQ(double(m->hspeed), 1);
    m->hspeed = 3;  // a creator may give it any speed
    double rightmost = 0;
    // From 200 to the wall is 104 pixels of travel, about 35 frames at speed 3, which leaves time
    // to turn and walk back.
    for (int n = 0; n < 60; ++n) {
        g.frames(1);
        rightmost = std::max(rightmost, double(m->x));
    }
    EXPECT_EQ(double(m->hspeed), -1);
    // The item covers x to x + 15, and the wall's first column is 320.
    EXPECT_LE(rightmost + 15, 319);
    EXPECT_EQ(double(m->y), kFloor - 16);
}

TEST(WalkingItem, HopsOffABlockBumpedUnderIt) {
    Game g({floor_room("place 1 block_coin 200 128\n")});
    g.frames(3);
    rt::Instance* block = g.find("block_coin");
    rt::Instance* m = g.make("mushroom", 200, 112);
    // Held still so that it stays above the block until the bump.
    m->hspeed = 0;
    g.frames(3);
    EXPECT_EQ(double(m->y), 112);
    ASSERT_TRUE(velto::sidebump(*block, false));
    int hop = -1;
    for (int n = 1; n <= 8 && hop < 0; ++n) {
        g.frames(1);
        if (m->vspeed == -4) hop = n;
    }
    EXPECT_EQ(hop, 3);  // once the rising block, 4 pixels up, reaches its lower body
}

TEST(StandingItem, FallsOntoTheFloorAndLeavesTheRoomOnAnySide) {
    Game g({floor_room("")});
    g.frames(2);
    rt::Instance* f = g.make("iceflower", 100, 120);
    EXPECT_EQ(double(f->hspeed), 0);
    g.frames(40);
    EXPECT_EQ(double(f->y), kFloor - 16);
    EXPECT_EQ(double(f->vspeed), 0);
    EXPECT_EQ(f->gravity, 0);
    EXPECT_EQ(f->sprite.get(), rt::find_sprite("spr_iceflower"));

    g.make("carrot", -40, 100);
    g.frames(1);
    EXPECT_EQ(g.count("carrot"), 0);
}

TEST(Leaf, RisesThenDriftsDownThroughFloorsAndLeavesAtTheBottom) {
    Game g({floor_room("")});
    g.frames(2);
    rt::Instance* leaf = g.make("leaf", 100, 120);
    // The loop below needs the id to learn that the leaf has gone before touching the pointer.
    rt::InstanceId id = leaf->id();
    g.frames(15);
    EXPECT_EQ(double(leaf->y), 120 - 45);  // 3 pixels a frame out of its block
    g.frames(1);
    EXPECT_EQ(double(leaf->vspeed), 0);
    EXPECT_EQ(velto::number_field(*leaf, "ready"), 1);
    bool faced_left = false, faced_right = false, below_floor = false;
    int n = 0;
    // The bound makes a leaf that never leaves fail the check after the loop instead of hanging
    // the test.
    for (; n < 4000 && g.world.get(id); ++n) {
        g.frames(1);
        // The leaf may be removed during the frame just run, so it is looked up again before its
        // fields are read.
        if (!g.world.get(id)) break;
        faced_left = faced_left || leaf->frame == 0;
        faced_right = faced_right || leaf->frame == 1;
        below_floor = below_floor || leaf->y > kFloor;
        EXPECT_EQ(leaf->depth, -1);
    }
    EXPECT_LT(n, 4000);
    EXPECT_TRUE(faced_left && faced_right);
    EXPECT_TRUE(below_floor);
}

}  // namespace
