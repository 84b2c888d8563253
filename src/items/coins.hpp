// The ice blocks: `icecoin` holds a coin, its kind `icemuncher` a blue plant. Fire melts them through
// their operation `melt`.
#pragma once

#include "stage/terrain.hpp"

namespace velto {

struct IceCoin : Piece {
    static constexpr int melt_event = 0;

    rt::InstanceId slippery;   // the ice on its face, which goes with it
    rt::InstanceId mymuncher;  // `icemuncher`: the plant it left

    void create();
    void removed();
    void melt();
    void melt_to_plant();
};

}  // namespace velto
