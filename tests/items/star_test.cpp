// The star: the bouncing item, the aura's two phases and what it writes on the hero and the music,
// a further star in either phase, the aura's kill counter, and the star carried into the next room.
#include "frame/musicplayer.hpp"
#include "items/items_fixture.hpp"
#include "items/star.hpp"
#include "player/velto.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::kFloor;
using velto::global;
using velto::Invincibility;
using velto::Velto;

void ensure_star_sounds() {
    for (const char* s : {"snd_starman", "snd_letsgo", "snd_gotcha", "snd_powerup", "snd_kick2", "snd_kick3",
                          "snd_kick4", "snd_kick5", "snd_kick6", "snd_kick7"})
        testing_game::ensure_sound(s, 5);
}

Invincibility* aura(Game& g) { return g.find<Invincibility>("invincibility"); }

// A hero on the floor and a music player; the star is made on him once the room runs.
struct Starred {
    Game g;
    Velto* hero = nullptr;
    long long taken = 0;  // the frame the aura was made in

    explicit Starred(const std::string& extra = "")
        : g({floor_room("place 1 musicplayer 0 0 levelmusic=0\nplace 2 velto 100 160\n" + extra)}) {
        ensure_star_sounds();
        g.frames(3);
        hero = g.hero();
        give_star();
    }
    void give_star() {
        g.make("star", hero->x - 8, hero->y + 16);
        g.frames(1);
        taken = g.world.frame_number();
    }
    bool tune_playing() { return g.world.audio().is_playing(rt::find_sound("snd_starman")); }
};

TEST(StarItem, StartsTowardTheHerosSideAndBouncesAtEveryLanding) {
    struct Case {
        const char* hero;  // where the hero stands, or nullptr
        double hspeed;
    } cases[] = {{"100", -1}, {"300", 1}, {"200", 1}, {nullptr, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero ? c.hero : "no hero");
        Game g({floor_room(c.hero ? std::string("place 1 velto ") + c.hero + " 160\n" : "")});
        g.frames(2);
        rt::Instance* s = g.make("star", 200, 100);
        EXPECT_EQ(double(s->hspeed), c.hspeed);
        EXPECT_EQ(double(s->vspeed), -4);
        EXPECT_EQ(double(s->y), 99);
        EXPECT_EQ(double(s->gravity), 0.125);
    }
    // On flat ground it comes down onto the floor and is off again at -4, each time.
    Game g({floor_room("")});
    g.frames(2);
    rt::Instance* s = g.make("star", 200, 150);
    int landings = 0;
    for (int n = 0; n < 400; ++n) {
        const bool on_floor = s->y == kFloor - 16;
        g.frames(1);
        EXPECT_LE(double(s->y), kFloor - 16);
        if (!on_floor) continue;
        ++landings;
        EXPECT_EQ(double(s->vspeed), -4);
    }
    EXPECT_GE(landings, 5);
}

TEST(StarItem, TurnsAtWallsAndIsPushedUpOutOfASlope) {
    Game g({floor_room("place 3 solid 240 96 yscale=6\nplace 4 solid 160 96 yscale=6\n")});
    g.frames(2);
    rt::Instance* s = g.make("star", 200, 176);  // between two walls, on the floor
    std::vector<double> turns;
    double was = s->hspeed;
    for (int n = 0; n < 120; ++n) {
        g.frames(1);
        if (s->hspeed != was) turns.push_back(s->hspeed);
        was = s->hspeed;
        EXPECT_GE(double(s->x), 176);
        EXPECT_LE(double(s->x), 224);
    }
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[0], -1);
    EXPECT_EQ(turns[1], 1);

    Game h({floor_room("place 3 slope_r 200 176\n")});
    h.frames(2);
    rt::Instance* t = h.make("star", 200, 170);  // sunk into the slope
    t->hspeed = 0;
    h.frames(1);
    EXPECT_FALSE(t->place_meeting(t->x, t->y, rt::find_class("slopeparent")));
    EXPECT_EQ(double(t->vspeed), -4 + 0.125);  // pushed up with -4, then a frame of gravity
}

