// The quake blast of the thrown quake block, and its kind the local quake of the yellow mount and
// the shoe. So far only the kill counter the enemies read; the quake itself comes with them.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct Quake : rt::Instance {
    int hitpoint = 0;
};
rt::Registration<Quake> reg_powkiller("powkiller", "", [](auto& c) { c.field("hitpoint", &Quake::hitpoint); });
rt::Registration<Quake> reg_stomp("stomp", "powkiller");
}  // namespace
}  // namespace velto
