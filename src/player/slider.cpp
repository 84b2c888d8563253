// The slides that take the hero's place while Down is held. The slope slide (`slider`): he sits
// down on a slope and slides downhill, 0.1 a frame faster, up to 3, braking by 0.1 a frame on flat
// ground. The shell slide (`inshell`, which counts as a slider): the shell form spins along in its
// shell and bounces off walls, bumping what it hits; the penguin slides on its belly and stops at
// walls. Both brake less on the flat (0.02) and jump on the jump key.
//
// The hero stays in the room, hidden and safe; the slide carries him along at its x and speed,
// takes his y, and draws him. Whatever safety he had before the slide keeps its own end: the slide
// clears only the invincibility it gave him itself, and not while a star, or a spell of safety
// begun during the slide, still holds him.
#include <cmath>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "items/star.hpp"
#include "player/poses.hpp"
#include "player/velto.hpp"
#include "stage/motion.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_bigmask{"spr_bigmask"};
const rt::SpriteRef spr_skidsmoke{"spr_skidsmoke"};
const rt::SpriteRef spr_inshell{"spr_inshell"};
const rt::SpriteRef spr_velto_shell_duck{"spr_velto_shell_duck"};  // tucking into the shell
const rt::SpriteRef spr_velto_penguin_swim{"spr_velto_penguin_swim"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_jump{"snd_jump"};
const rt::ClassRef cls_slopeparent{"slopeparent"};
const rt::ClassRef cls_solidtop{"solidtop"};
const rt::ClassRef cls_slope_r{"slope_r"};
const rt::ClassRef cls_slope_sr{"slope_sr"};
const rt::ClassRef cls_slope_l{"slope_l"};
const rt::ClassRef cls_slope_sl{"slope_sl"};

constexpr int kSmokeFrames = 8;
constexpr int kPoseFrames = 6;
constexpr int kProbe = 3;             // rows under it that look for slopes and ground
constexpr double kSlopePull = 0.1;    // a frame, steep or gentle alike
constexpr double kTopSpeed = 3;
constexpr double kSlopeFriction = 0.1;
constexpr double kShellFriction = 0.02;
constexpr double kStopped = 0.05;     // below this off slopes the slide is over
constexpr double kShellJump = -3;
constexpr double kShellAnim = 0.3;
constexpr double kSpinDivisor = 6;    // the spinning shell's animation speed is its speed over this
constexpr double kPenguinRestFrame = 2;
constexpr int kWhite = 16777215;

// A speed held to the top speed either way.
inline double capped(double v) { return v > kTopSpeed ? kTopSpeed : v < -kTopSpeed ? -kTopSpeed : v; }

bool shell_form() { return global.state == Form::shell; }
bool penguin_form() { return global.state == Form::penguin; }

struct Slide : rt::Instance {
    static constexpr int smoke_timer = 0;
    static constexpr int pose_timer = 1;  // the shell slide's

    int yayaya = 0;  // 1 while the slide owns his invincibility
    int direct = 1;

    // ---- what both slides share ----

    // Takes his speed and facing, and keeps him hidden and safe.
    void take_over(Velto& v) {
        alarm[smoke_timer] = kSmokeFrames;
        yayaya = v.invincible == 0 ? 1 : 0;
        v.invincible = 1;
        v.visible = false;
        hspeed = v.hspeed;
        direct = v.direct;
    }
    void keep_safe(Velto& v) {
        if (yayaya == 1) {
            v.invincible = 1;
        } else if (v.invincible == 0) {  // his own spell ran out: from here on it is the slide's
            yayaya = 1;
            v.invincible = 1;
        }
    }
    // Carries him; false once he is gone (the slide has then removed itself).
    bool carry() {
        x = rt::round_half_up(x * 100) / 100;
        Velto* v = the_hero();
        if (!v) {
            destroy();
            return false;
        }
        v->x = x;
        v->hspeed = hspeed;
        v->visible = false;
        y = v->y;
        keep_safe(*v);
        return true;
    }

    // The strip under it, from its bottom row down kProbe rows.
    bool under(const rt::ClassRef& cls, bool precise) const {
        return rt::collision_rect(bbox_left(), bbox_bottom(), bbox_right(), bbox_bottom() + kProbe, cls, precise) !=
               nullptr;
    }
    bool on_slope() const { return under(cls_slopeparent, true); }
    bool almost_stopped() const { return std::fabs(hspeed) < kStopped && !on_slope(); }

    // Downhill is the way the slope falls; capped either way.
    void slopes() {
        if (under(cls_slope_r, true) || under(cls_slope_sr, true)) hspeed -= kSlopePull;
        if (under(cls_slope_l, true) || under(cls_slope_sl, true)) hspeed += kSlopePull;
        hspeed = capped(hspeed);
    }
    // Braking only on flat ground.
    void brake(double amount) { friction = under(cls_solidtop, false) && !on_slope() ? amount : 0; }

    void skid_smoke() {
        const double l = x - 8, r = x + 7, t = y + 32, b = y + 34;
        double sx = 0;
        bool puff = false;
        if (rt::collision_rect(l, t, r, b, cls_slope_l, true) || rt::collision_rect(l, t, r, b, cls_slope_sl, true)) {
            sx = x - 8;
            puff = true;
        } else if (rt::collision_rect(l, t, r, b, cls_slope_r, true) ||
                   rt::collision_rect(l, t, r, b, cls_slope_sr, true)) {
            sx = x + 1;
            puff = true;
        }
        if (puff)
            if (rt::Instance* s = rt::create(cls::smoke, sx, y + 24)) {
                s->sprite = spr_skidsmoke;
                s->depth = -6;
            }
        alarm[smoke_timer] = kSmokeFrames;
    }

    // He comes back where the slide is, at its speed.
    void removed() {
        Velto* v = the_hero();
        if (!v) return;
        if (yayaya == 1 && !aura_holds_invincibility() && v->alarm[Velto::invincibletimer] == 0) v->invincible = 0;
        v->visible = true;
        v->hspeed = hspeed;
    }

    void draw() {
        int color = kWhite;
        double a = 1;
        if (const Velto* v = the_hero()) {
            color = v->color;
            a = v->alpha;
        }
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, color, a);
    }

    // ---- the slope slide ----

    void create_slope() {
        Velto* v = the_hero();
        if (v) take_over(*v);
        veltoslide(*this);
        if (global.state != Form::small) mask = spr_bigmask;
        friction = kSlopeFriction;
    }
    void step_slope() {
        if (!carry()) return;
        if (!rt::key_held(rt::Key::Down) || almost_stopped()) return destroy();
        slopes();
        brake(kSlopeFriction);
        // Walls stop it.
        const double top = bbox_top() + 4, bottom = bbox_bottom() - 1;
        if (hspeed > 0 && motion::solid_in(bbox_right(), top, bbox_right() + 1 + hspeed, bottom)) hspeed = 0;
        if (hspeed < 0 && motion::solid_in(bbox_left() - 1 + hspeed, top, bbox_left(), bottom)) hspeed = 0;
    }

    // ---- the shell slide ----

    void create_shell() {
        Velto* v = the_hero();
        if (v) take_over(*v);
        sprite = penguin_form() ? spr_velto_penguin_swim : spr_velto_shell_duck;
        mask = spr_bigmask;
        friction = kShellFriction;
        alarm[pose_timer] = kPoseFrames;
        anim_speed = kShellAnim;
    }
    void settle_pose() {
        if (shell_form()) {
            sprite = spr_inshell;
        } else if (penguin_form()) {
            anim_speed = 0;
            frame = kPenguinRestFrame;
        }
    }
    bool form_changed() const {
        const bool penguin_look = sprite == spr_velto_penguin_swim;
        return (shell_form() && penguin_look) || (penguin_form() && !penguin_look);
    }
    // Backs out of a wall on `side` (1 right, -1 left), then bounces off it or stops.
    void hit_wall(int side) {
        auto touching = [this, side] {
            const double edge = side > 0 ? bbox_right() : bbox_left();
            return motion::solid_in(edge, bbox_top() + 8, edge, bbox_bottom() - 1);
        };
        motion::push_out(*this, -side, 0, touching);
        if (shell_form()) {
            rt::audio().play(snd_bump, 0, false);
            rt::create(cls::blockbumper, x - 8, y + 16);
            hspeed = -hspeed;
        } else {
            hspeed = 0;
        }
    }
    void step_shell() {
        if (!carry()) return;
        if ((!shell_form() && !penguin_form()) || !rt::key_held(rt::Key::Down) || form_changed() || almost_stopped())
            return destroy();
        slopes();
        brake(kShellFriction);
        if (hspeed > 0 && motion::solid_in(bbox_right() + hspeed, y + 20, bbox_right() + hspeed, y + 29)) hit_wall(1);
        else if (hspeed < 0 && motion::solid_in(bbox_left() + hspeed, y + 20, bbox_left() + hspeed, y + 29))
            hit_wall(-1);
        if (sprite == spr_inshell) anim_speed = hspeed / kSpinDivisor;
        if (penguin_form() && hspeed != 0) direct = hspeed > 0 ? 1 : -1;
    }
    // A jump off the ground or a slope; the slide follows him up and down.
    void shell_key(rt::Key k) {
        if (k != jumpkey) return;
        if (!under(cls_solidtop, false) && !on_slope()) return;
        Velto* v = the_hero();
        if (!v) return;
        rt::audio().play(snd_jump, 0, false);
        v->vspeed = kShellJump;
    }
};

rt::Registration<Slide> reg_slider("slider", "", [](auto& c) {
    c.field("yayaya", &Slide::yayaya);
    c.field("direct", &Slide::direct);
    c.on_create(&Slide::create_slope);
    c.on_step(&Slide::step_slope);
    c.on_alarm(Slide::smoke_timer, &Slide::skid_smoke);
    c.on_destroy(&Slide::removed);
    c.on_draw(&Slide::draw);
});
rt::Registration<Slide> reg_inshell("inshell", "slider", [](auto& c) {
    c.on_create(&Slide::create_shell);
    c.on_step(&Slide::step_shell);
    c.on_alarm(Slide::pose_timer, &Slide::settle_pose);
    c.on_key_pressed(&Slide::shell_key);
});
}  // namespace
}  // namespace velto
