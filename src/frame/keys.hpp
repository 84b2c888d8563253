// Keys by role. X and Z are mapped onto the jump and run keys at start-up.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

inline constexpr rt::Key jumpkey = rt::Key::Shift;
inline constexpr rt::Key runkey = rt::Key::Control;
inline constexpr rt::Key firekey = rt::Key::Alt;
inline constexpr rt::Key pullkey = rt::Key::Delete;
inline constexpr rt::Key itemkey = rt::Key::Space;
inline constexpr rt::Key pausekey = rt::Key::Enter;
inline constexpr rt::Key backkey = rt::Key::Back;

}  // namespace velto
