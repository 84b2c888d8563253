// Score pop-ups: each adds its value the moment it is created, rises and vanishes. The nine
// classes differ only by the row of this table.
#include "runtime/runtime.hpp"

namespace velto {
namespace {

struct PopUpKind {
    const char* cls;
    int points;
    int lives;
    rt::SpriteRef look;
};

const PopUpKind kPopUps[] = {
    {"100pts", 100, 0, "spr_100pts"},   {"200pts", 200, 0, "spr_200pts"},   {"400pts", 400, 0, "spr_400pts"},
    {"800pts", 800, 0, "spr_800pts"},   {"1000pts", 1000, 0, "spr_1000pts"}, {"2000pts", 2000, 0, "spr_2000pts"},
    {"4000pts", 4000, 0, "spr_4000pts"}, {"1uppts", 0, 1, "spr_1uppts"},    {"3uppts", 0, 3, "spr_3uppts"},
};

const rt::SoundRef snd_1up{"snd_1up"};
const rt::SoundRef snd_3up{"snd_3up"};
const rt::SoundRef snd_lucky{"snd_lucky"};

struct PopUp : rt::Instance {
    void create() {
        const PopUpKind& k = row<PopUpKind>();
        rt::score() += k.points;
        if (k.lives > 0) {
            rt::lives() += k.lives;
            rt::audio().play(k.lives == 1 ? rt::SoundId(snd_1up) : rt::SoundId(snd_3up), 0, false);
            rt::audio().play(snd_lucky, 0, false);
        }
        sprite = k.look;
        vspeed = -3;
        friction = 0.05;
    }
    // Removed in the frame its rise has come to rest (friction is applied in that frame's motion).
    void end_step() {
        if (speed == 0) destroy();
    }
};

rt::TableRegistration<PopUp> registrations(kPopUps, "", [](auto& c) {
    c.on_create(&PopUp::create);
    c.on_end_step(&PopUp::end_step);
});

}  // namespace
}  // namespace velto
