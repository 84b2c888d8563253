// Small numeric helpers shared by the runtime and the game. Angles are degrees, counter-clockwise,
// with y growing downward; the four axis angles give exact components.
#pragma once

#include <cstddef>
#include <cmath>
#include <limits>
#include <string>

namespace rt {

// Passes over lists of records ask for the record a few entries ahead, so that it is on its way
// while the current one is worked on.
inline constexpr size_t kAhead = 4;
inline void prefetch(const void* p) { __builtin_prefetch(p); }

// Rounding to a whole pixel is half up everywhere: 2.5 -> 3, -2.5 -> -2.
inline double round_half_up(double v) { return std::floor(v + 0.5); }
inline int pixel(double v) {
    // floor(v + 0.5) without the library call. Room coordinates are nearly always positive, where
    // truncation is the floor; a negative one with a fraction is one down from its truncation.
    double f = v + 0.5;
    if (f >= 0) [[likely]]
        return static_cast<int>(f);
    int i = static_cast<int>(f);
    return i - (f < i);
}

inline double normalize_degrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

inline double dcos(double deg) {
    double d = normalize_degrees(deg);
    if (d == 0.0) return 1.0;
    if (d == 90.0 || d == 270.0) return 0.0;
    if (d == 180.0) return -1.0;
    return std::cos(d * M_PI / 180.0);
}

inline double dsin(double deg) {
    double d = normalize_degrees(deg);
    if (d == 0.0 || d == 180.0) return 0.0;
    if (d == 90.0) return 1.0;
    if (d == 270.0) return -1.0;
    return std::sin(d * M_PI / 180.0);
}

// Horizontal and vertical components of a length along a direction (y down).
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }

// Direction from (x1, y1) towards (x2, y2), in [0, 360).
inline double point_direction(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y1 - y2;
    if (dx == 0 && dy == 0) return 0;
    if (dy == 0) return dx > 0 ? 0.0 : 180.0;
    if (dx == 0) return dy > 0 ? 90.0 : 270.0;
    return normalize_degrees(std::atan2(dy, dx) * 180.0 / M_PI);
}

inline double point_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Whether a number lies within the whole-number type T's range (a fraction in it is not judged),
// so a cast to T is defined; and the range as a message gives it.
template <class T>
bool in_range_of(double v) {
    return v >= static_cast<double>(std::numeric_limits<T>::min()) &&
           v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
}
template <class T>
std::string range_of() {
    return "from " + std::to_string(+std::numeric_limits<T>::min()) + " to " + std::to_string(+std::numeric_limits<T>::max());
}

inline double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace rt
