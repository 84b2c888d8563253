// The enemy pipes and the range generators, the storm's bolt and its flames, the leaping fish.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using testing_terrain::kStandY;

void ensure_generator_sounds() {
    ensure_enemy_sounds();
    testing_game::ensure_sound("snd_crunge", 30);
    testing_game::ensure_sound("snd_flames", 30);
}

std::string place_hero(double x, double y = kStandY) {
    return "place 1 velto " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A 640 by 480 room without a camera (nothing sleeps), floors at y 332 and 448.
std::string tall_room(const std::string& extra) {
    return "room rmGenTall\nsize 640 480\ntiles 16 16 0 332\nlegend # solid\nrow " + std::string(40, '#') +
           "\nrow\nrow\nrow\nrow\nrow\nrow\nrow " + std::string(40, '#') + "\n" + extra;
}

// A room with the camera: the view follows the hero, off-view enemies sleep.
std::string camera_room(const std::string& extra) {
    return "room rmGenCam\nsize 1600 240\ntiles 16 16 0 192\nlegend # solid\nrow " + std::string(100, '#') +
           "\nplace 90 persistent 0 0\nplace 91 musicplayer 0 0 levelmusic=2 leveltime=500\n" + extra;
}

// ---------------------------------------------------------------- the enemy pipe

// At its 100th frame a pipe lets out the walker of its code on its side: behind it (depth 10)
// for 30 frames, keeping the way it was sent whatever its own start-up would choose.
TEST(Pipeenemygenerator, ReleasesItsWalkerOnItsSideBehindThePipe) {
    struct Case {
        int type, enemy;
        const char* cls;
        double x;  // where it comes out of a pipe at (400, 300), before its first step
        double hspeed;
    } cases[] = {
        {0, 1, "grubbit", 399, -0.5},
        {1, 1, "grubbit", 401, 0.5},
        {0, 2, "turtak", 407, -0.5},
        {1, 2, "turtak", 409, 0.5},
        {1, 3, "hardlebeetle", 409, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls + std::string(" type ") + std::to_string(c.type));
        // Without values a pipe sends grubbits left.
        const std::string values = c.type == 0 && c.enemy == 1
                                       ? ""
                                       : " type=" + std::to_string(c.type) + " enemy=" + std::to_string(c.enemy);
        Game g({tall_room("place 2 pipeenemygenerator 400 300" + values + "\n")});
        g.frames(1);
        g.world.view().x = 240;  // the pipe inside the view
        g.world.view().y = 160;
        g.run_to(99);
        EXPECT_EQ(count_of(c.cls), 0);
        g.run_to(100);
        rt::Instance* w = g.find(c.cls);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(double(w->x), c.x + c.hspeed);  // it has taken the step of the frame it came out in
        EXPECT_EQ(double(w->y), 316);
        EXPECT_EQ(double(w->hspeed), c.hspeed);
        EXPECT_EQ(double(w->depth), 10);
        EXPECT_EQ(g.find("pipeenemygenerator")->alarm[0], 200);
        g.run_to(129);
        EXPECT_EQ(double(w->depth), 10);
        EXPECT_EQ(double(w->hspeed), c.hspeed);  // no hero: its start-up would have sent it left
        g.run_to(130);
        EXPECT_EQ(double(w->depth), 0);
    }
}

// Code 4 draws one of the three anew for each release; a code outside 1 to 4 releases nothing.
TEST(Pipeenemygenerator, MixedCodeDrawsEachTimeAndUnknownCodesReleaseNothing) {
    Game g({tall_room("place 2 pipeenemygenerator 400 300 enemy=4 alarm[0]=1\n"
                      "place 3 pipeenemygenerator 200 300 enemy=5 alarm[0]=1\n"
                      "place 4 pipeenemygenerator 300 300 enemy=0 alarm[0]=1\n")});
    g.frames(1);
    g.world.view().x = 160;
    g.world.view().y = 160;
    std::set<std::string> seen;
    int elsewhere = 0;  // out of the pipes at 200 and 300
    for (int n = 0; n < 24 * 200; ++n) {
        g.frames(1);
        for (rt::Instance* i : g.world.everything()) {
            if (double(i->depth) != 10) continue;
            seen.insert(i->class_name());
            elsewhere += i->x < 350;
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"grubbit", "hardlebeetle", "turtak"}));
    EXPECT_EQ(elsewhere, 0);
}

