// Small sums the hero's steps on land and in water share.
#pragma once

#include <cmath>

#include "runtime/runtime.hpp"

namespace velto {

// h moved `d` toward 0, and 0 once its magnitude is below `d`.
inline double toward_zero(double h, double d) {
    if (h > 0) h -= d;
    else if (h < 0) h += d;
    return std::fabs(h) < d ? 0 : h;
}

// A position or speed kept to whole thousandths at the end of a step, so that sums of small steps
// do not drift.
inline double thousandths(double v) { return rt::round_half_up(v * 1000) / 1000; }

// The hero's horizontal speed and position kept to thousandths, as his steps end.
inline void trim_to_thousandths(rt::Instance& v) {
    v.hspeed = thousandths(v.hspeed);
    v.x = thousandths(v.x);
}

}  // namespace velto
