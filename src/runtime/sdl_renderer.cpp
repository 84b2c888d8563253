#include "sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr size_t kMaxVariants = 4096;  // past this the baked variants are all made afresh
constexpr double kMaxBakedScale = 16;  // a larger whole-number scale is left to SDL
constexpr int kMaxBakedPixels = 256 * 256;  // and so is a larger scaled image

SDL_BlendMode sdl_blend(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 alpha_byte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }

// Colours are 24-bit with blue in the top byte.
Uint8 red_of(int c) { return static_cast<Uint8>(c & 255); }
Uint8 green_of(int c) { return static_cast<Uint8>((c >> 8) & 255); }
Uint8 blue_of(int c) { return static_cast<Uint8>((c >> 16) & 255); }

int wrap_frame(int frame, int count) {
    int f = frame % count;
    return f < 0 ? f + count : f;
}

// Rounded half away from zero, as std::lround does (the fraction v - i is exact).
int scaled(double v) {
    if (!(std::abs(v) < 2e9)) return static_cast<int>(std::lround(v));
    int i = static_cast<int>(v);
    double f = v - i;
    return f >= 0.5 ? i + 1 : f <= -0.5 ? i - 1 : i;
}

// The start of a tiled run that covers [0, extent): a position congruent to `at` modulo `tile`,
// at or left of 0.
int tile_start(int at, int tile) {
    int m = at % tile;
    if (m > 0) m -= tile;
    return m;
}

uint64_t sprite_key(SpriteId s, int frame) { return (uint64_t{s.value} << 24) | static_cast<uint32_t>(frame); }
uint64_t background_key(BackgroundId b) { return (uint64_t{1} << 63) | b.value; }

}  // namespace

SdlRenderer::SdlRenderer() {
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kFormat);
    if (!screen_) return;
    renderer_ = SDL_CreateSoftwareRenderer(screen_);
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    for (auto& [k, c] : images_) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : variants_) SDL_DestroyTexture(c.texture);
    if (view_image_) SDL_DestroyTexture(view_image_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (screen_) SDL_FreeSurface(screen_);
}

SDL_Surface* SdlRenderer::screen() {
    if (!current_.texture) settle();
    SDL_RenderFlush(renderer_);
    return screen_;
}

// ---------------------------------------------------------------- targets

SDL_Texture* SdlRenderer::new_target(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
    if (!t) return nullptr;
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    use_current();
    return t;
}

void SdlRenderer::use_current() {
    SDL_SetRenderTarget(renderer_, current_.texture);
    target_w_ = kScreenWidth;
    target_h_ = kScreenHeight;
    if (current_.texture) SDL_QueryTexture(current_.texture, nullptr, nullptr, &target_w_, &target_h_);
}

void SdlRenderer::target_size(int& w, int& h) const {
    w = target_w_;
    h = target_h_;
}

bool SdlRenderer::misses_target(const SDL_Rect& r) const {
    return r.x >= target_w_ || r.y >= target_h_ || r.x + r.w <= 0 || r.y + r.h <= 0;
}

// A square that holds `r` turned any way about the point (cx, cy) of it, with a pixel to spare
// each side for SDL's rounding.
SDL_Rect SdlRenderer::turning_reach(const SDL_Rect& r, int cx, int cy) {
    int reach = std::max(std::abs(cx), std::abs(r.w - cx)) + std::max(std::abs(cy), std::abs(r.h - cy)) + 2;
    return SDL_Rect{r.x + cx - reach, r.y + cy - reach, 2 * reach + 1, 2 * reach + 1};
}

void SdlRenderer::lose_surfaces() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    surfaces_.clear();
    if (view_image_) SDL_DestroyTexture(view_image_);
    view_image_ = nullptr;
    phase_ = current_ = Target{};
    use_current();
}

SurfaceId SdlRenderer::surface_create(int w, int h) {
    SurfaceId id = Renderer::surface_create(w, h);
    textures_[id] = new_target(w, h);
    return id;
}

