// From the device to the input model: SDL keys to the runtime's keys, and window pixels to the
// 960 by 640 screen overlay, which the window shows scaled to fit with its proportions kept.
#pragma once

#include <SDL.h>

#include <optional>

#include "input.hpp"

namespace rt {

// Both Shifts are Shift, both Controls Control, both Alts Alt; the Back key of phones and remote
// controls is Back. Keys the game has no name for give nullopt.
std::optional<Key> key_from_sdl(SDL_Keycode sym, SDL_Scancode scancode);

// Where the overlay lies in a window of the given size: as large as fits, centred, with bars on
// the two other sides.
struct Letterbox {
    int x = 0, y = 0, w = 960, h = 640;

    static Letterbox fit(int window_w, int window_h);
    // A window pixel in overlay pixels (outside the overlay gives values beyond its edges).
    void to_overlay(double wx, double wy, double& ox, double& oy) const;
};

}  // namespace rt
