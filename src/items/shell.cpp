#include "items/shell.hpp"

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_shell{"spr_shell"};
const rt::SpriteRef spr_shell_red{"spr_shell_red"};
const rt::SpriteRef spr_shell_hyper{"spr_shell_hyper"};
const rt::SpriteRef spr_shell_hardle{"spr_shell_hardle"};
const rt::SpriteRef spr_shell_down{"spr_shell_down"};
const rt::SpriteRef spr_shell_red_down{"spr_shell_red_down"};
const rt::SpriteRef spr_shell_hyper_down{"spr_shell_hyper_down"};
const rt::SpriteRef spr_shell_hardle_down{"spr_shell_hardle_down"};
const rt::SoundRef snd_kick{"snd_kick"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::ClassRef cls_spinner{"spinner"};
const rt::ClassRef cls_statue{"statue"};
const rt::ClassRef cls_spinsmoke{"spinsmoke"};
const rt::ClassRef cls_100pts{"100pts"};

// A hero whose top is more than this far above the shell's is on top of it.
constexpr double kAbove = 27;
constexpr double kFlipRise = -3;

struct Flip {
    const rt::SpriteRef* up;
    const rt::SpriteRef* down;
};
const Flip kFlips[] = {{&spr_shell, &spr_shell_down},
                       {&spr_shell_red, &spr_shell_red_down},
                       {&spr_shell_hyper, &spr_shell_hyper_down},
                       {&spr_shell_hardle, &spr_shell_hardle_down}};

rt::SpriteId upside_down(rt::SpriteId look) {
    for (const Flip& f : kFlips)
        if (look == f.up->id()) return f.down->id();
    return look;
}

bool fireproof(rt::SpriteId look) { return look == spr_shell_hardle.id() || look == spr_shell_hardle_down.id(); }

// Close enough to the view to be heard.
bool near_view(double x, double y) {
    const rt::View& v = rt::view();
    return x > v.x - 16 && x < v.x + 336 && y > v.y - 16 && y < v.y + 256;
}

bool on_hero(const rt::Instance& self) { return rt::exists(cls::velto) && self.place_meeting(self.x, self.y, cls::velto); }
}  // namespace

void Shell::create() {
    take_own_look(*this);
    if (global.carriedsprite) {
        sprite = global.carriedsprite;
        global.carriedsprite = rt::SpriteId();
    }
    anim_speed = 0;
    gravity = motion::kGravity;
}

// Whatever removes it: the block where it was is bumped, and the hands that held it are empty.
void Shell::removed() {
    rt::create(cls::blockbumper, x, y);
    if (held == 1)
        if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
}

void Shell::shellcorpse() {
    if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) c->sprite = sprite.get();
    destroy();
}

void Shell::flipover() {
    if (rt::Instance* s = rt::create(cls::shell, x, y - 2)) {
        s->vspeed = kFlipRise;
        s->sprite = upside_down(sprite.get());
    }
    destroy();
}

void Shell::launch() {
    thrownow = 1;
    anim_speed = kSpin;
    rt::Instance* v = hero::find();
    hspeed = v && v->x > x ? kSlide : -kSlide;
}

void Shell::killed_by(rt::Instance& hitter) {
    pointscale(*this, hitter);
    shellcorpse();
}

void Shell::end_step() {
    rt::Instance* v = hero::find();
    if (held == 1) {
        // Held, it does not fall: one given back held after a room change still has a new shell's
        // gravity, and would drop further below his hands each frame while he is in the air.
        gravity = 0;
        vspeed = 0;
        followholder();
        // A hero just out of a pipe or a door starts with empty hands: the run key keeps it.
        if (v && hero::hands_empty(*v)) {
            if (rt::key_held(runkey)) hero::take_into_hands(*v, Holding::in_front);
            else held = 0;
        }
    }
    int l, t, r, b;
    if (held == 0 && bbox(l, t, r, b)) {
        if (rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false, this)) vspeed = 0;
        else gravity = motion::kGravity;
        motion::climb_out_of_slopes(*this);
        bbox(l, t, r, b);
        // A block bumped from below knocks it over, unless a solid sits right on top of it.
        if (rt::collision_rect(l, t + 4, r, b - 2, cls::parblock, false, this) &&
            !rt::collision_rect(l, t, r, t + 4, cls::solid, false, this)) {
            rt::audio().play(snd_kick, 0, false);
            flipover();
            return;
        }
        motion::cap_fall(*this);
        // No friction: it turns at a wall it would run into, and bumps the block there.
        const double h = hspeed;
        bool wall = (h > 0 && rt::collision_rect(r, t, r + h, b - 2, cls::solid, false, this)) ||
                    (h < 0 && rt::collision_rect(l + h, t, l, b - 2, cls::solid, false, this));
        if (wall) {
            if (near_view(x, y)) rt::audio().play(snd_bump, 0, false);
            rt::create(cls::blockbumper, x, y);
            hspeed = -h;
        }
    }
    if (!visible && v) visible = true;
    if (bam == 0 && !on_hero(*this)) bam = 1;
    if (thrownow == 1 && harmvelto == 0 && !on_hero(*this)) harmvelto = 1;
    if (spinny == 1 && !rt::exists(cls_spinner)) spinny = 0;
}

void Shell::land(rt::Instance& top) { motion::land_on_top(*this, top, 16); }