void SdlRenderer::surface_free(SurfaceId s) {
    auto it = textures_.find(s);
    if (it == textures_.end()) return;
    SDL_Texture* t = it->second;
    textures_.erase(it);
    Renderer::surface_free(s);
    if (phase_.texture == t) phase_.texture = nullptr;
    if (current_.texture == t) current_ = phase_;
    use_current();
    if (t) SDL_DestroyTexture(t);
}

SurfaceId SdlRenderer::surface_copy(SurfaceId src) {
    auto it = textures_.find(src);
    if (it == textures_.end() || !it->second) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    SurfaceId id = surface_create(w, h);
    SDL_Texture* from = textures_[src];
    SDL_SetRenderTarget(renderer_, textures_[id]);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    use_current();
    return id;
}

void SdlRenderer::surface_set_target(SurfaceId s) {
    auto it = textures_.find(s);
    if (it == textures_.end() || !it->second) return;
    current_ = Target{it->second, 0, 0};
    use_current();
}

void SdlRenderer::surface_reset_target() {
    current_ = phase_;
    use_current();
}

// ---------------------------------------------------------------- frame structure

void SdlRenderer::view_begins(World& w) {
    blend_ = BlendMode::Normal;
    const View& v = w.view();
    SDL_Texture* target = nullptr;
    auto it = textures_.find(view_surface_);
    view_into_own_ = it == textures_.end() || !it->second;
    if (view_into_own_) {
        if (!view_image_ || view_w_ != v.width || view_h_ != v.height) {
            if (view_image_) SDL_DestroyTexture(view_image_);
            view_image_ = new_target(v.width, v.height);
            view_w_ = v.width;
            view_h_ = v.height;
        }
        target = view_image_;
    } else {
        target = it->second;
    }
    phase_ = current_ = Target{target, -pixel(v.x), -pixel(v.y)};
    last_view_ = view_into_own_ ? 0 : view_surface_;
    view_target_w_ = view_target_h_ = 0;
    if (target) SDL_QueryTexture(target, nullptr, nullptr, &view_target_w_, &view_target_h_);
    use_current();
    int c = w.background_color;
    SDL_SetRenderDrawColor(renderer_, red_of(c), green_of(c), blue_of(c), 255);
    SDL_RenderClear(renderer_);
    draw_layers(w, false);
}

bool SdlRenderer::shown_area(int& l, int& t, int& r, int& b) const {
    if (!phase_.texture || current_.texture != phase_.texture) return false;
    l = -phase_.offset_x;
    t = -phase_.offset_y;
    r = l + view_target_w_ - 1;
    b = t + view_target_h_ - 1;
    return true;
}

void SdlRenderer::end_view(World& w) {
    current_ = phase_;
    use_current();
    BlendMode keep = blend_;
    blend_ = BlendMode::Normal;
    draw_layers(w, true);
    if (rain_) draw_rain(w);
    blend_ = keep;
}

void SdlRenderer::begin_gui(World&) {
    phase_ = current_ = Target{};
    use_current();
    pending_clear_ = true;
    if (view_into_own_ && view_image_) stretch_onto_screen(view_image_, SDL_Rect{0, 0, kScreenWidth, kScreenHeight});
    blend_ = BlendMode::Normal;
}

void SdlRenderer::end_gui(World&) {
    current_ = phase_;
    use_current();
    settle();
    SDL_RenderFlush(renderer_);
    if (on_present) on_present(screen_);
}

