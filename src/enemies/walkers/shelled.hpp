// What the shelled family leaves, for the members that live in other files: the shell knocked
// over (`flipover`) and the shell corpse (`leavecorpse`), both placed from the walker's centre.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::shelled {

// A `cls` (a `shell` for most) at (x - 8, y - 2) leaping up at 3 with `look` (none: its own).
rt::Instance* knock_over(const rt::Instance& walker, rt::ClassId cls, rt::SpriteRef look);
// An `enemy_dead` at (x - 8, y + 16) with `look`, first frame and unmirrored.
rt::Instance* shell_corpse(const rt::Instance& walker, rt::SpriteRef look);

}  // namespace velto::shelled
