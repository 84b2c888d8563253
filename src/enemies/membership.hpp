// Which parent class each enemy of the walking, shelled and plant family belongs to: the one table
// of memberships. A class registers with `enemy_parent(its name)`, never with a parent name of its
// own, so moving a class between parents is a change of one row here.
//
// The parent decides how the rest of the game treats a member:
//   parenemy       the shared reactions to the hero's weapons, ride-and-pluck, asleep off view,
//                  removed below the room; the walker step turns at its members
//   parenemy2      the same without ride-and-pluck
//   holdparent     a thing held in front (the stunned bodies and the lit bomb)
//   deactivation   only put to sleep off view
//   (none)         none of these: no shared reactions, never asleep, unseen by the walker step
// A class missing from the table gets a parent name that is no class, so registration fails
// loudly instead of guessing.
#pragma once

#include <string_view>

namespace velto {

struct Membership {
    std::string_view cls;
    std::string_view parent;
};

inline constexpr Membership kMemberships[] = {
    // Ground walkers and their path variants.
    {"grubbit", "parenemy"},
    {"grubbit_prawo_piec", "parenemy"},
    {"grubbit_lewo_piec", "parenemy"},
    {"waz", "parenemy"},
    {"waz_prawo_piec", "parenemy"},
    {"waz_lewo_piec", "parenemy"},
    {"paragrubbit", "parenemy"},
    // Water-surface walkers; the bubbles float free of every parent.
    {"wiewior", "parenemy"},
    {"wiewior_gora_piec", "parenemy"},
    {"wiewior_dol_piec", "parenemy"},
    {"bubblegrubbit", ""},
    {"bubble_prawo_piec", ""},
    {"bubble_lewo_piec", ""},
    {"bubble_gora_piec", ""},
    {"bubble_dol_piec", ""},
    // The round walker, its body, the parachute and the shoe walker.
    {"roundgrubbit", "parenemy"},
    {"roundgrubbit_parachute", "parenemy"},
    {"roundgrubbit_hold", "holdparent"},
    {"shoegrubbit", "parenemy2"},
    // Shelled walkers.
    {"turtak", "parenemy"},
    {"turtak_prawo_piec", "parenemy"},
    {"turtak_lewo_piec", "parenemy"},
    {"turtak_niespadnij", "parenemy"},
    {"turtak_niespadnij_cave", "parenemy"},
    {"turtak_hyper", "parenemy"},
    {"turtak_nieuzywaj", "parenemy"},
    {"slimak", "parenemy"},
    {"slimak_lewo_piec", "parenemy"},
    {"slimak_prawo_piec", "parenemy"},
    {"hardlebeetle", "parenemy"},
    {"thornet", "parenemy"},
    {"turtak_red", "parenemy"},
    // Winged and jumping shelled walkers; the red flyer is a kind of the plain one.
    {"paraturtak", "parenemy"},
    {"paraturtak_red", "paraturtak"},
    {"paraturtak_hyper", "parenemy"},
    {"jumpingturtak", "parenemy"},
    // Ceiling crawlers.
    {"hardle_ceiling", "parenemy"},
    {"thornet_ceiling", "parenemy"},
    // Walking bombs and the lit bomb.
    {"fusetle", "parenemy"},
    {"wickle", "parenemy"},
    {"wickle_parachute", "parenemy"},
    {"wickle_hold", "holdparent"},
    {"cannonbomb", "parenemy"},  // the timed walking bomb the parachuting one sets going
    // Two-hit walker, spike thrower and its ball.
    {"raptle", "parenemy"},
    {"raptle2", "parenemy"},
    {"spike", "parenemy"},
    {"spikeball", ""},  // a thrown ball with nothing but its touch
    // Climber and hoppers.
    {"ringle", "parenemy"},
    {"skippet_red", "parenemy"},
    {"skippet_red_chase", "parenemy"},
    // The caterpillar: only the head is an enemy; walkers and weapons pass the segments by.
    {"segmoth", "parenemy"},
    {"segmoth_body", "deactivation"},  // sleeps off view with its head
    // Bat and brick-throwing beetle; the lifted brick is no enemy.
    {"battik", "parenemy"},
    {"busterbeetle", "parenemy"},
    {"busterpickup", ""},
    // Spiked crawler and the lava lurker, which nothing touches.
    {"spiketop", "parenemy"},
    {"glurm_jump", "parenemy"},
    {"glurm", "deactivation"},  // no launches or cries off view
    // Pipe plants.
    {"gnashelplant", "parenemy"},
    {"gnashelplant_down", "parenemy"},
    {"gnashelplant_right", "parenemy"},
    {"gnashelplant_left", "parenemy"},
    {"gnashelplant_red", "parenemy"},
    {"gnashelplant_down_red", "parenemy"},
    {"gnashelplant_right_red", "parenemy"},
    {"gnashelplant_left_red", "parenemy"},
    {"gnashelplant_short", "parenemy"},
    {"gnashelplant_down_short", "parenemy"},
    {"jumpgnashel", "parenemy"},
    // Fire and ball plants. The ball must sleep off view with its plant and has no other
    // reaction; the plant's fire needs no parent at all.
    {"firegnashel", "parenemy"},
    {"firegnashel_down", "parenemy"},
    {"firegnashel_red", "parenemy"},
    {"firegnashel_down_red", "parenemy"},
    {"ballgnashel", "parenemy"},
    {"phloot", "parenemy"},
    {"plantball", "deactivation"},
    {"plantfire", ""},
    // Castle hazards. The saws, the net enemies and the sparks sleep off view as enemies; the
    // turning pieces are none, since one asleep while the rest turn on would break their line.
    {"rotodisc", ""},
    {"rotodisc_path", ""},
    {"firebar", ""},
    {"firebar_large", ""},
    {"firebarball", ""},
    {"ballnchain", ""},
    {"chains", ""},
    {"grinder", "parenemy"},
    {"linegrinder", "parenemy"},
    {"netturtak", "parenemy"},
    {"netspark", "parenemy"},
    {"littlespark", "parenemy"},
    {"fastspark", "littlespark"},  // the small spark, quicker
    {"giantspark", "parenemy"},
    // Sky hazards. The riders, the caster and the sun never sleep: a rider parked past the room's
    // edge must come back as soon as the scrolling re-enters its stretch. The egg, the ticker, the
    // sun's mover, the spawner and the bolt belong to no parent.
    {"nimbrel", "parenemyactive"},
    {"nimbrel_uzyj", "parenemyactive"},
    {"nimbrel_ball", "nimbrel"},  // throws balls that never hatch
    {"nimbrel_egg", ""},
    {"nimbrelticker", ""},
    {"angrysun", "parenemyactive"},
    {"angrysun_movement", ""},
    {"magiturtak", ""},
    {"magiturtak2", "parenemyactive"},
    {"magic", ""},
    // The pacing throwers and the wrench mole; what they throw belongs to no parent.
    {"hammervak", "parenemy2"},
    {"boomerangvak", "parenemy2"},
    {"firevak", "parenemy2"},
    {"sledgevak", "parenemy2"},
    {"stubbowrench", "parenemy"},
    {"vakhammer", ""},
    {"vakfire", ""},
    {"boomerang", ""},
    {"wrench", ""},
    // Launchers and cannons only sleep off view: no shots or rumbling from far away.
    {"bulletdarto", "deactivation"},
    {"bulletdarto_side_wgore", "deactivation"},
    {"bulletdarto_wdol", "deactivation"},
    {"bulletdarto_homing", "deactivation"},
    {"diacannon", "deactivation"},
    {"bombcannon", "deactivation"},
    {"sidecannon", "deactivation"},
    {"quadcannon", "deactivation"},
    {"largecannon", "deactivation"},
    // Their shots never sleep: asleep past the view's edge they would pile up and wake together.
    // The giant bullet sleeps until the view reaches it.
    {"bullet", "parenemyactive"},
    {"bullet_side", "bullet"},
    {"bullet_wdol", "bullet"},
    {"bullet_homing", "bullet"},
    {"banzaidarto", "parenemy2"},
    {"cannonball", "parenemyactive"},
    {"largeball", "cannonball"},
    // The invisible generators, the bolt and its flames belong to no parent; the leaping fish
    // never sleeps and is gone only below the room.
    {"pipeenemygenerator", ""},
    {"bulletgenerator", ""},
    {"stormgenerator", ""},
    {"gillogenerator", ""},
    {"lightning", ""},
    {"sumoflame", ""},
    {"generatorgillo", "parenemyactive"},
    // Castle fire hazards: the lava bubble and the statue's fire react only through their own
    // handlers; the bouncing bubble and the gold statue are enemies like the walkers.
    {"fyrling", ""},
    {"fyrling_bounce", "parenemy"},
    {"grakorstatue_fire", ""},
    {"grakorstatue_gold", "parenemy"},
    // Castle bosses and their parts: the wheel's riders and fire, the bridge boss, the final boss
    // and its fire.
    {"triclo_enemy", ""},
    {"triclo_fire", ""},
    {"classicgrakor", ""},
    {"grakor", "parboss"},
    {"grakorfire", ""},
    // The hit-point bosses and their shots; the egg and the bombs are no enemies either.
    {"thrashet", "parboss"},
    {"bolmer", "parboss"},
    {"tissa", "parboss"},
    {"eggla", "parboss"},
    {"skavvo", "parboss"},
    {"magiccircle", ""},
    {"magicring", ""},
    {"eggla_egg", ""},
    {"skavvo_thrownbomb", ""},
    {"skavvo_bomb", ""},
};

// The parent of a listed class ("" for none); a name that is no class for an unlisted one.
constexpr std::string_view enemy_parent(std::string_view cls) {
    for (const Membership& m : kMemberships)
        if (m.cls == cls) return m.parent;
    return "(not in the membership table)";
}

}  // namespace velto
