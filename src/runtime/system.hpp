// Small services of the system the game runs on: the display's size, the operating-system type
// and opening a web page. Headless runs answer plainly: the display is the 960 by 640 screen and
// no page is ever opened.
#pragma once

#include <string>

namespace rt {

struct DisplaySize {
    int width = 960;
    int height = 640;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual DisplaySize display_size() const { return {}; }
    // Opens an address in the system browser; false when it was refused or could not be opened.
    virtual bool open_url(const std::string&) { return false; }
};

// The services in use: the window's while it runs, else the headless ones.
SystemServices& system_services();
void set_system_services(SystemServices* s);  // null: back to the headless ones

DisplaySize display_size();
// "linux", "windows", "macos", "android", "ios" or "unknown".
std::string os_type();
// Only https addresses are ever opened: anything else is refused and answers false.
bool open_url(const std::string& url);
// An https address with a host and no blanks or control characters.
bool is_openable_url(const std::string& url);

}  // namespace rt
