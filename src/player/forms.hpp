// The hero's look in his current form, chosen once a frame by his end step.
#pragma once

#include "player/velto.hpp"

namespace velto {

void run_form_animation(Velto& v);

}  // namespace velto
