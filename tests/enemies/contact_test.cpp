// The enemy contract's touch: every contact rule by the hero's height and spin, the score ladder
// of a stomp, the star and invincibility, and the margin that moves with a rising enemy.
#include <functional>

#include "enemy_fixture.hpp"
#include "frame/globals.hpp"
#include "items/star.hpp"

namespace {

using namespace testing_enemies;
using velto::Contact;
using velto::ContactRule;
using velto::global;

Contact rule(ContactRule r, bool star_check = true) {
    Contact c;
    c.rule = r;
    c.star_check = star_check;
    return c;
}

TestMember<> m_stompable("ct_stompable", "parenemy", rule(ContactRule::Stompable));
TestMember<> m_stomponly("ct_stomponly", "parenemy", rule(ContactRule::StompOnly));
TestMember<> m_spinonly("ct_spinonly", "parenemy", rule(ContactRule::SpinOnly));
TestMember<> m_crumble("ct_crumble", "parenemy", rule(ContactRule::Crumble));
TestMember<> m_spiky("ct_spiky", "parenemy", rule(ContactRule::Spiky));
TestMember<> m_spiky_bare("ct_spiky_nostar", "parenemy", rule(ContactRule::Spiky, false));
TestMember<> m_spikyshoe("ct_spikyshoe", "parenemy", rule(ContactRule::SpikyShoe));
TestMember<> m_rideable("ct_rideable", "parenemy", rule(ContactRule::Rideable));
TestMember<> m_sidehurt("ct_sidehurt", "parenemy", rule(ContactRule::SideHurt));
TestMember<> m_touchhurt("ct_touchhurt", "parenemy", rule(ContactRule::TouchHurt));
TestMember<> m_fire("ct_fire", "", [] {
    Contact c = rule(ContactRule::TouchHurt, false);
    c.gone_after_touch = true;
    c.spares_shoe = true;
    return c;
}());

// The enemy stands on the floor at (100, 176); the big hero is held in the air over it.
constexpr double kEnemyX = 100, kEnemyY = 176;
const std::string kRoom = floor_room("place 1 velto 108 100\n");

enum class Outcome { Nothing, Hurt, Stomp, SpinKill, BounceOff, Crumble };

const char* name_of(Outcome o) {
    const char* names[] = {"nothing", "hurt", "stomp", "spin kill", "bounce off", "crumble"};
    return names[static_cast<int>(o)];
}

struct Touch {
    double above;  // the hero's y is the enemy's minus this
    int stompstyle;
};
constexpr Touch kSpinAbove{28, 1}, kPlainAbove{28, 0}, kSide{20, 0};

struct Conditions {
    int drubo = 0;
    bool star = false;
    int invincible = 0;
    int hitpoint = 0;
};

// Runs one touch and tells what came of it.
struct Result {
    Outcome outcome = Outcome::Nothing;
    double score = 0;
    double hero_vspeed = 0;
    int hero_hitpoint = 0;
    bool enemy_left = false;
};

Result touch(const char* cls, Touch t, Conditions s = {}) {
    ensure_enemy_sounds();
    Game g({kRoom});
    g.frames(1);
    global.state = 1;  // big: a hurt leaves him alive and invincible
    global.drubo = s.drubo;
    Velto* v = g.hero();
    rt::Instance* e = make(cls, kEnemyX, kEnemyY);
    if (e->alarm[velto::ContactEnemy::facetimer] > 0) e->alarm[velto::ContactEnemy::facetimer] = 0;
    rt::InstanceId enemy = e->id();
    if (s.star) idle_aura();
    hold_in_air(*v, kEnemyX + 8, kEnemyY - t.above);
    v->stompstyle = t.stompstyle;
    v->invincible = s.invincible;
    v->hitpoint = s.hitpoint;
    g.frames(1);

    Result r;
    r.score = rt::score();
    r.hero_vspeed = v->vspeed;
    r.hero_hitpoint = v->hitpoint;
    r.enemy_left = g.world.get(enemy) != nullptr;
    if (count_of("crumblebones") > 0) r.outcome = Outcome::Crumble;
    else if (count_of("spinsmoke") > 0) r.outcome = Outcome::SpinKill;
    else if (count_of("spinthump") > 0) r.outcome = Outcome::BounceOff;
    else if (!r.enemy_left) r.outcome = Outcome::Stomp;
    else if (v->invincible == 1 && s.invincible == 0) r.outcome = Outcome::Hurt;
    return r;
}

TEST(ContactRules, EachRuleBySpinAndHeight) {
    struct Case {
        const char* cls;
        Conditions setup;
        Outcome spin_above, plain_above, side;
    } cases[] = {
        {"ct_stompable", {}, Outcome::SpinKill, Outcome::Stomp, Outcome::Hurt},
        {"ct_stomponly", {}, Outcome::BounceOff, Outcome::Stomp, Outcome::Hurt},
        {"ct_spinonly", {}, Outcome::SpinKill, Outcome::Hurt, Outcome::Hurt},
        {"ct_crumble", {}, Outcome::Crumble, Outcome::Crumble, Outcome::Hurt},
        {"ct_spiky", {}, Outcome::BounceOff, Outcome::Hurt, Outcome::Hurt},
        {"ct_spikyshoe", {}, Outcome::BounceOff, Outcome::Hurt, Outcome::Hurt},
        // In the shoe he always stomps with the spin rules.
        {"ct_spikyshoe", {.drubo = 2}, Outcome::SpinKill, Outcome::SpinKill, Outcome::Hurt},
        {"ct_rideable", {}, Outcome::SpinKill, Outcome::Nothing, Outcome::Hurt},
        {"ct_sidehurt", {}, Outcome::Nothing, Outcome::Nothing, Outcome::Hurt},
        {"ct_touchhurt", {}, Outcome::Hurt, Outcome::Hurt, Outcome::Hurt},
        // While a star aura exists only the members without the star check react.
        {"ct_stompable", {.star = true}, Outcome::Nothing, Outcome::Nothing, Outcome::Nothing},
        {"ct_spiky", {.star = true}, Outcome::Nothing, Outcome::Nothing, Outcome::Nothing},
        {"ct_spiky_nostar", {.star = true}, Outcome::BounceOff, Outcome::Hurt, Outcome::Hurt},
        // An invincible hero is never hurt; the rest of each rule stands.
        {"ct_stompable", {.invincible = 1}, Outcome::SpinKill, Outcome::Stomp, Outcome::Nothing},
        {"ct_touchhurt", {.invincible = 1}, Outcome::Nothing, Outcome::Nothing, Outcome::Nothing},
        // The real walkers.
        {"grubbit", {}, Outcome::SpinKill, Outcome::Stomp, Outcome::Hurt},
        {"waz", {}, Outcome::SpinKill, Outcome::Stomp, Outcome::Hurt},
        {"paragrubbit", {}, Outcome::SpinKill, Outcome::Stomp, Outcome::Hurt},
        {"grubbit", {.star = true}, Outcome::Nothing, Outcome::Nothing, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        const Touch touches[] = {kSpinAbove, kPlainAbove, kSide};
        const Outcome wanted[] = {c.spin_above, c.plain_above, c.side};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(c.cls) + " touch " + std::to_string(k) + " drubo " +
                         std::to_string(c.setup.drubo) + (c.setup.star ? " star" : ""));
            Result r = touch(c.cls, touches[k], c.setup);
            EXPECT_STREQ(name_of(r.outcome), name_of(wanted[k]));
        }
    }
}

