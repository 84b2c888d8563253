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

// A falling thing lands on a `solidtop` while its bottom is less than this far below the top.
inline constexpr double kLandingDepth = 5;

// The type of the terrain parents: a piece shows its class's own look (frame/looks.hpp).
struct Piece : rt::Instance {
    void create();
};

}  // namespace velto
