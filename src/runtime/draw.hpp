// Drawing. The world calls the renderer around its draw phase; draw handlers call the free
// functions below, which go to the current world's renderer. Without a device renderer (a
// headless run with no screenshot) nothing is painted but every handler still runs, and surfaces
// still exist as ids, so game logic that lives in draw handlers behaves the same.
//
// Coordinates: in the draw phase, room pixels (the view's position is subtracted); in the
// screen-overlay phase (draw_gui handlers), pixels of the 960 by 640 screen. Colours are 24-bit
// with blue in the top byte (16777215 is white, 255 is red).
#pragma once

#include <string>
#include <vector>

#include "ids.hpp"
#include "instance.hpp"

namespace rt {

class World;

using SurfaceId = int;  // 0: none

enum class BlendMode {
    Normal,    // source over
    Additive,  // source added
    Opaque,    // source replaces what is below, whatever its own alpha
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

inline constexpr int kScreenWidth = 960;
inline constexpr int kScreenHeight = 640;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame structure, called by the world. begin_view puts the drawing state back to its
    // defaults, then the renderer targets the view surface (or, when there is none, an image of
    // its own that begin_gui stretches onto the screen first), clears it with the room colour and
    // draws the background layers; end_view draws the foreground layers and the rain; begin_gui
    // targets the screen; end_gui presents.
    void begin_view(World& w);
    virtual void end_view(World&) {}
    virtual void begin_gui(World&) {}
    virtual void end_gui(World&) {}

    virtual void sprite(SpriteId, int /*frame*/, double /*x*/, double /*y*/, double /*xscale*/, double /*yscale*/,
                        double /*angle*/, int /*color*/, double /*alpha*/) {}
    virtual void sprite_part(SpriteId, int /*frame*/, int /*left*/, int /*top*/, int /*w*/, int /*h*/, double /*x*/,
                             double /*y*/, double /*xscale*/, double /*yscale*/, int /*color*/, double /*alpha*/) {}
    virtual void rect(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, int /*color*/, double /*alpha*/,
                      bool /*outline*/) {}
    virtual void background(BackgroundId, double /*x*/, double /*y*/, double /*alpha*/) {}
    virtual void surface(SurfaceId, double /*x*/, double /*y*/, double /*w*/, double /*h*/, double /*alpha*/) {}
    virtual void text(FontId, double /*x*/, double /*y*/, const std::string& /*text*/, HAlign, VAlign, int /*color*/,
                      double /*alpha*/) {}
    virtual void set_blend(BlendMode) {}

    // The room pixels l..r, t..b (inclusive) that drawing can reach now; false when that has no
    // bound known here. The world leaves out the default draws that cannot show. This one says
    // the view's.
    virtual bool shown_area(int& l, int& t, int& r, int& b) const {
        l = view_l_, t = view_t_, r = view_r_, b = view_b_;
        return true;
    }

    // Surfaces are ids; this base class keeps them as ids only, a device renderer keeps pixels.
    virtual SurfaceId surface_create(int w, int h);
    virtual bool surface_exists(SurfaceId s) const;
    virtual void surface_free(SurfaceId s);
    // A new surface holding a copy of `src` (the captured frame); 0 if src does not exist.
    virtual SurfaceId surface_copy(SurfaceId src);
    virtual void surface_set_target(SurfaceId) {}
    virtual void surface_reset_target() {}

    // The view draws into this surface when it exists.
    void set_view_surface(SurfaceId s) { view_surface_ = s; }
    SurfaceId view_surface() const { return view_surface_; }

    // Rain over the view.
    void set_rain(bool on, int color = 16777215) {
        rain_ = on;
        rain_color_ = color;
    }
    bool rain() const { return rain_; }

protected:
    virtual void view_begins(World&) {}

    SurfaceId view_surface_ = 0;
    int view_l_ = 0, view_t_ = 0, view_r_ = -1, view_b_ = -1;  // the view's room pixels
    bool rain_ = false;
    int rain_color_ = 16777215;
    int next_surface_ = 1;
    std::vector<std::pair<SurfaceId, std::pair<int, int>>> surfaces_;  // id, size
};

Renderer& null_renderer();
Renderer& current_renderer();

// ---- drawing state (back to the defaults when each frame's drawing starts) ----
void draw_set_alpha(double a);
double draw_get_alpha();
void draw_set_color(int color);
int draw_get_color();
void draw_set_blend(BlendMode m);
void draw_set_font(FontId f);
void draw_set_halign(HAlign a);
void draw_set_valign(VAlign a);

// ---- primitives ----
// The instance's sprite at its frame, position, scale, angle, blend colour and alpha.
void draw_self(const Instance& inst);
void draw_sprite(SpriteId s, double frame, double x, double y);
void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     int color, double alpha);
// The room pixels l..r, t..b (inclusive) that drawing can reach now, for a draw of many parts
// to leave out those that cannot show; false when there is no bound.
bool draw_shown_area(int& l, int& t, int& r, int& b);
// A part of a frame (left, top, w, h in sprite pixels) with its top-left at (x, y).
void draw_sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x, double y);
// Inclusive corners, in the drawing colour and alpha.
void draw_rect(double x1, double y1, double x2, double y2, bool outline = false);
void draw_rect_color(double x1, double y1, double x2, double y2, int color, double alpha, bool outline = false);
void draw_background(BackgroundId b, double x, double y);
// Text in the current font, colour and alignment; "#" breaks the line.
void draw_text(double x, double y, const std::string& text);
int text_width(FontId f, const std::string& text);   // widest line
int text_height(FontId f, const std::string& text);  // all lines

// Where each glyph of a text goes, for renderers: the glyph sprite's frame with its top-left
// corner at (x, y). Lines are one glyph-frame high; a fixed-width glyph advances by its frame
// width plus the font's spacing, a proportional one by the width of its pixels plus the spacing,
// and a character the font lacks (or a glyph without pixels) by the blank width: the frame width,
// or half of it in a proportional font, plus the spacing. Centred and right-aligned lines are
// placed by their own widths; the block is placed by its height for middle and bottom.
struct PlacedGlyph {
    int frame = 0;
    int x = 0, y = 0;
};
std::vector<PlacedGlyph> layout_text(FontId f, double x, double y, const std::string& text, HAlign h, VAlign v);
// The same into a list of the caller's, which keeps its memory from one text to the next.
void layout_text(std::vector<PlacedGlyph>& out, FontId f, double x, double y, const std::string& text, HAlign h,
                 VAlign v);

// ---- surfaces ----
SurfaceId surface_create(int w, int h);
bool surface_exists(SurfaceId s);
void surface_free(SurfaceId s);
SurfaceId surface_copy(SurfaceId src);
void surface_set_target(SurfaceId s);
void surface_reset_target();
void draw_surface_stretched(SurfaceId s, double x, double y, double w, double h);
void draw_surface_stretched_alpha(SurfaceId s, double x, double y, double w, double h, double alpha);
void set_view_surface(SurfaceId s);
SurfaceId view_surface();

void rain_start(int color = 16777215);
void rain_stop();

}  // namespace rt
