// The game's part of start-up. Every class registers itself in its own file; what the game
// needs before its first room is set up here.
#include "frame/refs.hpp"
#include "runtime/runtime.hpp"

namespace velto {
namespace {

// The controller stands in the game's first room; a run started in another room (`--room`)
// gets it all the same, so fonts, key remaps and fades are there in every room.
struct Boot {
    Boot() {
        rt::set_boot_hook([](rt::World& w) { w.create(cls::persistent, 0, 0); });
    }
} boot;

}  // namespace
}  // namespace velto
