// The hero's fifteen power forms as data: each form's word, the poses it has a sprite for, and
// the few rules in which its animation differs from the big form's. A form's sprite for a pose is
// named spr_velto_<form word>_<pose word>.
#pragma once

#include <cstdint>
#include <string>

#include "frame/codes.hpp"
#include "runtime/runtime.hpp"

namespace velto {

enum class Pose : uint8_t {
    walk, skid, run, jump, runjump, warp, swim, carry, hold, climb, kick, goal, slide,
    duck, shoot, shoot2, swim2, swim3, wallclimb, spin,
};
inline constexpr int kPoseCount = 20;

// How the jump and running-jump sprites animate in the air with empty hands and no spin.
enum class AirLook : uint8_t {
    plain,   // the jump sprite plays at 0.5, the running jump stands
    wag,     // both stand still: the tail-wag counter picks the frame
    floaty,  // both play at 0.15 while floating, else stand on frame 0
    frog,    // the jump sprite stands and the run meter is not looked at
};

struct FormLook {
    const char* word;
    uint32_t poses;          // bit per Pose the form has a sprite for
    bool shoots = false;     // shows the shooting pose while `firing` runs down
    Pose airshot = Pose::swim;  // the shooting pose in the air
    AirLook air = AirLook::plain;
    bool freeswim = false;   // swims in eight directions: swim, swim2, swim3 by `swimtype`
    bool wallcling = false;  // has the wall-cling pose
    bool small = false;      // never ducks, small box, airborne carry on frame 1, quiet skid on a slide
    bool frog = false;       // never ducks, no skid or run: walks at a steady 0.15
};

// The look of a formcode, or null outside 0 to 14.
const FormLook* form_look(int formcode);
const char* pose_word(Pose pose);
bool form_has_pose(int formcode, Pose pose);
// "spr_velto_<form>_<pose>", or "" when the form has no such pose.
const std::string& form_sprite_name(int formcode, Pose pose);
// The sprite, or none when the form has no such pose or the art lacks it.
rt::SpriteId form_sprite(int formcode, Pose pose);

}  // namespace velto
