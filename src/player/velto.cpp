// The hero's frame: creation, the step dispatch, his timers, the end-step look, drawing, arrival
// at room start, and the looped sounds he stops when he goes.
#include "player/velto.hpp"

#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "items/star.hpp"
#include "player/forms.hpp"
#include "stage/arrival.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_smallmask{"spr_smallmask"};
const rt::SpriteRef spr_bigmask{"spr_bigmask"};
const rt::SpriteRef spr_skidsmoke{"spr_skidsmoke"};
const rt::SoundRef snd_skid{"snd_skid"};
const rt::SoundRef snd_swim{"snd_swim"};
const rt::SoundRef snd_spin{"snd_spin"};
const rt::ClassRef cls_bubble{"bubble"};
const rt::ClassRef cls_smoke{"smoke"};

constexpr int kWhite = 16777215;
// The star tint, in the order it cycles: blue, red, green, yellow, magenta, orange.
constexpr int kStarTints[] = {16711680, 255, 32768, 65535, 16711935, 4235519};
constexpr int kStarTintCount = static_cast<int>(sizeof kStarTints / sizeof kStarTints[0]);

constexpr double kTopLimit = -48;  // he may rise this far above the room's top edge
constexpr double kBlinkAlpha = 0.4;
constexpr int kBlinkFrames = 4;
constexpr int kStarFrames = 4;
constexpr int kSkidSmokeFrames = 8;

double bubble_delay() { return 24 + rt::world().random().real(96); }
}  // namespace

Velto* the_hero() { return static_cast<Velto*>(rt::first(cls::velto)); }

Velto::Box Velto::box() const {
    Box b{};
    bbox(b.left, b.top, b.right, b.bottom);
    return b;
}

bool Velto::mounted() const { return global.drubo > Mount::none; }

void Velto::create() {
    gravity = motion::kGravity;
    holding = global.drubo == Mount::drubo ? Holding::riding : Holding::empty;
    if (global.shallihold > Holding::empty) {
        holding = global.shallihold;
        global.shallihold = Holding::empty;
    }
    // The form animation keeps the box up to date from the first end step on.
    mask = global.state == Form::small ? spr_smallmask : spr_bigmask;
    alarm[facing_timer] = 1;
    alarm[bubble_timer] = bubble_delay();
    alarm[skidsmoke_timer] = kSkidSmokeFrames;
}

void Velto::step() {
    if (y < kTopLimit) y = kTopLimit;
    xscale = 1;
    if (isswim == 1) swimstep();
    else if (state < HeroState::climbing) landstep();
    else if (state == HeroState::climbing) climbstep();
    else if (state == HeroState::clinging) clingstep();
}

// The form's look; while he ducks in a form that ducks, the duck pose instead.
void Velto::end_step() { run_form_animation(*this); }

void Velto::draw() {
    rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, color, alpha);
}

// A camera if there is none, then the re-entry point a room change left (the one arrival rule).
void Velto::room_start() { arrive(*this); }

void Velto::stop_loops() {
    if (skidnow == 1) rt::audio().stop(snd_skid);
    if (noisy == 1) rt::audio().stop(snd_swim);
    if (floatnow == 1) rt::audio().stop(snd_spin);
}

void Velto::room_end() { stop_loops(); }
void Velto::destroyed() { stop_loops(); }

void Velto::key_held(rt::Key k) {
    if (k == rt::Key::Down) duck();
    else if (k == rt::Key::Up) upheld();
}

// ---- timers ----

void Velto::release_hold() { holding = Holding::empty; }

void Velto::blink_start() {
    alpha = kBlinkAlpha;
    alarm[blinkend_timer] = kBlinkFrames;
}

void Velto::blink_end() {
    alpha = 1;
    if (invincible == 1) alarm[blinkstart] = kBlinkFrames;
}

void Velto::invincible_end() { invincible = 0; }
void Velto::punch_end() { kk = 0; }

