// How items reach the hero: the sprout, the falling reserve item, the grass launch, the note-block
// drop and the chest prize.
#include "frame/camera.hpp"
#include "stage/blockparent.hpp"
#include "items/item_codes.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using testing_items::look_of;
using velto::global;
using velto::Velto;

// ---------------------------------------------------------------- the sprout

TEST(Sprout, LeavesItsBlockByTheFreeSide) {
    // The block's cell is (160, 128); solids may stand above, left and right of it.
    struct Case {
        const char* name;
        bool above, left, right;
        // Held as text because it goes straight into the room description as the hero's x.
        const char* hero;  // where the hero stands, or nullptr
        double hspeed, vspeed;
    } cases[] = {
        {"open above", false, true, true, nullptr, 0, -0.5},
        {"ceiling, both sides walled", true, true, true, nullptr, 0, 0.5},
        {"ceiling, wall on the left", true, true, false, nullptr, 0.5, 0},
        {"ceiling, wall on the right", true, false, true, nullptr, -0.5, 0},
        {"ceiling, hero to the left", true, false, false, "100", -0.5, 0},
        {"ceiling, hero to the right", true, false, false, "250", 0.5, 0},
        {"ceiling, no hero", true, false, false, nullptr, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string room;
        if (c.above) room += "place 11 solid 160 112\n";
        if (c.left) room += "place 12 solid 144 128\n";
        if (c.right) room += "place 13 solid 176 128\n";
        if (c.hero) room += std::string("place 14 velto ") + c.hero + " 160\n";
        // The sprout's cell itself stays empty of solids: 112 is the cell above it, 144 the one to
        // the left and 176 the one to the right.
        Game g({floor_room(room)});
        g.frames(3);
        rt::Instance* s = g.make("powerupsprout", 160, 128);
        s->sprite = rt::find_sprite("spr_mushroom");
        // No frame runs after make, so the way out is chosen on creation, from the solids and the
        // hero present then. With both sides free it heads for the hero, so 100 gives -0.5 and 250
        // gives 0.5, and without a hero it goes right.
        EXPECT_EQ(double(s->hspeed), c.hspeed);
        EXPECT_EQ(double(s->vspeed), c.vspeed);
    }
}

TEST(Sprout, BecomesItsItemThirtyTwoFramesAfterItsBlockReleasesIt) {
    Game g({floor_room("place 2 block_sprout 160 128 sprout=1\n")});
    global.state = 1;
    g.frames(2);
    ASSERT_TRUE(velto::sidebump(*g.find("block_sprout"), false));
    // The bump has to play out first, since the block makes the sprout when it is home again and
    // not when it is struck.
    g.frames(8);  // the bump; the block is home and releases
    rt::Instance* s = g.find("powerupsprout");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(look_of(s), "spr_fireflower");
    EXPECT_EQ(s->xstart, 160);
    EXPECT_EQ(s->ystart, 128);
    EXPECT_GT(s->depth, g.find("block_sprout")->depth);  // drawn behind its block
    // The sound starts in the sprout's first step, not on its creation, which leaves the block
    // time to give it a look.
    g.frames(1);
    EXPECT_EQ(g.starts_of("snd_sprout"), 1);
    EXPECT_EQ(s->frame, 0);  // shown still while it emerges
    // With the frame above this makes 31, one short of the change. The single frame after it pins
    // the change to the 32nd.
    g.frames(30);
    EXPECT_EQ(g.count("powerupsprout"), 1);
    EXPECT_EQ(g.count("fireflower"), 0);
    g.frames(1);
    EXPECT_EQ(g.count("powerupsprout"), 0);
    rt::Instance* f = g.find("fireflower");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->xstart, 160);
    // 32 frames at 0.5 are 16 px, so 128 - 16 = 112.
    EXPECT_EQ(f->ystart, 112);  // one cell up
}

