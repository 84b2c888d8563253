// The intro room's skipper: on to the next room 200 frames after it appears.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct Skipper : rt::Instance {
    void create() { alarm[0] = 200; }
    void next() { rt::goto_next_room(); }
};
rt::Registration<Skipper> reg("skipper", "", [](auto& c) {
    c.on_create(&Skipper::create);
    c.on_alarm(0, &Skipper::next);
});
}  // namespace
}  // namespace velto
