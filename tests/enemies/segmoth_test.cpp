// The caterpillar: its segments take the head's turns 20, 36, 52 and 68 frames later (half that
// angry); the first stomp on any part pays and angers it, later ones only bounce; shots fizzle;
// the tail spin leaves the head's corpse and four segment corpses 8 frames apart; a part woken
// wakes the whole; a segment that falls out of the room goes.
#include <vector>

#include "enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::ContactEnemy;
using velto::number_field;

constexpr double kX = 300, kY = 176;

std::vector<rt::Instance*> segments() { return rt::all(rt::find_class("segmoth_body")); }

// For each segment, the frames from the head's reversal to its own.
std::vector<int> delays_after_turn(Game& g, rt::Instance* head, int limit) {
    const double was = head->hspeed;
    int turned = -1;
    for (int f = 1; f <= limit && turned < 0; ++f) {
        g.frames(1);
        if (head->hspeed * was < 0) turned = f;
    }
    EXPECT_GT(turned, 0);
    std::vector<rt::Instance*> body = segments();
    std::vector<int> delays(body.size(), -1);
    for (int f = 1; f <= 80; ++f) {
        g.frames(1);
        for (size_t k = 0; k < body.size(); ++k)
            if (delays[k] < 0 && body[k]->hspeed * head->hspeed > 0) {
                delays[k] = f;
                // It takes its place exactly its offset behind the head.
                EXPECT_EQ(double(body[k]->x), head->x - number_field(*body[k], "offset") * (head->hspeed > 0 ? 1 : -1));
            }
    }
    return delays;
}

TEST(Segmoth, ItsSegmentsTakeEachTurnOneAfterAnother) {
    ensure_enemy_sounds();
    // No hero: it walks left into the wall at 192..207.
    Game g({floor_room("place 2 solid 192 176\n")});
    g.frames(1);
    rt::Instance* head = make("segmoth", kX, kY);
    g.frames(3);
    ASSERT_EQ(segments().size(), 4u);
    std::vector<double> starts;
    for (rt::Instance* s : segments()) starts.push_back(std::floor(double(s->frame)));
    EXPECT_EQ(starts, (std::vector<double>{0, 1, 2, 1}));
    EXPECT_EQ(double(head->hspeed), -0.5);
    EXPECT_EQ(delays_after_turn(g, head, 200), (std::vector<int>{20, 36, 52, 68}));
    for (rt::Instance* s : segments()) EXPECT_EQ(double(s->hspeed), 0.5);
}

// The big hero held just above a part for one frame.
void stomp(Game& g, const rt::Instance& part, int spin) {
    velto::global.state = 1;
    Velto* v = g.hero();
    hold_in_air(*v, part.x, part.y - 28);
    v->stompstyle = spin;
    v->invincible = 0;
    g.frames(1);
}

TEST(Segmoth, TheFirstStompPaysAndAngersItLaterOnesOnlyBounce) {
    struct Case {
        int part;  // -1 the head, else a segment
        int spin;
    } cases[] = {{-1, 0}, {-1, 1}, {3, 0}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " spin " + std::to_string(c.spin));
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 40 40\n")});
        g.frames(1);
        rt::Instance* head = make("segmoth", kX, kY);
        g.frames(80);  // walking left, the body strung out behind
        std::vector<rt::Instance*> body = segments();
        const rt::Instance& part = c.part < 0 ? *head : *body[c.part];
        stomp(g, part, c.spin);
        EXPECT_EQ(rt::score(), 100);
        EXPECT_EQ(number_field(*head, "ready"), 1);
        EXPECT_EQ(rt::sprite_name(head->sprite), "spr_segmoth_mad");
        EXPECT_EQ(double(head->hspeed), -1);
        for (rt::Instance* s : body) {
            EXPECT_EQ(number_field(*s, "ready"), 1);
            EXPECT_EQ(rt::sprite_name(s->sprite), "spr_segmoth_madbody");
            EXPECT_EQ(double(s->hspeed), -1);
        }
        rt::Instance* flower = g.find("enemy_dead");
        ASSERT_NE(flower, nullptr);
        EXPECT_EQ(rt::sprite_name(flower->sprite), "spr_segmoth_flower");
        // A part he also touches in that frame is angry by then: it only bounces him.
        EXPECT_GE(count_of("spinthump"), c.spin);
        // Again, on any part: a bounce and a thump, no pay.
        const int thumps = count_of("spinthump");
        stomp(g, *body[1], 0);
        EXPECT_EQ(rt::score(), 100);
        EXPECT_GT(count_of("spinthump"), thumps);
        EXPECT_EQ(count_of("segmoth"), 1);
        EXPECT_EQ(count_of("segmoth_body"), 4);
    }
}

