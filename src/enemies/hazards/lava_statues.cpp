// The castles' fire hazards: the lava bubble `fyrling`, which leaps out of the lava and hides in it
// again and nothing can kill; the bouncing bubble `fyrling_bounce`, flying diagonally off walls,
// floors and ceilings; the fire statue `grakorstatue` with its fire ball `grakorstatue_fire`
// (the bridge boss breathes the same fire); and the gold statue `grakorstatue_gold`, which hops
// toward the hero.
#include "enemies/hazards/lava_statues.hpp"

#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_fyrling{"spr_fyrling"};
const rt::SpriteRef spr_fyrling_bounce{"spr_fyrling_bounce"};
const rt::SpriteRef spr_lavasplash{"spr_lavasplash"};
const rt::SpriteRef spr_grakorstatue{"spr_grakorstatue"};
const rt::SpriteRef spr_grakorstatue_fire{"spr_grakorstatue_fire"};
const rt::SpriteRef spr_grakorstatue_gold{"spr_grakorstatue_gold"};
const rt::SoundRef snd_fyrling{"snd_fyrling"};
const rt::SoundRef snd_flames{"snd_flames"};
const rt::ClassRef cls_grakorstatue_fire{"grakorstatue_fire"};

// Gravity brings the fall from rest to the cap of 3 in about 8 frames, since 8 times 0.4 is 3.2.
constexpr double kBubbleGravity = 0.4;
constexpr double kBubbleFallCap = 3;
constexpr double kBubbleRise = -2.5;
constexpr int kSinkFrames = 10;
constexpr int kHiddenFrames = 40;
constexpr int kSplashDelay = 10;
constexpr double kArcStart = 16;  // below its placed height it rises at a constant speed

constexpr int kStatueFirst = 100;
constexpr int kStatueEvery = 200;
constexpr int kStatueRetry = 10;

constexpr double kGoldGravity = 0.3;
constexpr double kGoldHop = -6;
constexpr int kGoldWait = 100;

// Borrows the smoke class and swaps its sprite once the instance exists; if none comes back, there
// is simply no splash.
void splash(double x, double y) {
    if (rt::Instance* s = rt::create(cls::smoke, x, y)) s->sprite = spr_lavasplash;
}

// Shots fizzle on what they cannot hurt.
void fizzle(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }

// ---------------------------------------------------------------- lava bubble

struct Fyrling : ContactEnemy {
    static constexpr int sinktimer = 0;
    static constexpr int risetimer = 1;
    static constexpr int splashtimer = 2;

    // 0 while gravity runs the arc, 1 from the touch of lava until the rise nears the placed
    // height. Gravity is 0 only during the hidden and rising part of that second stretch.
    int ready = 0;
    double starty = 0;

    void create() {
        sprite = spr_fyrling;
        gravity = kBubbleGravity;
        starty = y;
    }
    // The rise has no gravity, so it holds 2.5 a frame from any depth. With `starty` 100, gravity
    // returns once y is under 116 and uses up the speed in about 7 frames, so the bubble turns a
    // little below its placed height. Clearing `ready` here also lets the next touch of lava
    // count.
    void step() {
        motion::cap_fall(*this, kBubbleFallCap);
        if (ready == 1 && y < starty + kArcStart) {
            ready = 0;
            gravity = kBubbleGravity;
        }
    }
    // The touch repeats while the bubble overlaps the lava. Without the guard each one would
    // splash again and restart the sink clock, so it would never hide. `ready` stays 1 on the way
    // back up, so leaving the lava does not count as entering it.
    void touch_lava(rt::Instance&) {
        if (ready != 0) return;
        ready = 1;
        alarm[sinktimer] = kSinkFrames;
        splash(x, y + 4);
    }
    // Gravity has to go along with the speed, or the bubble would keep falling unseen for the 40
    // hidden frames. It stays off until `step` restores it near the top.
    void hide() {
        visible = false;
        gravity = 0;
        vspeed = 0;
        alarm[risetimer] = kHiddenFrames;
    }
    void rise() {
        visible = true;
        vspeed = kBubbleRise;
        // Ten frames at 2.5 are 25 pixels, close to the 30 at most that it sank after touching the
        // lava, so the splash comes near the surface.
        alarm[splashtimer] = kSplashDelay;
    }
    void splash_out() {
        if (!on_screen(*this)) return;
        rt::audio().play(snd_fyrling, 0, false);
        splash(x, y - 4);
    }
    // One placed over no lava would fall for ever.
    void leave_room() {
        // Only the bottom counts: a leap above the room's top comes down again.
        if (below_room(*this)) destroy();
    }
    void draw() {
        // The flip turns the picture about its top row, so it is drawn 16 lower to cover the same
        // place.
        if (vspeed > 0) rt::draw_sprite_ext(sprite, frame, x, rt::round_half_up(y) + 16, 1, -1, 0, 0xffffff, 1);
        else rt::draw_self(*this);
    }
};

