// The pull: how the hero plucks a thing out of the ground, off an enemy's head or off a frozen
// block. The thing plucked runs it: `start` when it is touched as it wants to be, `finish` when
// its own countdown runs out. Meanwhile the hero is hidden behind the pull pose `puller`.
#pragma once

#include "runtime/runtime.hpp"

namespace velto::pull {

inline constexpr int kShort = 20;  // with `snd_ya`
inline constexpr int kLong = 90;   // with `snd_eeegh`

// If the hero may pull now (`canpull`, and he is not in his carrying pose in the air): he is
// hidden, the pull pose takes his place, his hands are full, `voice` plays and `thing`'s alarm
// `timer` is armed for `frames`. Answers whether the pull started.
bool start(rt::Instance& thing, int timer, rt::SoundId voice, int frames);
// The short and the long pull.
bool start_short(rt::Instance& thing, int timer);
bool start_long(rt::Instance& thing, int timer);

// The end of a pull, if the hero is still there: `snd_pickup`, the hero shown, every pull pose
// gone. Gives the hero, or null when he is gone (the thing then stays, to be plucked again).
rt::Instance* finish();

}  // namespace velto::pull
