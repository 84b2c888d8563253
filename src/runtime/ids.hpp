// Typed identities of the runtime's resources. Every identity is a small integer that is never 0
// for a real thing: 0 means "none". They compare, hash and store in fields and game-wide values.
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

template <class Tag, class Rep>
struct Id {
    Rep value = 0;
    constexpr Id() = default;
    constexpr explicit Id(Rep v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool none() const { return value == 0; }
    friend constexpr bool operator==(Id a, Id b) { return a.value == b.value; }
    friend constexpr bool operator!=(Id a, Id b) { return a.value != b.value; }
    friend constexpr bool operator<(Id a, Id b) { return a.value < b.value; }
};

struct ClassTag {};
struct SpriteTag {};
struct SoundTag {};
struct PathTag {};
struct BackgroundTag {};
struct FontTag {};
struct InstanceTag {};

using ClassId = Id<ClassTag, uint32_t>;
using SpriteId = Id<SpriteTag, uint32_t>;
using SoundId = Id<SoundTag, uint32_t>;
using PathId = Id<PathTag, uint32_t>;
using BackgroundId = Id<BackgroundTag, uint32_t>;
using FontId = Id<FontTag, uint32_t>;
// Instance ids fit exactly in a double, so a game-wide number may hold one.
using InstanceId = Id<InstanceTag, int64_t>;

// Placed instances take their ids from the room files and stay below this; instances created
// during play are numbered from here up, never reused within a run.
inline constexpr int64_t kFirstDynamicInstanceId = 10'000'000;

}  // namespace rt

template <class Tag, class Rep>
struct std::hash<rt::Id<Tag, Rep>> {
    size_t operator()(rt::Id<Tag, Rep> id) const noexcept { return std::hash<Rep>()(id.value); }
};
