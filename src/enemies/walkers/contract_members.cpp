// The contract's other members of the walking, shelled and plant family, registered so far with
// only what the contract needs of them: their parent (from the membership table), their contact
// parameters, and their answers to the tail spin and to a bumped block. Nothing here walks or is
// drawn yet: each row moves into the class's own file when the rest of its behaviour comes with
// its family (the comments name the family), and this file goes when the last one has moved.
#include <iterator>
#include <source_location>
#include <vector>

#include "enemies/walkers/contract.hpp"
#include "items/carryparents.hpp"

namespace velto {

namespace {

// Things left by a member placed by its centre stand 8 pixels to its left.
constexpr Offset kLeftOfCentre{-8, 0};
constexpr Offset kOwnPlace{0, 0};

// The pipe plants rest in their pipe at the place the level gave them.
bool home_up_down(const ContactEnemy& w) { return w.y == w.ystart; }
bool home_sideways(const ContactEnemy& w) { return w.x == w.xstart; }

// A look of a family whose art comes with the family.
rt::SpriteRef art_to_come(const char* look, std::source_location where = std::source_location::current()) {
    return rt::SpriteRef::pending(look, where);
}

// A corpse knocked off its feet, 16 pixels lower, with the member's look.
StompResult knocked_off(bool mirrored, rt::SpriteRef look = {}) {
    StompResult r;
    r.cls = "enemy_stomped";
    r.at = {0, 16};
    r.enemy_look = look.empty();
    r.look = look;
    r.mirrored = mirrored;
    return r;
}

StompResult left_behind(rt::ClassRef cls, Offset at, rt::SpriteRef look = {}) {
    StompResult r;
    r.cls = cls;
    r.at = at;
    r.look = look;
    return r;
}

// A shelled walker: its shell at its left, knocked over by the tail spin and a bumped block.
Contact shelled(StompResult stomp, ContactRule rule = ContactRule::Stompable, bool moving = false) {
    Contact c;
    c.rule = rule;
    c.moving = moving;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = stomp;
    c.spin = Knockout::Flip;
    c.bump = Knockout::Flip;
    return c;
}

Contact centred(StompResult stomp, bool moving = false, Offset popup = kLeftOfCentre) {
    Contact c;
    c.moving = moving;
    c.puff = kLeftOfCentre;
    c.popup = popup;
    c.stomp = stomp;
    return c;
}

Contact plant(ContactGuard guard, Offset puff, Offset popup, double margin = 27) {
    Contact c;
    c.rule = ContactRule::SpikyShoe;
    c.margin = margin;
    c.guard = guard;
    c.puff = puff;
    c.popup = popup;
    return c;
}

Contact untouched(ContactRule rule = ContactRule::None) {
    Contact c;
    c.rule = rule;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

Contact no_star(Contact c) {
    c.star_check = false;
    return c;
}

Contact without_knockouts(Contact c) {
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

Contact swimmer() {
    Contact c = centred(knocked_off(false), true);
    c.dry_stomp = "swim";  // in water a stomp from above is just a touch
    return c;
}

Contact plant_fire() {
    Contact c = no_star(untouched(ContactRule::TouchHurt));
    c.gone_after_touch = true;
    return c;
}

struct Member {
    const char* cls;
    Contact contact;
};

const Member kMembers[] = {
    // The water-surface walkers.
    {"wiewior", swimmer()},
    {"wiewior_gora_piec", swimmer()},
    {"wiewior_dol_piec", swimmer()},
    // The bubbles pop at any touch and never hurt: their own handlers.
    {"bubblegrubbit", untouched()},
    {"bubble_prawo_piec", untouched()},
    {"bubble_lewo_piec", untouched()},
    {"bubble_gora_piec", untouched()},
    {"bubble_dol_piec", untouched()},
    // The round walker leaves its body; the parachute and the shoe walker.
    {"roundgrubbit", shelled(left_behind("roundgrubbit_hold", kLeftOfCentre))},
    {"roundgrubbit_parachute", without_knockouts(centred(knocked_off(true)))},
    {"shoegrubbit", [] {
         Contact c = centred(knocked_off(false, "spr_tumbelshoe"), true, kOwnPlace);
         c.puff = kOwnPlace;
         return c;
     }()},
    // The two-hit walker, the spike thrower and its ball.
    {"raptle", [] {
         Contact c = centred(left_behind("raptle2", {0, 16}));
         c.stomp.hspeed = 2;
         return c;
     }()},
    {"raptle2", centred(left_behind("stomped", kOwnPlace, art_to_come("spr_raptle_sq")))},
    {"spike", centred(knocked_off(false))},
    {"spikeball", no_star(untouched(ContactRule::Spiky))},
    // The climber and the hoppers.
    {"ringle", [] {
         Contact c = centred(knocked_off(false), false, kOwnPlace);
         c.puff = kOwnPlace;
         return c;
     }()},
    {"skippet_red", centred(knocked_off(false), true, kOwnPlace)},
    {"skippet_red_chase", centred(knocked_off(false), true, kOwnPlace)},
    // The caterpillar handles stomps itself: they anger it.
    {"segmoth", [] {
         Contact c;
         c.rule = ContactRule::None;
         c.popup = kOwnPlace;
         return c;
     }()},
    {"segmoth_body", untouched()},
    // The bat, the brick-throwing beetle and its brick.
    {"battik", centred(knocked_off(true))},
    {"busterbeetle", centred(knocked_off(false))},
    {"busterpickup", untouched()},
    // The spiked crawler and the lava lurker's attacker; the lurker itself touches nothing.
    {"spiketop", [] {
         Contact c = untouched(ContactRule::Spiky);
         c.spin = Knockout::Corpse;
         return c;
     }()},
    {"glurm_jump", [] {
         Contact c = untouched(ContactRule::Spiky);
         c.spin = Knockout::Corpse;
         return c;
     }()},
    {"glurm", untouched()},
    // The pipe plants: no touch while resting in the pipe.
    {"gnashelplant", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"gnashelplant_down", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"gnashelplant_right", plant(home_sideways, {8, -8}, kOwnPlace)},
    {"gnashelplant_left", plant(home_sideways, {8, -8}, {32, 0})},
    {"gnashelplant_red", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"gnashelplant_down_red", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"gnashelplant_right_red", plant(home_sideways, {8, -8}, kOwnPlace)},
    {"gnashelplant_left_red", plant(home_sideways, {8, -8}, {32, 0})},
    {"gnashelplant_short", plant(home_up_down, {-8, 9}, kOwnPlace, 20)},
    {"gnashelplant_down_short", plant(home_up_down, kLeftOfCentre, kOwnPlace, 20)},
    {"jumpgnashel", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    // The fire and ball plants, and their shots.
    {"firegnashel", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"firegnashel_down", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"firegnashel_red", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"firegnashel_down_red", plant(home_up_down, kLeftOfCentre, kOwnPlace)},
    {"ballgnashel", plant(nullptr, kLeftOfCentre, kOwnPlace)},
    {"phloot", plant(nullptr, {0, 4}, kOwnPlace, 20)},
    {"plantball", no_star(untouched(ContactRule::Spiky))},
    {"plantfire", plant_fire()},
};

struct Registrations {
    std::vector<EnemyRegistration<ContactEnemy>> regs;
    Registrations() {
        regs.reserve(std::size(kMembers));
        for (const Member& m : kMembers) regs.emplace_back(m.cls, m.contact);
    }
} registrations;

}  // namespace
}  // namespace velto
