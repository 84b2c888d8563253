// The lit bomb sparks at 100 frames and goes off at 200, in the hands or not, and a room change
// lights a new one; the walking bombs leave it; the parachuting bomb lands and sets the timed
// walking bomb going; the hero's shots fizzle on all three bombs that walk or sink.
#include <string>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::global;

std::string look_of(const rt::Instance* i) { return i ? rt::sprite_name(i->sprite) : "(none)"; }

constexpr double kRest = 176;  // a 16-pixel thing standing on the floor

// Runs until `cls` is gone, at most `limit` frames; the frames it took.
int frames_until_gone(Game& g, rt::InstanceId id, int limit) {
    for (int n = 1; n <= limit; ++n) {
        g.frames(1);
        if (!g.world.get(id)) return n;
    }
    return -1;
}

TEST(LitBomb, LeftAloneItSparksAfter100FramesAndGoesOffAt200WhereItLies) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* b = make("wickle_hold", 200, kRest);
    rt::InstanceId id = b->id();
    g.frames(99);
    EXPECT_EQ(double(b->anim_speed), 0);
    g.frames(1);
    EXPECT_EQ(double(b->anim_speed), 0.3);
    EXPECT_EQ(frames_until_gone(g, id, 200), 100);
    rt::Instance* blast = g.find("explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(double(blast->x), 200);
    EXPECT_EQ(double(blast->y), kRest);
}

// Picked up with the run key, it turns with the hero; going off in his hands it empties them and
// the blast hurts him.
TEST(LitBomb, InTheHandsItTurnsWithTheHeroAndGoingOffEmptiesThemAndHurtsHim) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 100 160\n")});
    g.frames(2);
    global.state = velto::Form::big;
    Velto* v = g.hero();
    rt::Instance* b = make("wickle_hold", v->x - 8, kRest);
    rt::InstanceId id = b->id();
    g.press(velto::runkey);
    g.frames(1);
    ASSERT_EQ(velto::number_field(*b, "held"), 1);
    EXPECT_EQ(v->holding, velto::Holding::in_front);
    EXPECT_EQ(velto::number_field(*b, "thrown"), 1);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*b, "direct"), 1);
    g.press(rt::Key::Left);
    g.frames(3);
    g.release(rt::Key::Left);
    EXPECT_EQ(velto::number_field(*b, "direct"), -1);
    EXPECT_GT(frames_until_gone(g, id, 200), 0);
    EXPECT_EQ(v->holding, velto::Holding::empty);
    g.frames(1);
    EXPECT_EQ(v->invincible, 1);  // hurt by the blast
    EXPECT_EQ(global.state, velto::Form::small);
}

// Carried through a room change, a new bomb arrives held, with its look, and a fuse from 200.
TEST(LitBomb, CarriedIntoTheNextRoomItArrivesHeldWithItsLookAndAFreshFuse) {
    ensure_enemy_sounds();
    testing_passage::Game g({floor_room("place 1 persistent 0 0\nplace 2 velto 100 160\n", "rmBombOut"),
                             floor_room("place 20 velto 100 160\nplace 21 camera 0 0\n", "rmBombIn")});
    g.frames(2);
    rt::Instance* b = make("wickle_hold", g.hero()->x - 8, kRest);
    b->sprite = rt::find_sprite("spr_fusetle_bomb");
    g.press(velto::runkey);
    g.frames(150);  // 50 frames of fuse left
    ASSERT_EQ(velto::number_field(*b, "held"), 1);
    rt::goto_room(1);
    ASSERT_TRUE(g.run_until_room("rmBombIn", 5));
    rt::Instance* again = g.find("wickle_hold");
    ASSERT_NE(again, nullptr);
    rt::InstanceId id = again->id();
    EXPECT_EQ(again->alarm[2], 200);  // lit anew
    g.frames(40);                     // the fade-in, while the room stands still
    EXPECT_EQ(velto::number_field(*again, "held"), 1);
    EXPECT_EQ(look_of(again), "spr_fusetle_bomb");
    EXPECT_EQ(g.hero()->holding, velto::Holding::in_front);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*again, "direct"), 1);  // the tail bomb always faces right
    const int left = again->alarm[2];
    EXPECT_GT(left, 150);
    EXPECT_EQ(frames_until_gone(g, id, 250), left);
}

