// The direction, stop, speed and circle markers. They are invisible during play.
#include "stage/markers.hpp"

#include <string_view>

namespace velto {

namespace {

struct Marker : rt::Instance {
    void create() {
        sprite = rt::find_sprite("spr_" + class_name());
        visible = false;
    }
};

struct SpeedMarker : Marker {
    double setspeed = 1;
};

struct Heading {
    std::string_view cls;
    double direction;
};
constexpr Heading kHeadings[] = {
    {"up", 90},      {"down", 270},    {"left", 180},     {"right", 0},
    {"upright", 45}, {"upleft", 135},  {"downleft", 225}, {"downright", 315},
};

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

const auto with_create = [](auto& c) { c.on_create(&Marker::create); };
rt::Registration<Marker> reg_up("up", "", with_create);
rt::Registration<Marker> reg_down("down", "", with_create);
rt::Registration<Marker> reg_left("left", "", with_create);
rt::Registration<Marker> reg_right("right", "", with_create);
rt::Registration<Marker> reg_upright("upright", "", with_create);
rt::Registration<Marker> reg_upleft("upleft", "", with_create);
rt::Registration<Marker> reg_downleft("downleft", "", with_create);
rt::Registration<Marker> reg_downright("downright", "", with_create);
rt::Registration<Marker> reg_stopmarker("stopmarker", "", with_create);
rt::Registration<Marker> reg_clockwise("clockwise", "", with_create);
rt::Registration<Marker> reg_cclockwise("cclockwise", "", with_create);
rt::Registration<Marker> reg_clockwiseb("clockwiseb", "", with_create);
rt::Registration<Marker> reg_cclockwiseb("cclockwiseb", "", with_create);
rt::Registration<SpeedMarker> reg_speedmarker("speedmarker", "", [](auto& c) {
    c.field("setspeed", &SpeedMarker::setspeed);
    c.on_create(&Marker::create);
});

}  // namespace

std::optional<double> marker_heading(const rt::Instance& marker) {
    for (const Heading& h : kHeadings)
        if (marker.class_name() == h.cls) return h.direction;
    return std::nullopt;
}

std::optional<CircleStart> circle_start(const rt::Instance& marker) {
    for (const Circle& c : kCircles)
        if (marker.class_name() == c.cls) return c.start;
    return std::nullopt;
}

std::optional<double> marker_speed(const rt::Instance& marker) {
    if (marker.class_name() != "speedmarker") return std::nullopt;
    return static_cast<const SpeedMarker&>(marker).setspeed;
}

}  // namespace velto
