#include "player/velto.hpp"

namespace velto {
namespace {
rt::Registration<Velto> reg("velto", "", [](auto& c) {
    c.field("state", &Velto::state);
    c.field("holding", &Velto::holding);
    c.field("stompstyle", &Velto::stompstyle);
    c.field("invincible", &Velto::invincible);
    c.field("direct", &Velto::direct);
    c.field("isduck", &Velto::isduck);
    c.field("isjump", &Velto::isjump);
    c.field("isswim", &Velto::isswim);
    c.field("isrun", &Velto::isrun);
    c.field("kk", &Velto::kk);
    c.field("hitpoint", &Velto::hitpoint);
    c.field("jumpnow", &Velto::jumpnow);
    c.field("iamkicking", &Velto::iamkicking);
    c.field("color", &Velto::color);
});
}  // namespace
}  // namespace velto