Contact fyrling_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.moving = true;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<Fyrling> reg_fyrling("fyrling", fyrling_contact(), [](auto& c) {
    c.field("ready", &Fyrling::ready);
    c.field("starty", &Fyrling::starty);
    c.on_create(&Fyrling::create);
    c.on_step(&Fyrling::step);
    c.on_alarm(Fyrling::sinktimer, &Fyrling::hide);
    c.on_alarm(Fyrling::risetimer, &Fyrling::rise);
    c.on_alarm(Fyrling::splashtimer, &Fyrling::splash_out);
    c.on_collision("lava", &Fyrling::touch_lava);
    c.on_collision("parprojectile", [](Fyrling&, rt::Instance& shot) { fizzle(shot); });
    c.on_collision("iceball", [](Fyrling&, rt::Instance& shot) { fizzle(shot); });
    c.on_outside_room(&Fyrling::leave_room);
    c.on_draw(&Fyrling::draw);
});

// ---------------------------------------------------------------- bouncing lava bubble

struct FyrlingBounce : ContactEnemy {
    static constexpr int kHalf = 8;
    static constexpr int kSize = 16;

    // Its start on the 32-pixel grid sets its course: on the grid down and right, off it up and
    // left, each axis alone.
    void create() {
        sprite = spr_fyrling_bounce;
        anim_speed = 0.3;
        // At x 64, y 72 the remainders are 0 and 8, so it sets off right and up. Neither speed is
        // ever 0, which `step` and `draw` rely on.
        vspeed = std::fmod(double(y), 32.0) == 0 ? 1 : -1;
        hspeed = std::fmod(double(x), 32.0) == 0 ? 1 : -1;
    }
    void step() {
        // The body spans x - 8 to x + 7 and y to y + 15. Each test looks one step ahead of the
        // leading edge: moving right at 1, the column x + 8; falling at 1, the row y + 16. The
        // axes are tested apart, so a corner can turn both in one frame.
        const double h = hspeed, v = vspeed;
        if (h > 0 && motion::solid_in(x + h + 7, y, x + h + 7, y + kSize - 1, false)) hspeed = -1;
        else if (h < 0 && motion::solid_in(x + h - kHalf, y, x + h - kHalf, y + kSize - 1, false)) hspeed = 1;
        // A jump-through top bounces it from above only.
        if (v > 0 && rt::collision_rect(x - kHalf, y + v + 15, x + 7, y + v + 15, cls::solidtop, false)) vspeed = -1;
        else if (v < 0 && motion::solid_in(x - kHalf, y + v, x + 7, y + v, false)) vspeed = 1;
    }
    void draw() {
        const double facing = hspeed > 0 ? 1 : -1;
        const double px = rt::round_half_up(x), py = rt::round_half_up(y);
        if (vspeed > 0) rt::draw_sprite_ext(sprite, frame, px, py + kSize, facing, -1, 0, 0xffffff, 1);
        else rt::draw_sprite_ext(sprite, frame, px, py, facing, 1, 0, 0xffffff, 1);
    }
};

Contact fyrling_bounce_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.popup = {-8, 0};
    return c;
}

EnemyRegistration<FyrlingBounce> reg_fyrling_bounce("fyrling_bounce", fyrling_bounce_contact(), [](auto& c) {
    c.on_create(&FyrlingBounce::create);
    c.on_step(&FyrlingBounce::step);
    c.on_collision("parprojectile", [](FyrlingBounce&, rt::Instance& shot) { fizzle(shot); });
    // Unlike the leaping bubble, it is gone past any edge, as nothing would bring it back.
    c.on_outside_room([](FyrlingBounce& self) { self.destroy(); });
    c.on_draw(&FyrlingBounce::draw);
});

// ---------------------------------------------------------------- fire statue and its fire

struct GrakorStatue : rt::Instance {
    static constexpr int firetimer = 0;

    void create() {
        sprite = spr_grakorstatue;
        alarm[firetimer] = kStatueFirst;
    }
    // Off screen it looks again every few frames, so it fires soon after it comes into view.
    void fire() {
        // Both paths set the clock again; one that returned without doing so would end the firing
        // for good.
        if (!hero::find() || !on_screen(*this)) {
            alarm[firetimer] = kStatueRetry;
            return;
        }
        alarm[firetimer] = kStatueEvery;
        rt::audio().play(snd_flames, 0, false);
        rt::create(cls_grakorstatue_fire, x, y + 1);
    }
};

rt::Registration<GrakorStatue> reg_grakorstatue("grakorstatue", "", [](auto& c) {
    c.on_create(&GrakorStatue::create);
    c.on_alarm(GrakorStatue::firetimer, &GrakorStatue::fire);
});

