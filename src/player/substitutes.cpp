// The figures that stand in for the hero; each is completed with its own behaviour.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct Substitute : rt::Instance {};
rt::Registration<Substitute> reg_warp("warpvelto", "");
rt::Registration<Substitute> reg_goal("goalvelto", "");
rt::Registration<Substitute> reg_door("doorvelto", "");
rt::Registration<Substitute> reg_note("warpnoteblock", "");
}  // namespace
}  // namespace velto
