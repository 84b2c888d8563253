#include "draw.hpp"

#include <cmath>

#include "world.hpp"

namespace rt {

Renderer& null_renderer() {
    static Renderer r;
    return r;
}

namespace {
Renderer& current_renderer() {
    World* w = World::current();
    Renderer* r = w ? w->renderer() : nullptr;
    return r ? *r : null_renderer();
}
}  // namespace

void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     int color, double alpha) {
    current_renderer().sprite(s, static_cast<int>(std::floor(frame)), x, y, xscale, yscale, angle, color, alpha);
}

void draw_sprite(SpriteId s, double frame, double x, double y) {
    draw_sprite_ext(s, frame, x, y, 1, 1, 0, 16777215, 1);
}

void draw_self(const Instance& i) {
    if (!i.sprite.get()) return;
    draw_sprite_ext(i.sprite, i.frame, i.x, i.y, i.xscale, i.yscale, i.angle, i.blend, i.alpha);
}

}  // namespace rt
