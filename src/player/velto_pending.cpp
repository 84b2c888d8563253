// The hero's movement in water, on vines and nets and against walls, still to be completed:
// swimming (`swimstep`) and climbing with the wall cling (`climbstep`, `clingstep`, and Up held,
// which starts a climb). Until then these frames leave him as he is; the file goes when they come.
#include "player/velto.hpp"

namespace velto {

void Velto::swimstep() {}
void Velto::climbstep() {}
void Velto::clingstep() {}
void Velto::upheld() {}

}  // namespace velto
