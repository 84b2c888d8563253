// The markers laid over the tracks of moving things. They have no behaviour: each mover tests
// them by class and reacts by its own rules; these tables say what each marker means.
#pragma once

#include <optional>

#include "runtime/runtime.hpp"

namespace velto {

// A mover that starts on a circle marker moves at this speed and turns this many degrees a
// frame (a full turn in about 402 frames, a circle of about 64 px radius).
inline constexpr double kCircleSpeed = 1;
inline constexpr double kCircleTurn = 0.89625;
// A free mover gains this much speed toward a direction marker every frame it touches it.
inline constexpr double kMarkerPush = 0.0324;

// The heading of a direction marker (`up` 90, `down` 270, `left` 180, `right` 0 and the four
// diagonals), or nothing for any other instance.
std::optional<double> marker_heading(const rt::Instance& marker);

struct CircleStart {
    double direction;  // degrees
    double turn;       // degrees a frame: negative clockwise, positive counter-clockwise
};
// How a mover created on a circle marker starts, or nothing for any other instance.
std::optional<CircleStart> circle_start(const rt::Instance& marker);

// The speed a `speedmarker` gives, or nothing for any other instance.
std::optional<double> marker_speed(const rt::Instance& marker);

}  // namespace velto
