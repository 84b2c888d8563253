// Stand-ins for the slope slide (`slider`) and the shell slide (`inshell`, which counts as a
// slider) until the slides themselves come: each only exists, and leaves one frame after it was
// made, so that a slide that never ends cannot block jumps, the stomp bounce, pick-ups or plucks.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct SlideStandIn : rt::Instance {
    void create() { alarm[0] = 1; }
};

rt::Registration<SlideStandIn> reg_slider("slider", "", [](auto& c) {
    c.on_create(&SlideStandIn::create);
    c.on_alarm(0, &SlideStandIn::destroy);
});
rt::Registration<SlideStandIn> reg_inshell("inshell", "", [](auto& c) {
    c.kind("slider");
    c.on_create(&SlideStandIn::create);
    c.on_alarm(0, &SlideStandIn::destroy);
});
}  // namespace
}  // namespace velto
