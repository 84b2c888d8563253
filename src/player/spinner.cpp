// The hero's tail spin as the enemies meet it. So far only the class with its own kill chain
// (`hitpoint`), which the enemy contract pays by; the spin itself comes with the tail attack.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct Spinner : rt::Instance {
    int hitpoint = 0;
};
rt::Registration<Spinner> reg("spinner", "", [](auto& c) { c.field("hitpoint", &Spinner::hitpoint); });
}  // namespace
}  // namespace velto
