// The coins of a level: the plain coin, the switch coin that shows only while a timed switch runs,
// the coin that pops out of a bumped block, the ice blocks, the moon and the ace coins, five to a
// level, which stay taken until the world map opens again.
#include <string>

#include "frame/globals.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "items/coins.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_coin{"snd_coin"};
const rt::SoundRef snd_acecoin{"snd_acecoin"};
const rt::SoundRef snd_hoohoo{"snd_hoohoo"};
const rt::SpriteRef spr_coin{"spr_coin"};
const rt::SpriteRef spr_muncher_b{"spr_muncher_b"};
const rt::ClassRef cls_coin{"coin"};
const rt::ClassRef cls_veggiecoin{"veggiecoin"};
const rt::ClassRef cls_muncher{"muncher"};
const rt::ClassRef cls_sparkletrail{"sparkletrail"};
const rt::ClassRef cls_100pts{"100pts"};
const rt::ClassRef cls_3uppts{"3uppts"};

constexpr double kAnimSpeed = 0.15;
constexpr double kSpinSpeed = 1;  // an ace coin taken spins until it goes
constexpr int kAceCoinsBeforeLife = 4;

// ---------------------------------------------------------------- coins

// `coin`, and `pcoin`, which is hidden (and inert) until a timed switch shows it.
struct Coin : rt::Instance {
    void create() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
    }
    void create_hidden() {
        create();
        visible = false;
    }
    void touch_hero(rt::Instance&) {
        if (!visible) return;
        rt::audio().play(snd_coin, 0, false);
        global.coins += 1;
        rt::create(cls_100pts, x, y);
        rt::create(cls_sparkletrail, x + 8, y - 8);
        destroy();
    }
    // A block bumped from below under the coin: it pops out through the block and pays.
    void touch_block(rt::Instance& block) {
        if (!visible || !(block.vspeed < 0)) return;
        if (rt::Instance* v = rt::create(cls_veggiecoin, x, y)) v->sprite = sprite.get();
        destroy();
    }
};

// It pays the coin as it pops out and the points once it has fallen back past where it started.
struct VeggieCoin : rt::Instance {
    void create() {
        global.coins += 1;
        rt::audio().play(snd_coin, 0, false);
        sprite = spr_coin;
        anim_speed = kAnimSpeed;
        vspeed = -4;
        gravity = 0.125;
    }
    void step() {
        if (!(y > ystart)) return;
        rt::create(cls_100pts, x, ystart);
        rt::create(cls_sparkletrail, x + 8, ystart - 8);
        destroy();
    }
};

// ---------------------------------------------------------------- the moon and the ace coins

struct Moon : rt::Instance {
    void create() { take_own_look(*this); }
    void touch_hero(rt::Instance&) {
        rt::create(cls_3uppts, x, y);
        destroy();
    }
};

struct AceCoin : rt::Instance {
    static constexpr int gone_timer = 0;

    std::string key() const { return std::to_string(id().value); }

    void create() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
        if (global.acecoins.find_number(key()) == 1) destroy();  // taken earlier in this visit
    }
    // The fifth taken since the map was last shown gives a life; every other one 100 points.
    void touch_hero(rt::Instance&) {
        if (anim_speed != kAnimSpeed) return;
        rt::audio().play(snd_acecoin, 0, false);
        if (global.acecoins.size() == kAceCoinsBeforeLife) {
            rt::create(cls::oneuppts, x, y);
            rt::score() += 100;
        } else {
            rt::create(cls_100pts, x, y);
            rt::audio().play(snd_hoohoo, 0, false);
        }
        global.acecoins.replace(key(), 1.0);
        anim_speed = kSpinSpeed;
        alarm[gone_timer] = 30;
    }
    void gone() {
        rt::create(cls_sparkletrail, x + 8, y);
        destroy();
    }
};

rt::Registration<Coin> reg_coin("coin", "", [](auto& c) {
    named_look(c);
    c.on_create(&Coin::create);
    c.on_collision("velto", &Coin::touch_hero);
    c.on_collision("parblock", &Coin::touch_block);
});
rt::Registration<Coin> reg_pcoin("pcoin", "", [](auto& c) {
    named_look(c);
    c.on_create(&Coin::create_hidden);
    c.on_collision("velto", &Coin::touch_hero);
    c.on_collision("parblock", &Coin::touch_block);
});
// A coin where a brick stood while the timed switch runs: taken like a coin, but no `coin`, so
// the switch that made it does not turn it back into a brick.
rt::Registration<Coin> reg_coinchange("coinchange", "", [](auto& c) {
    c.row(OwnLook{spr_coin});
    c.on_create(&Coin::create);
    c.on_collision("velto", &Coin::touch_hero);
    c.on_collision("parblock", &Coin::touch_block);
});
rt::Registration<VeggieCoin> reg_veggiecoin("veggiecoin", "", [](auto& c) {
    c.on_create(&VeggieCoin::create);
    c.on_step(&VeggieCoin::step);
});
rt::Registration<Moon> reg_3upmoon("3upmoon", "", [](auto& c) {
    named_look(c);
    c.on_create(&Moon::create);
    c.on_collision("velto", &Moon::touch_hero);
});
rt::Registration<AceCoin> reg_acecoin("acecoin", "", [](auto& c) {
    named_look(c);
    c.on_create(&AceCoin::create);
    c.on_collision("velto", &AceCoin::touch_hero);
    c.on_alarm(AceCoin::gone_timer, &AceCoin::gone);
});
}  // namespace

// ---------------------------------------------------------------- the ice blocks

void IceCoin::create() {
    Piece::create();
    depth = -3;  // over its own ice (drawn at -2), so what it holds shows through
    if (rt::Instance* s = rt::create(cls::slippery, x, y)) slippery = s->id();
}

void IceCoin::removed() {
    if (rt::Instance* s = rt::get(slippery)) s->destroy();
    slippery = rt::InstanceId();
}

void IceCoin::melt() {
    rt::create(cls_coin, x, y);
    rt::create(cls::smoke, x, y);
    destroy();
}

void IceCoin::melt_to_plant() {
    if (rt::Instance* m = rt::create(cls_muncher, x, y)) {
        m->sprite = spr_muncher_b;
        mymuncher = m->id();
    }
    rt::create(cls::smoke, x, y);
    destroy();
}

namespace {
rt::Registration<IceCoin> reg_icecoin("icecoin", "solid", [](auto& c) {
    named_look(c);
    c.field("slippery", &IceCoin::slippery);
    c.on_create(&IceCoin::create);
    c.on_destroy(&IceCoin::removed);
    c.on_user(IceCoin::melt_event, &IceCoin::melt);
});
rt::Registration<IceCoin> reg_icemuncher("icemuncher", "icecoin", [](auto& c) {
    named_look(c);
    c.field("mymuncher", &IceCoin::mymuncher);
    c.on_user(IceCoin::melt_event, &IceCoin::melt_to_plant);
});
}  // namespace

}  // namespace velto
