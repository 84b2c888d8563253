// The bridge boss's arena: the axe breaks the bridge from its right end every 7 frames, whichever
// order the level placed them in; the boss paces, breathes only while the hero is past `xmin`,
// sends its fire in from the view's edge when it is beyond it, and sinks through the lava.
#include <algorithm>
#include <set>

#include "enemies/bosses/boss.hpp"
#include "enemies/enemy_fixture.hpp"
#include "frame/musicplayer.hpp"
#include "frame/fields.hpp"

namespace {

using namespace testing_enemies;
using velto::number_field;

void ensure_bridge_sounds() {
    ensure_enemy_sounds();
    for (const char* s : {"snd_fyrling", "snd_grakorfall", "snd_crunge", "snd_break", "snd_hurt"})
        testing_game::ensure_sound(s, 5);
}

// Lava over the room's last two rows (from y 208); what `extra` places stands over it.
std::string lava_room(const std::string& extra, int width = 640) {
    const int cols = width / 16;
    return "room rmBridgeTest\nsize " + std::to_string(width) + " 240\ntiles 16 16 0 208\nlegend v lava\nrow " +
           std::string(cols, 'v') + "\nrow " + std::string(cols, 'v') + "\n" + extra;
}

// Eight segments from x 96 to 208 at y 128, listed before the axe that ends them.
std::string bridge_line(int from, int count, int y, int first_id) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "place " + std::to_string(first_id + i) + " bridge " + std::to_string(from + 16 * i) + " " +
             std::to_string(y) + "\n";
    return s;
}

