// The level paths that the path-following variants of walkers, bubbles and platforms travel,
// laid out from where each follower was placed: five tiles right, left, up or down, or a zigzag. Each is the
// data's path of that name, or defined by the code on first use when the data has not given it.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::paths {

extern const rt::PathRef prawo_piec;  // `path_prawo_piec`: right
extern const rt::PathRef lewo_piec;   // `path_lewo_piec`: left
extern const rt::PathRef gora_piec;   // `path_gora_piec`: up
extern const rt::PathRef dol_piec;    // `path_dol_piec`: down
// The zigzags of the flying blocks: nine and four corners a tile apart, rightward.
extern const rt::PathRef szlaczki_nine;  // `path_szlaczki_nine`
extern const rt::PathRef szlaczki_four;  // `path_szlaczki_four`

}  // namespace velto::paths
