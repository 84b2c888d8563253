// The enemy contract: how an enemy meets the hero, the tail spin and a block bumped up under it;
// the walker step that ground enemies share, its variants as data; their landing on tops; and
// the facing timer that sets a new walker going. The rules live here once. A member class states
// only its parameters, a `Contact`, and registers through `EnemyRegistration`, which takes its
// parent from the membership table and adds the contract's handlers that its parameters call for.
#pragma once

#include <functional>
#include <string>

#include "enemies/membership.hpp"
#include "enemies/parents.hpp"
#include "stage/motion.hpp"

namespace velto {

// What the hero's touch does, by rule:
//                 spin jump from above    other touch from above    any other touch
//   Stompable     spin kill               stomp                     hurt
//   StompOnly     bounce off              stomp                     hurt
//   SpinOnly      spin kill               hurt                      hurt
//   Crumble       crumble                 crumble                   hurt
//   Spiky         bounce off              hurt                      hurt
//   SpikyShoe     spin kill in the shoe,  hurt                      hurt
//                 else bounce off
//   TouchHurt     hurt                    hurt                      hurt
// Rideable: a spin jump more than `spin_margin` above is a spin kill; a hero less than `margin`
// above is hurt; one standing on it is left to ride-and-pluck. SideHurt: a hero less than
// `margin` above is hurt, nothing else. None: the class handles the hero itself, or not at all.
enum class ContactRule { None, Stompable, StompOnly, SpinOnly, Crumble, Spiky, SpikyShoe, Rideable, SideHurt, TouchHurt };

// What the tail spin and a rising block do to the member before it is removed: its corpse
// (`leavecorpse`) or its knock-over (`flipover`). Absent: the member does not react at all.
enum class Knockout { Corpse, Flip, Absent };

// A position relative to the member's own.
struct Offset {
    double dx = 0, dy = 0;
};

// What a plain stomp leaves, created before the member is removed.
struct StompResult {
    rt::ClassRef cls{"stomped"};  // empty: the member's own corpse (`leavecorpse`)
    Offset at;
    rt::SpriteRef look;           // a sprite given to it; empty keeps its own
    bool enemy_look = false;      // it takes the member's current sprite ...
    bool mirrored = false;        // ... and its horizontal scale
    double hspeed = 0;            // it takes the member's horizontal speed times this
    bool direct = false;          // it takes the member's facing `direct`
};

// A stomp that knocks the member off its feet: the flattened corpse `enemy_stomped` 16 pixels
// lower, with the member's look (and its facing, when mirrored).
inline StompResult knocked_off(bool mirrored = false) {
    StompResult r;
    r.cls = "enemy_stomped";
    r.at = {0, 16};
    r.enemy_look = true;
    r.mirrored = mirrored;
    return r;
}

struct ContactEnemy;
// A no-contact guard: true while the touch must do nothing.
using ContactGuard = bool (*)(const ContactEnemy&);

struct Contact {
    ContactRule rule = ContactRule::Stompable;
    // The hero is above when his y is less than the member's y minus the margin; a moving margin
    // adds the member's vertical speed, so a rising member may be stomped from lower down.
    double margin = 27;
    bool moving = false;
    double spin_margin = 26;      // Rideable only
    bool star_check = true;       // nothing at all happens while a star aura exists
    ContactGuard guard = nullptr;
    Offset puff;                  // the spin kill's `spinsmoke`
    Offset popup;                 // a block bump's flat `100pts`
    StompResult stomp;
    Knockout spin = Knockout::Corpse;
    Knockout bump = Knockout::Corpse;
    rt::ClassRef dry_stomp;            // a stomp counts only while the member touches none of these
    rt::SpriteRef crumble_look;
    bool gone_after_touch = false;     // TouchHurt: removed by any touch, hurt or not
    bool spares_shoe = false;          // TouchHurt: no harm to a hero riding the shoe
};

// Things that neither a spin jump nor a bumped block knocks out. Most keep their rule through the
// star's aura (`star_check` false), which keeps the hero invincible all the same.
inline Contact unbeatable(ContactRule rule, bool star_check = false) {
    Contact c;
    c.rule = rule;
    c.star_check = star_check;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}
// Shots, fires, spells: any touch hurts.
inline Contact hurts_by_touch(bool star_check = false) { return unbeatable(ContactRule::TouchHurt, star_check); }
// Spikes all round that nothing knocks out: a spin jump bounces off, every other touch hurts.
inline Contact spiky_all_round(bool star_check = false) { return unbeatable(ContactRule::Spiky, star_check); }

// The parameters of a class, its row or its parent's; the plain stompable walker when none.
inline const Contact& contact_of(rt::ClassId cls) { return rt::class_row<Contact>(cls); }

// The base of every contact enemy: every class that meets the hero, the tail spin and a rising
// block by the contract, the walkers among them.
struct ContactEnemy : Enemy {
    // The walker's first countdown; 2 at creation.
    static constexpr int facetimer = 0;
    // Shelled walkers and their kin knock over in the slot that ride-and-pluck uses elsewhere.
    static constexpr int flipover_event = Enemy::rideandpluck_event;