TEST(Aura, TwoPhasesOnTheHeroAndTheMusic) {
    Starred s;
    Invincibility* a = aura(s.g);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s.g.count("star"), 0);
    EXPECT_EQ(s.g.starts_of("snd_letsgo"), 1);
    EXPECT_EQ(s.g.starts_of("snd_powerup"), 1);
    EXPECT_EQ(rt::score(), 0);  // the star pays nothing
    EXPECT_EQ(s.hero->invincible, 1);
    EXPECT_EQ(double(s.hero->alpha), 0.7);
    velto::MusicPlayer* m = velto::the_musicplayer();
    EXPECT_EQ(m->alarm[velto::MusicPlayer::musicstop], 1);
    EXPECT_TRUE(velto::aura_holds_invincibility());
    s.g.frames(2);
    EXPECT_TRUE(s.tune_playing());
    // It stands on the hero, in front of him, and kills from 12 px left of his centre to 11 right,
    // and from 4 px above his top to 35 below.
    EXPECT_EQ(double(a->x), double(s.hero->x));
    EXPECT_EQ(double(a->y), double(s.hero->y));
    EXPECT_EQ(a->depth, -6);
    int l, t, r, b;
    ASSERT_TRUE(a->bbox(l, t, r, b));
    const int hx = rt::round_half_up(s.hero->x), hy = rt::round_half_up(s.hero->y);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{hx - 12, hy - 4, hx + 11, hy + 35}));
    // Something else clearing his invincibility meanwhile does not outlast the aura's next step.
    s.hero->invincible = 0;
    s.g.frames(1);
    EXPECT_EQ(s.hero->invincible, 1);

    s.g.run_to(s.taken + 999);
    EXPECT_EQ(a->newstar, 0);
    s.g.frames(1);  // 1000 frames: the tail
    EXPECT_EQ(a->newstar, 1);
    EXPECT_FALSE(s.tune_playing());
    EXPECT_EQ(m->alarm[velto::MusicPlayer::musicstart], 1);
    EXPECT_EQ(s.hero->alarm[Velto::blinkstart], 1);
    s.g.run_to(s.taken + 1059);
    ASSERT_NE(aura(s.g), nullptr);
    EXPECT_EQ(s.hero->invincible, 1);  // he blinks through the tail, still invincible
    EXPECT_TRUE(velto::aura_holds_invincibility());
    s.g.frames(1);
    EXPECT_EQ(aura(s.g), nullptr);
    EXPECT_EQ(s.hero->invincible, 0);
    EXPECT_EQ(double(s.hero->alpha), 1);
    EXPECT_FALSE(velto::aura_holds_invincibility());
}

// The sparkle timer runs before the aura's step: each sparkle is about where the aura stood.
TEST(Aura, SparklesAroundItselfAFrameOnThenEveryEight) {
    Starred s;
    const Invincibility* a = aura(s.g);
    std::vector<long long> at;
    for (int n = 0; n < 24; ++n) {
        const int before = s.g.count("sparkletrail");
        const double ax = a->x, ay = a->y, depth = a->depth;
        s.g.frames(1);
        if (s.g.count("sparkletrail") <= before) continue;
        at.push_back(s.g.world.frame_number() - s.taken);
        rt::Instance* newest = s.g.world.all(rt::find_class("sparkletrail")).back();
        EXPECT_GE(double(newest->x), ax - 8);
        EXPECT_LT(double(newest->x), ax + 8);
        EXPECT_GE(double(newest->y), ay - 8);
        EXPECT_LT(double(newest->y), ay + 8);
        EXPECT_EQ(newest->depth, depth);
    }
    EXPECT_EQ(at, (std::vector<long long>{1, 9, 17}));
}

TEST(Aura, AFurtherStarRestartsTheFirstPhaseOrMakesAFreshAuraInTheTail) {
    Starred s;
    Invincibility* first = aura(s.g);
    s.g.run_to(s.taken + 500);
    s.give_star();
    EXPECT_EQ(s.g.count("invincibility"), 1);
    EXPECT_EQ(first->alarm[Invincibility::mainphase], 1000);
    EXPECT_EQ(s.g.starts_of("snd_gotcha"), 1);
    EXPECT_EQ(s.g.starts_of("snd_powerup"), 2);
    EXPECT_EQ(s.g.starts_of("snd_letsgo"), 1);

    s.g.run_to(s.taken + 1010);  // in the tail
    ASSERT_EQ(first->newstar, 1);
    const int tunes = s.g.starts_of("snd_starman");
    s.g.world.audio().clear_log();
    s.give_star();
    ASSERT_EQ(s.g.count("invincibility"), 2);
    EXPECT_EQ(s.g.starts_of("snd_letsgo"), 1);
    EXPECT_EQ(s.g.starts_of("snd_gotcha"), 0);
    EXPECT_EQ(velto::the_musicplayer()->alarm[velto::MusicPlayer::musicstop], 1);
    s.g.frames(1);  // the old aura leaves
    ASSERT_EQ(s.g.count("invincibility"), 1);
    Invincibility* fresh = aura(s.g);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->newstar, 0);
    EXPECT_EQ(s.hero->invincible, 1);
    s.g.frames(1);
    EXPECT_EQ(s.g.starts_of("snd_starman"), 1);
    EXPECT_GT(tunes, 0);
}