// Six awake of the walker hold the pipe; six asleep far away do not; the
// clock runs on either way.
TEST(Pipeenemygenerator, SixAwakeOfItsWalkerHoldItAsleepOnesDoNot) {
    struct Case {
        double at;  // where the six stand
        const char* six;
        bool releases;
    } cases[] = {{150, "turtak", false}, {1400, "turtak", true}, {150, "grubbit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.six + std::string(" at ") + std::to_string(c.at));
        std::string room = place_hero(32) + "place 2 pipeenemygenerator 240 144 type=1 enemy=2\n";
        for (int i = 0; i < 6; ++i)
            room += "place " + std::to_string(10 + i) + " " + c.six + " " + std::to_string(c.at + 16 * i) + " 176\n";
        Game g({camera_room(room)});
        g.run_to(100);
        int released = 0;
        for (rt::Instance* i : g.world.everything()) released += double(i->depth) == 10;
        EXPECT_EQ(released, c.releases ? 1 : 0);
        EXPECT_EQ(g.find("pipeenemygenerator")->alarm[0], 200);
    }
}

// Far off view a pipe lets nothing out: its walkers would only sleep at once, one more every 200
// frames, to wake together. Its clock runs on.
TEST(Pipeenemygenerator, FarOffViewItReleasesNothingButKeepsItsClock) {
    Game g({camera_room(place_hero(32) + "place 2 pipeenemygenerator 1200 144 enemy=1\n")});
    g.run_to(700);
    int walkers = 0;
    for (rt::Instance* i : g.world.everything()) walkers += i->class_name() == std::string("grubbit");
    EXPECT_EQ(walkers, 0);
    EXPECT_EQ(g.find("pipeenemygenerator")->alarm[0], 200);  // it has just fired, as at 100, 300 and 500
}

// A pipe at the band's right end sends its walker out past it, where it falls asleep at once; it
// still comes forward 30 frames later.
TEST(Pipeenemygenerator, AWalkerAsleepMeanwhileStillComesForward) {
    Game g({camera_room(place_hero(32))});
    g.frames(3);
    const rt::View& v = g.world.view();
    rt::Instance* pipe = make("pipeenemygenerator", v.x + 319, 160);
    pipe->alarm[0] = 1;
    velto::set_number_field(*pipe, "type", 1);
    velto::set_number_field(*pipe, "enemy", 2);
    g.frames(2);
    rt::Instance* w = g.find_any("turtak");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->awake());
    EXPECT_EQ(double(w->depth), 10);
    g.frames(30);
    EXPECT_FALSE(w->awake());
    EXPECT_EQ(double(w->depth), 0);
}

// ---------------------------------------------------------------- the range generators

