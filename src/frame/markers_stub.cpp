// The checkpoint spot the level-start card looks for; its behaviour comes with the checkpoint.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct MidwaySpot : rt::Instance {};
rt::Registration<MidwaySpot> reg("midwayspot", "");
}  // namespace
}  // namespace velto