void SdlRenderer::draw_layers(World& w, bool foreground) {
    int tw, th;
    target_size(tw, th);
    for (int n = 0; n < kBackgroundLayers; ++n) {
        const BackgroundLayer& l = w.background(n);
        if (!l.visible || l.foreground != foreground) continue;
        const BackgroundDef* d = background_def(l.image);
        if (!d || d->image.width <= 0 || d->image.height <= 0) continue;
        SDL_Texture* t = texture_of(d->image, background_key(l.image));
        if (!t) continue;
        prepare(t, 16777215, 1);
        int iw = d->image.width, ih = d->image.height;
        int x0 = pixel(l.x) + current_.offset_x, y0 = pixel(l.y) + current_.offset_y;
        int xs = l.htiled ? tile_start(x0, iw) : x0, ys = l.vtiled ? tile_start(y0, ih) : y0;
        int xe = l.htiled ? tw : x0 + 1, ye = l.vtiled ? th : y0 + 1;
        for (int y = ys; y < ye; y += ih)
            for (int x = xs; x < xe; x += iw) blit(t, nullptr, SDL_Rect{x, y, iw, ih});
    }
}

// A light slanted drizzle: streaks fall 6 pixels and drift 2 pixels left a frame; where each one
// is follows from the frame number alone, so the same game draws the same rain.
void SdlRenderer::draw_rain(World& w) {
    constexpr int kStreaks = 64;
    constexpr int kLength = 5;
    int vw, vh;
    target_size(vw, vh);
    long long t = std::max<long long>(0, w.frame_number());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, red_of(rain_color_), green_of(rain_color_), blue_of(rain_color_), 160);
    int spanx = vw + 2 * kLength, spany = vh + 2 * kLength;
    for (int i = 0; i < kStreaks; ++i) {
        long long y = (i * 37LL + t * 6) % spany - kLength;
        long long x = ((i * 71LL - t * 2) % spanx + spanx) % spanx - kLength;
        SDL_RenderDrawLine(renderer_, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x - 1),
                           static_cast<int>(y + kLength - 1));
    }
}

// ---------------------------------------------------------------- images

SDL_Texture* SdlRenderer::texture_of(const Image& img, uint64_t key) {
    // The images drawn lately are found without the table (its entries never move).
    Recent& r = recent_[key % kRecent];
    if (!r.cached || r.key != key) r = Recent{key, &images_[key]};
    Cached& c = *r.cached;
    if (c.texture && c.pixels == img.rgba.data()) return c.texture;
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.pixels = img.rgba.data();
    if (img.width <= 0 || img.height <= 0) return nullptr;
    std::vector<uint32_t> argb(static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &img.rgba[i * 4];
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    upload(c, argb, img.width, img.height);
    return c.texture;
}

// The texture of the pixels, and what its rows let through (the texture's user data points at it).
void SdlRenderer::upload(Cached& c, const std::vector<uint32_t>& argb, int w, int h) {
    c.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    c.shape.reset();
    if (!c.texture) return;
    SDL_UpdateTexture(c.texture, nullptr, argb.data(), w * 4);
    auto shape = std::make_shared<Shape>();
    shape->w = w;
    shape->h = h;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &argb[static_cast<size_t>(y) * w];
        bool clear = true, solid = true;
        for (int x = 0; x < w; ++x) {
            uint32_t a = row[x] >> 24;
            clear &= a == 0;
            solid &= a == 255;
        }
        Band::Kind k = clear ? Band::Clear : solid ? Band::Solid : Band::Mixed;
        if (shape->bands.empty() || shape->bands.back().kind != k) shape->bands.push_back({y, 0, k});
        shape->bands.back().rows++;
    }
    shape->opaque = shape->bands.size() == 1 && shape->bands[0].kind == Band::Solid;
    // Each band is a blit of its own: worth it for a large image of few bands. A large image
    // keeps its pixels, to be blended onto the screen here.
    bool large = static_cast<int64_t>(w) * h >= kMinBandedPixels;
    if (shape->bands.size() > kMaxBands || !large) shape->bands.clear();
    if (large && !shape->opaque) shape->pixels = argb;
    c.shape = std::move(shape);
    SDL_SetTextureUserData(c.texture, const_cast<Shape*>(c.shape.get()));
}

