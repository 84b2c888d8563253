// The item codes 1 to 14: each names the form it gives, one item class and one look. Everything
// that shows or re-creates an item from its code reads this table. Below it, the table of what
// the carriers of items (the sprout, the note-block drop, the grass launch) turn into by the look
// they show.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// How an item moves: walking (the `1up` family), standing (the `fireflower` family) or drifting
// (the `leaf`).
enum class ItemKind { Walking, Standing, Drifting };

struct ItemCode {
    rt::ClassRef cls;
    rt::SpriteRef look;
    ItemKind kind;
    // How a stored item's icon animates: with its holder's frame, with the camera's slow
    // counter `weird` (the three flowers), or fixed at a frame.
    enum class Icon { Current, Weird, Fixed } icon;
    int fixed_frame;
    // The two sounds of its pick-up.
    rt::SoundRef sounds[2];
};

inline const ItemCode kItemCodes[15] = {
    {{}, {}, ItemKind::Walking, ItemCode::Icon::Current, 0, {{}, {}}},
    {"mushroom", "spr_mushroom", ItemKind::Walking, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_jwin"}},
    {"fireflower", "spr_fireflower", ItemKind::Standing, ItemCode::Icon::Weird, 0, {"snd_powerup", "snd_gotcha"}},
    {"hammersuit", "spr_hammersuit", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"leaf", "spr_leaf", ItemKind::Drifting, ItemCode::Icon::Fixed, 2, {"snd_magic", "snd_gotcha"}},
    {"ruffkosuit", "spr_ruffkosuit", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"frogsuit", "spr_frogsuit", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"bombshroom", "spr_bombshroom", ItemKind::Walking, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"iceflower", "spr_iceflower", ItemKind::Standing, ItemCode::Icon::Weird, 0, {"snd_powerup", "snd_gotcha"}},
    {"superflower", "spr_superflower", ItemKind::Standing, ItemCode::Icon::Weird, 0, {"snd_powerup", "snd_gotcha"}},
    {"carrot", "spr_carrot", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"ninjasuit", "spr_ninjasuit", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"beeshroom", "spr_beeshroom", ItemKind::Walking, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"blueshell", "spr_blueshell", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
    {"penguinsuit", "spr_penguinsuit", ItemKind::Standing, ItemCode::Icon::Current, 0, {"snd_powerup", "snd_gotcha"}},
};

// The growth item, which follows a rule of its own when picked up.
inline constexpr int kGrowthItem = 1;

// The entry for a code, or null for 0 and anything out of range.
inline const ItemCode* item_code(int code) { return (code >= 1 && code <= 14) ? &kItemCodes[code] : nullptr; }

inline rt::SpriteId item_look(int code) {
    const ItemCode* c = item_code(code);
    return c ? c->look.id() : rt::SpriteId();
}

// The code whose look, or whose class, this is; 0 for anything else.
int item_code_of_look(rt::SpriteId look);
int item_code_of_class(rt::ClassId cls);

// A stored item shows its look still, except the flowers, which keep animating.
bool is_flower_look(rt::SpriteId look);

// ---- what a carrier becomes ----

enum Carrier : unsigned { kBySprout = 1, kByNote = 2, kByGrass = 4 };

// Looks that are not item codes, with the class each becomes and the carriers that deliver it.
// The item codes' own looks are delivered by their kind: a walking item by the sprout and the grass
// launch, a standing item by the sprout and the note block, the leaf by none (blocks make it
// directly).
struct DeliveredLook {
    rt::SpriteRef look;
    rt::ClassRef cls;
    bool keeps_look;  // the new thing is given the carrier's look (the coloured eggs and shoes)
    unsigned carriers;
};

inline const DeliveredLook kDeliveredLooks[] = {
    {"spr_1up", "1up", false, kBySprout | kByGrass},
    {"spr_poison", "poison", false, kBySprout | kByGrass},
    {"spr_star", "star", false, kBySprout | kByGrass},
    {"spr_3upmoon", "3upmoon", false, kBySprout | kByNote},
    {"spr_spring", "spring", false, kBySprout | kByNote},
    {"spr_spring_super", "spring_super", false, kBySprout | kByNote},
    {"spr_key", "key", false, kBySprout | kByNote},
    {"spr_pswitch", "pswitch", false, kBySprout | kByNote},
    {"spr_eswitch", "eswitch", false, kBySprout},
    {"spr_hatch", "hatch", false, kBySprout | kByNote},
    {"spr_hatch_r", "hatch", true, kBySprout | kByNote},
    {"spr_hatch_y", "hatch", true, kBySprout | kByNote},
    {"spr_hatch_b", "hatch", true, kBySprout | kByNote},
    {"spr_tumbelshoe", "getshoe", false, kBySprout},
    {"spr_bliskshoe", "getshoe", true, kBySprout},
    {"spr_bashetshoe", "getshoe", true, kBySprout},
    {"spr_cumbrashoe", "getshoe", true, kBySprout},
};

struct Delivery {
    rt::ClassId cls;  // none: the carrier turns into nothing
    bool keeps_look = false;
};

// What a carrier showing `look` turns into.
Delivery delivery_for(rt::SpriteId look, Carrier by);

// Creates what a carrier turns into at (x, y); null when it turns into nothing.
rt::Instance* deliver(rt::SpriteId look, Carrier by, double x, double y);

}  // namespace velto
