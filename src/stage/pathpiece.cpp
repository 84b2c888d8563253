// An eight-tile-wide piece that travels its path back and forth, relative to where it stands.
// It belongs to no terrain family: nothing tests for it and the hero passes it by.
#include "levels/level_paths.hpp"
#include "runtime/runtime.hpp"

namespace velto {
namespace {
const rt::SpriteRef spr_8x1_prawo_piec{"spr_8x1_prawo_piec"};

struct PathPiece : rt::Instance {
    void create() {
        sprite = spr_8x1_prawo_piec;
        path_start(paths::prawo_piec, 0.5, rt::PathEnd::Reverse, false);
    }
};

rt::Registration<PathPiece> reg("8x1_prawo_piec", "", [](auto& c) { c.on_create(&PathPiece::create); });
}  // namespace
}  // namespace velto
