// The hero's attacks and the form moves on his keys: the attack key (the shots of the shooting
// forms under their caps, the ruffko's statue, the tail spin, the net punch while climbing), the
// two shots a spin jump throws on its own, the tail wag on the jump key and the slides on Down.
#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/velto.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_fireball{"fireball"};
const rt::ClassRef cls_hammer{"hammer"};
const rt::ClassRef cls_minibomb{"minibomb"};
const rt::ClassRef cls_iceball{"iceball"};
const rt::ClassRef cls_superball{"superball"};
const rt::ClassRef cls_shuriken{"shuriken"};
const rt::ClassRef cls_spinner{"spinner"};
const rt::ClassRef cls_statue{"statue"};
const rt::ClassRef cls_inshell{"inshell"};
const rt::ClassRef cls_parpull{"parpull"};
const rt::ClassRef cls_powblock{"powblock"};
const rt::ClassRef cls_quicksand{"quicksand"};
const rt::ClassRef cls_slopeparent{"slopeparent"};
const rt::ClassRef cls_solidtop{"solidtop"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_spin{"snd_spin"};

constexpr int kFiringFrames = 9;
constexpr int kPunchFrames = 2;
constexpr int kBackShotDelay = 10;
constexpr double kWiggle = 16;
constexpr double kWagFrame = 3;
constexpr double kWagFlight = -4;  // with the run meter full
constexpr double kWagFloat = -0.5;
constexpr int kFullMeter = 5;      // the meter must be above this for flight
constexpr int kSlopeProbe = 3;     // rows under his feet that look for a slope

// A shooting form's shot. A spin-jump shot starts where the key's shot does, with its own
// horizontal speed toward (and then away from) his facing; 0: the form throws none.
struct Shot {
    Form form;
    const rt::ClassRef* cls;
    int cap;     // at most this many of the class in the room, whoever made them
    double dy;   // below his y
    double spin_speed;
};
const Shot kShots[] = {
    {Form::fire, &cls_fireball, 2, 16, 3},   {Form::hammer, &cls_hammer, 2, 16, 2},
    {Form::bomb, &cls_minibomb, 1, 16, 0},   {Form::ice, &cls_iceball, 1, 16, 3},
    {Form::penguin, &cls_iceball, 1, 16, 3}, {Form::super, &cls_superball, 2, 16, 2},
    {Form::ninja, &cls_shuriken, 2, 20, 5},
};

const Shot* shot_of(Form form) {
    for (const Shot& s : kShots)
        if (s.form == form) return &s;
    return nullptr;
}

// The shot, when the cap leaves room for one (and its class exists).
rt::Instance* throw_shot(const Velto& v, const Shot& s) {
    if (!s.cls->found() || rt::count(*s.cls) >= s.cap) return nullptr;
    return rt::create(*s.cls, v.x, v.y + s.dy);
}

bool is_tail_form(Form f) { return f == Form::leaf || f == Form::ruffko; }

// Found by a test of the box, when the class exists at all.
bool touching(const rt::ClassRef& cls, const Velto::Box& b, int extra_rows, bool precise) {
    return cls.found() && rt::collision_rect(b.left, b.top, b.right, b.bottom + extra_rows, cls, precise);
}

// The camera's settled view and its run meter; without a camera, settled and empty.
bool view_settled() {
    const Camera* cam = the_camera();
    return !cam || cam->docamera == 0;
}
int run_meter() {
    const Camera* cam = the_camera();
    return cam ? cam->pmeter : 0;
}

// Empty hands, not on a vine, not spinning, nothing pluckable or held at hand, nothing under his
// feet to hurt, and a settled view.
bool attack_free(const Velto& v) {
    const Velto::Box b = v.box();
    return v.holding == Holding::empty && v.state != HeroState::climbing && !touching(cls_parpull, b, 0, true) &&
           !touching(cls_powblock, b, 1, true) && !touching(cls::parenemy, b, 1, true) &&
           !touching(cls::holdparent, b, 0, true) && v.stompstyle == 0 && view_settled();
}

void shoot(Velto& v, Form form) {
    const Shot* s = shot_of(form);
    if (!s || v.isduck != 0) return;
    if (form == Form::penguin && v.isswim != 0) return;
    if (form == Form::ninja && v.state == HeroState::clinging) return;
    if (throw_shot(v, *s)) v.firing = kFiringFrames;
}

void attack(Velto& v) {
    const Form form = global.state.get();
    if (attack_free(v)) {
        shoot(v, form);
        // A statue while one stands would leave the first one's end to show him under the second.
        if (form == Form::ruffko && rt::key_held(rt::Key::Down) && !rt::exists(cls_spinner) && !rt::exists(cls::slider) &&
            !rt::exists(cls_statue) && !v.mounted())
            rt::create(cls_statue, v.x, v.y);
        if (is_tail_form(form) && !rt::exists(cls_spinner) && !rt::exists(cls_statue) && v.isduck == 0 && !v.mounted())
            rt::create(cls_spinner, v.x, v.y);
    }
    // The net punch.
    if (v.state == HeroState::climbing && v.kk == 0) {
        v.kk = 1;
        rt::audio().play(snd_bump, 0, false);
        v.alarm[Velto::punchend_timer] = kPunchFrames;
    }
}

// In the air the tail slows the fall, or with the run meter full lifts him.
void tail_wag(Velto& v) {
    if (!is_tail_form(global.state.get()) || v.state != HeroState::in_air || v.isswim != 0 || v.isduck != 0 ||
        v.mounted() || rt::exists(cls_statue) || v.stompstyle != 0 || touching(cls_quicksand, v.box(), 0, false))
        return;
    v.vspeed = run_meter() > kFullMeter ? kWagFlight : kWagFloat;
    v.wiggle = kWiggle;
    v.frame = kWagFrame;
    rt::audio().play(snd_spin, 0, false);
}

// The shell and penguin slide off a walk; any form's slope slide with a slope just under his feet
// and no flat top there.
void slide(Velto& v) {
    if (v.holding != Holding::empty || v.mounted() || v.isswim != 0) return;
    const Form form = global.state.get();
    if ((form == Form::shell || form == Form::penguin) && v.state == HeroState::walking) {
        rt::create(cls_inshell, v.x, v.y);
        return;
    }
    if (v.state >= HeroState::in_air) return;
    const Velto::Box b = v.box();
    if (rt::collision_rect(b.left, b.bottom, b.right, b.bottom + kSlopeProbe, cls_slopeparent, true) &&
        !rt::collision_rect(b.left, b.bottom, b.right, b.bottom + kSlopeProbe, cls_solidtop, false))
        rt::create(cls::slider, v.x, v.y);
}

void key_pressed(Velto& v, rt::Key k) {
    if (k == firekey) attack(v);
    else if (k == jumpkey) tail_wag(v);
    else if (k == rt::Key::Down) slide(v);
}

// The spin jump's shots: forward 10 frames after it starts, backward 10 frames later, under the
// form's cap, whether or not he still spins. They show no shooting pose.
void spin_shot(Velto& v, int toward) {
    const Shot* s = shot_of(global.state.get());
    if (!s || s->spin_speed == 0) return;
    if (rt::Instance* shot = throw_shot(v, *s)) shot->hspeed = toward * s->spin_speed * v.direct;
    if (toward == 1) v.alarm[Velto::backspinshot_timer] = kBackShotDelay;
}
void forward_spin_shot(Velto& v) { spin_shot(v, 1); }
void backward_spin_shot(Velto& v) { spin_shot(v, -1); }

rt::Extension<Velto> ext("velto", [](auto& c) {
    c.on_key_pressed(&key_pressed);
    c.on_alarm(Velto::spinshot_timer, &forward_spin_shot);
    c.on_alarm(Velto::backspinshot_timer, &backward_spin_shot);
});
}  // namespace

}  // namespace velto