// Angry, it turns toward the hero at its 50-frame check, and the body follows at half the delays.
TEST(Segmoth, AngryItTurnsTowardTheHeroAndTheBodyFollowsTwiceAsFast) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 600 40\n")});
    g.frames(1);
    rt::Instance* head = make("segmoth", kX, kY);
    head->alarm[ContactEnemy::facetimer] = 0;
    head->hspeed = -0.5;
    g.frames(1);
    stomp(g, *head, 0);
    velto::Velto* v = g.hero();
    v->x = 600;  // well to its right: it must turn
    v->y = 40;
    EXPECT_EQ(delays_after_turn(g, head, 60), (std::vector<int>{10, 18, 26, 34}));
    EXPECT_EQ(double(head->hspeed), 1);
}

TEST(Segmoth, ShotsFizzleOnEveryPart) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 40 40\n")});
    g.frames(1);
    rt::Instance* head = make("segmoth", kX, kY);
    g.frames(80);
    std::vector<rt::Instance*> parts = segments();
    parts.insert(parts.begin(), head);
    for (rt::Instance* p : parts) {
        rt::Instance* shot = make("fireball", p->x, p->y + 4);
        const rt::InstanceId id = shot->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id), nullptr);
    }
    EXPECT_EQ(count_of("segmoth"), 1);
    EXPECT_EQ(count_of("segmoth_body"), 4);
    EXPECT_EQ(rt::score(), 0);
}

TEST(Segmoth, TheTailSpinLeavesItsCorpseAndFourSegmentCorpsesEightFramesApart) {
    for (int angry : {0, 1}) {
        SCOPED_TRACE(angry);
        ensure_enemy_sounds();
        Game g({floor_room("place 1 velto 40 40\n")});
        g.frames(1);
        rt::Instance* head = make("segmoth", kX, kY);
        g.frames(80);
        if (angry) stomp(g, *head, 0);
        const int before = count_of("enemy_dead");
        velto::global.state = velto::Form::leaf;
        Velto* v = g.hero();
        v->x = head->x;
        v->y = head->y - 16;
        v->invincible = 1;  // the parts he touches leave him be
        make("spinner", v->x, v->y);
        g.frames(1);
        EXPECT_EQ(count_of("segmoth"), 0);
        EXPECT_EQ(count_of("segmoth_body"), 0);
        EXPECT_EQ(count_of("enemy_dead"), before + 1);
        ASSERT_EQ(count_of("enemy_multidead"), 1);
        const char* look = angry ? "spr_segmoth_madbody" : "spr_segmoth_body";
        std::vector<int> drops;
        int seen = count_of("enemy_dead");
        for (int f = 1; f <= 40; ++f) {
            g.frames(1);
            if (count_of("enemy_dead") > seen) {
                drops.push_back(f);
                std::vector<rt::Instance*> dead = rt::all(rt::find_class("enemy_dead"));
                EXPECT_EQ(rt::sprite_name(dead.back()->sprite), look);
            }
            seen = count_of("enemy_dead");
        }
        ASSERT_EQ(drops.size(), 4u);
        for (size_t k = 1; k < drops.size(); ++k) EXPECT_EQ(drops[k] - drops[k - 1], 8);
    }
}

// Asleep off view, it is woken whole by any part; a segment fallen out of the room is gone.
TEST(Segmoth, APartWokenWakesTheWholeAndASegmentBelowTheRoomGoes) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 40 40\n")});
    g.frames(1);
    rt::Instance* head = make("segmoth", kX, kY);
    g.frames(80);
    std::vector<rt::Instance*> body = segments();
    g.world.sleep(head);
    for (rt::Instance* s : body) g.world.sleep(s);
    g.world.wake(body[2]);
    g.frames(1);
    EXPECT_TRUE(head->awake());
    for (rt::Instance* s : body) EXPECT_TRUE(s->awake());
    const rt::InstanceId fallen = body[3]->id();
    body[3]->y = 300;
    g.frames(2);
    EXPECT_EQ(g.world.get(fallen), nullptr);
    EXPECT_EQ(count_of("segmoth_body"), 3);
}

}  // namespace
