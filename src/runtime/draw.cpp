/*
 * Turns drawing calls into calls on one Renderer, and computes where text glyphs go. Free
 * functions look up the current world's renderer on every call and fill in alpha, colour, font and
 * alignment from one shared DrawState, which begin_view resets. Text measuring and layout share
 * FontMetrics and the same line splitter, so measured widths agree with placed glyphs. The base
 * Renderer keeps surfaces as a list of ids and sizes.
 */
#include "draw.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "mathutil.hpp"
#include "resources.hpp"
#include "world.hpp"

namespace rt {

// One instance lasts for the whole run, so surfaces created without a world stay registered
// between calls.
Renderer& null_renderer() {
    static Renderer r;
    return r;
}

// Falls back both when there is no world and when the world has no renderer, so callers never need
// a null check.
Renderer& current_renderer() {
    World* w = World::current();
    Renderer* r = w ? w->renderer() : nullptr;
    return r ? *r : null_renderer();
}

SurfaceId Renderer::surface_create(int w, int h) {
    // Ids count up from 1 and are not reused after a free, so a stale id cannot come to mean a
    // newer surface, and 0 stays free for "none".
    SurfaceId id = next_surface_++;
    surfaces_.push_back({id, {w, h}});
    return id;
}

bool Renderer::surface_exists(SurfaceId s) const {
    return s != 0 && std::any_of(surfaces_.begin(), surfaces_.end(), [&](const auto& p) { return p.first == s; });
}

void Renderer::surface_free(SurfaceId s) {
    surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(), [&](const auto& p) { return p.first == s; }),
                    surfaces_.end());
    // Without this the view would keep pointing at a freed id. Freeing an unknown id changes
    // nothing.
    if (view_surface_ == s) view_surface_ = 0;
}

SurfaceId Renderer::surface_copy(SurfaceId src) {
    // Must return straight after creating: the push_back inside can reallocate surfaces_ and
    // invalidate p and the loop. The qualified call keeps this an id-only copy even when a derived
    // class overrides surface_create.
    for (const auto& p : surfaces_)
        if (p.first == src) return Renderer::surface_create(p.second.first, p.second.second);
    return 0;
}

namespace {
struct DrawState {
    double alpha = 1;
    int color = 16777215;
    FontId font;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
};
DrawState& state() {
    static DrawState s;
    return s;
}

// Columns of a glyph frame that hold pixels: [left, left + width); width 0 when it has none.
struct Ink {
    int left = 0, width = 0;
};
Ink ink_of(const SpriteDef& d, int frame) {
    // With no images loaded, the whole frame width counts as ink. Otherwise frame must be a valid
    // index into frames.
    if (d.frames.empty()) return {0, d.width};
    const Image& img = d.frames[static_cast<size_t>(frame)];
    // Starting values no pixel can produce: r still at -1 after the scan means no visible pixel.
    // Ink in columns 2 to 5 gives left 2, width 4.
    int l = img.width, r = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.alpha_at(x, y) > 0) {
                l = std::min(l, x);
                r = std::max(r, x);
            }
    return r < 0 ? Ink{} : Ink{l, r - l + 1};
}

// Usable only after metrics_of has returned true, as the methods follow both pointers unchecked.
struct FontMetrics {
    const FontDef* font = nullptr;
    const SpriteDef* glyphs = nullptr;
    // Which frame a character uses (-1: none) and how far it moves the pen.
    int frame_of(unsigned char c) const {
        // The unsigned byte keeps codes above 127 positive. With first_char 32, 'A' (65) is frame
        // 33.
        int f = static_cast<int>(c) - font->first_char;
        return f >= 0 && f < glyphs->frame_count ? f : -1;
    }
    int blank() const { return (font->proportional ? glyphs->width / 2 : glyphs->width) + font->spacing; }
    // The advance of a character and where its frame goes relative to the pen.
    int advance(unsigned char c, int& shift) const {
        shift = 0;
        int f = frame_of(c);
        if (f < 0) return blank();
        if (!font->proportional) return glyphs->width + font->spacing;
        // The remainder keeps the index inside the loaded images when they are fewer than
        // frame_count; the max avoids dividing by zero when there are none.
        Ink ink = ink_of(*glyphs, f % std::max<int>(1, static_cast<int>(glyphs->frames.size())));
        if (ink.width == 0) return blank();
        // Pulls the frame left so its first inked column lands on the pen. Ink in columns 2 to 5
        // with spacing 1 gives shift -2 and advance 5.
        shift = -ink.left;
        return ink.width + font->spacing;
    }
};

