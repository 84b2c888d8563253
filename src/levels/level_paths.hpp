// The level paths that the path-following variants of walkers, bubbles and platforms travel,
// laid out from where each follower was placed: five tiles right, left, up or down.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// The path of that name, defined on first use when the data has not given it.
rt::PathId level_path(const char* name);

}  // namespace velto
