// The game's shared codes: the hero's power form, what his hands hold and his mount. Each is an
// enum; where one is stored (a field of the hero, a game-wide value) it is kept as a `Code`, which
// stays a plain number for level data, save files and the dump.
#pragma once

#include <compare>
#include <type_traits>

namespace velto {

// `global.state`. The same numbers 1 to 14 name the item of that form (the reserve, the inventory).
enum class Form : int {
    small, big, fire, hammer, leaf, ruffko, frog, bomb, ice, super, carrot, ninja, bee, shell, penguin,
};
inline constexpr int kFormCount = 15;

// The hero's `holding` and `global.shallihold`.
enum class Holding : int { empty, overhead, in_front, riding };

// The `holding` of the stand-ins `warpnoteblock` and `jumpspawn`, written by what they carry:
// numbered the other way round from the hero's.
enum class StandInHolding : int { empty, in_front, overhead };

// `global.drubo`.
enum class Mount : int { none, drubo, shoe };

// `global.ycolor`: the mount's colour.
enum class MountColor : int { plain, red, yellow, blue };

template <class E>
constexpr std::underlying_type_t<E> to_int(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}
static_assert(to_int(Form::penguin) + 1 == kFormCount);

// A code kept as its number. It takes its enum or a plain number (level data, save files and
// tests give numbers), compares and orders with its enum, and reads as its number wherever a
// number is wanted. Any number is kept as it is: a reader bounds it where it indexes a table.
template <class E>
class Code {
public:
    using Number = std::underlying_type_t<E>;

    constexpr Code() = default;
    constexpr Code(E e) : n_(to_int(e)) {}
    constexpr Code(Number n) : n_(n) {}

    constexpr operator Number() const { return n_; }
    constexpr E get() const { return static_cast<E>(n_); }

    constexpr bool operator==(E e) const { return n_ == to_int(e); }
    constexpr std::strong_ordering operator<=>(E e) const { return n_ <=> to_int(e); }

private:
    Number n_ = 0;
};

}  // namespace velto
