// The platforms that carry the hero: the moving platform, the touch platform that runs a track
// of markers, the falling and the timed platforms, the moving pipe, the flying beetle, the two
// rope platforms with their rope, and the moving saw. Each is a landable top that the hero lands
// on by his own physics; in its end step it moves him along with itself.
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/carrier.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_movingrope_rope{"movingrope_rope"};
const rt::ClassRef cls_right{"right"};
const rt::ClassRef cls_down{"down"};
const rt::ClassRef cls_up{"up"};
const rt::SpriteRef spr_numbers{"spr_numbers"};
const rt::SpriteRef spr_movingpipe_mask{"spr_movingpipe_mask"};
const rt::SpriteRef spr_movingrope_rope{"spr_movingrope_rope"};
const rt::SoundRef snd_engine{"snd_engine"};

constexpr double kRiderAbove = 27;
constexpr double kSlowFall = 1.5;
constexpr int kEngineFrames = 15;

// A hero who touches a waiting platform from above starts it. One who stands on it counts as
// touching it too: his landing may already have lifted him out of it when its contact is seen.
bool from_above(const rt::Instance& self, const rt::Instance& hero) { return hero.y < self.y - kRiderAbove; }

void engine() {
    rt::audio().stop(snd_engine);
    rt::audio().play(snd_engine, 0, false);
}

template <class T>
void solidtop_with_look(rt::ClassBuilder<T>& c) {
    named_look(c);
    c.kind("solidtop");
}

// ---------------------------------------------------------------- moving platform

struct MovingPlatform : rt::Instance {
    static constexpr int kWidth = 48;
    static constexpr double kWrapMargin = 16;

    int type = 0;

    // Still unless on a circle marker; a speed that the level data gives it is set after this.
    void create() {
        take_own_look(*this);
        type = carrier::start_on_circle(*this);
    }
    // Out at the top or the bottom, in again at the other edge.
    void step() {
        const double h = rt::room_height();
        if (y < -kWrapMargin) y = y + h + 2 * kWrapMargin;
        else if (y > h + kWrapMargin) y = y - h - 2 * kWrapMargin;
    }
    void end_step() {
        if (rt::Instance* h = hero::find()) carrier::carry(*this, *h, kWidth);
        carrier::steer(*this, type);
    }
};

rt::Registration<MovingPlatform> reg_platform_moving("platform_moving", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("type", &MovingPlatform::type);
    c.on_create(&MovingPlatform::create);
    c.on_step(&MovingPlatform::step);
    c.on_end_step(&MovingPlatform::end_step);
});

// ---------------------------------------------------------------- touch platform

struct TouchPlatform : rt::Instance {
    static constexpr int kWidth = 48;
    static constexpr int falltimer = 0;
    static constexpr int kFallDelay = 60;
    static constexpr double kFallGravity = 0.05;

    int type = 0;

    void create() {
        take_own_look(*this);
        type = carrier::track_type(*this);
    }
    void touch_hero(rt::Instance&) {
        if (speed == 0 && type < carrier::kStopped) carrier::track_start(*this, type);
    }
    void step() {
        if (carrier::track_step(*this, type)) alarm[falltimer] = kFallDelay;
        motion::cap_fall(*this, kSlowFall);
    }
    void fall() { gravity = kFallGravity; }
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        if (carrier::rides(*this, *h, kWidth)) touch_hero(*h);
        carrier::carry(*this, *h, kWidth);
    }
};

rt::Registration<TouchPlatform> reg_platform_touch("platform_touch", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("type", &TouchPlatform::type);
    c.on_create(&TouchPlatform::create);
    c.on_collision("velto", &TouchPlatform::touch_hero);
    c.on_step(&TouchPlatform::step);
    c.on_alarm(TouchPlatform::falltimer, &TouchPlatform::fall);
    c.on_end_step(&TouchPlatform::end_step);
    c.on_outside_room([](TouchPlatform& p) { p.destroy(); });
});

// ---------------------------------------------------------------- falling platform