std::vector<double> segment_xs() {
    std::vector<double> xs;
    for (rt::Instance* b : rt::all(rt::find_class("bridge"))) xs.push_back(b->x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The axe, placed after the bridge, still breaks it from the right: one segment 7 frames after
// the touch and one more every 7 frames, leftward; the axe goes at once with a shake.
TEST(Axe, BreaksTheBridgeFromItsRightEndEverySevenFrames) {
    ensure_bridge_sounds();
    Game g({lava_room(bridge_line(96, 8, 128, 10) +
                      "place 30 axe 240 112\nplace 1 velto 40 40\nplace 31 endboss 400 16\n"
                      "place 32 musicplayer 0 0 levelmusic=3 leveltime=300\n")});
    g.frames(2);
    ASSERT_EQ(segment_xs().size(), 8u);
    auto* music = g.find<velto::MusicPlayer>("musicplayer");
    music->alarm[velto::MusicPlayer::clocktick] = 30;
    Velto* v = g.hero();
    hold_in_air(*v, 240, 96);  // over the axe
    g.frames(1);
    EXPECT_EQ(count_of("axe"), 0);
    EXPECT_EQ(g.starts_of("snd_crunge"), 1);
    EXPECT_EQ(g.find("endboss")->alarm[velto::EndBoss::goalappear], 128);
    EXPECT_EQ(music->alarm[velto::MusicPlayer::musicstop], 1);
    EXPECT_EQ(music->alarm[velto::MusicPlayer::clocktick], 0);
    v->x = 40;
    v->y = 40;
    for (int k = 1; k <= 8; ++k) {
        g.frames(6);
        EXPECT_EQ(segment_xs().size(), size_t(9 - k)) << k;
        g.frames(1);
        const std::vector<double> xs = segment_xs();
        ASSERT_EQ(xs.size(), size_t(8 - k)) << k;
        if (!xs.empty()) {
            EXPECT_EQ(xs.back(), 96 + 16 * (7 - k));  // what is left stays whole on the left
        }
        EXPECT_EQ(g.starts_of("snd_break"), k);
    }
}

// Of two bridges the axe cuts the one nearest to it, though the other was placed last.
TEST(Axe, TakesTheNearestBridge) {
    ensure_bridge_sounds();
    Game g({lava_room("place 30 axe 240 112\n" + bridge_line(176, 4, 128, 10) + bridge_line(320, 4, 128, 20) +
                      "place 1 velto 40 40\n")});
    g.frames(2);
    hold_in_air(*g.hero(), 240, 96);
    g.frames(1);
    g.hero()->x = 40;
    g.frames(7 * 4 + 2);
    EXPECT_EQ(segment_xs(), (std::vector<double>{320, 336, 352, 368}));
}

// The breath every 128 frames shows the fire pose whether or not fire leaves; fire leaves only
// while the hero's x is past `xmin`.
TEST(ClassicGrakor, BreathesEvery128FiringOnlyPastXmin) {
    struct Case {
        double hero_x, xmin;
        int fires;
    };
    for (const Case& c : {Case{300, 0, 2}, Case{300, 300, 0}, Case{301, 300, 2}}) {
        SCOPED_TRACE(c.hero_x);
        ensure_bridge_sounds();
        Game g({lava_room(bridge_line(96, 10, 160, 10) + "place 1 velto " + std::to_string(c.hero_x) +
                          " 40\nplace 2 classicgrakor 200 112 xmin=" + std::to_string(c.xmin) + "\n")});
        g.frames(1);
        rt::Instance* b = g.find("classicgrakor");
        int poses = 0;
        for (int f = 0; f < 10 + 128 + 20; ++f) {
            hold_in_air(*g.hero(), c.hero_x, 40);
            g.frames(1);
            if (number_field(*b, "firing") == 2) ++poses;
        }
        EXPECT_EQ(poses, 2 * 14);
        EXPECT_EQ(g.starts_of("snd_fyrling"), c.fires);
        for (rt::Instance* fire : rt::all(rt::find_class("grakorstatue_fire"))) {
            EXPECT_EQ(rt::sprite_name(fire->sprite), "spr_grakorfire");
            EXPECT_EQ(double(fire->xscale), -1);
        }
    }
}

// Beyond the widened view its fire enters from x 327 of the view at one of five heights around
// its start y; it paces from its start x 48 pixels left and back.
TEST(ClassicGrakor, OffViewItsFireEntersFromTheEdgeAndItPacesFromItsStart) {
    ensure_bridge_sounds();
    Game g({lava_room(bridge_line(352, 12, 160, 10) + "place 1 velto 200 40\nplace 2 classicgrakor 500 112\n", 960)});
    g.frames(1);
    rt::Instance* b = g.find("classicgrakor");
    double lo = 1e9, hi = -1e9;
    std::vector<double> heights;
    std::set<uint64_t> seen;
    for (int f = 0; f < 1300; ++f) {
        hold_in_air(*g.hero(), 200, 40);
        g.frames(1);
        lo = std::min(lo, double(b->x));
        hi = std::max(hi, double(b->x));
        for (rt::Instance* fire : rt::all(rt::find_class("grakorstatue_fire")))
            if (seen.insert(fire->id().value).second) {
                EXPECT_EQ(double(fire->x), 327 - 1);  // made at the view's x + 327, moved once
                heights.push_back(fire->y);
            }
    }
    EXPECT_GE(lo, 500 - 48 - 0.5);
    EXPECT_LE(lo, 500 - 48);
    EXPECT_LE(hi, 500 + 0.5);
    ASSERT_GE(heights.size(), 10u);  // a breath every 128 frames from the first at 10
    for (double h : heights) {
        EXPECT_GE(h, 112 - 32);
        EXPECT_LE(h, 112 + 32);
        EXPECT_EQ(std::fmod(h - 80, 16.0), 0);
    }
}

// In the lava it sinks through the floor below and is gone below the room.
TEST(ClassicGrakor, SinksThroughAFloorUnderTheLavaAndIsRemovedBelowTheRoom) {
    ensure_bridge_sounds();
    Game g({"room rmSink\nsize 320 240\ntiles 16 16 0 176\nlegend v lava\nlegend # solid\nrow " + std::string(20, 'v') +
            "\nrow " + std::string(20, 'v') + "\nrow " + std::string(20, '#') + "\nrow " + std::string(20, '#') +
            "\nplace 2 classicgrakor 160 100\n"});
    g.frames(1);
    rt::Instance* b = g.find("classicgrakor");
    const rt::InstanceId id = b->id();
    int sank = -1;
    for (int f = 0; f < 300 && rt::exists(id); ++f) {
        g.frames(1);
        if (sank < 0 && number_field(*b, "ready") == 1) {
            sank = f;
            EXPECT_EQ(b->frame, 4);
            EXPECT_EQ(double(b->hspeed), 0);
            EXPECT_EQ(double(b->depth), 10);
            EXPECT_EQ(g.starts_of("snd_grakorfall"), 1);
        }
    }
    EXPECT_GE(sank, 0);
    EXPECT_FALSE(rt::exists(id));
}

// Nothing hurts it: a plain stomp burns the hero, a spin jump bounces off, a fireball fizzles.
TEST(ClassicGrakor, StompsBurnSpinsBounceShotsFizzle) {
    ensure_bridge_sounds();
    for (int spin : {0, 1}) {
        Game g({lava_room(bridge_line(96, 10, 160, 10) + "place 2 classicgrakor 200 112\nplace 1 velto 40 40\n")});
        g.frames(1);
        velto::global.state = 1;
        Velto* v = g.hero();
        rt::Instance* b = g.find("classicgrakor");
        const rt::InstanceId id = b->id();
        hold_in_air(*v, b->x, b->y - 24);
        v->stompstyle = spin;
        g.frames(1);
        EXPECT_EQ(count_of("spinthump"), spin);
        EXPECT_EQ(v->invincible == 1, spin == 0);
        EXPECT_TRUE(rt::exists(id));
    }
    Game g({lava_room(bridge_line(96, 10, 160, 10) + "place 2 classicgrakor 200 112\n")});
    g.frames(1);
    rt::Instance* b = g.find("classicgrakor");
    const rt::InstanceId id = b->id();
    rt::Instance* shot = make("fireball", b->x - 4, b->y + 20);
    const rt::InstanceId sid = shot->id();
    g.frames(2);
    EXPECT_FALSE(rt::exists(sid));
    EXPECT_TRUE(rt::exists(id));
}

}  // namespace