TEST(Aura, KillsPayTheLadderByItsOwnCounter) {
    Starred s;
    const char* paid[] = {"100pts", "200pts", "400pts", "800pts", "1000pts", "2000pts", "4000pts", "1uppts", "1uppts"};
    for (const char* p : paid) {
        SCOPED_TRACE(p);
        s.hero->hitpoint = 0;  // whatever the hero's own chain does meanwhile
        rt::Instance* e = s.g.make("grubbit", s.hero->x - 8, s.hero->y + 16);
        rt::InstanceId id = e->id();
        s.g.frames(1);
        EXPECT_EQ(s.g.world.get(id), nullptr);
        EXPECT_EQ(s.g.count_exact(p), 1);
        for (rt::Instance* pop : s.g.world.all(rt::find_class(p))) pop->destroy();
    }
    EXPECT_EQ(aura(s.g)->hitpoint, 9);
    EXPECT_EQ(rt::score(), 100 + 200 + 400 + 800 + 1000 + 2000 + 4000);
    EXPECT_EQ(rt::lives(), 7);
    EXPECT_EQ(s.hero->invincible, 1);  // the walkers ignored him
}

TEST(Aura, WithoutTheHeroTheFirstPhaseHasNoEnd) {
    Starred s;
    Invincibility* a = aura(s.g);
    s.hero->destroy();  // as when the door or goal figure stands in for him
    s.g.run_to(s.taken + 1100);
    ASSERT_EQ(aura(s.g), a);
    EXPECT_EQ(a->newstar, 0);
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(s.tune_playing());
    s.g.world.goto_room(0);
    s.g.frames(1);
    EXPECT_FALSE(s.tune_playing());
    EXPECT_EQ(global.star, 0);
}

// What is left of the first phase goes into the next room; the camera there makes the aura anew.
TEST(Aura, IsCarriedIntoTheNextRoomWithAtLeastThirtyFrames) {
    struct Case {
        const char* name;
        int left;  // frames of the first phase left when the room ends; -1 in the tail
        int stored;   // in the game-wide `star`
        int carried;  // the new aura's first phase
    } cases[] = {
        {"plenty left", 400, 400, 400}, {"under thirty", 10, 10, 30}, {"six", 6, 6, 30},
        {"five", 5, 0, 0},              {"tail", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Starred s;
        s.g.world.add_room(*rt::parse_room(floor_room("place 20 velto 250 160\n", "rmStarNext"), "inline.room").room);
        s.g.frames(5);
        Invincibility* a = aura(s.g);
        if (c.left < 0) s.g.run_to(s.taken + 1010);
        else a->alarm[Invincibility::mainphase] = c.left + 1;  // one more frame runs before the change
        s.g.world.goto_room(1);
        s.g.frames(1);
        EXPECT_EQ(global.star, c.stored);
        ASSERT_EQ(s.tune_playing(), c.carried > 0);
        s.g.frames(1);  // the new room's build
        ASSERT_EQ(s.g.world.room_name(), "rmStarNext");
        Invincibility* b = aura(s.g);
        ASSERT_EQ(b != nullptr, c.carried > 0);
        EXPECT_EQ(global.star, 0);
        if (!b) continue;
        EXPECT_EQ(b->alarm[Invincibility::mainphase], c.carried);
        EXPECT_EQ(b->alarm[Invincibility::tunestart], 0);  // the tune plays on
        EXPECT_EQ(s.g.hero()->invincible, 1);
    }
}

TEST(Aura, GoesDownAPipeWithTheHeroAndOnIntoTheNextRoom) {
    Game g({floor_room("place 1 persistent 0 0\n"
                       "place 2 solid 96 160 xscale=2 yscale=2\n"
                       "place 3 warptop 96 160\n"
                       "place 4 warproom 96 176 myroom=1 postchange=1 postx=48 posty=160 posttype=0\n"
                       "place 5 velto 112 128\n",
                       "rmStarPipe"),
            floor_room("place 20 velto 250 160\n", "rmStarArrival")});
    ensure_star_sounds();
    testing_game::ensure_sound("snd_warp", 5);
    g.frames(3);
    g.make("star", g.hero()->x - 8, g.hero()->y + 16);
    g.frames(1);
    g.press(rt::Key::Down);
    Invincibility* a = aura(g);
    rt::Instance* w = nullptr;
    for (int n = 0; n < 60 && !w; ++n) {
        g.frames(1);
        w = g.find("warpvelto");
    }
    ASSERT_NE(w, nullptr);
    g.frames(1);
    EXPECT_EQ(double(a->x), double(w->x));  // it goes with the traveller, behind the pipe
    EXPECT_EQ(a->depth, 10);
    EXPECT_TRUE(a->visible);
    for (int n = 0; n < 200 && g.world.room_name() != "rmStarArrival"; ++n) g.frames(1);
    ASSERT_EQ(g.world.room_name(), "rmStarArrival");
    g.frames(1);
    Invincibility* b = g.find_any<Invincibility>("invincibility");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->newstar, 0);
    EXPECT_GT(b->alarm[Invincibility::mainphase], 800);
    EXPECT_EQ(g.find_any<Velto>("velto")->invincible, 1);
}

}  // namespace
