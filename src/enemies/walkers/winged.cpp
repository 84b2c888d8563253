// The shelled walkers that do not simply walk: the winged flyer `paraturtak`, which circles on a
// circle marker or drifts under the push of the direction markers, and its red kind; the winged
// charger `paraturtak_hyper`, which homes in on the hero on both axes; and the hopper
// `jumpingturtak`, which jumps again whenever it touches ground. A plain stomp takes the wings or
// the hop away: the walker of its colour takes its place, right where it was. The tail spin, a
// bumped block and the corpse are the shelled family's.
#include <algorithm>
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "enemies/walkers/shelled.hpp"
#include "player/hero.hpp"
#include "stage/carrier.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {

constexpr int kWhite = 0xffffff;
constexpr Offset kLeftOfCentre{-8, 0};
constexpr Offset kOwnPlace{0, 0};

const rt::ClassRef cls_shell{"shell"};

const rt::SpriteRef spr_shell{"spr_shell"};
const rt::SpriteRef spr_shell_down{"spr_shell_down"};
const rt::SpriteRef spr_shell_red{"spr_shell_red"};
const rt::SpriteRef spr_shell_red_down{"spr_shell_red_down"};
const rt::SpriteRef spr_shell_hyper{"spr_shell_hyper"};
const rt::SpriteRef spr_shell_hyper_down{"spr_shell_hyper_down"};

// Its look, and what the shelled family's knock-over and corpse leave of it.
struct WingedKind {
    rt::SpriteRef look;
    rt::SpriteRef flip_look;
    rt::SpriteRef corpse_look;
};

// A stomp leaves `walker` where it was; a rising one may be stomped from lower down.
Contact winged_contact(rt::ClassRef walker, bool moving) {
    Contact c;
    c.moving = moving;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp.cls = walker;
    c.stomp.at = kOwnPlace;
    c.spin = Knockout::Flip;
    c.bump = Knockout::Flip;
    return c;
}

struct Winged : ContactEnemy {
    const WingedKind& kind() const { return row<WingedKind>(); }

    void flipover() { shelled::knock_over(*this, cls_shell, kind().flip_look); }
    void leavecorpse() { shelled::shell_corpse(*this, kind().corpse_look); }

    // Nothing shows until it first faces somewhere.
    void draw() {
        if (direct == 0) return;
        rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1);
    }

    void face_hero_when_still() {
        rt::Instance* v = hero::find();
        if (hspeed != 0 || !v) return;
        if (v->x > x) direct = 1;
        else if (v->x < x) direct = -1;
    }

    // The flyers leave the room on any side for good.
    void leave_room() { destroy(); }
};

template <class T>
void winged_handlers(rt::ClassBuilder<T>& c, const WingedKind& k, const Contact& contact) {
    c.row(k);
    join_contract(c, contact);
    c.field("direct", static_cast<int T::*>(&T::direct));
    c.on_user(ContactEnemy::leavecorpse_event, &T::leavecorpse);
    c.on_user(ContactEnemy::flipover_event, &T::flipover);
    c.on_draw(&T::draw);
}

// ---- the winged flyer: no gravity, no terrain; it circles or drifts ----
struct Paraturtak : Winged {
    int type = carrier::free_moving;

    void create() {
        sprite = kind().look;
        type = carrier::start_on_circle(*this);
    }

    void step() {
        face_hero_when_still();
        face();
        anim_speed = double(speed) / 6;
        if (type != carrier::free_moving) carrier::steer(*this, type);
    }

    // The push markers under it, in the place of their collisions: they see it where it moved to.
    void end_step() {
        if (type == carrier::free_moving) carrier::steer(*this, type);
    }
};

// ---- the winged charger: it homes in on the hero on both axes ----
struct ParaturtakHyper : Winged {
    static constexpr double kTop = shelled::kChargeTop;
    static constexpr double kPush = shelled::kChargePush;

    int chargenow = 0;

    void create() {
        sprite = kind().look;
        alarm[facetimer] = 2;
    }
    void start_charging() { chargenow = 1; }

