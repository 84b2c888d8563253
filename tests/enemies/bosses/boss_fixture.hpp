// What the boss scenarios share: a walled arena on a floor, the bosses woken without the door,
// the hero held where the scenario wants him, and the sounds they listen for.
#pragma once

#include <string>

#include "enemies/bosses/boss.hpp"
#include "enemies/enemy_fixture.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"

namespace testing_bosses {

using namespace testing_enemies;

// A 640 by 240 arena: walls 16 px thick at both sides from the top to the floor, whose top is at
// y 192 (a 32 px figure stands at y 160), and whatever else is given. The view follows the camera,
// which keeps the hero inside it.
inline std::string arena_room(const std::string& extra, const std::string& name = "rmArenaTest") {
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += "row #" + std::string(38, '.') + "#\n";
    rows += "row " + std::string(40, '#') + "\nrow " + std::string(40, '#') + "\n";
    return "room " + name + "\nsize 640 240\nview 120 80 follow camera\ntiles 16 16 0 0\nlegend # solid\n" + rows + extra;
}

constexpr double kFloor = 192;
constexpr double kBossY = kFloor - 32;  // a boss standing on the floor
constexpr double kHeroY = kFloor - 32;

inline void ensure_boss_sounds() {
    ensure_enemy_sounds();
    for (const char* s : {"snd_hurt", "snd_castlebreak", "snd_music_boss", "snd_chest", "snd_bossclear", "snd_count",
                          "snd_countend", "snd_spit", "snd_hammer", "snd_ya", "snd_pickup", "snd_explode"})
        testing_game::ensure_sound(s, 5);
}

// Wakes a boss as the shut door does: its wake runs in the next frame's timers.
inline void wake(rt::Instance& boss) { boss.alarm[velto::Boss::bosswake] = 1; }

inline velto::HitBoss* boss(rt::Instance* i) { return static_cast<velto::HitBoss*>(i); }

// One boss on the arena floor at `boss_x`, with `hero` (its place line, or "") placed before it and
// `extra` after, woken in frame 1.
struct AwakeBoss {
    Game g;
    velto::HitBoss* b = nullptr;
    long long woke = 0;
    AwakeBoss(const char* cls, double boss_x, const std::string& hero, const std::string& extra = "")
        : g(({
              ensure_boss_sounds();
              std::vector<std::string>{
                  arena_room(hero + "place 2 " + std::string(cls) + " " + std::to_string(boss_x) + " 160\n" + extra)};
          })) {
        velto::global.state = 1;
        g.frames(1);
        b = boss(g.find(cls));
        wake(*b);
        g.frames(1);
        woke = g.world.frame_number();
    }
    void to(long long after_wake) { g.run_to(woke + after_wake); }
    bool shows(const char* look) const { return b->sprite.get() == rt::find_sprite(look); }
    void hit() {
        rt::Instance* e = make("explosion", b->x - 16, b->y);
        g.frames(1);
        e->destroy();
    }
    void pull() {
        g.press(velto::pullkey);
        g.frames(1);
        g.release(velto::pullkey);
    }
};

}  // namespace testing_bosses
