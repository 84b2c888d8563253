// What the hit-point bosses share: their fields, their ground movement, their touch with the hero
// (`bosscontact`), the table of what hurts them and the hit itself (`bosshit`), and how they are
// drawn. Each boss states its own looks and stun in a `BossRow` and registers its handlers with
// `hitboss_handlers`; its own moves, timers and attacks are its own file's.
#pragma once

#include "enemies/parents.hpp"
#include "runtime/runtime.hpp"

namespace velto {

struct HitBoss;

// What differs between the hit-point bosses in what they share.
struct BossRow {
    rt::SpriteRef normal;       // the walking look
    rt::SpriteRef hurt;         // the stunned look
    double hurt_speed = 0.15;   // its animation speed
    rt::SpriteRef death;        // the corpse's look
    double wall_turn = 1;       // the speed a wall turns it to
    int ceiling_half = 16;      // the ceiling probe runs from x - this to x + this - 1
    bool walk_frames = true;    // the normal look is drawn with the walking-frame counter `bugfix`
    double landing_anim = -1;   // 0 or more: a landing restarts its animation at this speed
    bool head = false;          // its head is a top: a hero falling on it lands there, no stomp
    void (*stun)(HitBoss&) = nullptr;     // what a hit that leaves it alive starts
    void (*cleanup)(HitBoss&) = nullptr;  // what goes with it when it dies
};

struct HitBoss : Boss {
    static constexpr int bosshit_event = 0;
    static constexpr int stuntimer = 0;  // the end of the stun's first part, where a boss has one
    static constexpr int walktimer = 1;  // `bugfix` + 1 every 7 frames

    static constexpr int kHitpoints = 3;
    static constexpr int kWalkFrame = 7;

    int hitpoints = kHitpoints;
    int ready = 0;   // 0 active and vulnerable, 1 stunned
    int moving = 0;  // 0 until its first wake: inert and harmless
    int canjump = 0;
    int bugfix = 0;
    int direct = -1;

    const BossRow& look() const { return row<BossRow>(); }
    bool shows(const rt::SpriteRef& s) const { return sprite.get() == s.id(); }
    bool shows_normal() const { return shows(look().normal); }

    // The shared creation: full health, asleep, falling, facing `facing`.
    void create_boss(int facing);

    // ---- the ground movement ----
    // Walls, ground, the fall cap, out of slopes; true when it found ground under it.
    bool walls_and_ground();
    void ceiling();           // rising into a solid sends it back down
    void land(rt::Instance& top);
    bool ground_below() const;
    void count_walk();  // the walking-frame clock, on `walktimer` where a boss has it
    // 1 toward the hero, -1 when he is to its left or absent.
    int toward_hero() const;

    // ---- the hit ----
    void bosshit();
    void touch_hero(rt::Instance& hero);
    void touch_spinner(rt::Instance& spinner);
    void touch_explosion(rt::Instance& blast);
    void touch_brick(rt::Instance& brick);
    void touch_shell(rt::Instance& shell);
    void touch_body(rt::Instance& body);
    void touch_carried(rt::Instance& item);
    void touch_projectile(rt::Instance& shot);

    // At its rounded x, mirrored by `direct`; the normal look with `bugfix` where the row says so.
    void draw();

private:
    bool takes_hits() const { return moving == 1 && ready == 0; }
    void hit_for_points(rt::Instance& hitter);
};

// The shared handlers of a hit-point boss: its hit, its touches, its landing and drawing, and the row.
template <class T>
void hitboss_handlers(rt::ClassBuilder<T>& c, const BossRow& row) {
    c.row(row);
    c.field("hitpoints", static_cast<int T::*>(&HitBoss::hitpoints));
    c.field("ready", static_cast<int T::*>(&HitBoss::ready));
    c.field("moving", static_cast<int T::*>(&HitBoss::moving));
    c.field("canjump", static_cast<int T::*>(&HitBoss::canjump));
    c.field("bugfix", static_cast<int T::*>(&HitBoss::bugfix));
    c.field("direct", static_cast<int T::*>(&HitBoss::direct));
    c.on_user(HitBoss::bosshit_event, &HitBoss::bosshit);
    c.on_collision("velto", &HitBoss::touch_hero);
    c.on_collision("spinner", &HitBoss::touch_spinner);
    c.on_collision("explosion", &HitBoss::touch_explosion);
    c.on_collision("thrownbrick", &HitBoss::touch_brick);
    c.on_collision("shell", &HitBoss::touch_shell);
    c.on_collision("roundgrubbit_hold", &HitBoss::touch_body);
    c.on_collision("parcarry", &HitBoss::touch_carried);
    c.on_collision("parprojectile", &HitBoss::touch_projectile);
    c.on_collision("solidtop", &HitBoss::land);
    c.on_draw(&HitBoss::draw);
}

// ---- the arena ----

// The end-of-boss goal's countdowns: `goalappear` (set by others) and its own tally.
struct EndBoss : rt::Instance {
    static constexpr int goalappear = endboss_show_timer;
    static constexpr int goaltally = 1;

    void create();
    void appear();
    void step();
    void land(rt::Instance& top);
    void settle(rt::Instance& slope);
    void touch_hero(rt::Instance& hero);
    void tally();
};

// Brings out the goal `frames` from now (the wheel and the bridge time it themselves).
void bring_out_goal(int frames);

}  // namespace velto
