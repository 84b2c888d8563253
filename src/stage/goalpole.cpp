// The goal: the pole (`flagpole`, and `flagpole_secret` for a level's secret exit), its flag, and
// the gate `goalgate` where the goal walk ends. Touching the pole turns the hero into the goal
// walker.
#include <algorithm>

#include "frame/refs.hpp"
#include "player/goalvelto.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_flagpole{"spr_flagpole"};
const rt::SpriteRef spr_flag{"spr_flag"};
const rt::SpriteRef spr_flag_secret{"spr_flag_secret"};
const rt::SpriteRef spr_goalgate{"spr_goalgate"};

constexpr double kFlagX = -9, kFlagY = 17;  // from the pole's position
constexpr int kSecretFrame = 1;

struct FlagPole : rt::Instance {
    void create() {
        sprite = spr_flagpole;
        rt::create(cls::flag, x + kFlagX, y + kFlagY);
        anim_speed = 0;
    }
    // The hero, and a slide, cannot get past the pole.
    void step() {
        for (const rt::ClassRef* c : {&cls::velto, &cls::slider})
            if (rt::Instance* h = rt::first(*c)) h->x = std::min(double(h->x), double(x));
    }
    void touch_hero(rt::Instance& hero) {
        rt::create(cls::goalvelto, hero.x, hero.y);
        hero.destroy();
    }
};

struct SecretFlagPole : FlagPole {
    void create() {
        sprite = spr_flagpole;
        if (rt::Instance* f = rt::create(cls::flag, x + kFlagX, y + kFlagY)) f->sprite = spr_flag_secret;
        anim_speed = 0;
        frame = kSecretFrame;
    }
};

// Hangs until the goal walker pulls it down; where it lands, the walker jumps off 45 frames later.
struct Flag : rt::Instance {
    void create() {
        sprite = spr_flag;
        anim_speed = 0.15;
    }
    void land(rt::Instance& top) {
        vspeed = 0;
        y = top.y - 16;
        if (rt::Instance* walker = rt::first(cls::goalvelto)) walker->alarm[GoalVelto::goaljump] = 45;
    }
};

struct GoalGate : rt::Instance {
    void create() { sprite = spr_goalgate; }
};

rt::Registration<FlagPole> reg_pole("flagpole", "", [](auto& c) {
    c.on_create(&FlagPole::create);
    c.on_step(&FlagPole::step);
    c.on_collision("velto", &FlagPole::touch_hero);
});
rt::Registration<SecretFlagPole> reg_secret("flagpole_secret", "flagpole",
                                            [](auto& c) { c.on_create(&SecretFlagPole::create); });
rt::Registration<Flag> reg_flag("flag", "", [](auto& c) {
    c.on_create(&Flag::create);
    c.on_collision("solidtop", &Flag::land);
});
rt::Registration<GoalGate> reg_gate("goalgate", "", [](auto& c) { c.on_create(&GoalGate::create); });
}  // namespace
}  // namespace velto
