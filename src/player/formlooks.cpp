/*
 * Holds, for each form of the hero, the poses it has and how it behaves, and finds the sprite for
 * a form and pose. The looks are built at compile time with one bit per pose. The sprite table is
 * then filled at start-up from those bits, so a new pose needs its bit, its word and a sprite of
 * the matching name. The lookups at the end read both tables and check the form code first.
 */
#include "player/formlooks.hpp"

#include <array>

namespace velto {

namespace {

// The pose's enum value is its bit position, so the mask has room for 32 poses and the pose
// numbered 3 gives 8.
constexpr uint32_t bit(Pose p) { return uint32_t(1) << static_cast<int>(p); }

template <class... P>
constexpr uint32_t poses(P... p) {
    return (bit(p) | ...);
}

// Every form has these; the rest are added or taken away per form.
constexpr uint32_t kCommon = poses(Pose::walk, Pose::skid, Pose::run, Pose::jump, Pose::runjump, Pose::warp,
                                   Pose::swim, Pose::carry, Pose::hold, Pose::climb, Pose::kick, Pose::goal,
                                   Pose::slide, Pose::duck);
constexpr uint32_t kShooter = kCommon | bit(Pose::shoot);
constexpr uint32_t kFreeSwim = poses(Pose::swim2, Pose::swim3);

constexpr FormLook shooter(const char* word) {
    FormLook f{word, kShooter};
    f.shoots = true;
    return f;
}

constexpr std::array<FormLook, kFormCount> make_looks() {
    std::array<FormLook, kFormCount> t{};
    // Assigning a braced look replaces the whole entry, so a form's flags have to be set after it,
    // as the lines below do.
    auto at = [&t](Form f) -> FormLook& { return t[to_int(f)]; };
    at(Form::small) = {"small", kCommon & ~bit(Pose::duck)};
    at(Form::small).small = true;
    at(Form::big) = {"big", kCommon};
    at(Form::fire) = shooter("fire");
    at(Form::hammer) = shooter("hammer");
    at(Form::leaf) = {"leaf", kCommon};
    at(Form::leaf).air = AirLook::wag;
    at(Form::ruffko) = {"ruffko", kCommon | bit(Pose::spin)};
    at(Form::ruffko).air = AirLook::wag;
    // Of the 14 common poses four go and the two free-swim ones come in, which leaves 12.
    at(Form::frog) = {"frog", (kCommon & ~poses(Pose::skid, Pose::run, Pose::runjump, Pose::duck)) | kFreeSwim};
    at(Form::frog).air = AirLook::frog;
    at(Form::frog).freeswim = true;
    at(Form::frog).frog = true;
    at(Form::bomb) = shooter("bomb");
    at(Form::ice) = shooter("ice");
    at(Form::super) = shooter("super");
    at(Form::carrot) = {"carrot", kCommon};
    at(Form::carrot).air = AirLook::floaty;
    at(Form::ninja) = shooter("ninja");
    at(Form::ninja).poses |= bit(Pose::wallclimb);
    at(Form::ninja).wallcling = true;
    at(Form::bee) = {"bee", kCommon};
    at(Form::bee).air = AirLook::floaty;
    at(Form::shell) = {"shell", kCommon};
    at(Form::penguin) = shooter("penguin");
    // Added with |= to keep the shooting pose that shooter() has already put in.
    at(Form::penguin).poses |= bit(Pose::shoot2) | kFreeSwim;
    at(Form::penguin).airshot = Pose::shoot2;
    at(Form::penguin).freeswim = true;
    return t;
}

constexpr std::array<FormLook, kFormCount> kLooks = make_looks();

// Indexed by Pose, so the words must stand in the enum's order; a swapped pair would give poses
// each other's sprites.
constexpr std::array<const char*, kPoseCount> kPoseWords = {
    "walk", "skid", "run",  "jump",   "runjump", "warp",  "swim",  "carry", "hold",      "climb",
    "kick", "goal", "slide", "duck", "shoot",   "shoot2", "swim2", "swim3", "wallclimb", "spin",
};

using SpriteTable = std::array<std::array<rt::SpriteRef, kPoseCount>, kFormCount>;

// Every pose sprite of every form, named at start-up so the names are checked with all others.
const SpriteTable kSprites = [] {
    // Only poses whose bit is set get a name, such as spr_velto_small_walk; the rest keep a
    // default reference. kLooks is a compile-time constant, so it is ready before this runs.
    SpriteTable t;
    for (int f = 0; f < kFormCount; ++f)
        for (int p = 0; p < kPoseCount; ++p)
            if (kLooks[f].poses & (uint32_t(1) << p))
                t[f][p] = rt::SpriteRef(std::string("spr_velto_") + kLooks[f].word + "_" + kPoseWords[p]);
    return t;
}();

}  // namespace

// Null for a code outside the forms, which callers must test.
const FormLook* form_look(int formcode) {
    return formcode >= 0 && formcode < kFormCount ? &kLooks[formcode] : nullptr;
}

const char* pose_word(Pose pose) { return kPoseWords[static_cast<int>(pose)]; }

bool form_has_pose(int formcode, Pose pose) {
    const FormLook* f = form_look(formcode);
    return f && (f->poses & bit(pose));
}

// The static empty string lets an unknown form return a reference that stays valid after the call.
const std::string& form_sprite_name(int formcode, Pose pose) {
    static const std::string none;
    if (!form_look(formcode)) return none;
    return kSprites[formcode][static_cast<int>(pose)].name();
}

// The pose test also rejects a bad form code, so the table is never indexed outside its forms.
rt::SpriteId form_sprite(int formcode, Pose pose) {
    if (!form_has_pose(formcode, pose)) return {};
    return kSprites[formcode][static_cast<int>(pose)];
}

}  // namespace velto
