// An eight-tile-wide piece that travels its path back and forth, relative to where it stands.
// It belongs to no terrain family: nothing tests for it and the hero passes it by.
#include "runtime/runtime.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_8x1_prawo_piec{"spr_8x1_prawo_piec"};

// Five tiles to the right. The data folder holds no paths, so the path is defined here, once,
// unless something defined it before.
rt::PathId path_prawo_piec() {
    if (rt::PathId p = rt::find_path("path_prawo_piec")) return p;
    rt::PathDef d;
    d.name = "path_prawo_piec";
    d.points = {{0, 0}, {80, 0}};
    return rt::define_path(d);
}

struct PathPiece : rt::Instance {
    void create() {
        sprite = spr_8x1_prawo_piec;
        path_start(path_prawo_piec(), 0.5, rt::PathEnd::Reverse, false);
    }
};

rt::Registration<PathPiece> reg("8x1_prawo_piec", "", [](auto& c) { c.on_create(&PathPiece::create); });
}  // namespace
}  // namespace velto
