// The shoe. Lying in the level it is `getshoe`, a thing held in front like the key: taken up from
// the side or below with the run key, carried, kicked away, taken into the next room. A hero who
// falls on it from above climbs in: it gives way to `tumbelshoe`, the ridden shoe, which hides him,
// draws him standing in it, hops as he walks and makes every stomp a spin stomp. Its colour is the
// mount's: red fires from every spin-stomp puff (frame/puffs.cpp), yellow shakes the ground on each
// landing, blue flies while the jump key is held once a fall has begun.
#include <iterator>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/held_gadget.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_getshoe{"getshoe"};
const rt::ClassRef cls_statuesmoke{"statuesmoke"};
const rt::ClassRef cls_stomp{"stomp"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_lick{"snd_lick"};

// The shoe's look by its colour: plain, red, yellow, blue.
const rt::SpriteRef kLooks[] = {rt::SpriteRef{"spr_tumbelshoe"}, rt::SpriteRef{"spr_bliskshoe"},
                                rt::SpriteRef{"spr_bashetshoe"}, rt::SpriteRef{"spr_cumbrashoe"}};

// The hero standing in the shoe, one figure per form.
const rt::SpriteRef kRiders[] = {
    rt::SpriteRef{"spr_shoerider_small"},  rt::SpriteRef{"spr_shoerider_big"},   rt::SpriteRef{"spr_shoerider_fire"},
    rt::SpriteRef{"spr_shoerider_hammer"}, rt::SpriteRef{"spr_shoerider_leaf"},  rt::SpriteRef{"spr_shoerider_ruffko"},
    rt::SpriteRef{"spr_shoerider_frog"},   rt::SpriteRef{"spr_shoerider_bomb"},  rt::SpriteRef{"spr_shoerider_ice"},
    rt::SpriteRef{"spr_shoerider_super"},  rt::SpriteRef{"spr_shoerider_carrot"}, rt::SpriteRef{"spr_shoerider_ninja"},
    rt::SpriteRef{"spr_shoerider_bee"},    rt::SpriteRef{"spr_shoerider_shell"}, rt::SpriteRef{"spr_shoerider_penguin"},
};
static_assert(std::size(kRiders) == kFormCount);

constexpr int kWhite = 0xffffff;
constexpr double kKick = 1.5;
constexpr double kBelowHero = 16;
constexpr double kFlightRise = -2;
constexpr int kHeadroom = 3;
constexpr int kHopFrames = 2;
constexpr int kFlapFrames = 15;
constexpr double kHopAnim = 0.15;
constexpr int kSmallRiderDrop = 5;
// The hop, pixel by pixel, one step every 2 frames while he walks.
constexpr int kHop[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
constexpr int kHopSteps = static_cast<int>(std::size(kHop));

rt::SpriteRef look_of(MountColor c) {
    const int i = to_int(c);
    return i >= 0 && i < static_cast<int>(std::size(kLooks)) ? kLooks[i] : kLooks[0];
}

// The colour a look shows; a look of no colour is the plain shoe.
MountColor colour_of(rt::SpriteId look) {
    for (int i = 0; i < static_cast<int>(std::size(kLooks)); ++i)
        if (look == rt::SpriteId(kLooks[i])) return static_cast<MountColor>(i);
    return MountColor::plain;
}

rt::SpriteRef rider_for_form() {
    const int f = global.state;
    return f >= 0 && f < kFormCount ? kRiders[f] : kRiders[to_int(Form::big)];
}

// ---------------------------------------------------------------- the shoe lying about

struct ShoeToTake : HeldGadget {
    int direct = 1;
    int bam = 0;  // a spat thing's mark; a shoe has no use for it

    void create() {
        anim_speed = 0;
        held = 0;
        gravity = motion::kGravity;
        direct = 1;
        sprite = kLooks[0];
        if (global.carriedsprite) {  // carried in from the last room
            sprite = global.carriedsprite;
            global.carriedsprite = rt::SpriteId();
        }
    }

    void touch_hero(rt::Instance& v) {
        if (pick_up(v)) return;
        if (lands_on(v, *this) && hero::hands_empty(v) && v.visible) climb_in(v);
    }

    void climb_in(rt::Instance& v) {
        v.x = x + 8;
        v.y = y - kBelowHero;
        global.ycolor = colour_of(sprite);
        rt::audio().play(snd_magic, 0, false);
        rt::create(cls::tumbelshoe, x, y);
        rt::create(cls_statuesmoke, x + 8, y);
        destroy();
    }

    void end_step() {
        if (held == 1)
            if (rt::Instance* v = hero::find()) direct = hero::facing(*v);
        HeldGadget::end_step();
    }

    // Let go with the run key: kicked off at his speed and a little more, back from a wall it is in.
    void key_released(rt::Key k) {
        rt::Instance* v = hero::find();
        if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
        rt::audio().play(snd_kick, 0, false);
        hero::kick(*v);
        hero::empty_hands(*v);
        held = 0;
        hspeed = v->hspeed + (hero::facing(*v) == 1 ? kKick : -kKick);
        int l, t, r, b;
        if (bbox(l, t, r, b) && (rt::collision_rect(r - 1, t, r, b - 2, cls::solid, false, this) ||
                                 rt::collision_rect(l, t, l + 1, b - 2, cls::solid, false, this)))
            hspeed = -hspeed;
        vspeed = -1;
    }

    void room_end() {
        if (held != 1) return;
        global.carrieditem = class_id();
        global.carriedsprite = sprite.get();
    }

    void draw() {
        const double rx = rt::round_half_up(x);
        if (direct == 1) rt::draw_sprite_ext(sprite, frame, rx, y, 1, 1, 0, kWhite, 1);
        else rt::draw_sprite_ext(sprite, frame, rx + 16, y, -1, 1, 0, kWhite, 1);
    }
};

// ---------------------------------------------------------------- the ridden shoe

struct RiddenShoe : rt::Instance {
    static constexpr int dismounttimer = 0;  // the hero's jump with Up sets it
    static constexpr int hoptimer = 1;
    static constexpr int flaptimer = 2;

    rt::SpriteId myvelto;
    int offset = 0;
    int offsetnext = 0;
    int yoffset = 0;
    int flying = 0;
    Code<HeroState> stateprev;  // his state as the last end step saw it, for the quake

    MountColor colour() const { return global.ycolor.get(); }

    void create() {
        if (rt::Instance* v = hero::find()) hero::seat_in_shoe(*v);
        global.drubo = Mount::shoe;
        anim_speed = 0;
        myvelto = rider_for_form();
        alarm[hoptimer] = kHopFrames;
        offset = offsetnext = flying = yoffset = 0;
        stateprev = HeroState::standing;
        sprite = look_of(colour());
    }

    void end_step() {
        if (rt::Instance* v = hero::find()) {
            x = v->x;
            y = v->y + kBelowHero;
            hero::seat_in_shoe(*v);
            if (hero::invincible(*v)) myvelto = rider_for_form();
            if (colour() == MountColor::yellow) quake(hero::state(*v));
            if (colour() == MountColor::blue) fly(*v);
        }
        if (rt::exists(cls::goalvelto) || rt::exists(cls::deadvelto)) {
            global.drubo = Mount::none;
            rt::audio().play(snd_magic, 0, false);
            rt::create(cls_statuesmoke, x, y);
            destroy();
            return;
        }
        for (const rt::ClassRef* c : {&cls::warpnoteblock, &cls::jumpspawn})
            if (rt::Instance* f = rt::first(*c)) {
                x = f->x;
                y = f->y + kBelowHero;
                f->visible = false;
            }
    }

    // A landing shakes the ground.
    void quake(HeroState now) {
        if (stateprev == HeroState::in_air && now != HeroState::in_air) rt::create(cls_stomp, x, y);
        stateprev = now;
    }

    // With the jump key held, once a fall has begun, he climbs at 2 a frame until a solid is overhead.
    void fly(rt::Instance& v) {
        if (!rt::key_held(jumpkey) || hero::swimming(v)) {
            flying = 0;
            return;
        }
        int l, t, rr, b;
        const bool headroom =
            !(v.bbox(l, t, rr, b) && rt::collision_rect(l, t - kHeadroom, rr, t, cls::solid, true, &v));
        if (flying == 0 && v.vspeed > 0) {
            flying = 1;
            alarm[flaptimer] = 1;
            if (headroom) v.vspeed = kFlightRise;
        } else if (flying == 1 && headroom) {
            v.vspeed = kFlightRise;
        }
    }

    void flap() {
        if (flying != 1) return;
        rt::audio().play(snd_lick, 0, false);
        alarm[flaptimer] = kFlapFrames;
    }

    void hop() {
        alarm[hoptimer] = kHopFrames;
        yoffset = global.state == Form::small ? kSmallRiderDrop : 0;
        rt::Instance* v = hero::find();
        if (!v) {
            offset = offsetnext = 0;
            anim_speed = 0;
            return;
        }
        const HeroState s = hero::state(*v);
        if (s == HeroState::walking) {
            offset = kHop[offsetnext >= 0 && offsetnext < kHopSteps ? offsetnext : 0];
            offsetnext = (offsetnext + 1) % kHopSteps;
            anim_speed = kHopAnim;
            return;
        }
        offset = offsetnext = 0;
        anim_speed = 0;
        if (s == HeroState::standing) frame = 0;
        else if (colour() == MountColor::blue && flying == 1) anim_speed = kHopAnim;
        else frame = 1;
    }

    // Out by the spin jump: the shoe is left standing where it was.
    void dismount() {
        rt::Instance* v = hero::find();
        if (rt::Instance* s = rt::create(cls_getshoe, x - 8, y)) {
            s->sprite = look_of(colour());
            if (v) set_number_field(*s, "direct", hero::facing(*v));
        }
        global.drubo = Mount::none;
        if (v) hero::spin_off_mount(*v);
        destroy();
    }

    void removed() {
        if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
    }

    void draw() {
        const double rx = rt::round_half_up(x);
        if (rt::Instance* v = hero::find()) {
            const int d = hero::facing(*v);
            const int blend = hero::blend_colour(*v);
            // A small rider sits lower in the shoe.
            rt::draw_sprite_ext(myvelto, 0, rx - d, y - 19 - offset + yoffset, d, 1, 0, blend, v->alpha);
            rt::draw_sprite_ext(sprite, frame, rx - 8 * d, y - offset, d, 1, 0, blend, 1);
        } else if (rt::Instance* n = rt::first(cls::warpnoteblock)) {
            const int d = number_field(*n, "direct", 1) < 0 ? -1 : 1;
            rt::draw_sprite_ext(myvelto, 0, rx - d, y - 19 + yoffset, d, 1, 0, kWhite, 1);
            rt::draw_sprite_ext(sprite, frame, rx - 8 * d, y, d, 1, 0, kWhite, 1);
        }
    }
};

rt::Registration<ShoeToTake> reg_getshoe("getshoe", "holdparent", [](auto& c) {
    c.field("direct", &ShoeToTake::direct);
    c.field("bam", &ShoeToTake::bam);
    c.on_create(&ShoeToTake::create);
    c.on_end_step(&ShoeToTake::end_step);
    c.on_key_released(&ShoeToTake::key_released);
    c.on_room_end(&ShoeToTake::room_end);
    c.on_collision("solidtop", &ShoeToTake::land);
    c.on_collision("velto", &ShoeToTake::touch_hero);
    c.on_draw(&ShoeToTake::draw);
});

rt::Registration<RiddenShoe> reg_tumbelshoe("tumbelshoe", "", [](auto& c) {
    c.field("myvelto", &RiddenShoe::myvelto);
    c.field("offset", &RiddenShoe::offset);
    c.field("offsetnext", &RiddenShoe::offsetnext);
    c.field("yoffset", &RiddenShoe::yoffset);
    c.field("flying", &RiddenShoe::flying);
    c.field("stateprev", &RiddenShoe::stateprev);
    c.on_create(&RiddenShoe::create);
    c.on_end_step(&RiddenShoe::end_step);
    c.on_alarm(RiddenShoe::dismounttimer, &RiddenShoe::dismount);
    c.on_alarm(RiddenShoe::hoptimer, &RiddenShoe::hop);
    c.on_alarm(RiddenShoe::flaptimer, &RiddenShoe::flap);
    c.on_destroy(&RiddenShoe::removed);
    c.on_draw(&RiddenShoe::draw);
});

}  // namespace
}  // namespace velto
