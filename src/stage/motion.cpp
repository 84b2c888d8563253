// The shared motion rules; see motion.hpp.
#include "stage/motion.hpp"

namespace velto::motion {

bool solid_in(double left, double top, double right, double bottom, bool precise) {
    return rt::collision_rect(left, top, right, bottom, cls::solid, precise) != nullptr;
}

bool ground_in(double left, double top, double right, double bottom, bool slopes_precise) {
    return rt::collision_rect(left, top, right, bottom, cls::solidtop, false) ||
           rt::collision_rect(left, top, right, bottom, cls::slopeparent, slopes_precise);
}

void cap_fall(rt::Instance& self, double cap) {
    if (self.vspeed > cap) self.vspeed = cap;
}

// Gravity stays 0 afterwards, so a thing that loses its ground falls again only once something
// sets it.
void stop_fall(rt::Instance& self) {
    self.vspeed = 0;
    self.gravity = 0;
}

int climb_out_of_slopes(rt::Instance& self) {
    // The test reads self's position afresh at each call, so it follows the climb.
    return push_out(self, 0, -1, [&self] { return self.place_meeting(self.x, self.y, cls::slopeparent); });
}

bool land_on_top(rt::Instance& self, const rt::Instance& top, int height) {
    // A thing that is rising, at rest or already too deep is left untouched. With height 16 and a
    // top at y 100 it comes to stand at y 84.
    if (!(self.vspeed > 0) || !(self.y < top.y - (height - kLandingDepth))) return false;
    self.y = top.y - height;
    stop_fall(self);
    return true;
}

bool settle_on_slope(rt::Instance& self) {
    if (!(self.vspeed > 0)) return false;
    climb_out_of_slopes(self);
    stop_fall(self);
    return true;
}

}  // namespace velto::motion