// A stomp and a knock-over leave a lit bomb: the walking bomb's faces the way it walked, the
// tail bomb has its own look; the tail bomb's corpse is its bomb.
TEST(WalkingBombs, StompedOrKnockedOverTheyLeaveALitBomb) {
    struct Case {
        const char* cls;
        int spin;
        double dy;
        const char* look;
        int direct;
    } cases[] = {{"wickle", 0, 0, "spr_wickle_hold", -1},
                 {"wickle", 1, -2, "spr_wickle_hold", -1},
                 {"fusetle", 0, -2, "spr_fusetle_bomb", 0},
                 {"fusetle", 1, -2, "spr_fusetle_bomb", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.spin ? " tail spin" : " stomp"));
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 300 40\n")});
        g.frames(1);
        Velto* v = g.hero();
        rt::Instance* w = make(c.cls, 100, kRest);
        w->alarm[ContactEnemy::facetimer] = 0;
        velto::set_number_field(*w, "direct", -1);
        if (c.spin) {
            global.state = velto::Form::leaf;
            v->x = 92;
            v->y = kRest - 16;
            v->invincible = 1;
            make("spinner", v->x, v->y);
        } else {
            hold_in_air(*v, 100, kRest - 28);
        }
        g.frames(1);
        EXPECT_EQ(count_of(c.cls), 0);
        rt::Instance* b = g.find("wickle_hold");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(double(b->x), 92);
        EXPECT_EQ(double(b->y), kRest + c.dy);
        EXPECT_EQ(look_of(b), c.look);
        EXPECT_EQ(velto::number_field(*b, "direct"), c.direct);
        if (c.spin) { EXPECT_EQ(double(b->vspeed), -3); }
    }
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* f = make("fusetle", 100, kRest);
    make("explosion", 92, kRest);
    g.frames(1);
    rt::Instance* corpse = g.find("enemy_dead");
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(look_of(corpse), "spr_fusetle_bomb");
    EXPECT_EQ(double(corpse->x), 92);
    EXPECT_EQ(double(corpse->y), kRest + 16);
    (void)f;
}

TEST(WalkingBombs, AFireballFizzlesOnEachOfThem) {
    for (const char* cls : {"wickle", "fusetle", "wickle_parachute"}) {
        SCOPED_TRACE(cls);
        ensure_enemy_sounds();
        testing_game::ensure_sound("snd_bump");
        Game g({floor_room("")});
        g.frames(1);
        const double y = std::string(cls) == "wickle_parachute" ? 80 : kRest;  // sinking, in the air
        rt::InstanceId w = make(cls, 100, y)->id();
        rt::Instance* shot = make("fireball", 96, y + 4);
        shot->sprite = rt::find_sprite("tf_box16");
        rt::InstanceId shot_id = shot->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(shot_id), nullptr);
        EXPECT_NE(g.world.get(w), nullptr);
        EXPECT_EQ(rt::score(), 0);
        EXPECT_EQ(count_of("enemy_dead"), 0);
    }
}

// It sinks at 0.5 from its third frame, lands 16 above the floor facing the hero, and 8 frames
// later a timed walking bomb sets off toward him at 1.
TEST(ParachuteBomb, ItLandsFacesTheHeroAndSetsAWalkingBombGoing) {
    for (double hero_x : {40.0, 300.0}) {
        SCOPED_TRACE(hero_x);
        Game g({floor_room("place 1 wickle_parachute 100 150\nplace 2 velto " + std::to_string(hero_x) + " 160\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        rt::Instance* p = g.find("wickle_parachute");
        g.frames(2);
        EXPECT_EQ(double(p->vspeed), 0.5);
        int n = 0;
        while (velto::number_field(*p, "ready") == 0 && n < 100) {
            g.frames(1);
            ++n;
        }
        EXPECT_EQ(double(p->y), kRest);
        EXPECT_EQ(double(p->vspeed), 0);
        EXPECT_EQ(look_of(p), "spr_cannonbomb");
        const int face = hero_x < 100 ? -1 : 1;
        EXPECT_EQ(double(p->xscale), face);
        rt::InstanceId id = p->id();
        EXPECT_EQ(frames_until_gone(g, id, 20), 8);
        rt::Instance* bomb = g.find("cannonbomb");
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(double(bomb->x), 100 + face);  // made at its place, and one move on
        EXPECT_EQ(double(bomb->hspeed), face);
    }
}

// The timed walking bomb walks 150 frames, stands flashing 50 and blows up where it stands; a
// stomp before that leaves a flattened corpse and no blast.
TEST(TimedWalkingBomb, ItWalksFlashesAndBlowsUpOrIsStompedFirst) {
    Game g({floor_room("")});
    g.frames(1);
    rt::Instance* b = make("cannonbomb", 100, kRest);
    b->hspeed = 1;
    rt::InstanceId id = b->id();
    g.frames(149);
    EXPECT_EQ(double(b->hspeed), 1);
    g.frames(1);
    EXPECT_EQ(double(b->hspeed), 0);
    EXPECT_EQ(look_of(b), "spr_cannonbomb2");
    const double x = b->x, y = b->y;
    EXPECT_EQ(frames_until_gone(g, id, 60), 50);
    rt::Instance* blast = g.find("explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(double(blast->x), x - 8);
    EXPECT_EQ(double(blast->y), y);

    ensure_enemy_sounds();
    Game h({floor_room("place 1 velto 300 40\n")});
    h.frames(1);
    rt::Instance* s = make("cannonbomb", 100, kRest);
    s->vspeed = 0;
    hold_in_air(*h.hero(), 100, kRest - 28);
    h.frames(1);
    EXPECT_EQ(count_of("cannonbomb"), 0);
    rt::Instance* flat = h.find("enemy_stomped");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(look_of(flat), "spr_cannonbomb");
    EXPECT_EQ(rt::score(), 100);
    h.frames(250);
    EXPECT_EQ(count_of("explosion"), 0);
}

}  // namespace
