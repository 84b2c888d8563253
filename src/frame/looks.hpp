// A class's own look: the sprite its instances show from their creation, as a row of the class.
// Stage pieces and markers show the sprite named after their class (`solid` shows `spr_solid`);
// `named_look(c)` gives a class that row while it registers, so the name is checked at start-up.
#pragma once

#include <source_location>

#include "runtime/runtime.hpp"

namespace velto {

struct OwnLook {
    rt::SpriteRef sprite;
};

template <class T>
void named_look(rt::ClassBuilder<T>& c, std::source_location where = std::source_location::current()) {
    c.row(OwnLook{rt::SpriteRef("spr_" + c.name(), where)});
}

inline void take_own_look(rt::Instance& self) { self.sprite = self.row<OwnLook>().sprite; }

}  // namespace velto
