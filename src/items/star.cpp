// The star aura; its phases, tune and kill counter are completed with the star itself.
#include "items/star.hpp"

namespace velto {
namespace {
rt::Registration<Invincibility> reg("invincibility", "", [](auto& c) {
    c.field("newstar", &Invincibility::newstar);
    c.field("hitpoint", &Invincibility::hitpoint);
});
}  // namespace
}  // namespace velto