// The screen is cleared at the first drawing onto it, unless an opaque copy covers it first.
void SdlRenderer::settle() {
    if (!pending_clear_ || current_.texture) return;
    pending_clear_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::variant(const Image& img, uint64_t key, int color, double alpha, int flip, int xscale,
                                  int yscale) {
    Uint8 a = alpha_byte(alpha);
    color &= 0xffffff;
    if (color == 0xffffff && a == 255 && flip == 0 && xscale == 1 && yscale == 1) return texture_of(img, key);
    VariantKey vk{key, color, a, static_cast<uint8_t>(flip), static_cast<uint8_t>(xscale), static_cast<uint8_t>(yscale)};
    auto it = variants_.find(vk);
    if (it != variants_.end()) {
        if (it->second.pixels == img.rgba.data()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        variants_.erase(it);
    }
    if (variants_.size() >= kMaxVariants) {
        for (auto& [k, c] : variants_) SDL_DestroyTexture(c.texture);
        variants_.clear();
    }
    if (img.width <= 0 || img.height <= 0) return nullptr;
    // The same arithmetic as SDL's own colour and alpha modulation; a scaled pixel (x, y) takes
    // the image's (x / xscale, y / yscale), as SDL's nearest-pixel scaling does.
    const unsigned mod[4] = {red_of(color), green_of(color), blue_of(color), a};
    int w = img.width * xscale, h = img.height * yscale;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int fx = x / xscale, fy = y / yscale;
            int sx = (flip & SDL_FLIP_HORIZONTAL) ? img.width - 1 - fx : fx;
            int sy = (flip & SDL_FLIP_VERTICAL) ? img.height - 1 - fy : fy;
            const uint8_t* p = img.at(sx, sy);
            uint32_t c[4];
            for (int k = 0; k < 4; ++k) c[k] = p[k] * mod[k] / 255;
            argb[static_cast<size_t>(y) * w + x] = (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
        }
    Cached c{img.rgba.data(), nullptr, nullptr};
    upload(c, argb, w, h);
    if (!c.texture) return nullptr;
    return (variants_[vk] = std::move(c)).texture;
}

// An opaque stretched copy onto the screen, done here: SDL's scaled software blit is slow. The
// screen's pixels are written directly once SDL has finished what it was asked before.
bool SdlRenderer::stretch_onto_screen(SDL_Texture* src, const SDL_Rect& dst) {
    int sw = 0, sh = 0;
    if (current_.texture || SDL_QueryTexture(src, nullptr, nullptr, &sw, &sh) != 0 || dst.w <= 0 || dst.h <= 0)
        return false;
    copy_buffer_.resize(static_cast<size_t>(sw) * sh);
    SDL_SetRenderTarget(renderer_, src);
    int read = SDL_RenderReadPixels(renderer_, nullptr, kFormat, copy_buffer_.data(), sw * 4);
    use_current();
    if (read != 0) return false;
    int x0 = std::max(0, dst.x), x1 = std::min(kScreenWidth, dst.x + dst.w);
    int y0 = std::max(0, dst.y), y1 = std::min(kScreenHeight, dst.y + dst.h);
    if (x0 >= x1 || y0 >= y1) return true;
    if (x0 == 0 && y0 == 0 && x1 == kScreenWidth && y1 == kScreenHeight) pending_clear_ = false;
    else settle();
    SDL_RenderFlush(renderer_);
    // Unclipped rows widened a whole number of times (the view's 3 times) need no column table.
    int whole_factor = x0 == dst.x && x1 == dst.x + dst.w && dst.w % sw == 0 ? dst.w / sw : 0;
    std::vector<int>& cols = stretch_columns_;
    cols.clear();
    if (whole_factor == 0)
        for (int x = x0; x < x1; ++x) cols.push_back(static_cast<int>(int64_t{x - dst.x} * sw / dst.w));
    auto* base = static_cast<uint8_t*>(screen_->pixels);
    auto row_at = [&](int y) { return reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * screen_->pitch) + x0; };
    // Each source row is widened once, into the first screen row that shows it, and copied into
    // the others (the view's 3 times: written into all of them at once).
    for (int y = y0; y < y1;) {
        int sy = static_cast<int>(int64_t{y - dst.y} * sh / dst.h);
        int last = y;
        while (last + 1 < y1 && static_cast<int>(int64_t{last + 1 - dst.y} * sh / dst.h) == sy) ++last;
        const uint32_t* from = &copy_buffer_[static_cast<size_t>(sy) * sw];
        if (whole_factor == 3) {
            widen_three(from, sw, row_at(y), last - y + 1, screen_->pitch);
        } else {
            uint32_t* row = row_at(y);
            if (whole_factor > 0) {
                uint32_t* out = row;
                for (int i = 0; i < sw; ++i, out += whole_factor) std::fill(out, out + whole_factor, from[i]);
            } else {
                for (size_t i = 0; i < cols.size(); ++i) row[i] = from[cols[i]];
            }
            for (int k = y + 1; k <= last; ++k) std::copy(row, row + (x1 - x0), row_at(k));
        }
        y = last + 1;
    }
    return true;
}

// Every pixel of `from` three times over, into `rows` rows `pitch` bytes apart.
void SdlRenderer::widen_three(const uint32_t* from, int n, uint32_t* to, int rows, int pitch) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i a = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
        __m128i b = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1));
        __m128i c = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2));
        auto* out = reinterpret_cast<uint8_t*>(to + 3 * i);
        for (int r = 0; r < rows; ++r, out += pitch) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), b);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), c);
        }
    }
