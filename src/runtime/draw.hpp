// Drawing. The world calls the renderer around its draw phase; draw handlers call the functions
// below, which go to the current world's renderer. Without a renderer (a headless run with no
// screenshot) drawing does nothing but the handlers still run, so game logic that lives in draw
// handlers behaves the same.
#pragma once

#include "ids.hpp"
#include "instance.hpp"

namespace rt {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin_view(World&) {}
    virtual void end_view(World&) {}
    virtual void begin_gui(World&) {}
    virtual void end_gui(World&) {}
    virtual void sprite(SpriteId, int /*frame*/, double /*x*/, double /*y*/, double /*xscale*/, double /*yscale*/,
                        double /*angle*/, int /*color*/, double /*alpha*/) {}
};

Renderer& null_renderer();

// Draws the instance's sprite at its frame, position, scale, angle, blend colour and alpha.
void draw_self(const Instance& inst);
void draw_sprite(SpriteId s, double frame, double x, double y);
void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     int color, double alpha);

}  // namespace rt