struct FallingPlatform : rt::Instance {
    static constexpr int kWidth = 48;
    static constexpr int falltimer = 0;
    static constexpr int looktimer = 1;
    static constexpr int kFallDelay = 30;
    static constexpr int kLookDelay = 10;
    static constexpr double kFallGravity = 0.05;

    int ready = 0;     // 0 waiting, 1 falling, 2 gone below the room
    int looking = 0;   // gone, and waiting to be out of sight to go home

    void create() { take_own_look(*this); }
    void touch_hero(rt::Instance& hero) {
        if (ready != 0 || !from_above(*this, hero)) return;
        ready = 1;
        alarm[falltimer] = kFallDelay;
    }
    void fall() { gravity = kFallGravity; }
    void step() {
        motion::cap_fall(*this, kSlowFall);
        if (looking == 1 && out_of_sight()) go_home();
    }
    // Carries only down and up: a platform that sinks past a floor leaves its rider there.
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h || !carrier::rides(*this, *h, kWidth)) return;
        touch_hero(*h);
        if (rt::collision_rect(x, y - 5, x + kWidth - 1, y + 1, cls::solidtop, false, this)) return;
        carrier::set_on_top(*this, *h);
    }
    void left_room() {
        if (ready != 1) return;
        ready = 2;
        gravity = 0;
        alarm[looktimer] = kLookDelay;
    }
    void start_looking() { looking = 1; }
    bool out_of_sight() const {
        const rt::View& v = rt::view();
        return x < v.x - 64 || x > v.x + 336 || ystart < v.y - 16 || ystart > v.y + 256;
    }
    void go_home() {
        ready = 0;
        looking = 0;
        vspeed = 0;
        x = xstart;
        y = ystart;
    }
};

rt::Registration<FallingPlatform> reg_platform_falling("platform_falling", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("ready", &FallingPlatform::ready);
    c.on_create(&FallingPlatform::create);
    c.on_collision("velto", &FallingPlatform::touch_hero);
    c.on_alarm(FallingPlatform::falltimer, &FallingPlatform::fall);
    c.on_alarm(FallingPlatform::looktimer, &FallingPlatform::start_looking);
    c.on_step(&FallingPlatform::step);
    c.on_end_step(&FallingPlatform::end_step);
    c.on_outside_room(&FallingPlatform::left_room);
});

// ---------------------------------------------------------------- timed platform

struct TimedPlatform : rt::Instance {
    static constexpr int kWidth = 32;
    static constexpr int counttimer = 0;
    static constexpr int kCountFrames = 60;

    int ready = 0;  // 0 waiting, 1 started
    int time = 1;   // the count it shows

    void create() { take_own_look(*this); }
    void touch_hero(rt::Instance& hero) {
        if (ready != 0 || !from_above(*this, hero)) return;
        ready = 1;
        hspeed = 1;
        alarm[counttimer] = kCountFrames;
    }
    void count() {
        time -= 1;
        if (time > 0) {
            alarm[counttimer] = kCountFrames;
            return;
        }
        gravity = 0.125;
        friction = 0.025;
    }
    void step() { motion::cap_fall(*this, kSlowFall); }
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        if (carrier::rides(*this, *h, kWidth)) touch_hero(*h);
        carrier::carry(*this, *h, kWidth);
    }
    void draw() {
        rt::draw_sprite(sprite, 0, x, y);
        if (time > 0) rt::draw_sprite(spr_numbers, time, x + 12, y + 4);
    }
};

rt::Registration<TimedPlatform> reg_platformtimed("platformtimed", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("ready", &TimedPlatform::ready);
    c.field("time", &TimedPlatform::time);
    c.on_create(&TimedPlatform::create);
    c.on_collision("velto", &TimedPlatform::touch_hero);
    c.on_alarm(TimedPlatform::counttimer, &TimedPlatform::count);
    c.on_step(&TimedPlatform::step);
    c.on_end_step(&TimedPlatform::end_step);
    c.on_draw(&TimedPlatform::draw);
    c.on_outside_room([](TimedPlatform& p) { p.destroy(); });
});

// ---------------------------------------------------------------- moving pipe

// A pipe top whose body reaches the bottom of the room: its mask is one row, stretched down.
struct MovingPipe : rt::Instance {
    static constexpr int kWidth = 32;