    // Walls and enemies ahead throw it back at the speed it had.
    void step() {
        turn_at_enemies(std::abs(double(hspeed)));
        turn_at_walls(std::abs(double(hspeed)));
        face();
        motion::climb_out_of_slopes(*this);
        if (vspeed < 0) out_of_ceiling();
        rt::Instance* v = hero::find();
        if (chargenow == 1 && v) {
            shelled::charge_sideways(*this, direct, *v);
            if (v->y > y) vspeed += kPush;
            else if (v->y < y) vspeed -= kPush;
            vspeed = std::clamp(double(vspeed), -kTop, kTop);
        }
        anim_speed = double(speed) / 4;
    }

    // A solid across the row inside its top edge, the whole width, sends it back down.
    void out_of_ceiling() {
        auto ceiling = [this] {
            int l, t, r, b;
            return bbox(l, t, r, b) && motion::solid_in(l, t + 1, r, t + 1, false);
        };
        if (!ceiling()) return;
        motion::push_out(*this, 0, 1, ceiling);
        vspeed = 1;
    }
};

// ---- the hopper: a walker that jumps at -6 whenever it touches ground ----
struct Jumpingturtak : Winged {
    static constexpr double kHop = -6;

    void create() {
        sprite = kind().look;
        gravity = motion::kGravity;
        anim_speed = 0.15;
        alarm[facetimer] = 2;
    }

    void step() {
        const bool hop = ground_below();
        walkerstep({.facing = true, .hopping = true, .ceiling = true});
        if (hop) {
            gravity = 0;
            vspeed = kHop;
        }
    }

    void land(rt::Instance& top) {
        if (!land_on(top, 16)) return;
        gravity = 0;
        vspeed = kHop;
    }
};

const WingedKind kGreen{rt::SpriteRef{"spr_paraturtak"}, spr_shell_down, spr_shell};
const WingedKind kRed{rt::SpriteRef{"spr_paraturtak_red"}, spr_shell_red_down, spr_shell_red};
const WingedKind kHyper{rt::SpriteRef{"spr_paraturtak_hyper"}, spr_shell_hyper_down, spr_shell_hyper};
const WingedKind kHopper{rt::SpriteRef{"spr_jumpingturtak"}, spr_shell_down, spr_shell};

rt::Registration<Paraturtak> reg_paraturtak("paraturtak", std::string(enemy_parent("paraturtak")), [](auto& c) {
    winged_handlers(c, kGreen, winged_contact("turtak", false));
    c.field("type", &Paraturtak::type);
    c.on_create(&Paraturtak::create);
    c.on_step(&Paraturtak::step);
    c.on_end_step(&Paraturtak::end_step);
    c.on_outside_room(&Paraturtak::leave_room);
});

// The red one flies as the green one does; only its touch, its shell and its walker are red.
rt::Registration<Paraturtak> reg_paraturtak_red("paraturtak_red", std::string(enemy_parent("paraturtak_red")),
                                                [](auto& c) {
                                                    c.row(kRed);
                                                    join_contract(c, winged_contact("turtak_red", false));
                                                    c.on_user(ContactEnemy::leavecorpse_event, &Paraturtak::leavecorpse);
                                                    c.on_user(ContactEnemy::flipover_event, &Paraturtak::flipover);
                                                });

rt::Registration<ParaturtakHyper> reg_hyper("paraturtak_hyper", std::string(enemy_parent("paraturtak_hyper")),
                                            [](auto& c) {
                                                winged_handlers(c, kHyper, winged_contact("turtak_hyper", true));
                                                c.field("chargenow", &ParaturtakHyper::chargenow);
                                                c.on_create(&ParaturtakHyper::create);
                                                c.on_alarm(ContactEnemy::facetimer, &ParaturtakHyper::start_charging);
                                                c.on_step(&ParaturtakHyper::step);
                                                c.on_outside_room(&ParaturtakHyper::leave_room);
                                            });

rt::Registration<Jumpingturtak> reg_hopper("jumpingturtak", std::string(enemy_parent("jumpingturtak")), [](auto& c) {
    winged_handlers(c, kHopper, winged_contact("turtak", true));
    c.on_create(&Jumpingturtak::create);
    c.on_alarm(ContactEnemy::facetimer, &Jumpingturtak::face_always);
    c.on_step(&Jumpingturtak::step);
    c.on_collision("solidtop", &Jumpingturtak::land);
});

}  // namespace
}  // namespace velto
