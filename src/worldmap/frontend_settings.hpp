// The front end's settings, in one place: the game's store page (opened by the title banner) and
// the advert unit handed to the advert service. Both are placeholders until the game is published.
#pragma once

namespace velto::settings {

inline constexpr const char* kStorePage = "https://store.velto.example/";
inline constexpr const char* kAdvertUnit = "velto-interstitial";

}  // namespace velto::settings
