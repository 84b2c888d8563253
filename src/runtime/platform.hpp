// The device side: the real window with its renderer, audio and input devices, and the software
// renderer that headless screenshots use.
#pragma once

#include <memory>
#include <string>

namespace rt {

class World;
class Renderer;
struct Options;

// Opens the window and runs frames at 60 a second until the game ends or the window closes.
int run_window(World& w, const Options& o);

// A renderer that draws into memory exactly as the window does; null if it cannot be made.
std::unique_ptr<Renderer> make_offscreen_renderer();

// Writes what the screen shows now as a PNG; error text or "".
std::string save_screenshot(Renderer& r, const std::string& path);

}  // namespace rt
