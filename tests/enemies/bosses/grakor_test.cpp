// The final boss: its fire chain after a wake, the leap to the ceiling over the hero and the
// pound; bricks under the pound shatter and it sinks through the lava and is gone; on plain floor
// it looks round three times and wakes itself; only a solid stops its pound.
#include "enemies/bosses/boss.hpp"
#include "enemies/enemy_fixture.hpp"
#include "enemies/parents.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::number_field;

void ensure_grakor_sounds() {
    ensure_enemy_sounds();
    for (const char* s : {"snd_fyrling", "snd_grakorfall", "snd_thunder", "snd_hurt", "snd_music_boss", "snd_break"})
        testing_game::ensure_sound(s, 5);
}

int ready_of(const rt::Instance& g) { return int(number_field(g, "ready")); }

void wake(rt::Instance& g) { g.alarm[velto::Boss::bosswake] = 1; }

// The hero stays where the scenario puts him, in the air, and comes to no harm.
void hold_hero(Game& g, double x) {
    Velto* v = g.hero();
    ASSERT_NE(v, nullptr);
    hold_in_air(*v, x, 40);
    v->invincible = 1;
}

// Plain floor at 192; the boss stands on it with the hero to its left.
std::string floor_arena(const std::string& extra = "") {
    return floor_room("place 1 velto 200 40\nplace 2 grakor 320 144\n" + extra);
}

