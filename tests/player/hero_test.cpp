// The hero as other classes meet him (hero.hpp), and his codes, which stay numbers in level data
// and the dump.
#include <nlohmann/json.hpp>

#include "player/hero.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::Form;
using velto::global;
using velto::Holding;
using velto::Velto;
namespace hero = velto::hero;

// In this room the hero stands on the floor from the first frames, so no fall disturbs the values
// checked.
const std::string kFlat = floor_room("place 1 velto 100 160\n");

// The calls take any instance, so a caller need not check what it touched: on another class the
// actions change nothing and the queries give neutral answers.
TEST(HeroInterface, LeavesAnythingButTheHeroAlone) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    rt::Instance* block = rt::create(rt::find_class("solid"), 300, 100);
    ASSERT_NE(block, nullptr);
    hero::hurt(*block);
    hero::bounce(*block);
    hero::make_safe(*block, 60);
    hero::take_into_hands(*block, Holding::overhead);
    hero::empty_hands_next_frame(*block);
    hero::kick(*block);
    hero::start_jump(*block, -4);
    hero::start_climbing(*block);
    EXPECT_EQ(block->vspeed, 0);
    EXPECT_EQ(block->gravity, 0);
    // A hurt starts an alarm on the hero, so a call that took the block for him could show up
    // here.
    for (int a = 0; a < rt::kAlarmCount; ++a) EXPECT_EQ(block->alarm[a], 0) << "alarm " << a;
    EXPECT_FALSE(hero::spinning(*block) || hero::invincible(*block) || hero::on_feet(*block) ||
                 hero::climbing(*block) || hero::jumping(*block) || hero::ducking(*block) || hero::running(*block));
    EXPECT_EQ(hero::holding(*block), Holding::empty);
    // Facing has no empty value, so anything but the hero counts as facing right.
    EXPECT_EQ(hero::facing(*block), 1);
    // Nor did any of it reach the hero.
    EXPECT_EQ(v->holding, Holding::empty);
    EXPECT_EQ(v->invincible, 0);
    EXPECT_EQ(v->iamkicking, 0);
    EXPECT_EQ(hero::find(), v);
}

TEST(HeroInterface, AHurtSparesHimWhileInvincibleAndCostsTheFormOtherwise) {
    Game g({kFlat});
    global.state = Form::big;
    g.frames(3);
    Velto* v = g.hero();
    // No frame runs before the second hurt, so this flag alone decides between the two outcomes.
    v->invincible = 1;
    hero::hurt(*v);
    EXPECT_EQ(global.state, Form::big);
    v->invincible = 0;
    hero::hurt(*v);
    EXPECT_EQ(global.state, Form::small);
    EXPECT_TRUE(hero::invincible(*v));
    EXPECT_EQ(v->alarm[Velto::invincibletimer], 120);

    // No frame follows, so -4 is still free of gravity. Jump::over is the phase a normal jump
    // enters once its key is let go or its rise slows.
    hero::bounce(*v);
    EXPECT_EQ(v->vspeed, -4);
    EXPECT_EQ(v->jumpnow, velto::Jump::over);
}

TEST(HeroInterface, HandsLetGoFromTheNextFrameAndTheKickLastsTenFrames) {
    Game g({kFlat});
    g.frames(3);
    Velto* v = g.hero();
    hero::take_into_hands(*v, Holding::overhead);
    EXPECT_FALSE(hero::hands_empty(*v));
    // The release is only noted here; he still holds the thing until the next frame has run.
    hero::empty_hands_next_frame(*v);
    EXPECT_EQ(hero::holding(*v), Holding::overhead);
    g.frames(1);
    EXPECT_TRUE(hero::hands_empty(*v));

    hero::kick(*v);
    // Checking after 9 frames and again after the 10th pins the exact length.
    g.frames(9);
    EXPECT_EQ(v->iamkicking, 1);
    g.frames(1);
    EXPECT_EQ(v->iamkicking, 0);
}

TEST(HeroCodes, AreNumbersInRoomFilesAndTheDump) {
    // At y 100 he starts well above the floor, so state 2 still holds after the frame below.
    Game g({floor_room("place 1 velto 100 100 state=2 holding=1 jumpnow=2\n")});
    g.frames(1);
    Velto* v = g.hero();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->state, velto::HeroState::in_air);
    EXPECT_EQ(v->holding, Holding::overhead);
    EXPECT_EQ(v->jumpnow, velto::Jump::over);
    global.state = Form::penguin;
    global.drubo = velto::Mount::shoe;
    global.ycolor = velto::MountColor::blue;
    global.shallihold = Holding::in_front;

    const nlohmann::json dump = nlohmann::json::parse(rt::dump_snapshot(g.world));
    const nlohmann::json& values = dump["values"];
    // Plain numbers instead of enum names, so renumbering an enum fails here before it breaks
    // level data.
    EXPECT_EQ(values["state"], 14);
    EXPECT_EQ(values["drubo"], 2);
    EXPECT_EQ(values["ycolor"], 3);
    EXPECT_EQ(values["shallihold"], 2);
    int heroes = 0;
    for (const nlohmann::json& i : dump["instances"]) {
        if (i["class"] != "velto") continue;
        ++heroes;
        EXPECT_EQ(i["fields"]["state"], 2);
        EXPECT_EQ(i["fields"]["holding"], 1);
        EXPECT_EQ(i["fields"]["jumpnow"], 2);
    }
    // Without this count, a dump lacking the hero would skip the loop's checks and pass.
    EXPECT_EQ(heroes, 1);
}

}  // namespace
