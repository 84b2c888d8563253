// The mount's egg, `hatch`: it cracks open into the baby mount, which the hero mounts by landing on
// it. A plain egg that comes while there already is a mount or another egg gives an extra life
// instead.
#include "frame/refs.hpp"
#include "items/mount/mount.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_hatch{"hatch"};
const rt::ClassRef cls_drubo_runaway{"drubo_runaway"};
const rt::ClassRef cls_drubo_abandon{"drubo_abandon"};
const rt::ClassRef cls_shard{"shard"};
const rt::ClassRef cls_1up{"1up"};
const rt::SpriteRef spr_eggbits{"spr_eggbits"};
const rt::SpriteRef spr_smallmask{"spr_smallmask"};
const rt::SoundRef snd_hatch{"snd_hatch"};

constexpr int kBitsFrames = 12;
constexpr int kLifeTest = 13;
constexpr int kReadyFrames = 10;

// Hatching runs by events: the end of the egg's animation calls hatched, which shows the lick look
// and sets readytimer; stand_ready then shows the walk look and sets ready, and only from there
// can touch_hero seat the hero. mount_from needs that walk look to find the colour.
struct Egg : rt::Instance {
    static constexpr int bitstimer = 0;
    static constexpr int lifetimer = 1;
    static constexpr int readytimer = 2;

    int ready = 0;

    void create() {
        sprite = mount_looks(MountColor::plain).egg;
        anim_speed = 0.15;
        rt::audio().play(snd_hatch, 0, false);
        ready = 0;
        alarm[bitstimer] = kBitsFrames;
        if (rt::exists(cls::drubo) || rt::exists(cls_drubo_runaway) || rt::exists(cls_drubo_abandon) ||
            rt::count(cls_hatch) > 1)
            alarm[lifetimer] = kLifeTest;
    }

    // The lick and walk looks count as well as the egg, because the sprite is the only record of
    // the colour and stand_ready asks for it after the egg look has gone.
    MountColor colour() const {
        for (MountColor c : {MountColor::plain, MountColor::red, MountColor::yellow, MountColor::blue})
            if (sprite == mount_looks(c).egg.id() || sprite == mount_looks(c).lick.id() ||
                sprite == mount_looks(c).walk.id())
                return c;
        return MountColor::plain;
    }

    void bits() {
        struct Bit {
            double dx, angle, speed;
            int frame;
        };
        // The two bits that start 8 to the right fly rightwards and the two at x leftwards, so the
        // shell bursts apart.
        for (const Bit& b : {Bit{8, 45, 3, 1}, Bit{0, 135, 3, 0}, Bit{0, 225, 1, 3}, Bit{8, 315, 1, 2}})
            if (rt::Instance* s = rt::create(cls_shard, x + b.dx, y)) {
                s->sprite = spr_eggbits;
                s->anim_speed = 0;
                s->frame = b.frame;
                s->direction = b.angle;
                s->speed = b.speed;
            }
    }

    void life_test() {
        // Tested late because create gives each egg the plain look, and deliver puts a coloured
        // one on only afterwards. A coloured egg, or one already hatched, returns here and stays.
        if (sprite != mount_looks(MountColor::plain).egg.id()) return;
        rt::create(cls_1up, x, y);
        destroy();
    }

    void hatched() {
        // Animation ends can come again after hatching; without this test each would move the
        // mount by 8 and -16 once more.
        if (sprite != mount_looks(colour()).egg.id()) return;
        const MountLooks& looks = mount_looks(colour());
        sprite = looks.lick;
        frame = 0;
        mask = spr_smallmask;
        anim_speed = 0;
        x += 8;
        y -= 16;
        depth = -4;
        alarm[readytimer] = kReadyFrames;
    }

    void stand_ready() {
        sprite = mount_looks(colour()).walk;
        ready = 1;
    }

    void touch_hero(rt::Instance& v) {
        if (ready == 1 && may_mount(v)) mount_from(*this, v);
    }
};

rt::Registration<Egg> reg_hatch("hatch", "", [](auto& c) {
    c.field("ready", &Egg::ready);
    c.on_create(&Egg::create);
    c.on_alarm(Egg::bitstimer, &Egg::bits);
    c.on_alarm(Egg::lifetimer, &Egg::life_test);
    c.on_alarm(Egg::readytimer, &Egg::stand_ready);
    c.on_animation_end(&Egg::hatched);
    c.on_collision("velto", &Egg::touch_hero);
});
}  // namespace

}  // namespace velto
