// The magic caster: its spawner, every 400 frames, makes a caster fade in somewhere in one half of
// the view, the halves taking turns. The caster watches the camera, casts one slow bolt at it and
// fades away; while it fades in or out nothing can touch it.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_magiturtak{"spr_magiturtak"};
const rt::SpriteRef spr_magic{"spr_magic"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::ClassRef cls_magiturtak2{"magiturtak2"};
const rt::ClassRef cls_magic{"magic"};

constexpr int kWhite = 0xffffff;
constexpr int kFirstCaster = 200;
constexpr int kCasterEvery = 400;
constexpr double kHalfWidth = 88;
// Offsets from the view's left edge. With up to 88 added they run from 192 to 280 on the right and
// from 8 to 96 on the left, which leaves the middle of the view free.
constexpr double kRightHalf = 192, kLeftHalf = 8;
constexpr double kHeightRange = 208;
constexpr double kBoltSpeed = 1;

// The 320 by 240 view and 16 pixels round it.
bool near_view(double x, double y) {
    const rt::View& v = rt::view();
    return x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 && y <= v.y + 256;
}

// ---------------------------------------------------------------- the spawner

// Which half the next caster uses.
enum Half : int { next_right = 0, next_left = 1 };

struct Magiturtak : rt::Instance {
    static constexpr int castertimer = 0;

    // The hero's x must lie strictly between these for a caster to come. `create` overwrites both,
    // so a narrower range has to be set after it has run.
    double xmin = 0, xmax = 0;
    // Holds a `Half`, unlike the caster's own `ready`, which is a flag.
    int ready = next_right;
    double positionx = 0;

    void create() {
        visible = false;
        xmin = 0;
        xmax = rt::room_width();
        ready = next_right;
        alarm[castertimer] = kFirstCaster;
    }
    // A half is used up whether or not a caster comes.
    void make_caster() {
        // Rearmed before anything can return, so the clock keeps running while the hero is absent
        // or out of range.
        alarm[castertimer] = kCasterEvery;
        rt::Random& random = rt::world().random();
        if (ready == next_right) {
            ready = next_left;
            positionx = kRightHalf + random.real(kHalfWidth);
        } else {
            ready = next_right;
            positionx = kLeftHalf + random.real(kHalfWidth);
        }
        rt::Instance* v = hero::find();
        if (!v || !(v->x > xmin && v->x < xmax)) return;
        const rt::View& view = rt::view();
        rt::create(cls_magiturtak2, view.x + positionx, view.y + random.real(kHeightRange));
    }
};

rt::Registration<Magiturtak> reg_spawner("magiturtak", std::string(enemy_parent("magiturtak")), [](auto& c) {
    c.field("xmin", &Magiturtak::xmin);
    c.field("xmax", &Magiturtak::xmax);
    c.field("ready", &Magiturtak::ready);
    c.field("positionx", &Magiturtak::positionx);
    c.on_create(&Magiturtak::create);
    c.on_alarm(Magiturtak::castertimer, &Magiturtak::make_caster);
});

// ---------------------------------------------------------------- the caster

struct Magiturtak2 : ContactEnemy {
    // Fade-in and cast clocks both start in `create`; after that each stage arms the next. Counted
    // from creation, opacity rises at frames 1, 6, 11, 16 and 21, the caster turns solid at 26,
    // poses at 60, casts at 65, starts fading at 90 and is destroyed at 115.
    static constexpr int casttimer = 0;
    static constexpr int bolttimer = 1;
    static constexpr int fadeintimer = 10;
    static constexpr int fadeouttimer = 11;
    static constexpr int kFadeStep = 5;
    static constexpr int kWatching = 0, kCasting = 1;

    int ready = 0;   // 1 while solid
    int fifths = 0;  // its opacity in fifths

    void create() {
        // Snaps to the middle of a 16-pixel column and to the top of a row: x 242 gives 15 * 16 +
        // 8 = 248.
        x = std::round(double(x) / 16) * 16 + 8;
        y = std::round(double(y) / 16) * 16;
        sprite = rt::SpriteId();  // no shape to touch while it fades
        anim_speed = 0;
        frame = kWatching;
        direct = 1;
        ready = 0;
        set_opacity(0);
        alarm[fadeintimer] = 1;
        alarm[casttimer] = 60;
    }
    // Counting in whole fifths keeps the end tests in `fade_in` and `fade_out` exact; `alpha` is
    // only derived from the count.
    void set_opacity(int f) {
        fifths = f;
        alpha = fifths / 5.0;
    }
    void fade_in() {
        if (fifths < 5) {
            set_opacity(fifths + 1);
            alarm[fadeintimer] = kFadeStep;
            return;
        }
        ready = 1;
        // Setting the sprite gives the caster its shape, one fade step after it has reached full
        // opacity.
        sprite = spr_magiturtak;
    }
    void cast_pose() {
        frame = kCasting;
        alarm[bolttimer] = 5;
    }
    void cast() {
        rt::create(cls_magic, x - 8, y + 16);
        rt::audio().play(snd_magic, 0, false);
        alarm[fadeouttimer] = 25;
    }
    void fade_out() {
        // Tested before the count is lowered, so the caster lasts one more step at zero opacity
        // before it goes.
        if (fifths <= 0) {
            destroy();
            return;
        }
        set_opacity(fifths - 1);
        ready = 0;
        // The shape goes with the first step down, while the caster is still drawn at four fifths.
        sprite = rt::SpriteId();
        alarm[fadeouttimer] = kFadeStep;
    }
    void step() {
        // Facing follows the camera only in the watching pose, so it is frozen once the cast
        // begins. Without a camera the last facing stays.
        if (frame == kWatching)
            if (rt::Instance* cam = rt::first(cls::camera)) direct = cam->x > x ? 1 : -1;
        if (!near_view(x, y)) destroy();
    }
    void leave_room() { destroy(); }
    void corpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) {
            // Named outright, because the caster's own `sprite` is empty during the fades.
            c->sprite = spr_magiturtak;
            c->frame = frame.get();
        }
    }
    void shot(rt::Instance& s) { rt::user_event(&s, Projectile::fizzle_event); }
    void draw() {
        // Also draws by name, or the fades would show nothing. `direct` serves as the horizontal
        // scale and mirrors the picture.
        rt::draw_sprite_ext(spr_magiturtak, frame, std::round(double(x)), y, direct, 1, 0, kWhite, alpha);
    }
};