// From frame 80 a generator acts only with the hero strictly between `xmin` and `xmax`, then waits
// its period; out of range it looks every 10 frames, without a hero every 100.
TEST(RangeGenerators, ActFromFrame80OnlyWithTheHeroStrictlyInRange) {
    ensure_generator_sounds();
    struct Case {
        const char* cls;
        std::string range;
        const char* made;
        int count, period;
    } cases[] = {
        {"stormgenerator", "xmin=100", "lightning", 0, 10},   // the hero on `xmin`
        {"stormgenerator", "xmin=99", "lightning", 1, 200},   // a pixel inside
        {"stormgenerator", "xmax=100", "lightning", 0, 10},   // on `xmax`
        {"stormgenerator", "", "lightning", 1, 200},          // the room's width by default
        {"gillogenerator", "xmax=101", "generatorgillo", 1, 100},
        {"bulletgenerator", "xmin=99", "cannonball", 4, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls + std::string(" ") + c.range);
        Game g({floor_room(place_hero(100) + "place 2 " + c.cls + " 0 0" + (c.range.empty() ? "" : " " + c.range) + "\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        g.run_to(79);
        EXPECT_EQ(count_of(c.made), 0);
        g.run_to(80);
        EXPECT_EQ(count_of(c.made), c.count);
        EXPECT_EQ(g.find(c.cls)->alarm[0], c.period);
    }
    Game g({floor_room("place 2 stormgenerator 0 0\n")});
    g.run_to(80);
    EXPECT_EQ(g.find("stormgenerator")->alarm[0], 100);
    g.run_to(380);
    EXPECT_EQ(count_of("lightning"), 0);
}

// Four diagonal bullets from just outside the view's corners, each aimed at its middle and
// showing the frame that points that way, with one rumble.
TEST(RangeGenerators, BulletVolleyComesFromTheFourCorners) {
    ensure_generator_sounds();
    Game g({floor_room(place_hero(100) + "place 2 bulletgenerator 0 0\n")});
    g.frames(1);
    g.hero()->invincible = 1;
    g.world.view().x = 40;
    g.world.view().y = 0;
    g.run_to(80);
    struct Expect {
        double x, y, heading;
        int frame;
    } expect[] = {{34, 230, 45, 0}, {350, 230, 135, 3}, {350, -6, 225, 2}, {34, -6, 315, 1}};
    auto balls = g.world.all(rt::find_class("cannonball"));
    ASSERT_EQ(balls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const rt::Instance& b = *balls[i];
        EXPECT_NEAR(double(b.x - b.hspeed), expect[i].x, 1e-9);  // moved once since
        EXPECT_NEAR(double(b.y - b.vspeed), expect[i].y, 1e-9);
        const double heading = std::atan2(-double(b.vspeed), double(b.hspeed)) * 180 / M_PI;
        EXPECT_NEAR(std::fmod(heading + 360, 360), expect[i].heading, 1e-9);
        EXPECT_NEAR(std::hypot(double(b.hspeed), double(b.vspeed)), 1.5, 1e-9);
        EXPECT_EQ(double(b.frame), expect[i].frame);
        EXPECT_EQ(rt::sprite_name(b.sprite), "spr_bulletdarto_diagonal");
    }
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);
}

// The bolt and the fish start on the 16-pixel grid within the view's width: above its top and
// near its bottom.
TEST(RangeGenerators, BoltsAndFishStartOnTheGridAcrossTheView) {
    ensure_generator_sounds();
    for (const char* cls : {"stormgenerator", "gillogenerator"}) {
        SCOPED_TRACE(cls);
        Game g({floor_room(place_hero(320) + "place 2 " + std::string(cls) + " 0 0\n")});
        g.frames(1);
        g.hero()->invincible = 1;
        g.world.view().x = 200;
        g.world.view().y = 0;
        std::set<double> columns;
        for (int n = 0; n < 20; ++n) {
            rt::Instance* gen = g.find(cls);
            gen->alarm[0] = 1;
            g.frames(1);
            for (rt::Instance* i : g.world.everything()) {
                const std::string name = i->class_name();
                if (name != "lightning" && name != "generatorgillo") continue;
                const double x = i->x - i->hspeed, y = i->y - i->vspeed;  // before its first move
                EXPECT_NEAR(y, name == "lightning" ? -14 : 236, 1e-9);
                EXPECT_NEAR(std::fmod(x, 16), 0, 1e-9);
                EXPECT_GE(x, 200);
                EXPECT_LE(x, 520);
                columns.insert(std::round(x));
                i->destroy();
            }
        }
        EXPECT_GT(columns.size(), 3u);
    }
}

// ---------------------------------------------------------------- the bolt and its flames

// A 320 by 240 room with a three-tile floor at y 200 from x 144 to 191.
std::string ledge_room(const std::string& extra) {
    return "room rmGenLedge\nsize 320 240\ntiles 16 16 144 200\nlegend # solid\nrow ###\n" + extra;
}

std::set<std::pair<double, double>> flames(Game& g) {
    std::set<std::pair<double, double>> at;
    for (rt::Instance* f : g.world.all(rt::find_class("sumoflame"))) at.insert({f->x, f->y});
    return at;
}

// A bolt on the floor at 200 rests at 184 and lights flames at 168: the middle at once, the
// inner pair 15 frames later, the outer pair 30 frames later, when it is gone. It strikes once.
// The outer flames stand over the gap: they sink until they burn out, 32 frames after lighting.
TEST(Lightning, StrikesOnceAndLightsFiveFlamesInThreeWaves) {
    ensure_generator_sounds();
    Game g({ledge_room("place 2 lightning 160 100\n")});
    g.frames(1);
    rt::Instance* bolt = g.find("lightning");
    const rt::InstanceId id = bolt->id();
    int frames = 0;
    while (g.world.get(id) && bolt->vspeed != 0 && frames < 100) {
        g.frames(1);
        ++frames;
    }
    ASSERT_EQ(double(bolt->vspeed), 0);
    EXPECT_EQ(double(bolt->y), 184);
    EXPECT_EQ(rt::sprite_name(bolt->sprite), "spr_smoke");
    EXPECT_EQ(g.starts_of("snd_flames"), 1);
    using F = std::set<std::pair<double, double>>;
    EXPECT_EQ(flames(g), (F{{160, 168}}));
    g.frames(15);
    EXPECT_EQ(flames(g), (F{{144, 168}, {160, 168}, {176, 168}}));
    g.frames(14);
    EXPECT_NE(g.world.get(id), nullptr);
    g.frames(1);
    EXPECT_EQ(g.world.get(id), nullptr);
    EXPECT_EQ(flames(g), (F{{128, 169}, {144, 168}, {160, 168}, {176, 168}, {192, 169}}));  // the outer pair over the gap
    EXPECT_EQ(g.starts_of("snd_flames"), 1);
    g.frames(10);
    auto now = flames(g);
    EXPECT_TRUE(now.count({128, 179}) && now.count({192, 179}));  // sinking, 1 a frame
    EXPECT_TRUE(now.count({144, 168}) && now.count({176, 168}));  // standing on the floor
    g.frames(22);  // the outer pair burn out, 32 frames after they were lit
    EXPECT_EQ(flames(g).size(), 0u);
}

// Meeting two tops at once (a block standing on the floor), it strikes on one of them only.
TEST(Lightning, MeetingTwoTopsAtOnceItStrikesOnce) {
    ensure_generator_sounds();
    Game g({ledge_room("place 2 solid 160 184\n")});
    g.frames(1);
    make("lightning", 160, 186)->vspeed = 0;  // into the block and the floor
    g.frames(2);
    EXPECT_EQ(g.starts_of("snd_flames"), 1);
    EXPECT_EQ(count_of("sumoflame"), 1);
}

// A bolt that misses every top falls out of the room and is gone.
TEST(Lightning, MissingEveryTopItIsGoneBelowTheRoom) {
    Game g({ledge_room("place 2 lightning 32 0\n")});
    g.frames(1);
    const rt::InstanceId id = g.find("lightning")->id();
    g.frames(61);  // at y 244, its whole box below the room
    EXPECT_EQ(g.world.get(id), nullptr);
}

// Bolt and flames hurt at any touch, while a star aura exists too; the hero's own safety spares
// him.
TEST(Lightning, BoltAndFlameHurtAtAnyTouch) {
    ensure_generator_sounds();
    for (const char* cls : {"lightning", "sumoflame"}) {
        for (bool star : {false, true}) {
            SCOPED_TRACE(cls + std::string(star ? " with a star" : ""));
            Game g({floor_room(place_hero(200))});
            g.frames(1);
            velto::global.state = 1;  // big: a hurt leaves him alive and invincible
            Velto* v = g.hero();
            if (star) idle_aura();
            make(cls, 200, kStandY - 20)->vspeed = 0;
            hold_in_air(*v, 200, kStandY - 40);  // from above
            g.frames(1);
            EXPECT_EQ(v->invincible, 1);
        }
    }
}

// ---------------------------------------------------------------- the leaping fish

// It leaps toward the hero's side at 4 to 7, up and a little that way, and falls at most 4 a
// frame; without a hero it is gone at once; below the room it is gone.
TEST(Generatorgillo, LeapsTowardTheHerosSideAndFallsOutOfTheRoom) {
    for (double hero_x : {100.0, 300.0}) {
        SCOPED_TRACE(hero_x);
        Game g({floor_room(place_hero(hero_x))});
        g.frames(1);
        g.hero()->invincible = 1;
        rt::Instance* f = make("generatorgillo", 200, 236);
        const bool left = hero_x < 200;
        EXPECT_EQ(velto::number_field(*f, "direct"), left ? -1 : 1);
        EXPECT_NEAR(double(f->direction), left ? 100 : 80, 1e-9);
        EXPECT_GE(double(f->speed), 4);
        EXPECT_LT(double(f->speed), 7);
        const rt::InstanceId id = f->id();
        double fastest = 0;
        int frames = 0;
        while (g.world.get(id) && frames < 400) {
            fastest = std::max(fastest, double(f->vspeed));
            g.frames(1);
            ++frames;
        }
        EXPECT_NEAR(fastest, 4.1, 1e-9);  // held at 4 in its step, its gravity added after
        EXPECT_LT(frames, 400);
    }
    Game g({floor_room("")});
    g.frames(1);
    EXPECT_TRUE(make("generatorgillo", 200, 236)->removed());
}

// Stomped in the air it is knocked off for points; in the water the same stomp hurts; a spin
// jump puffs it away without points.
TEST(Generatorgillo, StompedOutOfTheWaterItDiesInItItHurts) {
    ensure_generator_sounds();
    struct Case {
        bool water;
        int stompstyle;
        bool dies, hurts, stomped;
    } cases[] = {{false, 0, true, false, true}, {true, 0, false, true, false}, {true, 1, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.water ? "water" : "air") + " style " + std::to_string(c.stompstyle));
        const std::string water = c.water ? "place 3 swim 192 96\n" : "";
        Game g({floor_room(place_hero(100) + water)});
        g.frames(1);
        velto::global.state = 1;
        Velto* v = g.hero();
        rt::Instance* f = make("generatorgillo", 200, 100);
        f->speed = 0;
        f->gravity = 0;
        const rt::InstanceId id = f->id();
        hold_in_air(*v, 200, 100 - 28);
        v->stompstyle = c.stompstyle;
        const double score = rt::score();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) == nullptr, c.dies);
        EXPECT_EQ(v->invincible, c.hurts ? 1 : 0);
        EXPECT_EQ(count_of("enemy_stomped"), c.stomped ? 1 : 0);
        EXPECT_EQ(rt::score() > score, c.stomped);
        EXPECT_EQ(count_of("spinsmoke"), c.stompstyle == 1 ? 1 : 0);
    }
}

}  // namespace
