// The slots that hold a class's handlers. A slot holds a member function of the class's C++
// type, or a free function (or a captureless lambda) over it, so a class whose behaviour spans
// several files needs no derived type to hang its handlers on.
#pragma once

#include <cstddef>

#include "input.hpp"

namespace rt {

class Instance;

// A handler: a member function of the class's C++ type, or a free function (or a captureless
// lambda) over it. Calling one costs a test and a call; no allocation, no std::function.
template <class... A>
class HandlerSlot {
public:
    using Member = void (Instance::*)(A...);

    constexpr HandlerSlot() = default;
    constexpr HandlerSlot(std::nullptr_t) {}
    constexpr HandlerSlot(Member m) : member_(m) {}
    // A free function over the class's type T (the class's instances are Ts: finalize checks it).
    template <class T>
    static HandlerSlot of(void (*f)(T&, A...)) {
        HandlerSlot s;
        s.fn_ = reinterpret_cast<void (*)()>(f);
        s.call_ = [](void (*fn)(), Instance& self, A... a) {
            reinterpret_cast<void (*)(T&, A...)>(fn)(static_cast<T&>(self), a...);
        };
        return s;
    }

    explicit operator bool() const { return member_ != nullptr || call_ != nullptr; }
    void operator()(Instance& self, A... a) const {
        if (call_) call_(fn_, self, a...);
        else (self.*member_)(a...);
    }
    friend bool operator==(const HandlerSlot& x, const HandlerSlot& y) {
        return x.member_ == y.member_ && x.fn_ == y.fn_;
    }

private:
    Member member_ = nullptr;
    void (*fn_)() = nullptr;
    void (*call_)(void (*)(), Instance&, A...) = nullptr;
};

// `(inst->*h)(args)` calls a slot as it would a member function pointer.
template <class... A>
auto operator->*(Instance* self, const HandlerSlot<A...>& h) {
    return [self, &h](A... a) { h(*self, a...); };
}

using Handler = HandlerSlot<>;
using KeyHandler = HandlerSlot<Key>;
using CollisionHandler = HandlerSlot<Instance&>;

}  // namespace rt