#endif
    for (; i < n; ++i) {
        auto* out = reinterpret_cast<uint8_t*>(to + 3 * i);
        for (int r = 0; r < rows; ++r, out += pitch) {
            auto* p = reinterpret_cast<uint32_t*>(out);
            p[0] = p[1] = p[2] = from[i];
        }
    }
}

// Drawn as it is, an opaque pixel blends to itself and a clear one leaves what is below: an opaque
// image is copied, which is many times faster, and a large one of few bands drawn band by band.
void SdlRenderer::prepare(SDL_Texture* t, int color, double alpha) {
    settle();
    Uint8 a = alpha_byte(alpha);
    SDL_SetTextureColorMod(t, red_of(color), green_of(color), blue_of(color));
    SDL_SetTextureAlphaMod(t, a);
    plain_ = blend_ == BlendMode::Normal && (color & 0xffffff) == 0xffffff && a == 255;
    const auto* shape = plain_ ? static_cast<const Shape*>(SDL_GetTextureUserData(t)) : nullptr;
    SDL_SetTextureBlendMode(t, shape && shape->opaque ? SDL_BLENDMODE_NONE : sdl_blend(blend_));
}

void SdlRenderer::blit(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst) {
    const auto* shape = plain_ ? static_cast<const Shape*>(SDL_GetTextureUserData(t)) : nullptr;
    SDL_Rect from = src ? *src : SDL_Rect{0, 0, shape ? shape->w : 0, shape ? shape->h : 0};
    if (!shape || shape->bands.empty() || from.w != dst.w || from.h != dst.h) {
        SDL_RenderCopy(renderer_, t, src, &dst);
        return;
    }
    for (const Band& band : shape->bands) {
        int top = std::max(from.y, band.top), bottom = std::min(from.y + from.h, band.top + band.rows);
        if (top >= bottom || band.kind == Band::Clear) continue;
        SDL_SetTextureBlendMode(t, band.kind == Band::Solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect part{from.x, top, from.w, bottom - top}, to{dst.x, dst.y + (top - from.y), dst.w, bottom - top};
        SDL_RenderCopy(renderer_, t, &part, &to);
    }
}

// ---------------------------------------------------------------- primitives

// A sprite pixel (sx, sy) covers the room square from the origin pixel plus (sx - xorigin) *
// xscale to (sx + 1 - xorigin) * xscale (the same for y), turned counter-clockwise about the
// origin pixel: exactly what the collision masks cover.
void SdlRenderer::sprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double angle,
                         int color, double alpha) {
    const SpriteDef* d = sprite_def(s);
    if (!d || d->frames.empty() || xscale == 0 || yscale == 0) return;
    if (alpha <= 0 && blend_ != BlendMode::Opaque) return;
    int f = wrap_frame(frame, static_cast<int>(d->frames.size()));
    const Image& img = d->frames[static_cast<size_t>(f)];
    double ax = std::abs(xscale), ay = std::abs(yscale);
    int left = scaled((xscale > 0 ? -d->xorigin : -(img.width - d->xorigin)) * ax);
    int top = scaled((yscale > 0 ? -d->yorigin : -(img.height - d->yorigin)) * ay);
    int ox = pixel(x) + current_.offset_x, oy = pixel(y) + current_.offset_y;
    SDL_Rect dst{ox + left, oy + top, scaled(img.width * ax), scaled(img.height * ay)};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (angle == 0 ? misses_target(dst) : misses_target(turning_reach(dst, -left, -top))) return;
    int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    // Unturned, the mirroring is baked into the image too, and so is a small whole-number scale:
    // the image is drawn at its final size.
    int bx = 1, by = 1;
    if (angle == 0 && ax == std::floor(ax) && ay == std::floor(ay) && ax <= kMaxBakedScale && ay <= kMaxBakedScale &&
        dst.w * dst.h <= kMaxBakedPixels) {
        bx = static_cast<int>(ax);
        by = static_cast<int>(ay);
    }
    SDL_Texture* t = variant(img, sprite_key(s, f), color, alpha, angle == 0 ? flip : 0, bx, by);
    if (!t) return;
    prepare(t, 16777215, 1);
    if (angle == 0) {
        if (!blend_image_onto_screen(t, dst)) blit(t, nullptr, dst);
        return;
    }
    SDL_Point centre{-left, -top};
    SDL_RenderCopyEx(renderer_, t, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::sprite_part(SpriteId s, int frame, int left, int top, int w, int h, double x, double y,
                              double xscale, double yscale, int color, double alpha) {
    const SpriteDef* d = sprite_def(s);
    if (!d || d->frames.empty() || xscale == 0 || yscale == 0) return;
    if (alpha <= 0 && blend_ != BlendMode::Opaque) return;
    int f = wrap_frame(frame, static_cast<int>(d->frames.size()));
    const Image& img = d->frames[static_cast<size_t>(f)];
    // Clip the part to the frame, moving its destination with it.
    int l = std::max(0, left), t = std::max(0, top);
    int r = std::min(img.width, left + w), b = std::min(img.height, top + h);
    if (r <= l || b <= t) return;
    double ax = std::abs(xscale), ay = std::abs(yscale);
    SDL_Rect src{l, t, r - l, b - t};
    SDL_Rect dst{pixel(x) + current_.offset_x + scaled((l - left) * ax), pixel(y) + current_.offset_y + scaled((t - top) * ay),
                 scaled(src.w * ax), scaled(src.h * ay)};
    if (dst.w <= 0 || dst.h <= 0 || misses_target(dst)) return;
    SDL_Texture* tex = variant(img, sprite_key(s, f), color, alpha, 0);
    if (!tex) return;
    prepare(tex, 16777215, 1);
    int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    if (!flip) blit(tex, &src, dst);
    else SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
    int l = pixel(std::min(x1, x2)) + current_.offset_x, r = pixel(std::max(x1, x2)) + current_.offset_x;
    int t = pixel(std::min(y1, y2)) + current_.offset_y, b = pixel(std::max(y1, y2)) + current_.offset_y;
    SDL_Rect rc{l, t, r - l + 1, b - t + 1};
    settle();
    if (!outline && blend_ == BlendMode::Normal && !current_.texture) {
        blend_onto_screen(rc, color, alpha);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, sdl_blend(blend_));
    SDL_SetRenderDrawColor(renderer_, red_of(color), green_of(color), blue_of(color), alpha_byte(alpha));
    if (outline) SDL_RenderDrawRect(renderer_, &rc);
    else SDL_RenderFillRect(renderer_, &rc);
}

// A blended fill of the screen, written here (SDL's own takes many times as long) with SDL's very
// arithmetic: each channel c becomes c * (255 - a) / 255 + colour * a / 255, alpha a + alpha of
// the pixel * (255 - a) / 255, every division rounding down.
void SdlRenderer::blend_onto_screen(const SDL_Rect& rc, int color, double alpha) {
    int x0 = std::max(0, rc.x), x1 = std::min(kScreenWidth, rc.x + rc.w);
    int y0 = std::max(0, rc.y), y1 = std::min(kScreenHeight, rc.y + rc.h);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_RenderFlush(renderer_);
    unsigned a = alpha_byte(alpha), inva = 255 - a;
    auto div255 = [](unsigned v) { return (v + 1 + (v >> 8)) >> 8; };  // v / 255 for v up to 255 * 255
    // The bytes of a pixel in memory: blue, green, red, alpha.
    uint8_t add[16];
    for (int k = 0; k < 16; k += 4) {
        add[k] = static_cast<uint8_t>(div255(blue_of(color) * a));
        add[k + 1] = static_cast<uint8_t>(div255(green_of(color) * a));
        add[k + 2] = static_cast<uint8_t>(div255(red_of(color) * a));
        add[k + 3] = static_cast<uint8_t>(a);
    }
    auto* base = static_cast<uint8_t*>(screen_->pixels);
    size_t len = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = base + static_cast<size_t>(y) * screen_->pitch + static_cast<size_t>(x0) * 4;
        size_t i = 0;
        for (; i + 16 <= len; i += 16)
            for (size_t k = 0; k < 16; ++k) p[i + k] = static_cast<uint8_t>(div255(p[i + k] * inva) + add[k]);
        for (; i < len; ++i) p[i] = static_cast<uint8_t>(div255(p[i] * inva) + add[i & 15]);
    }
}

// A large image drawn as it is onto the screen, blended here with the very arithmetic of SDL's
// own blit (a test holds the two to the same pixels): for a channel c of the image over d, with
// the image's alpha a, c * a / 256 + d * (255 - a) / 256 each rounding down, the alpha taking
// a * 255 / 256 for its c * a; a clear pixel leaves d and an opaque one is copied. False when
// this is not such a draw.
bool SdlRenderer::blend_image_onto_screen(SDL_Texture* t, const SDL_Rect& dst) {
    const auto* shape = plain_ && !current_.texture ? static_cast<const Shape*>(SDL_GetTextureUserData(t)) : nullptr;
    if (!shape || shape->pixels.empty() || dst.w != shape->w || dst.h != shape->h) return false;
    int x0 = std::max(0, dst.x), x1 = std::min(kScreenWidth, dst.x + dst.w);
    int y0 = std::max(0, dst.y), y1 = std::min(kScreenHeight, dst.y + dst.h);
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer_);
    auto* base = static_cast<uint8_t*>(screen_->pixels);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = &shape->pixels[static_cast<size_t>(y - dst.y) * shape->w + (x0 - dst.x)];
        auto* to = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * screen_->pitch) + x0;
        blend_row(from, to, x1 - x0);
    }
    return true;
}