    int type = 0;

    void create() {
        take_own_look(*this);
        type = carrier::start_on_circle(*this);
        mask = spr_movingpipe_mask;
        yscale = rt::room_height() - y;
    }
    void end_step() {
        if (rt::Instance* h = hero::find()) {
            carrier::carry(*this, *h, kWidth);
            carrier::side_push(*this, *h, kWidth, rt::room_height());
            // A pipe rising into him lifts him on top.
            if (carrier::hero_in(*h, x + 1, y + 5, x + 30, y + 8)) carrier::set_on_top(*this, *h);
        }
        carrier::steer_in(*this, type, x, y, x + kWidth - 1, y + 15);
    }
    void draw() {
        rt::draw_sprite(sprite, 0, x, y);
        const double body = (rt::room_height() - y) / 16 + 1;
        rt::draw_sprite_ext(sprite, 1, x, y + 16, 1, body, 0, 16777215, alpha);
    }
};

rt::Registration<MovingPipe> reg_movingpipe("movingpipe", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("type", &MovingPipe::type);
    c.on_create(&MovingPipe::create);
    c.on_end_step(&MovingPipe::end_step);
    c.on_draw(&MovingPipe::draw);
});

// ---------------------------------------------------------------- flying beetle

struct Parabeetle : rt::Instance {
    static constexpr int kWidth = 16;
    static constexpr double kFly = 0.5;

    double heading = 180;

    void create() {
        take_own_look(*this);
        anim_speed = 0.15;
        speed = kFly;
        direction = heading;
    }
    void step() {
        if (place_meeting(x, y, cls_right)) heading = 0;
        if (place_meeting(x, y, cls_down)) heading = 270;
        if (place_meeting(x, y, cls_up)) heading = 90;
    }
    // It flies only near the view.
    void end_step() {
        if (rt::Instance* h = hero::find()) {
            carrier::carry(*this, *h, kWidth);
            carrier::side_push(*this, *h, kWidth, y + 15);
        }
        speed = carrier::near_view(x, y) ? kFly : 0;
        direction = heading;
    }
};

rt::Registration<Parabeetle> reg_parabeetle("parabeetle", "", [](auto& c) {
    solidtop_with_look(c);
    c.on_create(&Parabeetle::create);
    c.on_step(&Parabeetle::step);
    c.on_end_step(&Parabeetle::end_step);
    c.on_outside_room([](Parabeetle& p) { p.destroy(); });
});

// ---------------------------------------------------------------- rope platforms and their rope

// The rope hanging from a rope platform: a climbable strip that moves whoever climbs it with its
// platform.
struct Rope : rt::Instance {
    double xspeed = 0;
    double yspeed = 0;
    int ison = 0;  // 1 while the hero climbs it

    void create() {
        sprite = spr_movingrope_rope;
        visible = false;  // its platform draws it
    }
    void touch_hero(rt::Instance& hero) {
        if (!hero::climbing(hero)) {
            ison = 0;
            return;
        }
        hero.x += xspeed;
        hero.y += yspeed;
        ison = 1;
    }
};

rt::Registration<Rope> reg_movingrope_rope("movingrope_rope", "", [](auto& c) {
    c.kind("climb");
    c.field("xspeed", &Rope::xspeed);
    c.field("yspeed", &Rope::yspeed);
    c.field("ison", &Rope::ison);
    c.on_create(&Rope::create);
    c.on_collision("velto", &Rope::touch_hero);
});

struct RopePlatform : rt::Instance {
    static constexpr int kWidth = 16;
    static constexpr int enginetimer = 0;

    int type = 0;
    int ropelength = 1;  // tiles
    rt::InstanceId myrope;

    Rope* rope() const { return rt::get_as<Rope>(myrope); }

