// The tail spin and the statue that stand in for the hero: how long each lasts, what it follows,
// what the spin hits and what the statue guards.
#include "enemies/walkers/contract.hpp"
#include "frame/fields.hpp"
#include "player/form_scene.hpp"
#include "player/hero.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using rt::Key;
using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::Form;
using velto::global;
using velto::Velto;

int count(const char* cls) { return rt::count(rt::find_class(cls)); }
rt::Instance* make(const char* cls, double x, double y) { return rt::create(rt::find_class(cls), x, y); }
std::string sprite_name(const rt::Instance& i) { return rt::sprite_def(i.sprite)->name; }

using Scene = testing_player::FormScene;

// ---------------------------------------------------------------- the tail spin

TEST(TailSpin, TurnsOnceInTheHerosPlaceWithTheFormsLook) {
    struct Case {
        Form form;
        const char* look;
    } cases[] = {{Form::leaf, "spr_spinner"}, {Form::ruffko, "spr_velto_ruffko_spin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        Scene s(c.form);
        s.tap(velto::firekey);
        rt::Instance* spin = s.g.find("spinner");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(sprite_name(*spin), c.look);
        EXPECT_EQ(rt::sprite_def(spin->mask)->name, "spr_spinner") << "both tails reach alike";
        EXPECT_EQ(s.g.starts_of("snd_spin"), 1);
        EXPECT_FALSE(s.v->visible);
        // It follows him, in his colour.
        s.v->x = 130;
        s.v->color = 255;
        s.g.frames(1);
        EXPECT_EQ(spin->x, 130);
        EXPECT_EQ(spin->y, s.v->y);
        EXPECT_EQ(spin->blend, 255);
        // One turn of four frames at 0.3 a frame: 14 frames in all.
        s.g.frames(11);
        EXPECT_EQ(count("spinner"), 1);
        EXPECT_FALSE(s.v->visible);
        s.g.frames(1);
        EXPECT_EQ(count("spinner"), 0);
        EXPECT_TRUE(s.v->visible);
    }
}

TEST(TailSpin, EndsWhenTheFormChangesOrTheHeroIsGone) {
    Scene s(Form::leaf);
    s.tap(velto::firekey);
    global.state = Form::big;
    s.g.frames(1);
    EXPECT_EQ(count("spinner"), 0);
    EXPECT_TRUE(s.v->visible);

    Scene t(Form::ruffko);
    t.tap(velto::firekey);
    rt::destroy(t.v);
    t.g.frames(1);
    EXPECT_EQ(count("spinner"), 0);
}

// Three walkers just out of the hero's reach but within the tail's: each dies and pays up the
// spin's own chain, while his stomp chain stays where it was.
TEST(TailSpin, ThreeEnemiesPayOneHundredTwoHundredAndFourHundred) {
    Scene s(Form::leaf);
    s.v->hitpoint = 5;
    for (double x : {106.0, 107.0, 77.0}) make("grubbit", x, 176)->alarm[velto::ContactEnemy::facetimer] = 0;
    s.tap(velto::firekey);
    s.g.frames(1);
    EXPECT_EQ(count("grubbit"), 0);
    for (const char* pop : {"100pts", "200pts", "400pts"}) EXPECT_EQ(count(pop), 1) << pop;
    EXPECT_EQ(rt::score(), 700);
    EXPECT_EQ(velto::number_field(*s.g.find("spinner"), "hitpoint"), 3);
    EXPECT_EQ(s.v->hitpoint, 5);
    EXPECT_EQ(global.state, Form::leaf) << "not hurt";
}

// A coin block beside his head is bumped from the side once and pays its coin.
TEST(TailSpin, BumpsABlockBesideTheHeroOnce) {
    Scene s(Form::leaf, "place 2 block_coin 105 160\n");
    rt::Instance* block = s.g.find("block_coin");
    ASSERT_NE(block, nullptr);
    s.tap(velto::firekey);
    EXPECT_EQ(velto::number_field(*block, "ready"), 1);
    EXPECT_EQ(double(block->vspeed), -2);
    s.g.frames(15);
    ASSERT_EQ(count("spinner"), 0);
    EXPECT_EQ(s.g.starts_of("snd_bump"), 1);
    EXPECT_EQ(sprite_name(*block), "spr_qblock_empty");
    EXPECT_EQ(global.state, Form::leaf);
}

// ---------------------------------------------------------------- the statue

// Pressed with the run key and Down held, for as long as they stay held.
struct StatueScene : Scene {
    StatueScene() : Scene(Form::ruffko) {
        g.press(velto::runkey);
        g.press(Key::Down);
        v->hspeed = 1;
        tap(velto::firekey);
    }
};

TEST(Statue, HiddenEightFramesBlinkingFromNinetyGoneAtOneHundredAndTwenty) {
    StatueScene s;
    rt::Instance* st = s.g.find("statue");
    ASSERT_NE(st, nullptr);
    EXPECT_FALSE(s.v->visible);
    EXPECT_EQ(s.v->invincible, 1);
    EXPECT_EQ(double(s.v->hspeed), 0);
    EXPECT_EQ(s.g.starts_of("snd_magic"), 1);
    rt::Instance* puff = s.g.find("statuesmoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->y, st->y + 8);
    std::string shown, alpha;
    for (int n = 1; n <= 119; ++n) {
        if (n == 50) s.v->invincible = 0;  // whatever clears it, the statue keeps him safe
        s.g.frames(1);
        shown += st->visible ? '#' : '.';
        if (n >= 88 && n <= 96) alpha += st->alpha == 1 ? '1' : (st->alpha == 0.4 ? 'b' : '?');
        EXPECT_EQ(s.v->invincible, 1) << n;
        EXPECT_EQ(st->x, s.v->x);
        EXPECT_EQ(st->y, s.v->y);
    }
    EXPECT_EQ(shown, std::string(7, '.') + std::string(112, '#'));  // frames 1 to 119 after the press
    EXPECT_EQ(alpha, "11bb11bb1");                                 // frames 88 to 96
    EXPECT_EQ(count("statue"), 1);
    s.g.frames(1);
    EXPECT_EQ(count("statue"), 0);
    EXPECT_TRUE(s.v->visible);
    EXPECT_EQ(s.v->invincible, 0);
    EXPECT_EQ(s.g.starts_of("snd_magic"), 2);
}

TEST(Statue, EndsWhenTheRunKeyOrDownIsLetGo) {
    for (Key k : {velto::runkey, Key::Down}) {
        StatueScene s;
        s.g.frames(20);
        s.g.release(k);
        s.g.frames(1);
        EXPECT_EQ(count("statue"), 0);
        EXPECT_TRUE(s.v->visible);
        EXPECT_EQ(s.v->invincible, 0);
        EXPECT_EQ(s.g.starts_of("snd_magic"), 2);
    }
}

// Without the run key it ends at once; it takes the safety of a power-up with it.
TEST(Statue, WithoutTheRunKeyItEndsAtOnceAndEndsAnySafety) {
    Scene s(Form::ruffko);
    velto::hero::make_safe(*s.v, 60);
    s.g.press(Key::Down);
    s.tap(velto::firekey);
    EXPECT_EQ(count("statue"), 0);
    EXPECT_EQ(count("statuesmoke"), 2);
    EXPECT_EQ(s.g.starts_of("snd_magic"), 2);
    EXPECT_TRUE(s.v->visible);
    EXPECT_EQ(s.v->invincible, 0);
}

// A star aura keeps him safe past the statue's end, also when the aura has had its step in the
// frame the statue ends.
TEST(Statue, AStarAuraOutlastsItsEnd) {
    Scene s(Form::ruffko);
    rt::create(rt::find_class("invincibility"), s.v->x, s.v->y);  // steps before the statue
    s.g.press(velto::runkey);
    s.g.press(Key::Down);
    s.tap(velto::firekey);
    ASSERT_EQ(count("statue"), 1);
    s.g.frames(20);
    s.g.release(velto::runkey);
    s.g.frames(1);
    EXPECT_EQ(count("statue"), 0);
    EXPECT_EQ(s.v->invincible, 1);
}

TEST(Statue, GoesWithTheHero) {
    StatueScene s;
    rt::destroy(s.v);
    s.g.frames(1);
    EXPECT_EQ(count("statue"), 0);
    EXPECT_EQ(s.g.starts_of("snd_magic"), 2);
}

}  // namespace
