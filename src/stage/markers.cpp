// The direction, stop, speed and circle markers. They are invisible during play.
#include "stage/markers.hpp"

#include <string_view>

#include "frame/looks.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_speedmarker{"speedmarker"};

struct Marker : rt::Instance {
    void create() {
        take_own_look(*this);
        visible = false;
    }
};

struct SpeedMarker : Marker {
    double setspeed = 1;
};

// Table row of a direction marker, in degrees counter-clockwise from right. The row's type is also
// what tells marker_heading() that a class is a direction marker.
struct Heading {
    std::string_view cls;
    double direction;
};
constexpr Heading kHeadings[] = {
    {"up", 90},      {"down", 270},    {"left", 180},     {"right", 0},
    {"upright", 45}, {"upleft", 135},  {"downleft", 225}, {"downright", 315},
};

// Start and turn have to agree on where the circle begins: `clockwise` sets off at 0, to the
// right, and after 100 frames has turned by -89.6 degrees to face almost straight down, so it
// begins at the top.
struct Circle {
    std::string_view cls;
    CircleStart start;
};
// The `b` markers sit at the bottom of a circle, so they start the other way.
constexpr Circle kCircles[] = {
    {"clockwise", {0, -kCircleTurn}},
    {"cclockwise", {180, kCircleTurn}},
    {"clockwiseb", {180, -kCircleTurn}},
    {"cclockwiseb", {0, kCircleTurn}},
};

const auto with_create = [](auto& c) {
    named_look(c);
    c.on_create(&Marker::create);
};
rt::TableRegistration<Marker> reg_headings(kHeadings, "", with_create);
rt::Registration<Marker> reg_stopmarker("stopmarker", "", with_create);
rt::TableRegistration<Marker> reg_circles(kCircles, "", with_create);
rt::Registration<SpeedMarker> reg_speedmarker("speedmarker", "", [](auto& c) {
    c.field("setspeed", &SpeedMarker::setspeed);
    with_create(c);
});

}  // namespace

// A stop marker has no row and a circle marker has a row of another type, so both give nothing
// here.
std::optional<double> marker_heading(const rt::Instance& marker) {
    if (const Heading* h = marker.row_if<Heading>()) return h->direction;
    return std::nullopt;
}

std::optional<CircleStart> circle_start(const rt::Instance& marker) {
    if (const Circle* c = marker.row_if<Circle>()) return c->start;
    return std::nullopt;
}

std::optional<double> marker_speed(const rt::Instance& marker) {
    // The speed is a field of the instance, not a table row, so the class must be checked before
    // the cast to SpeedMarker.
    if (marker.class_id() != rt::ClassId(cls_speedmarker)) return std::nullopt;
    return static_cast<const SpeedMarker&>(marker).setspeed;
}

}  // namespace velto
