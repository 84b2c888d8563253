// Reading and writing another instance's field by its registered name. Partners such as hitters
// come from many classes (every hitter keeps its own `hitpoint`, every shell and brick its `held`),
// so they are reached through the field their class registers, not through its C++ type.
#pragma once

#include <string>
#include <variant>

#include "runtime/runtime.hpp"

namespace velto {

// The number field's value, or `fallback` when the instance's class has no such number field.
inline double number_field(const rt::Instance& inst, const std::string& name, double fallback = 0) {
    const rt::FieldDef* f = inst.def().field(name);
    if (!f || f->type != rt::FieldType::Number) return fallback;
    return std::get<double>(f->get(inst));
}

// Sets a number field; false when the class has none by that name.
inline bool set_number_field(rt::Instance& inst, const std::string& name, double value) {
    const rt::FieldDef* f = inst.def().field(name);
    if (!f || f->type != rt::FieldType::Number) return false;
    rt::ParamValue v;
    v.number = value;
    return f->set(inst, v, -1).empty();
}

// Sets a sprite field (the stand-ins' `myitem`); false when the class has none by that name.
inline bool set_sprite_field(rt::Instance& inst, const std::string& name, rt::SpriteId sprite) {
    const rt::FieldDef* f = inst.def().field(name);
    if (!f || f->type != rt::FieldType::Sprite || !sprite) return false;
    rt::ParamValue v;
    v.kind = rt::ParamValue::Kind::Name;
    v.text = rt::sprite_name(sprite);
    return f->set(inst, v, -1).empty();
}

}  // namespace velto
