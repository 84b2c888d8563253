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

Contact untouched(ContactRule rule = ContactRule::None) {
    Contact c;
    c.rule = rule;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

Contact without_knockouts(Contact c) {
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

struct Member {
    const char* cls;
    Contact contact;
};

const Member kMembers[] = {
    // The winged and jumping shelled walkers leave a walker where they were.
    {"paraturtak", shelled(left_behind("turtak", kOwnPlace))},
    // The red one leaves the red walker `turtak_red`.
    {"paraturtak_red", shelled(left_behind("turtak_red", kOwnPlace))},
    {"paraturtak_hyper", shelled(left_behind("turtak_hyper", kOwnPlace), ContactRule::Stompable, true)},
    {"jumpingturtak", shelled(left_behind("turtak", kOwnPlace), ContactRule::Stompable, true)},
    // The ceiling crawlers cannot be stomped, spun or bumped.
    {"hardle_ceiling", untouched(ContactRule::TouchHurt)},
    {"thornet_ceiling", untouched(ContactRule::TouchHurt)},
    // The walking bombs leave a lit bomb.
    {"fusetle", shelled(left_behind("wickle_hold", {-8, -2}, art_to_come("spr_fusetle_bomb")))},
    {"wickle", [] {
         Contact c = shelled(left_behind("wickle_hold", kLeftOfCentre));
         c.stomp.direct = true;
         return c;
     }()},
    {"wickle_parachute", without_knockouts(centred(knocked_off(true)))},
};

struct Registrations {
    std::vector<EnemyRegistration<ContactEnemy>> regs;
    Registrations() {
        regs.reserve(std::size(kMembers));
        for (const Member& m : kMembers) regs.emplace_back(m.cls, m.contact);
    }
} registrations;

// The lit bomb is a thing held in front, with the fields the enemy parents read of it.
struct WickleHold : Held {
    int thrown = 0;
    int direct = 1;
    int hitpoint = 0;
};
rt::Registration<WickleHold> reg_wickle_hold("wickle_hold", std::string(enemy_parent("wickle_hold")), [](auto& c) {
    c.field("thrown", &WickleHold::thrown);
    c.field("direct", &WickleHold::direct);
    c.field("hitpoint", &WickleHold::hitpoint);
});

}  // namespace
}  // namespace velto
