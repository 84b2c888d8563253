/*
 * Translates SDL key codes into the runtime's keys and fits the fixed-size overlay into a window.
 * The Letterbox that fit returns holds the overlay's place in window pixels, and to_overlay uses
 * it to turn a window position back into overlay coordinates, so a resized window needs a new fit.
 */
#include "sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include "draw.hpp"

namespace rt {

namespace {

struct KeyName {
    SDL_Keycode sym;
    Key key;
};

constexpr KeyName kKeys[] = {
    {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},       {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},   {SDLK_RCTRL, Key::Control}, {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},        {SDLK_DELETE, Key::Delete}, {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},    {SDLK_KP_ENTER, Key::Enter}, {SDLK_AC_BACK, Key::Back},
    {SDLK_ESCAPE, Key::Escape},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
};

Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

}  // namespace

std::optional<Key> key_from_sdl(SDL_Keycode sym, SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_AC_BACK) return Key::Back;
    for (const KeyName& k : kKeys)
        if (k.sym == sym) return k.key;
    // SDL's letter codes are consecutive and offset relies on Key's being so too: SDLK_c is 2 past
    // SDLK_a and gives Key::A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(Key::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(Key::Num0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(Key::F1, sym - SDLK_F1);
    return std::nullopt;
}

Letterbox Letterbox::fit(int window_w, int window_h) {
    Letterbox b;
    // An empty window keeps the default 960 by 640, so to_overlay does not divide by zero.
    if (window_w <= 0 || window_h <= 0) return b;
    // A 1920 by 1080 window gives min(2, 1.6875), so the overlay is 1620 by 1080 at x 150, y 0.
    double scale = std::min(static_cast<double>(window_w) / kScreenWidth, static_cast<double>(window_h) / kScreenHeight);
    b.w = std::max(1, static_cast<int>(std::lround(kScreenWidth * scale)));
    b.h = std::max(1, static_cast<int>(std::lround(kScreenHeight * scale)));
    b.x = (window_w - b.w) / 2;
    b.y = (window_h - b.h) / 2;
    return b;
}

void Letterbox::to_overlay(double wx, double wy, double& ox, double& oy) const {
    ox = (wx - x) * kScreenWidth / w;
    oy = (wy - y) * kScreenHeight / h;
}

}  // namespace rt
