// Scripts many classes share: the score ladder, the status texts, word wrap, reversing a text and
// turning toward an angle.
#pragma once

#include <string>

#include "runtime/runtime.hpp"

namespace velto {

// The score ladder, run in the victim's place with the hitter as partner: by the hitter's own
// `hitpoint` it pays 100, 200, 400, 800, 1000, 2000, 4000 and then an extra life for each further
// victim (a pop-up at the victim's rounded position, with a kick sound), and raises the hitter's
// `hitpoint` by one. A hitter without a `hitpoint` field always pays the first rung.
void pointscale(const rt::Instance& victim, rt::Instance& hitter);
// The same ladder without a sound, the pop-up 8 pixels further left.
void pointscale_silent(const rt::Instance& victim, rt::Instance& hitter);

// Decimal text of `score` zero-filled to 7 characters; longer unchanged.
std::string scoretext();
// Decimal text of a number zero-filled to 3 characters; longer unchanged.
std::string timetext(double value);

// Word wrap to `width` pixels as measured in `font` (the font the caller draws with): "#" is the
// line break. The result always ends with a blank.
std::string string_make_width(const std::string& text, int width, rt::FontId font);

std::string string_reverse(const std::string& text);

// Turns the instance's direction of motion toward `target` by at most `step` degrees, along the
// shorter arc, and onto the target exactly once within the step.
void turn_towards_direction(rt::Instance& self, double target, double step);

}  // namespace velto

namespace velto {

// Has the instance left the room through its bottom edge? Its box (or, without one, its
// position) lies wholly below the room's last row.
inline bool below_room(const rt::Instance& inst) {
    int l, t, r, b;
    if (inst.bbox(l, t, r, b)) return t > rt::room_height() - 1;
    return inst.y >= rt::room_height();
}

}  // namespace velto