bool metrics_of(FontId f, FontMetrics& m) {
    m.font = font_def(f);
    m.glyphs = m.font ? sprite_def(m.font->glyphs) : nullptr;
    return m.glyphs != nullptr;
}

// Far beyond any screen and well inside the whole numbers.
constexpr long long kPixelLimit = 1 << 30;

// Calls f(line) for each line of the text ("#" breaks the line), without copying them.
template <class F>
void each_line(const std::string& text, F&& f) {
    // Empty text still yields one empty line, and "a#" yields "a" and an empty line, matching the
    // count of "#" plus one used for heights.
    std::string_view rest = text;
    for (;;) {
        size_t cut = rest.find('#');
        f(rest.substr(0, cut));
        if (cut == std::string_view::npos) return;
        rest.remove_prefix(cut + 1);
    }
}

// Summed wide and held within the whole numbers, however long the line.
int line_width(const FontMetrics& m, std::string_view line) {
    long long w = 0;
    int shift;
    for (unsigned char c : line) w += m.advance(c, shift);
    return static_cast<int>(std::clamp<long long>(w, -kPixelLimit, kPixelLimit));
}
}  // namespace

int text_width(FontId f, const std::string& text) {
    FontMetrics m;
    if (!metrics_of(f, m)) return 0;
    // Starting at 0 means negative spacing can never make the result negative.
    int w = 0;
    each_line(text, [&](std::string_view line) { w = std::max(w, line_width(m, line)); });
    return w;
}

int text_height(FontId f, const std::string& text) {
    FontMetrics m;
    if (!metrics_of(f, m)) return 0;
    return (static_cast<int>(std::count(text.begin(), text.end(), '#')) + 1) * m.glyphs->height;
}

std::vector<PlacedGlyph> layout_text(FontId f, double x, double y, const std::string& text, HAlign h, VAlign v) {
    std::vector<PlacedGlyph> out;
    layout_text(out, f, x, y, text, h, v);
    return out;
}

void layout_text(std::vector<PlacedGlyph>& out, FontId f, double x, double y, const std::string& text, HAlign h,
                 VAlign v) {
    out.clear();
    FontMetrics m;
    if (!metrics_of(f, m)) return;
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '#')) + 1;
    int lh = m.glyphs->height;
    double top = y;
    // For three lines of height 16 at y 100, the top is 76 for middle and 52 for bottom.
    if (v == VAlign::Middle) top -= static_cast<double>(lh) * lines / 2;
    else if (v == VAlign::Bottom) top -= static_cast<double>(lh) * lines;
    int py = pixel(top);
    each_line(text, [&](std::string_view line) {
        double left = x;
        if (h != HAlign::Left) {
            int w = line_width(m, line);
            left -= h == HAlign::Center ? w / 2.0 : w;
        }
        // Clamped while still a double, because converting an out-of-range double to int is
        // undefined.
        int pen = pixel(std::clamp<double>(left, -kPixelLimit, kPixelLimit));
        for (unsigned char c : line) {
            int shift;
            int adv = m.advance(c, shift);
            int fr = m.frame_of(c);
            // A character without a frame adds no glyph but still moves the pen.
            if (fr >= 0) out.push_back({fr, pen + shift, py});
            // Tested before adding, so the pen passes the limit by at most one advance before the
            // line is dropped.
            if (pen > kPixelLimit || pen < -kPixelLimit) break;  // far beyond any screen
            pen += adv;
        }
        py += lh;
    });
}

void Renderer::begin_view(World& w) {
    state() = DrawState{};
    const View& v = w.view();
    view_l_ = pixel(v.x);
    view_t_ = pixel(v.y);
    // The edges are inclusive: left 100 and width 320 give 100 to 419. They are set before
    // view_begins, so an override already sees the new bounds.
    view_r_ = view_l_ + v.width - 1;
    view_b_ = view_t_ + v.height - 1;
    view_begins(w);
}