// The look alone decides the class. Several looks can share one, as with hatch and getshoe, so the
// item must also carry the look over. Looks without a class, such as spr_leaf, end in nothing.
TEST(Sprout, TurnsIntoTheClassItsLookNames) {
    struct Case {
        const char* look;
        const char* cls;       // nullptr: nothing
        const char* cls_look;  // the look it then shows
    } cases[] = {
        {"spr_mushroom", "mushroom", "spr_mushroom"},   {"spr_beeshroom", "beeshroom", "spr_beeshroom"},
        {"spr_penguinsuit", "penguinsuit", "spr_penguinsuit"}, {"spr_1up", "1up", "spr_1up"},
        {"spr_poison", "poison", "spr_poison"},         {"spr_star", "star", "spr_star"},
        {"spr_spring", "spring", "spr_spring"},         {"spr_eswitch", "eswitch", "spr_eswitch"},
        {"spr_hatch", "hatch", "spr_hatch"},            {"spr_hatch_y", "hatch", "spr_hatch_y"},
        {"spr_tumbelshoe", "getshoe", "spr_tumbelshoe"}, {"spr_cumbrashoe", "getshoe", "spr_cumbrashoe"},
        {"spr_3upmoon", "3upmoon", "spr_3upmoon"},      {"spr_key", "key", "spr_key"},
        {"spr_leaf", nullptr, nullptr},
        {"spr_qblock", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Game g({floor_room("")});
        g.frames(2);
        rt::Instance* s = g.make("powerupsprout", 160, 64);
        // The look must be set before the first frame, because a sprout without one is gone after
        // a single frame.
        s->sprite = rt::find_sprite(c.look);
        // Counted with the sprout included, so one fewer afterwards means that it went and that
        // nothing took its place.
        size_t before = g.world.instance_count();
        g.frames(32);
        EXPECT_EQ(g.count("powerupsprout"), 0);
        if (!c.cls) {
            EXPECT_EQ(g.world.instance_count(), before - 1);
            continue;
        }
        rt::Instance* thing = g.find(c.cls);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(look_of(thing), c.cls_look);
    }
}

// Whatever makes a sprout must give it a look before its first step. Otherwise it vanishes there,
// with no sound and no item.
TEST(Sprout, WithoutALookGoesSilentlyAfterOneFrame) {
    Game g({floor_room("")});
    g.frames(2);
    g.make("powerupsprout", 160, 128);
    g.frames(1);
    EXPECT_EQ(g.count("powerupsprout"), 0);
    EXPECT_EQ(g.starts_of("snd_sprout"), 0);
}

// ---------------------------------------------------------------- the reserve item

// The hero stands under the drop point (the view's left edge + 152) or far from it.
std::string reserve_room(int hero_x) { return floor_room("place 1 velto " + std::to_string(hero_x) + " 160\n"); }

TEST(ReserveItem, TheItemKeyDropsItFromTheTopOfTheView) {
    Game g({reserve_room(160)});
    global.state = 1;
    global.reserveitem = 2;
    g.frames(5);
    // A filled reserve stays put until the key is pressed.
    EXPECT_EQ(g.count("reserveitem"), 0);
    g.press(velto::itemkey);
    g.frames(1);
    rt::Instance* r = g.find("reserveitem");
    ASSERT_NE(r, nullptr);
    // The reserve is emptied when the item drops, not when it is caught. The rule for storing an
    // old item therefore meets an empty reserve.
    EXPECT_EQ(global.reserveitem, 0);
    EXPECT_EQ(look_of(r), "spr_fireflower");
    EXPECT_EQ(double(r->x), rt::view().x + 152);
    // Made during the frame's key events, it has fallen once by the frame's end.
    const double y0 = r->y;
    EXPECT_EQ(y0, rt::view().y + 8 + 1);
    EXPECT_EQ(g.starts_of("snd_reserve"), 1);
    // It falls a pixel a frame and blinks every 4 frames.
    std::string blink;
    // The string starts with three marks, not four, because the first of the four opaque frames
    // passed before the loop. After that come four faint, four opaque and the start of the next
    // faint run.
    for (int n = 0; n < 12; ++n) {
        g.frames(1);
        blink += r->alpha < 1 ? 'o' : '#';
    }
    EXPECT_EQ(double(r->y), y0 + 12);
    EXPECT_EQ(blink, "###oooo####o");
    EXPECT_EQ(r->anim_speed, 0.15);  // a flower keeps blooming
}

// The drop empties the reserve before the catch. With form 1 and reserve 2, the hero takes form 2
// and his old 1 is stored; with form 3 and reserve 1, he keeps 3 and the 1 goes back into the
// reserve.
TEST(ReserveItem, CaughtItAppliesTheRuleWithoutPoints) {
    struct Case {
        int form, reserve;
        int form_after, reserve_after;
        const char* sound;
    } cases[] = {
        {1, 2, 2, 1, "snd_gotcha"},  // a big hero stores the growth item
        {3, 5, 5, 3, "snd_gotcha"},
        {0, 1, 1, 0, "snd_jwin"},
        {3, 1, 3, 1, "snd_jwin"},    // the reserve was emptied by the drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " reserve " << c.reserve);
        Game g({reserve_room(160)});
        global.state = c.form;
        global.reserveitem = c.reserve;
        g.frames(5);
        g.press(velto::itemkey);
        g.frames(1);
        Velto* v = g.hero();
        int n = 0;
        // Ends when the item is gone, whether caught or fallen out. The form, reserve and sounds
        // checked below show that it was caught.
        for (; n < 300 && g.count("reserveitem") > 0; ++n) g.frames(1);
        ASSERT_LT(n, 300);
        EXPECT_EQ(global.state, c.form_after);
        EXPECT_EQ(global.reserveitem, c.reserve_after);
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(g.starts_of(c.sound), 1);
        EXPECT_EQ(g.starts_of("snd_retrieve"), 1);
        // The usual power-up sound must stay silent, as a caught reserve item plays snd_retrieve
        // and the sound of its own case instead.
        EXPECT_EQ(g.starts_of("snd_powerup"), 0);
        EXPECT_EQ(v->invincible, 1);
    }
}

// An unknown code is used up like any other: the reserve ends at 0, no item is left falling and
// the form does not change.
TEST(ReserveItem, AReserveThatNamesNoItemDropsNothingToTake) {
    Game g({reserve_room(160)});
    global.state = 1;
    global.reserveitem = 99;  // as a damaged save might hold
    g.frames(5);
    g.press(velto::itemkey);
    g.frames(3);
    EXPECT_EQ(g.count("reserveitem"), 0);
    EXPECT_EQ(global.reserveitem, 0);
    EXPECT_EQ(global.state, 1);
}

TEST(ReserveItem, MissedItFallsThroughTheFloorAndOutOfTheRoom) {
    Game g({reserve_room(300)});
    global.state = 1;
    global.reserveitem = 1;
    g.frames(5);
    g.press(velto::itemkey);
    g.frames(1);
    rt::Instance* r = g.find("reserveitem");
    ASSERT_NE(r, nullptr);
    // The item is destroyed during the loop, so its life is followed by id, not through the
    // pointer.
    rt::InstanceId id = r->id();
    bool below_floor = false;
    int n = 0;
    for (; n < 400 && g.world.get(id); ++n) {
        // Read before the frame, while the item is known to exist. Going below the floor line
        // shows that it passes through and is not removed on landing.
        below_floor = below_floor || r->y > kFloor;
        g.frames(1);
    }
    EXPECT_LT(n, 400);
    EXPECT_TRUE(below_floor);
    // A missed item is lost: it does not return to the reserve.
    EXPECT_EQ(global.reserveitem, 0);
    EXPECT_EQ(global.state, 1);
}

TEST(ReserveItem, DropsByItselfWhenTheHeroShrinksToSmall) {
    Game g({reserve_room(100)});
    global.state = 1;
    global.reserveitem = 4;
    g.frames(5);
    // The hurt takes the hero from form 1 to small. No key is pressed, so the drop must come from
    // the shrinking itself.
    rt::user_event(g.hero(), Velto::hurt_event);
    g.frames(1);
    rt::Instance* r = g.find("reserveitem");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(global.reserveitem, 0);
    // The look is read one frame after the drop is found, when the falling item has taken its
    // step.
    g.frames(1);
    EXPECT_EQ(look_of(r), "spr_leaf");
    EXPECT_EQ(r->frame, 2);  // a stored leaf, shown still
    EXPECT_EQ(r->anim_speed, 0);
}

// ---------------------------------------------------------------- grass and note block

TEST(GrassLaunch, HopsAndBecomesItsItemAtTheTopMovingItsWay) {
    struct Case {
        const char* look;  // nullptr: its own look
        bool ceiling;
        const char* cls;
        // Gravity raises the speed from -4 to 0 after 32 frames and to 0.125 after 33, so step 34
        // is the first to see it above 0. Under the ceiling there are 16 px to rise: four motions
        // cover 14.75 and the fifth would pass it, so the change comes early, at 7.
        int frames;  // until it turns
    } cases[] = {
        // Rising from -4 at 0.125 a frame, its speed is above 0 in the 34th step.
        {nullptr, false, "mushroom", 34},
        {"spr_star", false, "star", 34},
        {"spr_poison", true, "poison", 7},
        {"spr_fireflower", false, nullptr, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look ? c.look : "own look");
        Game g({floor_room(c.ceiling ? "place 5 solid 96 144\n" : "")});
        g.frames(2);
        rt::Instance* l = g.make("grasspowerup", 96, 176);
        // Set after make, as whatever launches it would do. The item it becomes must take over
        // this sideways speed unchanged.
        l->hspeed = -1;
        if (c.look) l->sprite = rt::find_sprite(c.look);
        // Stopping one frame short and then adding one fixes the exact frame of the change, not
        // just an upper limit.
        g.frames(c.frames - 1);
        EXPECT_EQ(g.count("grasspowerup"), 1);
        g.frames(1);
        EXPECT_EQ(g.count("grasspowerup"), 0);
        // A flower look has no item here, so the check ends with the launch having disappeared.
        if (!c.cls) continue;
        rt::Instance* item = g.find(c.cls);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(double(item->hspeed), -1);
        if (std::string(c.cls) == "star") {
            EXPECT_EQ(double(item->vspeed), 0.125);  // from rest, one frame of its gravity
        }
    }
}

TEST(NoteDrop, FallsOutOfItsBlockAndTurnsIntoItsItemAFrameAfterLanding) {
    // A note block's solid at (96, 128); the floor at 192.
    Game g({floor_room("place 5 solid 96 128\n")});
    g.frames(2);
    // Made inside the block's solid, so it must fall out of that solid and still be stopped by the
    // floor.
    rt::Instance* d = g.make("notepowerup", 96, 128);
    d->sprite = rt::find_sprite("spr_hammersuit");
    int landed = -1;
    for (int n = 1; n <= 60 && landed < 0; ++n) {
        g.frames(1);
        // Both conditions are needed, since a speed of 0 alone could also hold before it has begun
        // to fall. The floor is at 192, so it rests at 192 - 16 = 176.
        if (d->vspeed == 0 && d->y == kFloor - 16) landed = n;
    }
    ASSERT_GT(landed, 0);
    // In the landing frame it is still the drop. The item appears in the next one, and its start
    // is the landing place, not the block.
    EXPECT_EQ(g.count("hammersuit"), 0);
    g.frames(1);
    EXPECT_EQ(g.count("notepowerup"), 0);
    rt::Instance* h = g.find("hammersuit");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ystart, kFloor - 16);
}

