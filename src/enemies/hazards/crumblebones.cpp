// The heap of bones a crumbling enemy collapses into when stomped. So far only the class that the
// enemy contract creates (with the enemy's facing as its horizontal scale and, where the enemy
// has one, its crumble look); its collapse and rising again come with the crumbling enemies.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct CrumbleBones : rt::Instance {};
rt::Registration<CrumbleBones> reg("crumblebones", "");
}  // namespace
}  // namespace velto