    // Members that draw a facing register it; the basic walkers keep 0 and are never mirrored.
    int direct = 0;

    const Contact& contact() const { return row<Contact>(); }

    // ---- the contract's handlers ----
    void touch_hero(rt::Instance& hero);
    void touch_spinner(rt::Instance& spinner);
    void touch_block(rt::Instance& block);

    // ---- the facing timer, in its two forms ----
    void face_always();         // the speed is set whatever it was
    void face_when_standing();  // a walker set moving by its creator keeps its course
    // 0.5 toward the hero: -0.5 when he is left of the walker, or absent.
    double toward_hero(double speed = 0.5) const;

    // ---- the walker step ----
    // How a member walks, as data: a member states the knobs it turns, e.g.
    //   walkerstep({.ledge = true});                                  // stays on its ledge
    //   walkerstep({.hopping = jumptype != 0, .ceiling = true});      // a hopper
    struct Stride {
        double turn = 0.5;    // the speed a turn sets
        bool facing = false;  // `direct` follows the horizontal speed
        bool ledge = false;   // turns back where no top lies under its middle (else walks off)
        int probe = 8;        // how far inside its leading box edge the ledge probe stands
        double gravity = motion::kGravity;  // its fall where no ground is under it
        double fall_cap = motion::kFallCap;
        bool hopping = false;  // ground under it leaves its vertical speed alone, so a hop can leave
        bool ceiling = false;  // rising into a solid pushes it down and sends it back down
    };
    // Run in the step, before the runtime moves the walker. In order: turns at enemies and walls,
    // ground or gravity, the fall cap, facing, out of slopes, the ceiling, the ledge.
    void walkerstep(const Stride& stride);
    void walkerstep() { walkerstep(Stride{}); }
    // The walker's own parts, for members that run them in an order of their own (the rest is in
    // stage/motion.hpp).
    void turn_at_enemies(double turn);
    void turn_at_walls(double turn);
    bool ground_below() const;
    void face();
    void bump_ceiling();
    void ledge_turn(double turn, int probe);

    // ---- landing on a `solidtop`, by the figure's height (`motion::land_on_top`) ----
    // Places a falling member whose top is more than height - 5 above the surface with its bottom
    // on it; true when it was placed.
    bool land_on(rt::Instance& top, int height) { return motion::land_on_top(*this, top, height); }
    void land16(rt::Instance& top) { land_on(top, 16); }
    void land32(rt::Instance& top) { land_on(top, 32); }
    void land48(rt::Instance& top) { land_on(top, 48); }

private:
    void spin_kill(rt::Instance& hero);
    void stomp(rt::Instance& hero);
    void bounce_off(rt::Instance& hero);
    void crumble(rt::Instance& hero);
    void hurt(rt::Instance& hero);
    void knock_out(Knockout how);
};

// The contract's handlers a member's parameters call for.
template <class T>
void contract_handlers(rt::ClassBuilder<T>& c, const Contact& contact) {
    if (contact.rule != ContactRule::None) c.on_collision("velto", &ContactEnemy::touch_hero);
    if (contact.spin != Knockout::Absent) c.on_collision("spinner", &ContactEnemy::touch_spinner);
    if (contact.bump != Knockout::Absent) c.on_collision("parblock", &ContactEnemy::touch_block);
}

// A member joins the contract: its parameters become its row, with the handlers they call for.
template <class T>
void join_contract(rt::ClassBuilder<T>& c, const Contact& contact) {
    c.row(contact);
    contract_handlers(c, contact);
}

// Registers a member class under its name with the parent of the membership table, its contract
// parameters and handlers, and whatever else `configure` gives it:
//   EnemyRegistration<Grubbit> reg("grubbit", kGrubbitContact, [](auto& c) { c.on_step(...); });
// A table of members that share their code registers through rt::TableRegistration with
// `enemy_parent` as the parent and `join_contract` in its configure.
template <class T>
struct EnemyRegistration {
    EnemyRegistration(const std::string& name, const Contact& contact,
                      std::function<void(rt::ClassBuilder<T>&)> configure = {})
        : reg(name, std::string(enemy_parent(name)), [contact, configure](rt::ClassBuilder<T>& c) {
              join_contract(c, contact);
              if (configure) configure(c);
          }) {}
    rt::Registration<T> reg;
};

}  // namespace velto