Contact caster_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.popup = {-8, 0};
    return c;
}

EnemyRegistration<Magiturtak2> reg_caster("magiturtak2", caster_contact(), [](auto& c) {
    c.field("ready", &Magiturtak2::ready);
    // `direct` is inherited, so its member pointer has to be cast to this class.
    c.field("direct", static_cast<int Magiturtak2::*>(&Magiturtak2::direct));
    c.on_create(&Magiturtak2::create);
    c.on_alarm(Magiturtak2::fadeintimer, &Magiturtak2::fade_in);
    c.on_alarm(Magiturtak2::casttimer, &Magiturtak2::cast_pose);
    c.on_alarm(Magiturtak2::bolttimer, &Magiturtak2::cast);
    c.on_alarm(Magiturtak2::fadeouttimer, &Magiturtak2::fade_out);
    c.on_step(&Magiturtak2::step);
    c.on_outside_room(&Magiturtak2::leave_room);
    c.on_user(Enemy::leavecorpse_event, &Magiturtak2::corpse);
    c.on_collision("parprojectile", &Magiturtak2::shot);
    c.on_draw(&Magiturtak2::draw);
});

// ---------------------------------------------------------------- the bolt

struct Magic : ContactEnemy {
    void create() {
        sprite = spr_magic;
        anim_speed = 0.3;
        speed = kBoltSpeed;
        rt::Instance* cam = rt::first(cls::camera);
        // Aimed once, at creation; later camera moves do not bend the path. Room y grows downward
        // while angles grow counterclockwise, hence the minus: a camera 100 right and 100 below
        // gives -45 degrees. Without a camera the bolt goes straight up.
        direction = cam ? std::atan2(-(cam->y - y), cam->x - x) * 180 / M_PI : 90.0;
    }
    void step() {
        if (!near_view(x, y)) destroy();
    }
    void leave_room() { destroy(); }
};

Contact bolt_contact() {
    Contact c;
    c.rule = ContactRule::TouchHurt;
    c.star_check = false;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Magic> reg_bolt("magic", bolt_contact(), [](auto& c) {
    c.on_create(&Magic::create);
    c.on_step(&Magic::step);
    c.on_outside_room(&Magic::leave_room);
});

}  // namespace
}  // namespace velto
