// The one seedable random generator. The same seed and the same input give the same game.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // A real in [0, n).
    double real(double n) { return unit() * n; }
    // An integer from 0 to n inclusive (n >= 0).
    int64_t integer(int64_t n) {
        if (n <= 0) return 0;
        return static_cast<int64_t>(gen_() % static_cast<uint64_t>(n + 1));
    }
    int64_t integer_range(int64_t lo, int64_t hi) { return lo + integer(hi - lo); }
    double real_range(double lo, double hi) { return lo + unit() * (hi - lo); }
    template <class T>
    T choose(std::initializer_list<T> items) {
        auto it = items.begin();
        std::advance(it, integer(static_cast<int64_t>(items.size()) - 1));
        return *it;
    }

private:
    // 53 random bits: the same sequence on every platform.
    double unit() { return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); }
    std::mt19937_64 gen_;
};

}  // namespace rt
