// The springs: lying on the ground they throw a hero who lands on them upward, higher with the
// jump key held; with the run key he takes one up and holds it in front. The plain and the super
// spring go with him into the next room; the timed spring goes home 500 frames after it was first
// taken up; the blue spring lives only while a timed switch runs, on the markers left for it.
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "player/hero.hpp"
#include "stage/held_gadget.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_spring{"snd_spring"};
const rt::SoundRef snd_yahoo{"snd_yahoo"};
const rt::SoundRef snd_bump{"snd_bump"};

constexpr double kLowBounce = -5;
constexpr double kBounceAnim = 1;
constexpr int kHomeFrames = 500;
constexpr int kBlinkFrames = 400;
constexpr int kBlinkEvery = 2;
constexpr double kBlinkAlpha = 0.4;
constexpr int kHomeMargin = 16;  // a spring going home this far outside the view is still heard

struct SpringKind {
    const char* cls;
    double high;  // the bounce with the jump key held
    rt::SoundRef high_sound;
    bool cheer;
    bool travels;  // held at a room's end, it comes along
};

const SpringKind kSprings[] = {
    {"spring", -9, rt::SoundRef("snd_spring"), false, true},
    {"spring_super", -11.5, rt::SoundRef("snd_superspring"), true, true},
    {"spring_timed", -9, rt::SoundRef("snd_spring"), false, false},
    {"spring_blue", -9, rt::SoundRef("snd_spring"), false, false},
};

struct Spring : HeldGadget {
    static constexpr int hometimer = 0;
    static constexpr int blinktimer = 1;
    static constexpr int blinktick = 2;

    const SpringKind& kind() const { return row<SpringKind>(); }

    void create() {
        take_own_look(*this);
        anim_speed = 0;
        frame = 0;
        held = 0;
        gravity = motion::kGravity;
        travels = kind().travels;
    }

    void touch_hero(rt::Instance& hero) {
        if (pick_up(hero)) return;
        if (held != 0 || !lands_on(hero, *this)) return;
        anim_speed = kBounceAnim;
        if (rt::key_held(jumpkey)) {
            hero::launch(hero, kind().high);
            rt::audio().play(kind().high_sound, 0, false);
            if (kind().cheer) rt::audio().play(snd_yahoo, 0, false);
        } else {
            hero::launch(hero, kLowBounce);
            rt::audio().play(snd_spring, 0, false);
        }
    }
    void bounced() {
        anim_speed = 0;
        frame = 0;
    }
};

// ---------------------------------------------------------------- the timed spring

struct TimedSpring : Spring {
    int timed = 0;  // 1 once it is on its way home

    void touch_hero(rt::Instance& hero) {
        const bool was_free = held == 0;
        Spring::touch_hero(hero);
        if (was_free && held == 1 && timed == 0) {
            timed = 1;
            alarm[hometimer] = kHomeFrames;
            alarm[blinktimer] = kBlinkFrames;
        }
    }
    void blink() {
        alpha = alpha == 1 ? kBlinkAlpha : 1;
        alarm[blinktick] = kBlinkEvery;
    }
    void go_home() {
        x = xstart;
        y = ystart;
        rt::create(cls::smoke, x, y);
        const rt::View& v = rt::view();
        if (x > v.x - kHomeMargin && x < v.x + v.width + kHomeMargin && y > v.y - kHomeMargin &&
            y < v.y + v.height + kHomeMargin)
            rt::audio().play(snd_bump, 0, false);
        if (held == 1) {
            held = 0;
            if (rt::Instance* h = hero::find()) hero::empty_hands(*h);
        }
        timed = 0;
        alarm[hometimer] = 0;
        alarm[blinktimer] = 0;
        alarm[blinktick] = 0;
        alpha = 1;
    }
    // Fallen into a pit: home on the next frame instead of gone.
    void leave_room() {
        if (held == 0 && below_room(*this)) alarm[hometimer] = 1;
    }
};

// ---------------------------------------------------------------- the blue spring and its marker

struct BlueSpring : Spring {
    void removed() { free_hands(); }
};

// Where the timed switch puts a blue spring; never shown in play.
struct SpringMarker : rt::Instance {
    void create() {
        take_own_look(*this);
        visible = false;
    }
};

template <class T>
void spring_handlers(rt::ClassBuilder<T>& c) {
    named_look(c);
    c.on_create(&T::create);
    held_gadget_handlers(c);
    c.on_collision("velto", &T::touch_hero);
    c.on_animation_end(&T::bounced);
}

rt::Registration<Spring> reg_spring("spring", "holdparent", [](auto& c) {
    c.row(kSprings[0]);
    spring_handlers(c);
});
rt::Registration<Spring> reg_spring_super("spring_super", "holdparent", [](auto& c) {
    c.row(kSprings[1]);
    spring_handlers(c);
});
rt::Registration<TimedSpring> reg_spring_timed("spring_timed", "holdparent", [](auto& c) {
    c.row(kSprings[2]);
    spring_handlers(c);
    c.field("timed", &TimedSpring::timed);
    c.on_alarm(Spring::hometimer, &TimedSpring::go_home);
    c.on_alarm(Spring::blinktimer, &TimedSpring::blink);
    c.on_alarm(Spring::blinktick, &TimedSpring::blink);
    c.on_outside_room(&TimedSpring::leave_room);
});
rt::Registration<BlueSpring> reg_spring_blue("spring_blue", "holdparent", [](auto& c) {
    c.row(kSprings[3]);
    spring_handlers(c);
    c.on_destroy(&BlueSpring::removed);
});
rt::Registration<SpringMarker> reg_spring_hidden("spring_hidden", "", [](auto& c) {
    named_look(c);
    c.on_create(&SpringMarker::create);
});
}  // namespace
}  // namespace velto
