#include "levels/level_paths.hpp"

#include <string_view>

namespace velto {

namespace {
constexpr double kReach = 80;  // five tiles

struct LevelPath {
    const char* name;
    double dx, dy;  // where the path ends, from where it starts
};
const LevelPath kLevelPaths[] = {
    {"path_prawo_piec", kReach, 0},
    {"path_lewo_piec", -kReach, 0},
    {"path_gora_piec", 0, -kReach},
    {"path_dol_piec", 0, kReach},
};
}  // namespace

rt::PathId level_path(const char* name) {
    if (rt::PathId p = rt::find_path(name)) return p;
    for (const LevelPath& l : kLevelPaths)
        if (std::string_view(l.name) == name) {
            rt::PathDef d;
            d.name = l.name;
            d.points = {{0, 0}, {l.dx, l.dy}};
            return rt::define_path(d);
        }
    return rt::PathId();
}

}  // namespace velto
