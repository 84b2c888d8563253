// The terrain families that moving things look up by class. `solid` (a full block) is a kind of
// `solidtop` (ground landed on from above); a `solidtop` that is not a `solid` is a one-way ledge.
// Slopes are not `solidtop`: standing tests look for them precisely, next to the box test for
// `solidtop`. `swim`, `climb` and `slippery` are volumes without solidity.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::cls {

inline const rt::ClassRef solidtop{"solidtop"};
inline const rt::ClassRef solid{"solid"};
inline const rt::ClassRef slopeparent{"slopeparent"};
inline const rt::ClassRef swim{"swim"};
inline const rt::ClassRef climb{"climb"};
inline const rt::ClassRef slippery{"slippery"};
inline const rt::ClassRef hurtsolid{"hurtsolid"};
inline const rt::ClassRef hurtsolid2{"hurtsolid2"};
inline const rt::ClassRef lava{"lava"};
inline const rt::ClassRef quicksand{"quicksand"};
inline const rt::ClassRef fallingspike{"fallingspike"};

}  // namespace velto::cls

namespace velto {

// The type of the terrain parents: a piece shows its class's own look (frame/looks.hpp).
struct Piece : rt::Instance {
    void create();
    // The full blocks' look. Scaled over a larger area (the pipes and pillars of the levels) their
    // art repeats cell by cell, as the tile grid draws it, instead of stretching into one brick.
    void draw_tiled();
    // A shaped block (the upside-down slopes) stretches with its shape.
    void draw_stretched() { rt::draw_self(*this); }
};

}  // namespace velto
