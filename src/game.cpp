// The game's part of start-up. Every class registers itself in its own file; what the game
// needs once the data is loaded is set up here.
#include "runtime/runtime.hpp"
