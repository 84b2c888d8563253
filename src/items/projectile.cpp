// The hero's shots' parent (`parprojectile`), its `fizzle`, and the flight the fire and ice balls
// share.
#include "items/projectile.hpp"

#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_fireball{"snd_fireball"};

constexpr double kHop = -3;
constexpr double kBallFallCap = 3;
}  // namespace

void Projectile::fizzle() {
    rt::audio().play(snd_bump, 0, false);
    rt::create(cls::smoke, x - 8, y);
    destroy();
}

int shot_facing() {
    rt::Instance* v = hero::find();
    return v ? hero::facing(*v) : 1;
}

double shooter_speed() {
    rt::Instance* v = hero::find();
    return v ? double(v->hspeed) : 0;
}

// Both side bounds are strict: with view.x at 100, a shot is still in at x 84 and at x 436, and
// out just beyond either.
bool left_view(const rt::Instance& shot) {
    const rt::View& view = rt::view();
    return shot.x < view.x - 16 || shot.x > view.x + 336 || shot.y > view.y + 256;
}

void shot_sound() { rt::audio().play(snd_fireball, 0, false); }

// Leaves vspeed alone, so gravity alone starts the ball's fall until its first bounce.
void BouncingShot::launch(double speed) {
    int dir = shot_facing();
    gravity = motion::kGravity;
    hspeed = speed * dir;
    if (dir < 0) xscale = -1;
    anim_speed = 0.15;
    shot_sound();
}

bool BouncingShot::fly() {
    double h = hspeed;
    if (h != 0 && motion::solid_in(x + h, y + 4, x + h, y + 11)) {
        // Raised as an event, not called as fizzle(), so a kind that registers its own handler
        // gets that one.
        rt::user_event(this, fizzle_event);
        return false;
    }
    // A ball at rest height has y + 12 equal to the top's y, so this one row finds the ground.
    if (rt::collision_rect(x - 4, y + 12, x + 3, y + 12, cls::solidtop, false)) {
        gravity = 0;
        vspeed = kHop;
    } else {
        gravity = motion::kGravity;
    }
    motion::cap_fall(*this, kBallFallCap);
    // Up a slope in hops.
    for (int i = 0; i < motion::kMaxPush && on_slope(); ++i) {
        vspeed = kHop;
        y -= 1;
    }
    // Comes after both hops, since either may have just set vspeed to -3 under a low ceiling.
    if (vspeed < 0 && motion::solid_in(x - 4, y, x + 3, y)) vspeed = 1;
    if (left_view(*this)) {
        destroy();
        return false;
    }
    // A ball skimming an enemy's head drops onto it.
    if (rt::collision_rect(x - 4, y + 15, x + 3, y + 15, cls::parenemy, false)) y += 5;
    return true;
}

bool BouncingShot::on_slope() const {
    int l, t, r, b;
    // bbox must run first: it fills the four edges, and without a box the ball counts as off the
    // slope.
    return bbox(l, t, r, b) && rt::collision_rect(l, t, r, b, cls::slopeparent, false);
}

void BouncingShot::land(rt::Instance& top) {
    // With top.y at 100, a falling ball at y 92 is set to 88 and hops; at 93 it is too low and
    // falls on.
    if (y < top.y - 7 && vspeed > 0) {
        y = top.y - 12;
        vspeed = kHop;
        gravity = 0;
    }
}

namespace {
rt::Registration<Projectile> reg_parprojectile("parprojectile", "", [](auto& c) {
    c.on_user(Projectile::fizzle_event, &Projectile::fizzle);
});

}  // namespace

}  // namespace velto
