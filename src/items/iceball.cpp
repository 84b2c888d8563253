// The ice ball: it flies as the fire ball does, trails sparkles, and freezes the small enemies it
// touches into frozen blocks. Not a `parprojectile`: the shared reactions to the hero's shots
// never see it, and whatever it cannot freeze cancels it with its own `fizzle`.
#include <cmath>

#include "frame/refs.hpp"
#include "items/projectile.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_iceball{"spr_iceball"};
const rt::SpriteRef spr_sparkles{"spr_sparkles"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::ClassRef cls_enemy_frozen{"enemy_frozen"};
const rt::ClassRef cls_icecoin{"icecoin"};
const rt::ClassRef cls_icemuncher{"icemuncher"};
// The crusher cancels the ball itself; the spell caster lets it through.
const rt::ClassRef cls_crunge = rt::ClassRef::pending("crunge");
const rt::ClassRef cls_magiturtak2{"magiturtak2"};

// Anything drawn smaller than this both ways freezes; a larger thing only stops the ball.
constexpr double kFreezable = 34;
constexpr int kSparkleFrames = 25;

bool is_a(const rt::Instance& thing, const rt::ClassRef& kind) { return kind.found() && thing.is(kind); }

double drawn_width(const rt::Instance& thing) {
    const rt::SpriteDef* s = rt::sprite_def(thing.sprite);
    return s ? s->width * std::abs(double(thing.xscale)) : 0;
}
double drawn_height(const rt::Instance& thing) {
    const rt::SpriteDef* s = rt::sprite_def(thing.sprite);
    return s ? s->height * std::abs(double(thing.yscale)) : 0;
}

struct IceBall : BouncingShot {
    static constexpr int freezehit_event = 1;
    static constexpr int sparkletimer = 0;

    rt::InstanceId sparkle;  // the latest sparkle
    rt::InstanceId partner;  // whom `freezehit` freezes: the partner of the collision running it

    void create() {
        sprite = spr_iceball;
        launch(3);
        sparkle_on();
    }
    void sparkle_on() {
        if (rt::Instance* s = rt::create(cls::smoke, x, y - 8)) {
            s->sprite = spr_sparkles;
            sparkle = s->id();
        }
        alarm[sparkletimer] = kSparkleFrames;
    }
    void step() { fly(); }
    void end_step() {
        if (rt::Instance* s = rt::get(sparkle)) {
            s->x = x;
            s->y = y - 8;
        }
    }
    // The ice blocks are bounced off by the ground probe alone, never snapped onto.
    void land_unless_ice(rt::Instance& top) {
        if (is_a(top, cls_icecoin) || is_a(top, cls_icemuncher)) return;
        land(top);
    }

    void freeze(rt::Instance& thing) {
        partner = thing.id();
        rt::user_event(this, freezehit_event);
    }
    void freeze_unless(rt::Instance& thing, const rt::ClassRef& spared) {
        if (!is_a(thing, spared)) freeze(thing);
    }
    void freeze_enemy2(rt::Instance& thing) { freeze_unless(thing, cls_crunge); }
    void freeze_active(rt::Instance& thing) { freeze_unless(thing, cls_magiturtak2); }

    void freezehit() {
        rt::audio().play(snd_bump, 0, false);
        rt::Instance* thing = rt::get(partner);
        if (thing && thing->sprite.get() && drawn_width(*thing) < kFreezable && drawn_height(*thing) < kFreezable) {
            if (rt::Instance* block = rt::create(cls_enemy_frozen, thing->x, thing->y)) block->sprite = thing->sprite.get();
            rt::audio().play(snd_magic, 0, false);
            thing->destroy();
        }
        rt::create(cls::smoke, x, y);
        destroy();
    }
};

rt::Registration<IceBall> reg_iceball("iceball", "", [](auto& c) {
    c.on_create(&IceBall::create);
    c.on_alarm(IceBall::sparkletimer, &IceBall::sparkle_on);
    c.on_step(&IceBall::step);
    c.on_end_step(&IceBall::end_step);
    c.on_user(Projectile::fizzle_event, &IceBall::fizzle);
    c.on_user(IceBall::freezehit_event, &IceBall::freezehit);
    c.on_collision("solidtop", &IceBall::land_unless_ice);
    c.on_collision("shell", &IceBall::freeze);
    c.on_collision("spikeball", &IceBall::freeze);
    c.on_collision("parenemy", &IceBall::freeze);
    c.on_collision("parenemy2", &IceBall::freeze_enemy2);
    c.on_collision("parenemyactive", &IceBall::freeze_active);
});
}  // namespace
}  // namespace velto
