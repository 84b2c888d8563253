// The spots of the world map that others read: the level and castle panels.
#pragma once

#include <string>

#include "runtime/runtime.hpp"

namespace velto {

// `panelstate` of a panel's entry: bit 0 beaten, bit 1 checkpoint held.
struct PanelParent : rt::Instance {
    std::string levelname = "Undefined";
    int myroom = 0, midwayroom = 0;  // roomnumbers
    int beaten = 0;
    int varmidway = 0;

    int panelstate() const { return beaten + 2 * varmidway; }
    void store_progress();
};

struct LevelPanel : PanelParent {
    int levelnumb = 1;
};

}  // namespace velto