// Asleep it only turns toward the hero. After a wake its first fire check comes no sooner than
// 60 frames; a breath leaves 14 frames after a passed check and no check passes for 50 after.
TEST(Grakor, BreathesFourteenFramesAfterACheckAndChecksAgainFiftyLater) {
    ensure_grakor_sounds();
    Game g({floor_arena()});
    g.frames(1);
    rt::Instance* b = g.find("grakor");
    for (int f = 0; f < 300; ++f) {
        hold_hero(g, 200);
        g.frames(1);
    }
    EXPECT_EQ(count_of("grakorfire"), 0);
    EXPECT_EQ(double(b->y), 144);  // no hop before a wake
    wake(*b);
    const int64_t woken = g.world.frame_number() + 1;
    std::vector<int64_t> checks, breaths;
    int prev = ready_of(*b);
    for (int f = 0; f < 199; ++f) {  // up to the leap
        hold_hero(g, 200);
        const int fires = count_of("grakorfire");
        g.frames(1);
        if (ready_of(*b) == -3 && prev != -3) checks.push_back(g.world.frame_number());
        if (count_of("grakorfire") > fires) breaths.push_back(g.world.frame_number());
        prev = ready_of(*b);
    }
    ASSERT_GE(checks.size(), 1u);
    ASSERT_EQ(breaths.size(), checks.size());
    EXPECT_GE(checks[0] - woken, 60);
    for (size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(breaths[i] - checks[i], 14);
        if (i > 0) {
            EXPECT_GE(checks[i] - breaths[i - 1], 50);
        }
    }
    EXPECT_EQ(g.starts_of("snd_fyrling"), int(breaths.size()));
    // The fire drifts down toward the hero's side and runs along the floor.
    rt::Instance* fire = g.find("grakorfire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(number_field(*fire, "direct"), -1);
}

// 200 frames after the wake it leaps to the hero's x rounded to 16 under the room's top, hangs 10
// frames and pounds down at 4; on plain floor it stands, turns three times and wakes itself, so
// the next leap comes 200 frames later.
TEST(Grakor, LeapsOverTheHeroPoundsAndOnPlainFloorWakesItself) {
    ensure_grakor_sounds();
    Game g({floor_arena()});
    g.frames(1);
    rt::Instance* b = g.find("grakor");
    g.frames(1);
    wake(*b);
    int64_t leap = -1, hang = -1, pound = -1, landed = -1, rewake = -1, leap2 = -1;
    double landed_y = 0;
    std::vector<int> looks;
    for (int f = 0; f < 800 && leap2 < 0; ++f) {
        hold_hero(g, 203);
        const int before = ready_of(*b);
        g.frames(1);
        const int now = ready_of(*b);
        const int64_t n = g.world.frame_number();
        if (now == before) continue;
        if (now == 1 && leap < 0) leap = n;
        else if (now == 1) leap2 = n;
        if (now == -2) {
            hang = n;
            EXPECT_EQ(double(b->x), 208);
            EXPECT_EQ(double(b->y), 16);
        }
        if (now == 2) pound = n;
        if (now == 3) {
            landed = n;
            landed_y = b->y;
        }
        if (now >= 6) looks.push_back(now);
        if (before == 8 && now == 0) rewake = n;
    }
    ASSERT_GT(leap, 0);
    EXPECT_EQ(pound - hang, 10);
    EXPECT_EQ(landed_y, 144);
    EXPECT_GT(landed, pound);
    EXPECT_EQ(g.starts_of("snd_thunder"), 1);
    EXPECT_EQ(looks, (std::vector<int>{6, 7, 8}));
    ASSERT_GT(rewake, 0);
    ASSERT_GT(leap2, 0);
    EXPECT_GE(leap2 - rewake, 200);
}

// Bricks over lava: the pound shatters the bricks under it, it falls through, sinks in the lava,
// passes a floor lying under the lava, and is gone below the room.
TEST(Grakor, PoundingBricksOverLavaSinksItOutOfTheRoom) {
    ensure_grakor_sounds();
    std::string room = "room rmBricks\nsize 640 288\ntiles 16 16 0 192\nlegend b grakorbrick\nlegend v lava\n"
                       "legend # solid\nrow " +
                       std::string(40, 'b') + "\nrow " + std::string(40, 'v') + "\nrow " + std::string(40, 'v') +
                       "\nrow " + std::string(40, '#') + "\nrow " + std::string(40, '#') +
                       "\nplace 1 velto 200 40\nplace 2 grakor 320 144\nplace 3 endboss 400 16\n";
    Game g({room});
    g.frames(1);
    rt::Instance* b = g.find("grakor");
    const rt::InstanceId id = b->id();
    const int bricks = count_of("grakorbrick");
    g.frames(1);
    wake(*b);
    bool sank = false;
    for (int f = 0; f < 700 && rt::exists(id); ++f) {
        hold_hero(g, 203);
        g.frames(1);
        if (!sank && ready_of(*b) == -4) {
            sank = true;
            EXPECT_EQ(g.starts_of("snd_grakorfall"), 1);
            EXPECT_EQ(double(b->depth), 10);
        }
    }
    EXPECT_TRUE(sank);
    EXPECT_FALSE(rt::exists(id));
    EXPECT_LT(count_of("grakorbrick"), bricks);
    EXPECT_EQ(g.find("endboss")->alarm[velto::EndBoss::goalappear], 60);
    EXPECT_EQ(g.starts_of("snd_magic"), 0);  // its end is silent
}

// A ceiling block 8 pixels either side of the hero's rounded x moves the hang spot 16 pixels
// toward the goal.
TEST(Grakor, ACeilingBlockMovesTheHangSpotTowardTheGoal) {
    struct Case {
        const char* ceiling;
        double goal_x, hang_x;
    };
    for (const Case& c : {Case{"", 400, 208}, Case{"place 9 solid 208 16\n", 400, 224},
                          Case{"place 9 solid 192 16\n", 100, 192}}) {
        SCOPED_TRACE(c.hang_x);
        ensure_grakor_sounds();
        Game g({floor_arena(c.ceiling + std::string("place 8 endboss ") + std::to_string(c.goal_x) + " 64\n")});
        g.frames(1);
        rt::Instance* b = g.find("grakor");
        g.frames(1);
        wake(*b);
        for (int f = 0; f < 400 && ready_of(*b) != -2; ++f) {
            hold_hero(g, 203);
            g.frames(1);
        }
        ASSERT_EQ(ready_of(*b), -2);
        EXPECT_EQ(double(b->x), c.hang_x);
        EXPECT_EQ(number_field(*b, "movex"), c.hang_x);
    }
}

// Pounding onto a one-way ledge it goes on through to the solid floor and stands there.
TEST(Grakor, OnlyASolidStopsItsPound) {
    ensure_grakor_sounds();
    Game g({floor_room("place 1 velto 200 40\nplace 2 grakor 320 96\nplace 3 solidtop 304 144\n"
                       "place 4 solidtop 320 144\nplace 5 solidtop 336 144\nplace 6 solidtop 192 144\n"
                       "place 7 solidtop 208 144\nplace 8 solidtop 224 144\n")});
    g.frames(1);
    rt::Instance* b = g.find("grakor");
    g.frames(1);
    wake(*b);
    bool stood = false;
    for (int f = 0; f < 400 && !stood; ++f) {
        hold_hero(g, 203);
        g.frames(1);
        stood = ready_of(*b) == 5;
    }
    EXPECT_TRUE(stood);
    EXPECT_EQ(double(b->y), 144);  // on the floor at 192, under the ledge
}

// Asleep or awake a plain stomp burns the hero and a spin jump bounces off; shots fizzle.
TEST(Grakor, StompsBurnSpinsBounceShotsFizzle) {
    ensure_grakor_sounds();
    for (int spin : {0, 1}) {
        Game g({floor_arena()});
        g.frames(1);
        velto::global.state = 1;
        Velto* v = g.hero();
        rt::Instance* b = g.find("grakor");
        hold_in_air(*v, b->x, b->y - 24);
        v->stompstyle = spin;
        g.frames(1);
        EXPECT_EQ(count_of("spinthump"), spin);
        EXPECT_EQ(v->invincible == 1, spin == 0);
    }
    Game g({floor_arena()});
    g.frames(1);
    rt::Instance* b = g.find("grakor");
    const rt::InstanceId id = b->id();
    rt::Instance* shot = make("fireball", b->x - 4, b->y + 20);
    const rt::InstanceId sid = shot->id();
    g.frames(2);
    EXPECT_FALSE(rt::exists(sid));
    EXPECT_TRUE(rt::exists(id));
}

}  // namespace
