// The parent classes that other classes react to. Their shared reactions come with the enemies,
// items and blocks that use them; the camera already sleeps the first two and `deactivation`.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct Parent : rt::Instance {};
rt::Registration<Parent> reg_parenemy("parenemy", "");
rt::Registration<Parent> reg_parenemy2("parenemy2", "");
rt::Registration<Parent> reg_parenemyactive("parenemyactive", "");
rt::Registration<Parent> reg_parboss("parboss", "");
rt::Registration<Parent> reg_deactivation("deactivation", "");
rt::Registration<Parent> reg_parcarry("parcarry", "");
}  // namespace
}  // namespace velto
