// Stand-in for the device layer until it is built: no window, no screenshots.
#include <cstdio>

#include "draw.hpp"
#include "platform.hpp"

namespace rt {

int run_window(World&, const Options&) {
    std::fprintf(stderr, "velto: this build has no window; use --headless\n");
    return 1;
}

std::unique_ptr<Renderer> make_offscreen_renderer() { return nullptr; }

std::string save_screenshot(Renderer&, const std::string&) { return "screenshots are not available in this build"; }

}  // namespace rt
