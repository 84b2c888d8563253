/*
 * Puts the game's questions about its host system through one replaceable services object, with a
 * built-in default when none is set. A web address must pass a text check before it reaches that
 * object, and the system's name is fixed when the program is compiled.
 */
#include "system.hpp"

#include <cctype>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rt {

namespace {
SystemServices*& current() {
    static SystemServices* s = nullptr;
    return s;
}
}  // namespace

SystemServices& system_services() {
    static SystemServices headless;
    return current() ? *current() : headless;
}

void set_system_services(SystemServices* s) { current() = s; }

DisplaySize display_size() { return system_services().display_size(); }

std::string os_type() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "ios";
#else
    return "macos";
#endif
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

bool is_openable_url(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // The host must follow at once.
    char first = url[scheme.size()];
    if (first == '/' || first == '?' || first == '#' || first == '@') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool open_url(const std::string& url) {
    if (!is_openable_url(url)) return false;
    return system_services().open_url(url);
}

}  // namespace rt