// Flies left through everything and burns on touch; attacks pass through it.
struct GrakorStatueFire : ContactEnemy {
    void create() {
        sprite = spr_grakorstatue_fire;
        anim_speed = 0.15;
        hspeed = -1;
    }
    void step() {
        // The view decides, not the room: the fire also goes when the view scrolls away from it.
        // In a still view it crosses at one pixel a frame until it is more than 16 pixels past the
        // left edge.
        if (!on_screen(*this)) destroy();
    }
};

Contact burn_on_touch() { return hurts_by_touch(); }

EnemyRegistration<GrakorStatueFire> reg_grakorstatue_fire("grakorstatue_fire", burn_on_touch(), [](auto& c) {
    c.on_create(&GrakorStatueFire::create);
    c.on_step(&GrakorStatueFire::step);
});

// ---------------------------------------------------------------- gold statue

struct GrakorStatueGold : ContactEnemy {
    static constexpr int hoptimer = 0;
    static constexpr int kHalf = 8;

    // 1 from takeoff until a top or slope ends the hop.
    int amjump = 0;

    void create() {
        sprite = spr_grakorstatue_gold;
        gravity = kGoldGravity;
        anim_speed = 0;
        frame = 0;
        direct = -1;
        alarm[hoptimer] = kGoldWait;
    }
    void hop() {
        rt::Instance* v = hero::find();
        if (!v) {
            alarm[hoptimer] = kGoldWait;
            return;
        }
        frame = 1;
        // At gravity 0.3 a speed of -6 lasts 20 frames, a rise of about 60 pixels if no ceiling
        // cuts it short.
        vspeed = kGoldHop;
        // A hero at exactly the same x counts as being on the left.
        hspeed = v->x > x ? 1 : -1;
        amjump = 1;
    }
    void step() {
        turn_at_enemies(1);
        turn_at_walls(1);
        // Just after takeoff the ground is still below, so without the `amjump` test the hop would
        // be stopped where it began.
        if (amjump == 0 && ground_below()) motion::stop_fall(*this);
        else gravity = kGoldGravity;
        motion::cap_fall(*this);
        motion::climb_out_of_slopes(*this);
        // A ceiling along its top row turns the rise into a slow fall at once, instead of leaving
        // it pressed there until gravity wins.
        if (vspeed < 0 && motion::solid_in(x - kHalf, y, x + 7, y, false)) vspeed = 1;
        // Its look faces left unmirrored.
        if (hspeed > 0) direct = -1;
        else if (hspeed < 0) direct = 1;
        // Frame 1 is the rising look; it goes back once the fall begins.
        if (frame == 1 && vspeed > 0) frame = 0;
    }
    void end_hop() {
        // Tops and slopes keep touching it while it stands. Without this test each touch would set
        // the wait back to 100 and it would never hop again.
        if (amjump != 1) return;
        amjump = 0;
        hspeed = 0;
        alarm[hoptimer] = kGoldWait;
    }
    void land(rt::Instance& top) {
        if (land_on(top, 16)) end_hop();
    }
    // Any touch of a slope ends the hop, without the landing test that a top has to pass.
    void touch_slope(rt::Instance&) { end_hop(); }
    // `direct` is the horizontal scale, so it must stay 1 or -1; 0 would leave nothing to see.
    // Standing still keeps the last facing.
    void draw() { rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, direct, 1, 0, 0xffffff, 1); }
};

Contact gold_statue_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    return c;
}

EnemyRegistration<GrakorStatueGold> reg_grakorstatue_gold("grakorstatue_gold", gold_statue_contact(), [](auto& c) {
    c.field("amjump", &GrakorStatueGold::amjump);
    // `direct` is inherited, so its address has the base class's type; the cast makes it a member
    // of this class, like `amjump`.
    c.field("direct", static_cast<int GrakorStatueGold::*>(&GrakorStatueGold::direct));
    c.on_create(&GrakorStatueGold::create);
    c.on_alarm(GrakorStatueGold::hoptimer, &GrakorStatueGold::hop);
    c.on_step(&GrakorStatueGold::step);
    c.on_collision("solidtop", &GrakorStatueGold::land);
    c.on_collision("slopeparent", &GrakorStatueGold::touch_slope);
    c.on_collision("parprojectile", [](GrakorStatueGold&, rt::Instance& shot) { fizzle(shot); });
    c.on_draw(&GrakorStatueGold::draw);
});

}  // namespace

// Tests the instance's own point, not its picture. The bounds are inclusive: with the view at x
// 100, anything from 84 to 436 passes.
bool on_screen(const rt::Instance& self) {
    const rt::View& view = rt::view();
    return self.x >= view.x - 16 && self.x <= view.x + 336 && self.y >= view.y - 16 && self.y <= view.y + 256;
}

}  // namespace velto
