// The net enemies: their heading by the placed position, the crossing, the stand past the edge, the
// swap of sides and the way back; and who reaches them on each side of the net.
#include <string>

#include "enemies/enemy_fixture.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::global;

constexpr double kFar = 10;

TEST(NetEnemies, HeadingByThePlacedPositionUnlessTheRoomSetsIt) {
    struct Case {
        int x, y;
        const char* extra;
        int ready;
        double h, v;
    } cases[] = {
        {128, 96, "", 0, 0, 0.75},     {128, 80, "", 1, 0.75, 0},  {112, 96, "", 2, 0, -0.75},
        {112, 80, "", 3, -0.75, 0},    {120, 96, "", 3, -0.75, 0}, {128, 96, " ready=3", 3, -0.75, 0},
    };
    for (const char* cls : {"netturtak", "netspark"})
        for (const Case& c : cases) {
            const std::string place = "place 3 " + std::string(cls) + " " + std::to_string(c.x) + " " +
                                      std::to_string(c.y) + c.extra + "\n";
            SCOPED_TRACE(place);
            Game g({floor_room("place 2 climb 0 0 xscale=40 yscale=12\n" + place)});
            g.frames(1);  // moving from the room's start
            rt::Instance* e = g.find(cls);
            EXPECT_EQ(velto::number_field(*e, "ready"), c.ready);
            EXPECT_EQ(double(e->hspeed), c.h);
            EXPECT_EQ(double(e->vspeed), c.v);
            EXPECT_EQ(double(e->depth), 0);
        }
}

// Down across the net, 10 frames still just past its edge, over to the far side and back up,
// looking for the edge again 10 frames after the swap; past the top edge the same back to the
// near side. The net is drawn between the sides.
TEST(NetEnemies, CrossStandSwapSidesAndComeBack) {
    Game g({floor_room("place 2 climb 96 64 xscale=4 yscale=4\nplace 3 netturtak 128 96\n")});
    g.frames(1);
    rt::Instance* net = g.find("climb");
    EXPECT_EQ(double(net->depth), 5);
    rt::Instance* e = g.find("netturtak");
    auto look = [&] { return rt::sprite_name(e->sprite); };
    int f = 0;
    while (e->vspeed != 0 && f < 200) {
        g.frames(1);
        ++f;
    }
    const int stop = f;
    int l, t, r, b;
    ASSERT_TRUE(e->bbox(l, t, r, b));
    EXPECT_EQ(t, 128);  // the first pixel clear of the net
    EXPECT_EQ(look(), "spr_netturtakturn");
    EXPECT_EQ(double(e->frame), 0);
    EXPECT_EQ(e->anim_speed, 0);
    EXPECT_EQ(velto::number_field(*e, "bam"), 1);
    g.frames(9);
    EXPECT_EQ(double(e->depth), 0);
    EXPECT_EQ(double(e->vspeed), 0);
    g.frames(1);  // 10 frames past the edge
    EXPECT_EQ(double(e->depth), kFar);
    EXPECT_EQ(look(), "spr_netturtak2");
    EXPECT_EQ(velto::number_field(*e, "ready"), 2);
    EXPECT_EQ(double(e->vspeed), -0.75);
    g.frames(9);
    EXPECT_EQ(velto::number_field(*e, "bam"), 1);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*e, "bam"), 0);
    f = 0;
    while (e->vspeed != 0 && f < 200) {
        g.frames(1);
        ++f;
    }
    ASSERT_TRUE(e->bbox(l, t, r, b));
    EXPECT_EQ(b, 63);  // clear of the top edge
    EXPECT_EQ(double(e->frame), 1);  // turning the other way
    EXPECT_GT(f, stop);              // the whole net back, where it came from just past the edge
    g.frames(10);
    EXPECT_EQ(double(e->depth), 0);
    EXPECT_EQ(look(), "spr_netturtak");
    EXPECT_EQ(double(e->vspeed), 0.75);
}

enum class Came { Nothing, Hurt, SpinKill, Stomp, Bounce, Punched };

const char* name_of(Came c) {
    const char* names[] = {"nothing", "hurt", "spin kill", "stomp", "bounce", "punched"};
    return names[static_cast<int>(c)];
}

struct Touch {
    double above;
    int spin, kk;
};
constexpr Touch kSide{20, 0, 0}, kStomp{28, 0, 0}, kSpin{28, 1, 0}, kPunch{20, 0, 1};

struct Outcome {
    Came came = Came::Nothing;
    double score = 0;
    double hero_vspeed = 0;
    std::string left;  // the look of what it left, and where
    double left_x = 0, left_y = 0;
};

Outcome meet(const char* cls, bool far, Touch t) {
    ensure_enemy_sounds();
    Game g({floor_room("place 1 velto 40 100\n")});
    g.frames(1);
    global.state = 1;
    rt::Instance* e = make(cls, 200, 160);
    if (far) e->depth = kFar;
    const rt::InstanceId id = e->id();
    Velto* v = g.hero();
    hold_in_air(*v, 200, 160 - t.above);
    v->stompstyle = t.spin;
    v->kk = t.kk;
    g.frames(1);
    Outcome o;
    o.score = rt::score();
    o.hero_vspeed = v->vspeed;
    for (const char* corpse : {"enemy_dead", "enemy_stomped"})
        if (rt::Instance* c = g.find(corpse)) {
            o.left = std::string(corpse) + " " + rt::sprite_name(c->sprite);
            o.left_x = c->x;
            o.left_y = c->y;
        }
    if (count_of("spinsmoke") > 0) o.came = Came::SpinKill;
    else if (count_of("spinthump") > 0) o.came = Came::Bounce;
    else if (g.find("enemy_dead")) o.came = Came::Punched;
    else if (g.world.get(id) == nullptr) o.came = Came::Stomp;
    else if (v->invincible == 1) o.came = Came::Hurt;
    return o;
}