void SdlRenderer::blend_row(const uint32_t* from, uint32_t* to, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255);
    // The alpha lane of the image's multiplier is 255 (the pixel's alpha times itself is not what
    // is taken): the other lanes take the pixel's alpha.
    const __m128i alpha_lane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i a32 = _mm_srli_epi32(s, 24);
        __m128i clear = _mm_cmpeq_epi32(a32, zero), solid = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        // Each pixel's alpha in its four 16-bit lanes.
        __m128i a16 = _mm_packs_epi32(a32, a32);  // a0 a1 a2 a3 a0 a1 a2 a3
        __m128i lo_a = _mm_unpacklo_epi16(a16, a16);  // a0 a0 a1 a1 a2 a2 a3 a3
        __m128i a_lo = _mm_unpacklo_epi32(lo_a, lo_a);  // a0 x4, a1 x4
        __m128i a_hi = _mm_unpackhi_epi32(lo_a, lo_a);  // a2 x4, a3 x4
        auto mix = [&](__m128i sp, __m128i dp, __m128i a) {
            __m128i sa = _mm_or_si128(_mm_andnot_si128(alpha_lane, a), _mm_and_si128(alpha_lane, ones));
            __m128i da = _mm_sub_epi16(ones, a);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, sa), 8), _mm_srli_epi16(_mm_mullo_epi16(dp, da), 8));
        };
        __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a_lo);
        __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a_hi);
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = from[i], d = to[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            to[i] = s;
            continue;
        }
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sc = shift == 24 ? 255 : a, c = (s >> shift) & 255, dc = (d >> shift) & 255;
            out |= (((c * sc) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
        }
        to[i] = out;
    }
}

