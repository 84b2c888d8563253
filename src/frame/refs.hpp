// Names of the classes that many subsystems test for, found once registration is complete.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::cls {

// These handles let the game's code test for, find or create instances of a class without
// repeating its name at each use: the boot hook creates `persistent` through one, and the
// boomerang leaves `smoke` through another. As `inline const` variables they are one object per
// name across all files that include them. The string ties a handle to its registration, so a
// renamed class must change in both places.
inline const rt::ClassRef persistent{"persistent"};
inline const rt::ClassRef camera{"camera"};
inline const rt::ClassRef musicplayer{"musicplayer"};
inline const rt::ClassRef veltostart{"veltostart"};
inline const rt::ClassRef velto{"velto"};
// While one exists the auto scroller stands still, and it puts one in the hero's place when he is
// crushed or lost.
inline const rt::ClassRef deadvelto{"deadvelto"};
inline const rt::ClassRef warpvelto{"warpvelto"};
inline const rt::ClassRef goalvelto{"goalvelto"};
inline const rt::ClassRef doorvelto{"doorvelto"};
inline const rt::ClassRef warpnoteblock{"warpnoteblock"};
inline const rt::ClassRef jumpspawn{"jumpspawn"};
inline const rt::ClassRef vinespawn{"vinespawn"};
inline const rt::ClassRef autoscroll{"autoscroll"};
inline const rt::ClassRef classicscroll{"classicscroll"};
inline const rt::ClassRef slider{"slider"};
inline const rt::ClassRef invincibility{"invincibility"};
inline const rt::ClassRef reserveitem{"reserveitem"};
inline const rt::ClassRef pauseshade{"pauseshade"};
inline const rt::ClassRef midwayspot{"midwayspot"};
inline const rt::ClassRef parenemy{"parenemy"};
inline const rt::ClassRef parenemy2{"parenemy2"};
inline const rt::ClassRef parenemyactive{"parenemyactive"};
inline const rt::ClassRef deactivation{"deactivation"};
inline const rt::ClassRef parcarry{"parcarry"};
inline const rt::ClassRef holdparent{"holdparent"};
inline const rt::ClassRef parblock{"parblock"};
inline const rt::ClassRef parprojectile{"parprojectile"};
inline const rt::ClassRef parboss{"parboss"};
inline const rt::ClassRef enemy_dead{"enemy_dead"};
inline const rt::ClassRef smoke{"smoke"};
inline const rt::ClassRef explosion{"explosion"};
inline const rt::ClassRef blockbumper{"blockbumper"};
inline const rt::ClassRef drubo{"drubo"};
inline const rt::ClassRef tumbelshoe{"tumbelshoe"};
inline const rt::ClassRef shell{"shell"};
inline const rt::ClassRef shell_cave{"shell_cave"};
// A C++ name cannot begin with a digit, so only the string keeps the registered spelling.
inline const rt::ClassRef oneuppts{"1uppts"};

}  // namespace velto::cls
