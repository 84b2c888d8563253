#include "levels/level_paths.hpp"

namespace velto::paths {

namespace {
constexpr double kReach = 80;  // five tiles

// From where it starts to (dx, dy).
rt::PathDef straight(double dx, double dy) {
    rt::PathDef d;
    d.points = {{0, 0}, {dx, dy}};
    return d;
}
// A zigzag of `points` corners, a tile apart, from where it starts rightward.
rt::PathDef zigzag(int points) {
    rt::PathDef d;
    for (int i = 0; i < points; ++i) d.points.push_back({16.0 * i, i % 2 == 0 ? 0.0 : -16.0});
    return d;
}
}  // namespace

const rt::PathRef prawo_piec{"path_prawo_piec", [] { return straight(kReach, 0); }};
const rt::PathRef lewo_piec{"path_lewo_piec", [] { return straight(-kReach, 0); }};
const rt::PathRef gora_piec{"path_gora_piec", [] { return straight(0, -kReach); }};
const rt::PathRef dol_piec{"path_dol_piec", [] { return straight(0, kReach); }};

const rt::PathRef szlaczki_nine{"path_szlaczki_nine", [] { return zigzag(9); }};
const rt::PathRef szlaczki_four{"path_szlaczki_four", [] { return zigzag(4); }};

}  // namespace velto::paths