void SdlRenderer::background(BackgroundId b, double x, double y, double alpha) {
    const BackgroundDef* d = background_def(b);
    if (!d) return;
    SDL_Texture* t = variant(d->image, background_key(b), 16777215, alpha, 0);
    if (!t) return;
    prepare(t, 16777215, 1);
    blit(t, nullptr,
         SDL_Rect{pixel(x) + current_.offset_x, pixel(y) + current_.offset_y, d->image.width, d->image.height});
}

void SdlRenderer::surface(SurfaceId s, double x, double y, double w, double h, double alpha) {
    auto it = textures_.find(s);
    if (it == textures_.end() || !it->second || it->second == current_.texture) return;
    SDL_Rect dst{pixel(x) + current_.offset_x, pixel(y) + current_.offset_y, scaled(w), scaled(h)};
    if (blend_ == BlendMode::Opaque && alpha_byte(alpha) == 255 && stretch_onto_screen(it->second, dst)) return;
    prepare(it->second, 16777215, alpha);
    blit(it->second, nullptr, dst);
}

void SdlRenderer::text(FontId f, double x, double y, const std::string& str, HAlign h, VAlign v, int color,
                       double alpha) {
    const FontDef* fd = font_def(f);
    const SpriteDef* d = fd ? sprite_def(fd->glyphs) : nullptr;
    if (!d || d->frames.empty()) return;
    if (alpha <= 0 && blend_ != BlendMode::Opaque) return;
    layout_text(glyphs_, f, x, y, str, h, v);
    for (const PlacedGlyph& g : glyphs_) {
        int fr = wrap_frame(g.frame, static_cast<int>(d->frames.size()));
        const Image& img = d->frames[static_cast<size_t>(fr)];
        SDL_Texture* t = variant(img, sprite_key(fd->glyphs, fr), color, alpha, 0);
        if (!t) continue;
        prepare(t, 16777215, 1);
        blit(t, nullptr, SDL_Rect{g.x + current_.offset_x, g.y + current_.offset_y, img.width, img.height});
    }
}

// ---------------------------------------------------------------- reading pixels

uint32_t SdlRenderer::read(SDL_Texture* t, int w, int h, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    uint32_t px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderReadPixels(renderer_, &r, kFormat, &px, 4);
    use_current();
    return px;
}

uint32_t SdlRenderer::screen_pixel(int x, int y) {
    if (!current_.texture) settle();
    return read(nullptr, kScreenWidth, kScreenHeight, x, y);
}

uint32_t SdlRenderer::view_pixel(int x, int y) {
    if (last_view_ == 0) return view_image_ ? read(view_image_, view_w_, view_h_, x, y) : 0;
    return surface_pixel(last_view_, x, y);
}

uint32_t SdlRenderer::surface_pixel(SurfaceId s, int x, int y) {
    auto it = textures_.find(s);
    if (it == textures_.end() || !it->second) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    return read(it->second, w, h, x, y);
}

}  // namespace rt
