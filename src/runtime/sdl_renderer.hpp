// The device renderer: SDL's software renderer drawing into a 960 by 640 screen image of its own.
// Headless screenshots use it as it is; the window uploads the finished screen every frame and
// shows it, so the two show the very same pixels.
#pragma once

#include <array>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "draw.hpp"
#include "resources.hpp"

namespace rt {

class SdlRenderer : public Renderer {
public:
    SdlRenderer();
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }

    // The screen as drawn so far (pending drawing is finished first); ARGB8888.
    SDL_Surface* screen();
    // Called at the end of every frame with the finished screen.
    std::function<void(SDL_Surface*)> on_present;

    // The device lost its render targets: every surface is gone (it reads as not existing), and
    // the view image is made again when next needed.
    void lose_surfaces();

    // Pixels as 0xAARRGGBB, for checks: the screen, the image the view was last drawn into, and
    // a surface (0 when it does not exist or the point lies outside).
    uint32_t screen_pixel(int x, int y);
    uint32_t view_pixel(int x, int y);
    uint32_t surface_pixel(SurfaceId s, int x, int y);

    void view_begins(World& w) override;
    void end_view(World& w) override;
    void begin_gui(World& w) override;
    void end_gui(World& w) override;

    void sprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle, int color,
                double alpha) override;
    void sprite_part(SpriteId s, int frame, int left, int top, int w, int h, double x, double y, double xscale,
                     double yscale, int color, double alpha) override;
    void rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) override;
    void background(BackgroundId b, double x, double y, double alpha) override;
    void surface(SurfaceId s, double x, double y, double w, double h, double alpha) override;
    void text(FontId f, double x, double y, const std::string& text, HAlign h, VAlign v, int color,
              double alpha) override;
    void set_blend(BlendMode m) override { blend_ = m; }
    // While drawing goes to the view's target, whatever lies outside that target cannot show.
    bool shown_area(int& l, int& t, int& r, int& b) const override;

    SurfaceId surface_create(int w, int h) override;
    void surface_free(SurfaceId s) override;
    SurfaceId surface_copy(SurfaceId src) override;
    void surface_set_target(SurfaceId s) override;
    void surface_reset_target() override;

private:
    struct Target {
        SDL_Texture* texture = nullptr;  // null: the screen
        int offset_x = 0, offset_y = 0;  // added to every coordinate drawn
    };
    // Rows of an image that let nothing through, all of it, or some.
    struct Band {
        int top = 0, rows = 0;
        enum Kind { Clear, Solid, Mixed } kind = Mixed;
    };
    struct Shape {
        int w = 0, h = 0;
        bool opaque = false;
        std::vector<Band> bands;  // top to bottom; none when it is drawn whole
        std::vector<uint32_t> pixels;  // a large image's that lets some through, as it is drawn
    };
    static constexpr size_t kMaxBands = 8;
    static constexpr int64_t kMinBandedPixels = 4096;
    struct Cached {
        const void* pixels = nullptr;  // the image the texture was made from
        SDL_Texture* texture = nullptr;
        std::shared_ptr<const Shape> shape;
    };
    // An image with its blend colour, alpha, mirroring and whole-number scale baked in: SDL's
    // software blits are many times faster without modulation, flipping or scaling.
    struct VariantKey {
        uint64_t image;
        int color;
        uint8_t alpha;
        uint8_t flip;
        uint8_t xscale = 1, yscale = 1;
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantHash {
        size_t operator()(const VariantKey& k) const {
            return std::hash<uint64_t>()(k.image * 1000003u ^ (static_cast<uint64_t>(k.color) << 16) ^ (k.alpha << 2) ^ k.flip ^
                                         (static_cast<uint64_t>(k.xscale) << 40) ^ (static_cast<uint64_t>(k.yscale) << 48));
        }
    };

    SDL_Texture* new_target(int w, int h);
    void upload(Cached& c, const std::vector<uint32_t>& argb, int w, int h);
    SDL_Texture* texture_of(const Image& img, uint64_t key);
    SDL_Texture* variant(const Image& img, uint64_t key, int color, double alpha, int flip, int xscale = 1,
                         int yscale = 1);
    bool stretch_onto_screen(SDL_Texture* src, const SDL_Rect& dst);
    static void widen_three(const uint32_t* from, int n, uint32_t* to, int rows, int pitch);
    void blend_onto_screen(const SDL_Rect& rc, int color, double alpha);
    bool blend_image_onto_screen(SDL_Texture* t, const SDL_Rect& dst);
    static void blend_row(const uint32_t* from, uint32_t* to, int n);
    void settle();
    // Drawing goes to current_ from now on.
    void use_current();
    // Nothing drawn at r would land on the target: SDL would clip it all away.
    bool misses_target(const SDL_Rect& r) const;
    static SDL_Rect turning_reach(const SDL_Rect& r, int cx, int cy);
    void prepare(SDL_Texture* t, int color, double alpha);
    void blit(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst);
    void draw_layers(World& w, bool foreground);
    void draw_rain(World& w);
    void target_size(int& w, int& h) const;
    uint32_t read(SDL_Texture* t, int w, int h, int x, int y);

    SDL_Surface* screen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<SurfaceId, SDL_Texture*> textures_;
    std::unordered_map<uint64_t, Cached> images_;
    struct Recent {
        uint64_t key = 0;
        Cached* cached = nullptr;
    };
    static constexpr size_t kRecent = 256;
    std::array<Recent, kRecent> recent_{};
    std::unordered_map<VariantKey, Cached, VariantHash> variants_;
    std::vector<uint32_t> copy_buffer_;
    std::vector<int> stretch_columns_;
    std::vector<PlacedGlyph> glyphs_;
    bool pending_clear_ = false;  // the screen is still to be cleared this frame
    SDL_Texture* view_image_ = nullptr;  // the view's own image when the game set none
    int view_w_ = 0, view_h_ = 0;
    Target phase_;    // where the current phase draws
    Target current_;  // where drawing goes now (a game surface or the phase's target)
    SurfaceId last_view_ = 0;  // what the view was last drawn into (0: its own image)
    int view_target_w_ = 0, view_target_h_ = 0;
    int target_w_ = kScreenWidth, target_h_ = kScreenHeight;  // the size of current_
    bool view_into_own_ = false;
    BlendMode blend_ = BlendMode::Normal;
    bool plain_ = false;  // the image being drawn is drawn as it is: normal blending, no colour or alpha
};

}  // namespace rt
