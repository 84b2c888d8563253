/*
 * Looks up an item's code by scanning the fourteen real entries of the item table, and works out
 * what a carrier becomes from the look it shows. deliver asks delivery_for for a class and creates
 * it, copying the look over when told to. A look that matches nothing ends as 0 or an empty
 * Delivery, and then nothing is created.
 */
#include "items/item_codes.hpp"

namespace velto {

int item_code_of_look(rt::SpriteId look) {
    if (!look) return 0;
    for (int code = 1; code <= 14; ++code)
        if (kItemCodes[code].look.id() == look) return code;
    return 0;
}

int item_code_of_class(rt::ClassId cls) {
    if (!cls) return 0;
    for (int code = 1; code <= 14; ++code)
        if (kItemCodes[code].cls.id() == cls) return code;
    return 0;
}

bool is_flower_look(rt::SpriteId look) {
    const ItemCode* c = item_code(item_code_of_look(look));
    return c && c->icon == ItemCode::Icon::Weird;
}

namespace {
unsigned carriers_of(ItemKind kind) {
    switch (kind) {
        case ItemKind::Walking: return kBySprout | kByGrass;
        case ItemKind::Standing: return kBySprout | kByNote;
        case ItemKind::Drifting: return 0;
    }
    return 0;
}
}  // namespace

Delivery delivery_for(rt::SpriteId look, Carrier by) {
    if (!look) return {};
    // A look in the item table is settled here: spr_leaf gives code 4, a drifting item with no
    // carriers, so the answer is empty.
    if (const ItemCode* c = item_code(item_code_of_look(look)))
        return (carriers_of(c->kind) & by) ? Delivery{c->cls, false} : Delivery{};
    for (const DeliveredLook& d : kDeliveredLooks)
        if (d.look.id() == look) return (d.carriers & by) ? Delivery{d.cls, d.keeps_look} : Delivery{};
    return {};
}

rt::Instance* deliver(rt::SpriteId look, Carrier by, double x, double y) {
    Delivery d = delivery_for(look, by);
    if (!d.cls) return nullptr;
    rt::Instance* thing = rt::create(d.cls, x, y);
    if (thing && d.keeps_look) thing->sprite = look;
    return thing;
}

}  // namespace velto
