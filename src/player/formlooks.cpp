#include "player/formlooks.hpp"

#include <array>

namespace velto {

namespace {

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
    t[0] = {"small", kCommon & ~bit(Pose::duck)};
    t[0].small = true;
    t[1] = {"big", kCommon};
    t[2] = shooter("fire");
    t[3] = shooter("hammer");
    t[4] = {"leaf", kCommon};
    t[4].air = AirLook::wag;
    t[5] = {"ruffko", kCommon | bit(Pose::spin)};
    t[5].air = AirLook::wag;
    t[6] = {"frog", (kCommon & ~poses(Pose::skid, Pose::run, Pose::runjump, Pose::duck)) | kFreeSwim};
    t[6].air = AirLook::frog;
    t[6].freeswim = true;
    t[6].frog = true;
    t[7] = shooter("bomb");
    t[8] = shooter("ice");
    t[9] = shooter("super");
    t[10] = {"carrot", kCommon};
    t[10].air = AirLook::floaty;
    t[11] = shooter("ninja");
    t[11].poses |= bit(Pose::wallclimb);
    t[11].wallcling = true;
    t[12] = {"bee", kCommon};
    t[12].air = AirLook::floaty;
    t[13] = {"shell", kCommon};
    t[14] = shooter("penguin");
    t[14].poses |= bit(Pose::shoot2) | kFreeSwim;
    t[14].airshot = Pose::shoot2;
    t[14].freeswim = true;
    return t;
}

constexpr std::array<FormLook, kFormCount> kLooks = make_looks();

constexpr std::array<const char*, kPoseCount> kPoseWords = {
    "walk", "skid", "run",  "jump",   "runjump", "warp",  "swim",  "carry", "hold",      "climb",
    "kick", "goal", "slide", "duck", "shoot",   "shoot2", "swim2", "swim3", "wallclimb", "spin",
};

using SpriteTable = std::array<std::array<rt::SpriteRef, kPoseCount>, kFormCount>;

// Every pose sprite of every form, named at start-up so the names are checked with all others.
const SpriteTable kSprites = [] {
    SpriteTable t;
    for (int f = 0; f < kFormCount; ++f)
        for (int p = 0; p < kPoseCount; ++p)
            if (kLooks[f].poses & (uint32_t(1) << p))
                t[f][p] = rt::SpriteRef(std::string("spr_velto_") + kLooks[f].word + "_" + kPoseWords[p]);
    return t;
}();

}  // namespace

const FormLook* form_look(int formcode) {
    return formcode >= 0 && formcode < kFormCount ? &kLooks[formcode] : nullptr;
}

const char* pose_word(Pose pose) { return kPoseWords[static_cast<int>(pose)]; }

bool form_has_pose(int formcode, Pose pose) {
    const FormLook* f = form_look(formcode);
    return f && (f->poses & bit(pose));
}

const std::string& form_sprite_name(int formcode, Pose pose) {
    static const std::string none;
    if (!form_look(formcode)) return none;
    return kSprites[formcode][static_cast<int>(pose)].name();
}

rt::SpriteId form_sprite(int formcode, Pose pose) {
    if (!form_has_pose(formcode, pose)) return {};
    return kSprites[formcode][static_cast<int>(pose)];
}

}  // namespace velto