TEST(NetEnemies, WhatTheHerosTouchDoesOnEachSide) {
    struct Case {
        const char* cls;
        bool far;
        Touch touch;
        Came came;
        double score;
    } cases[] = {
        // The far side: only the punch, and only on the climber.
        {"netturtak", true, kSide, Came::Nothing, 0},
        {"netturtak", true, kStomp, Came::Nothing, 0},
        {"netturtak", true, kSpin, Came::Nothing, 0},
        {"netturtak", true, kPunch, Came::Punched, 100},
        {"netspark", true, kSide, Came::Nothing, 0},
        {"netspark", true, kPunch, Came::Nothing, 0},
        // The near side: a punch is only a touch.
        {"netturtak", false, kPunch, Came::Hurt, 0},
        {"netturtak", false, kSide, Came::Hurt, 0},
        {"netturtak", false, kSpin, Came::SpinKill, 0},
        {"netturtak", false, kStomp, Came::Stomp, 100},
        {"netspark", false, kSide, Came::Hurt, 0},
        {"netspark", false, kStomp, Came::Hurt, 0},
        {"netspark", false, kSpin, Came::Bounce, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.far ? " far" : " near") + " above " + std::to_string(c.touch.above) +
                     " spin " + std::to_string(c.touch.spin) + " kk " + std::to_string(c.touch.kk));
        Outcome o = meet(c.cls, c.far, c.touch);
        EXPECT_STREQ(name_of(o.came), name_of(c.came));
        EXPECT_EQ(o.score, c.score);
        if (c.came == Came::SpinKill) {
            EXPECT_EQ(o.hero_vspeed, 0);  // no bounce
        }
        if (c.came == Came::Stomp) {
            EXPECT_LT(o.hero_vspeed, 0);
            EXPECT_EQ(o.left, "enemy_stomped spr_shell");
            EXPECT_EQ(o.left_x, 200);
            EXPECT_EQ(o.left_y, 176);
        }
        if (c.came == Came::Punched) {
            EXPECT_EQ(o.left, "enemy_dead spr_shell");  // the shell falls
            EXPECT_EQ(o.left_x, 192);
            EXPECT_EQ(o.left_y, 176);
        }
    }
}

// The weapons by side: blasts and the ice on either side, the rest only on the near side, where a
// fireball kills the climber for a flat 100 and breaks on the spark.
TEST(NetEnemies, WhatTheWeaponsDoOnEachSide) {
    enum class Then { Kept, Killed, Frozen };
    struct Case {
        const char* weapon;
        const char* cls;
        bool far;
        Then then;
        bool weapon_gone;
    } cases[] = {
        {"fireball", "netturtak", false, Then::Killed, true},  {"fireball", "netturtak", true, Then::Kept, false},
        {"fireball", "netspark", false, Then::Kept, true},     {"fireball", "netspark", true, Then::Kept, false},
        {"explosion", "netturtak", true, Then::Killed, false}, {"explosion", "netspark", true, Then::Killed, false},
        {"shell", "netturtak", false, Then::Killed, false},    {"shell", "netturtak", true, Then::Kept, false},
        {"spinner", "netspark", false, Then::Killed, false},   {"spinner", "netturtak", true, Then::Kept, false},
        {"iceball", "netturtak", true, Then::Frozen, true},    {"iceball", "netspark", false, Then::Frozen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " on " + c.cls + (c.far ? " far" : " near"));
        ensure_enemy_sounds();
        for (const char* s : {"snd_bump", "snd_explode"}) testing_game::ensure_sound(s);
        Game g({floor_room("place 1 velto 40 100\n")});
        global.state = velto::Form::leaf;
        g.frames(1);
        rt::Instance* e = make(c.cls, 200, 160);
        if (c.far) e->depth = kFar;
        const rt::InstanceId id = e->id();
        int l, t, r, b;
        ASSERT_TRUE(e->bbox(l, t, r, b));
        rt::Instance* w = nullptr;
        const std::string weapon = c.weapon;
        if (weapon == "spinner") {
            hold_in_air(*g.hero(), r + 7, t - 8);
            w = make("spinner", r + 7, t - 8);
        } else {
            w = make(c.weapon, l + 4, t + 4);
            if (weapon == "shell") velto::set_number_field(*w, "harmvelto", 1);
            if (weapon != "explosion") {
                w->hspeed = 0;
                w->vspeed = 0;
                w->gravity = 0;
            }
        }
        const rt::InstanceId wid = w->id();
        g.frames(1);
        EXPECT_EQ(g.world.get(id) != nullptr, c.then == Then::Kept);
        EXPECT_EQ(count_of("enemy_frozen"), c.then == Then::Frozen ? 1 : 0);
        EXPECT_EQ(count_of("enemy_dead"), c.then == Then::Killed ? 1 : 0);
        EXPECT_EQ(rt::score(), c.then == Then::Killed ? 100 : 0);
        EXPECT_EQ(g.world.get(wid) == nullptr, c.weapon_gone);
    }
}

}  // namespace