void Shell::touch_hero(rt::Instance& v) {
    const bool above = v.y < y - kAbove;
    if (above && hero::spinning(v)) {
        v.vspeed = 0;
        rt::create(cls_spinsmoke, x, y);
        destroy();
        return;
    }
    if (harmvelto == 0 && thrownow == 0) {
        if (held == 0 && hero::hands_empty(v) && !hero::spinning(v) && rt::key_held(runkey) && !hero::ducking(v) &&
            !hero::climbing(v) && !rt::exists(cls_statue) && !rt::exists(cls::slider) && !above) {
            hero::take_into_hands(v, Holding::in_front);
            held = 1;
            gravity = 0;
            speed = 0;
            bam = 1;
        }
        if (held == 0 && bam == 1) {
            thrownow = 1;
            hspeed = v.x < x + 8 ? kSlide : -kSlide;  // away from his side
            rt::audio().play(snd_kick, 0, false);
            hero::kick(v);
            anim_speed = kSpin;
        }
        return;
    }
    if (harmvelto != 1 || rt::exists(cls::invincibility)) return;
    if (above) {
        // Stomped: it stops, and a fresh resting shell lies where it was.
        hspeed = 0;
        if (rt::Instance* s = rt::create(cls::shell, x, y)) s->sprite = sprite.get();
        pointscale(*this, v);
        hero::bounce(v);
        destroy();
    } else if (!hero::invincible(v)) {
        hero::hurt(v);
    }
}

// Let go of the run key: out of his hands, and his next touch kicks it the way he faces.
void Shell::key_released(rt::Key k) {
    rt::Instance* v = hero::find();
    if (k != runkey || !v || held != 1 || hero::holding(*v) != Holding::in_front) return;
    hero::empty_hands(*v);
    vspeed = 0;
    held = 0;
}

void Shell::room_end() {
    if (held != 1) return;
    global.carrieditem = class_id();
    global.carriedsprite = sprite.get();
}

namespace {
void struck_by_brick(Shell& s, rt::Instance& brick, bool always_breaks) {
    pointscale(s, brick);
    const bool brick_held = static_cast<Held&>(brick).held == 1;
    if (always_breaks || brick_held) {
        rt::user_event(&brick, Held::hit_event);  // it shatters
        brick.destroy();
        if (brick_held)
            if (rt::Instance* v = hero::find()) hero::empty_hands(*v);
    }
    s.shellcorpse();
}

void shell_class(rt::ClassBuilder<Shell>& c) {
    c.field("thrownow", &Shell::thrownow);
    c.field("harmvelto", &Shell::harmvelto);
    c.field("bam", &Shell::bam);
    c.field("spinny", &Shell::spinny);
    c.field("hitpoint", &Shell::hitpoint);
    c.on_create(&Shell::create);
    c.on_destroy(&Shell::removed);
    c.on_end_step(&Shell::end_step);
    c.on_alarm(Shell::shelllaunch, &Shell::launch);
    c.on_key_released(&Shell::key_released);
    c.on_room_end(&Shell::room_end);
    c.on_user(Shell::shellcorpse_event, &Shell::shellcorpse);
    c.on_user(Shell::flipover_event, &Shell::flipover);
    c.on_collision("solidtop", &Shell::land);
    c.on_collision("velto", &Shell::touch_hero);
    c.on_collision("explosion", &Shell::killed_by);
    c.on_collision("powkiller", &Shell::killed_by);
    c.on_collision("redbrick_th", [](Shell& s, rt::Instance& brick) { struck_by_brick(s, brick, true); });
    c.on_collision("thrownbrick", [](Shell& s, rt::Instance& brick) { struck_by_brick(s, brick, false); });
    c.on_collision("shell", [](Shell& s, rt::Instance& other) {
        if (static_cast<Shell&>(other).harmvelto == 1) s.killed_by(other);
    });
    c.on_collision("roundgrubbit_hold", [](Shell& s, rt::Instance& body) {
        if (number_field(body, "thrown") != 1) return;
        pointscale(s, body);
        rt::user_event(&body, Held::hit_event);
        body.destroy();
        s.shellcorpse();
    });
    c.on_collision("invincibility", [](Shell& s, rt::Instance& aura) {
        if (s.held == 0) s.killed_by(aura);
    });
    c.on_collision("spinner", [](Shell& s, rt::Instance& spin) {
        if (s.spinny != 0) return;
        pointscale(s, spin);
        s.flipover();
    });
    c.on_collision("parprojectile", [](Shell& s, rt::Instance& shot) {
        if (fireproof(s.sprite.get())) {
            rt::user_event(&shot, Projectile::fizzle_event);
            return;
        }
        rt::audio().play(snd_kick, 0, false);
        rt::audio().play(snd_bump, 0, false);
        rt::create(cls_100pts, s.x, s.y);  // a flat 100, whatever its chain
        shot.destroy();
        s.shellcorpse();
    });
    c.on_collision("parcarry", [](Shell& s, rt::Instance& thing) {
        if (static_cast<Carried&>(thing).held != 1) return;
        thing.vspeed = -3;  // it bounces up off the shell
        s.killed_by(thing);
    });
}

rt::Registration<Shell> reg_shell("shell", "holdparent", [](auto& c) {
    named_look(c);
    shell_class(c);
});
rt::Registration<Shell> reg_shell_cave("shell_cave", "shell");  // its look is the shell's
rt::Registration<Shell> reg_slimak_shell("slimak_shell", "shell", [](auto& c) { named_look(c); });
}  // namespace
}  // namespace velto
