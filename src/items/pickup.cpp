#include "items/pickup.hpp"

#include "frame/globals.hpp"
#include "items/item_codes.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_100pts{"100pts"};

constexpr int kSafeFrames = 60;

enum class FormIs { Small, Big, AboveSmall, AboveBig };
enum class ReserveIs { Any, Empty, Full };
enum class NewForm { Same, Big, Item };
enum class NewReserve { Same, Growth, OldForm };

struct Row {
    bool growth;  // the row is for the growth item; else for every other item
    FormIs form;
    ReserveIs reserve;
    NewForm to_form;
    NewReserve to_reserve;
};

// The first row that matches decides.
constexpr Row kRule[] = {
    // The growth item: a small hero grows; a bigger one stores it if the reserve is free.
    {true, FormIs::Small, ReserveIs::Any, NewForm::Big, NewReserve::Same},
    {true, FormIs::AboveSmall, ReserveIs::Empty, NewForm::Same, NewReserve::Growth},
    {true, FormIs::AboveSmall, ReserveIs::Full, NewForm::Same, NewReserve::Same},
    // Any other item gives its form. A big hero stores the growth item in a free reserve; a
    // powered one stores the item of the form he gives up, whatever the reserve held.
    {false, FormIs::Small, ReserveIs::Any, NewForm::Item, NewReserve::Same},
    {false, FormIs::Big, ReserveIs::Empty, NewForm::Item, NewReserve::Growth},
    {false, FormIs::Big, ReserveIs::Full, NewForm::Item, NewReserve::Same},
    {false, FormIs::AboveBig, ReserveIs::Any, NewForm::Item, NewReserve::OldForm},
};

bool matches(FormIs f, Code<Form> form) {
    switch (f) {
        case FormIs::Small: return form == Form::small;
        case FormIs::Big: return form == Form::big;
        case FormIs::AboveSmall: return form > Form::small;
        case FormIs::AboveBig: return form > Form::big;
    }
    return false;
}

bool matches(ReserveIs r, int reserve) {
    // A reserve that names no item (a damaged save) counts as empty, as the status bar shows it.
    const bool empty = item_code(reserve) == nullptr;
    return r == ReserveIs::Any || (r == ReserveIs::Empty) == empty;
}
}  // namespace

FormAndReserve pickup_rule(FormAndReserve now, int code) {
    const bool growth = code == kGrowthItem;
    for (const Row& row : kRule) {
        if (row.growth != growth || !matches(row.form, now.form) || !matches(row.reserve, now.reserve)) continue;
        FormAndReserve next = now;
        if (row.to_reserve == NewReserve::Growth) next.reserve = kGrowthItem;
        else if (row.to_reserve == NewReserve::OldForm) next.reserve = now.form;
        if (row.to_form == NewForm::Big) next.form = to_int(Form::big);
        else if (row.to_form == NewForm::Item) next.form = code;
        return next;
    }
    return now;
}

void take_item(int code) {
    if (!item_code(code)) return;
    FormAndReserve next = pickup_rule({global.state, global.reserveitem}, code);
    global.state = next.form;
    global.reserveitem = next.reserve;
}

void pickup_safety(rt::Instance& hero) { hero::make_safe(hero, kSafeFrames); }

void pick_up(const rt::Instance& item, int code, rt::Instance& hero) {
    const ItemCode* c = item_code(code);
    if (!c) return;
    rt::create(cls_100pts, item.x, item.y);
    take_item(code);
    pickup_safety(hero);
    for (const rt::SoundRef& s : c->sounds) rt::audio().play(s, 0, false);
}

}  // namespace velto