// Above means strictly higher than the enemy's y minus 27.
TEST(ContactRules, TheStompHeightIsStrict) {
    struct Case {
        double above;
        Outcome outcome;
    } cases[] = {{27, Outcome::Hurt}, {27.01, Outcome::Stomp}, {26.5, Outcome::Hurt}, {31, Outcome::Stomp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.above);
        EXPECT_STREQ(name_of(touch("grubbit", {c.above, 0}).outcome), name_of(c.outcome));
    }
    // A rideable member lets a spin jump kill from 26 up, and leaves the hero exactly 27 above alone.
    EXPECT_STREQ(name_of(touch("ct_rideable", {26.5, 1}).outcome), name_of(Outcome::SpinKill));
    EXPECT_STREQ(name_of(touch("ct_rideable", {27, 0}).outcome), name_of(Outcome::Nothing));
    EXPECT_STREQ(name_of(touch("ct_rideable", {26.5, 0}).outcome), name_of(Outcome::Hurt));
}

TEST(ContactRules, AStompPaysTheHerosLadderBouncesHimAndLeavesTheFlatBody) {
    struct Case {
        const char* cls;
        int hitpoint;
        double score;
        const char* popup;
        const char* body;
    } cases[] = {
        {"grubbit", 0, 100, "100pts", "stomped"},
        {"grubbit", 3, 800, "800pts", "stomped"},
        {"waz", 6, 4000, "4000pts", "waz_stomped"},
        {"waz", 9, 0, "1uppts", "waz_stomped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.hitpoint));
        ensure_enemy_sounds();
        Game g({kRoom});
        g.frames(1);
        Velto* v = g.hero();
        make(c.cls, kEnemyX, kEnemyY)->alarm[velto::ContactEnemy::facetimer] = 0;
        hold_in_air(*v, kEnemyX + 8, kEnemyY - 28);
        v->hitpoint = c.hitpoint;
        double lives = rt::lives();
        g.frames(1);
        EXPECT_EQ(count_of(c.cls), 0);
        rt::Instance* body = g.find(c.body);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(double(body->x), kEnemyX);
        EXPECT_EQ(double(body->y), kEnemyY);
        rt::Instance* pop = g.find(c.popup);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(double(pop->x), kEnemyX);
        EXPECT_EQ(rt::score(), c.score);
        EXPECT_EQ(rt::lives(), lives + (c.score == 0 ? 1 : 0));
        EXPECT_EQ(v->hitpoint, c.hitpoint + 1);
        EXPECT_EQ(double(v->vspeed), -4);
        EXPECT_EQ(v->jumpnow, 2);
    }
}

// A stomp result whose class is still to come is a stomp all the same: the points, the rebound, the enemy gone; it leaves nothing.
TestMember<> m_leaves_later("ct_leaves_later", "parenemy", [] {
    Contact c;
    c.stomp.cls = rt::ClassRef::pending("ct_still_to_come");
    return c;
}());

TEST(ContactRules, AStompWhoseResultIsStillToComeLeavesNothing) {
    ensure_enemy_sounds();
    Game g({kRoom});
    g.frames(1);
    Velto* v = g.hero();
    make("ct_leaves_later", kEnemyX, kEnemyY);
    hold_in_air(*v, kEnemyX + 8, kEnemyY - 28);
    const size_t before = g.world.instance_count();
    g.frames(1);
    EXPECT_EQ(count_of("ct_leaves_later"), 0);
    EXPECT_EQ(rt::score(), 100);
    EXPECT_NE(g.find("100pts"), nullptr);
    EXPECT_EQ(g.world.instance_count(), before);  // the enemy gone, its points come
    EXPECT_EQ(double(v->vspeed), -4);
}

// No points, no rebound: he falls on from rest, and can spin-kill the next one below.
TEST(ContactRules, ASpinKillLeavesAPuffAndTheHeroFallingFromRest) {
    ensure_enemy_sounds();
    Game g({kRoom});
    g.frames(1);
    Velto* v = g.hero();
    make("grubbit", kEnemyX, 120)->alarm[velto::ContactEnemy::facetimer] = 0;
    make("grubbit", kEnemyX, kEnemyY)->alarm[velto::ContactEnemy::facetimer] = 0;
    hold_in_air(*v, kEnemyX + 8, 120 - 28);
    v->stompstyle = 1;
    v->hitpoint = 2;
    g.frames(1);
    EXPECT_EQ(count_of("grubbit"), 1);
    rt::Instance* puff = g.find("spinsmoke");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(double(puff->x), kEnemyX);
    EXPECT_EQ(double(puff->y), 120.25);  // where the walker had fallen to in the frame
    EXPECT_EQ(double(v->vspeed), 0);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(v->hitpoint, 2);
    EXPECT_EQ(g.starts_of("snd_spinstomp"), 1);
    // He falls onto the walker below, still spinning, and kills it the same way.
    for (int n = 0; n < 60 && count_of("grubbit") > 0; ++n) g.frames(1);
    EXPECT_EQ(count_of("grubbit"), 0);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(v->invincible, 0);
}

TEST(ContactRules, BounceOffLeavesTheEnemyAndThumpsAtTheHerosFeet) {
    ensure_enemy_sounds();
    Game g({kRoom});
    g.frames(1);
    Velto* v = g.hero();
    make("ct_spiky", kEnemyX, kEnemyY);
    hold_in_air(*v, kEnemyX + 8, kEnemyY - 30);
    v->stompstyle = 1;
    g.frames(1);
    rt::Instance* thump = g.find("spinthump");
    ASSERT_NE(thump, nullptr);
    EXPECT_EQ(double(thump->x), kEnemyX + 8);
    EXPECT_EQ(double(thump->y), kEnemyY - 30 + 32);
    EXPECT_EQ(count_of("ct_spiky"), 1);
    EXPECT_EQ(double(v->vspeed), -4);
    EXPECT_EQ(g.starts_of("snd_stomp"), 1);
    EXPECT_EQ(rt::score(), 0);
}

// The bones take the enemy's facing; one that never moved (facing 0) leaves them facing right
// rather than squashed to nothing. They pay silently, 8 pixels to the left.
TEST(ContactRules, CrumbleLeavesBonesFacingAsTheEnemyDid) {
    for (int direct : {0, 1, -1}) {
        SCOPED_TRACE(direct);
        ensure_enemy_sounds();
        Game g({kRoom});
        g.frames(1);
        Velto* v = g.hero();
        auto* e = static_cast<velto::ContactEnemy*>(make("ct_crumble", kEnemyX, kEnemyY));
        e->direct = direct;
        hold_in_air(*v, kEnemyX + 8, kEnemyY - 28);
        g.frames(1);
        rt::Instance* bones = g.find("crumblebones");
        ASSERT_NE(bones, nullptr);
        EXPECT_EQ(double(bones->xscale), direct == 0 ? 1 : direct);
        EXPECT_EQ(double(g.find("100pts")->x), kEnemyX - 8);
        EXPECT_EQ(g.starts_of("snd_kick"), 0);
        EXPECT_EQ(double(v->vspeed), -4);
    }
}

// The fire spares a hero in the shoe, and is gone after any touch, harmful or not.
TEST(ContactRules, TouchHurtMayVanishAndSpareTheShoe) {
    for (int drubo : {0, 2}) {
        SCOPED_TRACE(drubo);
        Result r = touch("ct_fire", kSide, {.drubo = drubo, .star = true});
        EXPECT_FALSE(r.enemy_left);
        EXPECT_EQ(drubo == 0, global.drubo == 0 && global.state == 0);
    }
}

// With a moving margin a rising enemy can be stomped from lower down. Both start rising at 2; after
// the frame's gravity each is at y 98.25 with a vertical speed of -1.75, so the fixed margin wants
// the hero above 71.25 and the moving one above 73.
TEST(ContactRules, TheMovingMarginFollowsTheEnemysVerticalSpeed) {
    struct Case {
        const char* cls;
        double hero_y;
        bool stomped;
    } cases[] = {
        {"grubbit", 72, false}, {"grubbit", 71, true}, {"paragrubbit", 73, false}, {"paragrubbit", 72.9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.hero_y));
        ensure_enemy_sounds();
        Game g({kRoom});
        g.frames(1);
        global.state = 1;
        Velto* v = g.hero();
        rt::Instance* e = make(c.cls, kEnemyX, 100);
        e->alarm[velto::ContactEnemy::facetimer] = 0;
        e->vspeed = -2;
        e->hspeed = -0.5;
        hold_in_air(*v, kEnemyX + 8, c.hero_y);
        g.frames(1);
        EXPECT_EQ(count_of(c.cls) == 0, c.stomped);
        EXPECT_EQ(v->invincible == 1, !c.stomped);
        if (c.stomped && std::string(c.cls) == "paragrubbit") {
            // The winged walker's stomp leaves a plain one with its speed, falling on its own.
            rt::Instance* walker = g.find("grubbit");
            ASSERT_NE(walker, nullptr);
            EXPECT_EQ(double(walker->x), kEnemyX - 0.5);
            EXPECT_EQ(double(walker->hspeed), -0.5);
            v->x = 300;  // out of its way
            g.frames(3);
            EXPECT_EQ(double(walker->hspeed), -0.5);  // its facing timer keeps a set course
            EXPECT_EQ(double(walker->vspeed), 0.75);
        }
    }
}

}  // namespace