void draw_set_alpha(double a) { state().alpha = std::clamp(a, 0.0, 1.0); }
double draw_get_alpha() { return state().alpha; }
void draw_set_color(int c) { state().color = c; }
int draw_get_color() { return state().color; }
void draw_set_blend(BlendMode m) { current_renderer().set_blend(m); }
void draw_set_font(FontId f) { state().font = f; }
void draw_set_halign(HAlign a) { state().halign = a; }
void draw_set_valign(VAlign a) { state().valign = a; }

namespace {
// A frame number as the renderer takes it: any real frame, held within the whole numbers (the
// renderer wraps it by the sprite's frame count).
int frame_index(double frame) {
    // Written as a negated test so that NaN, which fails every comparison, also gives frame 0.
    if (!(std::abs(frame) < kPixelLimit)) return 0;
    // Floor rather than a plain cast, so -0.5 becomes -1 and not 0, and negative frames step
    // evenly.
    return static_cast<int>(std::floor(frame));
}
}  // namespace

void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     int color, double alpha) {
    current_renderer().sprite(s, frame_index(frame), x, y, xscale, yscale, angle, color, alpha);
}

// Takes the drawing alpha but not the drawing colour: the sprite is always blended with white.
void draw_sprite(SpriteId s, double frame, double x, double y) {
    draw_sprite_ext(s, frame, x, y, 1, 1, 0, 16777215, state().alpha);
}

// Before the first begin_view the base bounds run from 0 to -1, an empty area, though the result
// is still true.
bool draw_shown_area(int& l, int& t, int& r, int& b) { return current_renderer().shown_area(l, t, r, b); }

void draw_sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x, double y) {
    current_renderer().sprite_part(s, frame_index(frame), left, top, w, h, x, y, 1, 1, 16777215,
                                   state().alpha);
}

// Uses the instance's own blend and alpha, so draw_set_color and draw_set_alpha have no effect
// here. An instance with no sprite draws nothing.
void draw_self(const Instance& i) {
    if (!i.sprite.get()) return;
    draw_sprite_ext(i.sprite, i.frame, i.x, i.y, i.xscale, i.yscale, i.angle, i.blend, i.alpha);
}

void draw_rect(double x1, double y1, double x2, double y2, bool outline) {
    current_renderer().rect(x1, y1, x2, y2, state().color, state().alpha, outline);
}

void draw_rect_color(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
    current_renderer().rect(x1, y1, x2, y2, color, alpha, outline);
}

void draw_background(BackgroundId b, double x, double y) { current_renderer().background(b, x, y, state().alpha); }

void draw_text(double x, double y, const std::string& text) {
    current_renderer().text(state().font, x, y, text, state().halign, state().valign, state().color, state().alpha);
}

// The id belongs to the renderer current at this moment; each renderer numbers its own surfaces
// from 1.
SurfaceId surface_create(int w, int h) { return current_renderer().surface_create(w, h); }
bool surface_exists(SurfaceId s) { return current_renderer().surface_exists(s); }
void surface_free(SurfaceId s) { current_renderer().surface_free(s); }
SurfaceId surface_copy(SurfaceId src) { return current_renderer().surface_copy(src); }
void surface_set_target(SurfaceId s) { current_renderer().surface_set_target(s); }
void surface_reset_target() { current_renderer().surface_reset_target(); }
void draw_surface_stretched(SurfaceId s, double x, double y, double w, double h) {
    current_renderer().surface(s, x, y, w, h, state().alpha);
}
void draw_surface_stretched_alpha(SurfaceId s, double x, double y, double w, double h, double alpha) {
    current_renderer().surface(s, x, y, w, h, alpha);
}
void set_view_surface(SurfaceId s) { current_renderer().set_view_surface(s); }
SurfaceId view_surface() { return current_renderer().view_surface(); }
void rain_start(int color) { current_renderer().set_rain(true, color); }
// Also puts the rain colour back to white through the default argument, so a later start does not
// inherit the old colour.
void rain_stop() { current_renderer().set_rain(false); }

}  // namespace rt