// ---------------------------------------------------------------- the chest prize

TEST(ChestPrize, AfterOneHundredFramesTheRoomIsDoneAndThePrizeIsTaken) {
    struct Case {
        const char* name;
        const char* look;  // nullptr: a prize of 0
        int count_before;
        // slot is the inventory entry that gets the item's code, or 0 if none is written. With a
        // full count of 15 the last entry is overwritten and the count stays; 40 is treated as
        // full and -3 as empty, so that one goes to entry 1.
        int count_after, slot, lives_after;
    } cases[] = {
        {"first item", "spr_carrot", 0, 1, 1, 5},
        {"fourth item", "spr_leaf", 3, 4, 4, 5},
        {"full inventory", "spr_frogsuit", 15, 15, 15, 5},
        {"extra life", "spr_1up", 2, 2, 0, 6},
        {"no prize", nullptr, 2, 2, 0, 5},
        // Counts no save should hold stay inside the table.
        {"count above 15", "spr_carrot", 40, 15, 15, 5},
        {"negative count", "spr_carrot", -3, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 100 160\n")});
        g.frames(3);
        // Entry 0 is the count and 1 to 15 hold the items. Filling them with 9 makes a write to a
        // wrong entry show up against the copy taken below.
        global.inventory.fill(9);
        global.inventory[0] = c.count_before;
        const auto before = global.inventory;
        rt::Instance* p = g.make("getpowerup", 100, 120);
        if (c.look) p->sprite = rt::find_sprite(c.look);
        EXPECT_EQ(g.starts_of("snd_chest"), 1);
        g.frames(99);
        // It rises 0.5 a frame, so after 99 frames it is at 120 - 49.5 = 70.5. The room is not yet
        // marked as done; that comes with the 100th.
        EXPECT_EQ(double(p->y), 120 - 0.5 * 99);
        EXPECT_EQ(global.clear, 0);
        g.frames(1);
        EXPECT_EQ(g.count("getpowerup"), 0);
        EXPECT_EQ(global.clear, 1);
        EXPECT_EQ(g.count("smoke"), 1);
        // The lives and the inventory are read two frames after the prize disappears, which gives
        // what it leaves behind time to be taken.
        g.frames(2);
        EXPECT_EQ(rt::lives(), c.lives_after);
        EXPECT_EQ(global.inventory[0], c.slot ? c.count_after : c.count_before);
        for (int i = 1; i <= 15; ++i) {
            // Just the chosen entry may change, to the code that belongs to the look. The extra
            // life and the empty prize have slot 0, so there all 15 entries must match the copy.
            const int want = i == c.slot ? velto::item_code_of_look(rt::find_sprite(c.look)) : before[i];
            EXPECT_EQ(global.inventory[i], want) << "entry " << i;
        }
    }
}

}  // namespace
