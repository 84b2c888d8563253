// The front end's settings, read from data/settings.txt: the game's store page (opened by the
// title banner) and the advert unit handed to the advert service.
#pragma once

#include <string>

#include "runtime/runtime.hpp"

namespace velto::settings {

inline const std::string& store_page() { return rt::setting("store_page"); }
inline const std::string& advert_unit() { return rt::setting("advert_unit"); }

}  // namespace velto::settings
