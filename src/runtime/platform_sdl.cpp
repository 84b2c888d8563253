// The window: SDL2 video, input and audio around the world's frame loop, 60 frames a second.
// The picture is drawn by the same software renderer that headless screenshots use and shown
// scaled to the window with its proportions kept.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "files.hpp"
#include "platform.hpp"
#include "runner.hpp"
#include "sdl_audio.hpp"
#include "sdl_input.hpp"
#include "sdl_renderer.hpp"
#include "system.hpp"
#include "world.hpp"

namespace rt {

namespace {

// The touch id of the left mouse button; SDL's finger ids are never negative.
constexpr int64_t kMouseTouch = -1;

// The picture is made in memory and written with every error seen, a full disk included (the
// image library's own file writing does not report one).
std::string write_png(SDL_Surface* s, const std::string& path) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return SDL_GetError();
    // Room for the picture uncompressed and then some: a PNG is never larger.
    std::string png(static_cast<size_t>(rgb->pitch) * static_cast<size_t>(rgb->h) * 2 + 65536, '\0');
    SDL_RWops* mem = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    int r = mem ? IMG_SavePNG_RW(rgb, mem, 0) : -1;
    Sint64 size = mem ? SDL_RWtell(mem) : -1;
    std::string err = r == 0 && size > 0 ? std::string() : std::string(IMG_GetError());
    if (mem) SDL_RWclose(mem);
    SDL_FreeSurface(rgb);
    if (!err.empty()) return err;
    png.resize(static_cast<size_t>(size));
    return write_whole_file(path, png);
}

long long env_number(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return -1;
    char* end = nullptr;
    long long n = std::strtoll(v, &end, 10);
    return end && *end == 0 && n > 0 ? n : -1;
}

class WindowServices : public SystemServices {
public:
    explicit WindowServices(SDL_Window* w) : window_(w) {}
    DisplaySize display_size() const override {
        SDL_DisplayMode m;
        int d = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDesktopDisplayMode(d < 0 ? 0 : d, &m) != 0) return {};
        return {m.w, m.h};
    }
    // rt::open_url has already refused anything but an https address.
    bool open_url(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

private:
    SDL_Window* window_;
};

class Window {
public:
    bool open(bool fullscreen) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = SDL_CreateWindow("velto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                   flags);
        if (!window_) return false;
        fullscreen_ = fullscreen;
        shown_ = SDL_CreateRenderer(window_, -1, 0);
        return shown_ && make_texture();
    }
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (shown_) SDL_DestroyRenderer(shown_);
        if (window_) SDL_DestroyWindow(window_);
    }