void Velto::initial_facing() {
    if (hspeed < 0) direct = -1;
}

void Velto::kick_end() { iamkicking = 0; }

void Velto::swim_bubble() {
    if (isswim == 1) rt::create(cls_bubble, x - 2 + 6 * direct, bbox_top() + 7);
    alarm[bubble_timer] = bubble_delay();
}

void Velto::star_tint() {
    auto* star = static_cast<Invincibility*>(rt::first(cls::invincibility));
    if (!star || star->newstar != 0) {
        mycolor = 0;
        color = kWhite;
        return;
    }
    alarm[starcycle] = kStarFrames;
    color = kStarTints[mycolor % kStarTintCount];
    mycolor = (mycolor + 1) % kStarTintCount;
}

void Velto::skid_smoke() {
    if (skidnow == 1)
        if (rt::Instance* s = rt::create(cls_smoke, direct == -1 ? x - 8 : x + 1, y + 24)) {
            s->sprite = spr_skidsmoke;
            s->depth = -6;
        }
    alarm[skidsmoke_timer] = kSkidSmokeFrames;
}

namespace {
// The forward and backward spin shots (alarms 7 and 8), `hurt` and `bounce`, the key presses and
// leaving the room are registered with the attacks and damage.
rt::Registration<Velto> reg("velto", "", [](auto& c) {
    c.field("state", &Velto::state);
    c.field("holding", &Velto::holding);
    c.field("direct", &Velto::direct);
    c.field("isjump", &Velto::isjump);
    c.field("isduck", &Velto::isduck);
    c.field("isswim", &Velto::isswim);
    c.field("isrun", &Velto::isrun);
    c.field("jumpnow", &Velto::jumpnow);
    c.field("stompstyle", &Velto::stompstyle);
    c.field("invincible", &Velto::invincible);
    c.field("hitpoint", &Velto::hitpoint);
    c.field("kk", &Velto::kk);
    c.field("iamkicking", &Velto::iamkicking);
    c.field("skidnow", &Velto::skidnow);
    c.field("noisy", &Velto::noisy);
    c.field("swimtype", &Velto::swimtype);
    c.field("canturn", &Velto::canturn);
    c.field("mycolor", &Velto::mycolor);
    c.field("color", &Velto::color);
    c.field("isfloating", &Velto::isfloating);
    c.field("floatnow", &Velto::floatnow);
    c.field("beefly", &Velto::beefly);
    c.field("isslip", &Velto::isslip);
    c.field("firing", &Velto::firing);
    c.field("wiggle", &Velto::wiggle);
    c.field("hspeedmax", &Velto::hspeedmax);

    c.on_create(&Velto::create);
    c.on_step(&Velto::step);
    c.on_end_step(&Velto::end_step);
    c.on_draw(&Velto::draw);
    c.on_room_start(&Velto::room_start);
    c.on_room_end(&Velto::room_end);
    c.on_destroy(&Velto::destroyed);
    c.on_key_held(&Velto::key_held);

    c.on_alarm(Velto::releasehold, &Velto::release_hold);
    c.on_alarm(Velto::blinkstart, &Velto::blink_start);
    c.on_alarm(Velto::blinkend_timer, &Velto::blink_end);
    c.on_alarm(Velto::invincibletimer, &Velto::invincible_end);
    c.on_alarm(Velto::punchend_timer, &Velto::punch_end);
    c.on_alarm(Velto::facing_timer, &Velto::initial_facing);
    c.on_alarm(Velto::kicktimer, &Velto::kick_end);
    c.on_alarm(Velto::bubble_timer, &Velto::swim_bubble);
    c.on_alarm(Velto::starcycle, &Velto::star_tint);
    c.on_alarm(Velto::skidsmoke_timer, &Velto::skid_smoke);

    c.on_collision("solidtop", &Velto::land_on_top);
    c.on_collision("slopeparent", &Velto::land_on_slope);
});
}  // namespace
}  // namespace velto