    void create() {
        take_own_look(*this);
        type = carrier::start_on_circle(*this);
        make_rope();
    }
    void make_rope() {
        if (rt::Instance* r = rt::create(cls_movingrope_rope, x, y + 16)) myrope = r->id();
        alarm[enginetimer] = kEngineFrames;
    }
    void room_start() {
        if (Rope* r = rope()) r->yscale = ropelength;
    }
    void carry_and_push() {
        if (rt::Instance* h = hero::find()) {
            carrier::carry(*this, *h, kWidth);
            carrier::side_push(*this, *h, kWidth, y + 15);
        }
    }
    void hang_rope() {
        if (Rope* r = rope()) {
            r->x = x;
            r->y = y + 16;
            r->xspeed = hspeed;
            r->yspeed = vspeed;
        }
    }
    void end_step() {
        carry_and_push();
        carrier::steer(*this, type);
        hang_rope();
    }
    bool engine_in_view() const { return carrier::near_view(x, y, 16.0 * ropelength); }
    void engine_tick() {
        if (engine_in_view()) engine();
        alarm[enginetimer] = kEngineFrames;
    }
    void draw() {
        rt::draw_sprite(sprite, 0, x, y);
        for (int i = 0; i < ropelength; ++i) rt::draw_sprite(sprite, i == ropelength - 1 ? 2 : 1, x, y + 16 + 16 * i);
    }
};

template <class T>
void rope_handlers(rt::ClassBuilder<T>& c) {
    c.field("type", &T::type);
    c.field("ropelength", &T::ropelength);
    c.field("myrope", &T::myrope);
    c.on_create(&T::create);
    c.on_room_start(&T::room_start);
    c.on_end_step(&T::end_step);
    c.on_alarm(T::enginetimer, &T::engine_tick);
    c.on_draw(&T::draw);
}

rt::Registration<RopePlatform> reg_movingrope("movingrope", "", [](auto& c) {
    solidtop_with_look(c);
    rope_handlers(c);
});

// Starts along its track the first time the hero climbs its rope; stays where it stops.
struct TouchRopePlatform : RopePlatform {
    void create() {
        take_own_look(*this);
        type = carrier::track_type(*this);
        make_rope();
    }
    void step() {
        Rope* r = rope();
        if (speed == 0 && type < carrier::kStopped && r && r->ison == 1) carrier::track_start(*this, type);
        carrier::track_step(*this, type);
    }
    void end_step() {
        carry_and_push();
        hang_rope();
    }
    void engine_tick() {
        if (speed != 0 && engine_in_view()) engine();
        alarm[enginetimer] = kEngineFrames;
    }
};

rt::Registration<TouchRopePlatform> reg_movingrope_touch("movingrope_touch", "movingrope", [](auto& c) {
    c.on_create(&TouchRopePlatform::create);
    c.on_step(&TouchRopePlatform::step);
    c.on_end_step(&TouchRopePlatform::end_step);
    c.on_alarm(TouchRopePlatform::enginetimer, &TouchRopePlatform::engine_tick);
});

// ---------------------------------------------------------------- moving saw

struct MovingSaw : rt::Instance {
    static constexpr int kWidth = 16;
    static constexpr int enginetimer = 0;

    int type = 0;

    void create() {
        take_own_look(*this);
        type = carrier::start_on_circle(*this);
        alarm[enginetimer] = kEngineFrames;
    }
    // A rider stands where it cuts, so only an invincible one rides it unhurt.
    void end_step() {
        if (rt::Instance* h = hero::find()) {
            carrier::carry(*this, *h, kWidth);
            carrier::side_push(*this, *h, kWidth, y + 15);
            if (!hero::invincible(*h) && carrier::hero_in(*h, x, y - 28, x + 15, y - 1)) hero::hurt(*h);
        }
        carrier::steer(*this, type);
    }
    void engine_tick() {
        if (carrier::near_view(x, y)) engine();
        alarm[enginetimer] = kEngineFrames;
    }
};

rt::Registration<MovingSaw> reg_movingsaw("movingsaw", "", [](auto& c) {
    solidtop_with_look(c);
    c.field("type", &MovingSaw::type);
    c.on_create(&MovingSaw::create);
    c.on_end_step(&MovingSaw::end_step);
    c.on_alarm(MovingSaw::enginetimer, &MovingSaw::engine_tick);
});

}  // namespace
}  // namespace velto