    SDL_Window* sdl() const { return window_; }
    void toggle_fullscreen() {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    bool make_texture() {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(shown_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        return texture_ != nullptr;
    }

    // Where the overlay lies in window coordinates (those of mouse events).
    Letterbox box_in_window() const {
        int w, h;
        SDL_GetWindowSize(window_, &w, &h);
        return Letterbox::fit(w, h);
    }

    // Shows the finished screen; when asked, first keeps what the window shows in a PNG.
    void present(SDL_Surface* screen) {
        if (!texture_) return;
        SDL_UpdateTexture(texture_, nullptr, screen->pixels, screen->pitch);
        int ow, oh;
        SDL_GetRendererOutputSize(shown_, &ow, &oh);
        Letterbox b = Letterbox::fit(ow, oh);
        SDL_SetRenderDrawColor(shown_, 0, 0, 0, 255);
        SDL_RenderClear(shown_);
        SDL_Rect dst{b.x, b.y, b.w, b.h};
        SDL_RenderCopy(shown_, texture_, nullptr, &dst);
        if (!capture_to.empty()) {
            capture(dst);
            capture_to.clear();
        }
        SDL_RenderPresent(shown_);
    }

    std::string capture_to;
    std::string capture_error;

private:
    void capture(const SDL_Rect& r) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            capture_error = SDL_GetError();
            return;
        }
        if (SDL_RenderReadPixels(shown_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
            capture_error = SDL_GetError();
        else
            capture_error = write_png(s, capture_to);
        SDL_FreeSurface(s);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* shown_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool fullscreen_ = false;
};

// Turns SDL's events into the world's raw input.
class EventPump {
public:
    EventPump(World& w, Window& win, SdlRenderer& r) : world_(w), window_(win), renderer_(r) {}

    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

private:
    void key(Key k, bool down) {
        if (down) held_.insert(k);
        else held_.erase(k);
        world_.input().device_key(k, down);
    }
    void touch(int64_t id, double wx, double wy, bool down) {
        double x, y;
        window_.box_in_window().to_overlay(wx, wy, x, y);
        world_.input().device_touch(id, x, y, down);
    }
    void finger(const SDL_TouchFingerEvent& f, bool down) {
        int w, h;
        SDL_GetWindowSize(window_.sdl(), &w, &h);
        touch(static_cast<int64_t>(f.fingerId), f.x * w, f.y * h, down);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: world_.end_game(); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) window_.toggle_fullscreen();
                if (auto k = key_from_sdl(e.key.keysym.sym, e.key.keysym.scancode)) key(*k, down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches come as finger events; SDL's mouse copies of them are left out.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
                touch(kMouseTouch, e.button.x, e.button.y, mouse_down_);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && mouse_down_) touch(kMouseTouch, e.motion.x, e.motion.y, true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: finger(e.tfinger, true); break;
            case SDL_FINGERUP: finger(e.tfinger, false); break;
            case SDL_WINDOWEVENT:
                // Keys let go while another window has the focus would otherwise stay held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    for (Key k : std::set<Key>(held_)) key(k, false);
                    if (mouse_down_) touch(kMouseTouch, 0, 0, false);
                    mouse_down_ = false;
                }
                break;
            case SDL_RENDER_TARGETS_RESET: renderer_.lose_surfaces(); break;
            case SDL_RENDER_DEVICE_RESET:
                renderer_.lose_surfaces();
                window_.make_texture();
                break;
            default: break;
        }
    }

    World& world_;
    Window& window_;
    SdlRenderer& renderer_;
    std::set<Key> held_;
    bool mouse_down_ = false;
};

// Runs the world's frames at 60 a second by the performance counter, never trying to catch up
// more than a few frames after a stall.
class FrameClock {
public:
    FrameClock() : period_(SDL_GetPerformanceFrequency() / 60.0), next_(static_cast<double>(SDL_GetPerformanceCounter())) {}
    void wait() {
        next_ += period_;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now - next_ > 5 * period_) next_ = now;
        while ((now = static_cast<double>(SDL_GetPerformanceCounter())) < next_) {
            double ms = (next_ - now) * 1000.0 / SDL_GetPerformanceFrequency();
            if (ms > 2) SDL_Delay(static_cast<Uint32>(ms - 1));
        }
    }

private:
    double period_;
    double next_;
};

}  // namespace

int run_window(World& w, const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velto: cannot start the video: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        Window window;
        SdlRenderer drawing;
        if (!window.open(o.fullscreen) || !drawing.ok()) {
            std::fprintf(stderr, "velto: cannot open the window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        WindowServices services(window.sdl());
        SdlAudioDevice sound;
        if (sound.open()) {
            w.audio().set_device(&sound);
            sound.set_gain(w.audio().gain());
        }
        drawing.on_present = [&](SDL_Surface* s) { window.present(s); };
        w.set_renderer(&drawing);
        set_system_services(&services);

        // For the window's own test: stop after so many frames, keeping the last one shown.
        long long stop_after = env_number("VELTO_WINDOW_FRAMES");
        const char* shot = std::getenv("VELTO_WINDOW_SHOT");

        EventPump events(w, window, drawing);
        FrameClock clock;
        for (long long frames = 0; !w.ended();) {
            events.pump();
            if (stop_after > 0 && frames + 1 == stop_after && shot && *shot) window.capture_to = shot;
            w.run_frame();
            if (stop_after > 0 && ++frames >= stop_after) break;
            clock.wait();
        }
        if (!window.capture_error.empty()) {
            std::fprintf(stderr, "velto: %s: %s\n", shot, window.capture_error.c_str());
            code = 1;
        }
        set_system_services(nullptr);
        w.set_renderer(nullptr);
        w.audio().set_device(nullptr);
    }
    SDL_Quit();
    return code;
}

std::unique_ptr<Renderer> make_offscreen_renderer() {
    auto r = std::make_unique<SdlRenderer>();
    if (!r->ok()) return nullptr;
    return r;
}

std::string save_screenshot(Renderer& r, const std::string& path) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&r);
    if (!sdl) return "this renderer keeps no pixels";
    return write_png(sdl->screen(), path);
}

}  // namespace rt
