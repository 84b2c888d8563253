// Damaged copies of a good file, made the same way on every run from a seed: flipped and stray
// bytes, pieces cut out or repeated, numbers made huge, empty words and blank-looking lines, very
// long lines and bytes that are not UTF-8.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace testing_mutations {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    // The good text with one to three damages.
    std::string damage(std::string s) {
        for (size_t n = 1 + below(3); n > 0; --n) damage_once(s);
        return s;
    }

private:
    // Raw draws only, so every standard library makes the same files.
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }
    template <size_t N>
    const char* pick(const char* const (&choices)[N]) {
        return choices[below(N)];
    }
    size_t line_start(const std::string& s) {
        size_t at = below(s.size() + 1);
        size_t nl = at == 0 ? std::string::npos : s.rfind('\n', at - 1);
        return nl == std::string::npos ? 0 : nl + 1;
    }

    void damage_once(std::string& s) {
        static const char* const kHuge[] = {"4294967936", "-2147483649", "-2147483648", "2147483648", "9223372036854775807",
                                            "1e300", "-1e308", "99999999999999999999", "0", "-0", "nan", "inf", "1e-300"};
        static const char* const kEmpty[] = {"\"\"", " \"\" ", "\v", "\f", "\r", " \t ", "\"\\\""};
        static const char* const kBlankLines[] = {"   \n", "\v\n", "\r\r\n", " \f \n", "\"\"\n", "\t\n", "\n"};
        static const char* const kNotText[] = {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\x80"};
        static const char kLong[] = "#.x9 =\"";
        size_t at = below(s.size() + 1);
        switch (below(10)) {
            case 0:  // a flipped bit
                if (!s.empty()) s[at % s.size()] = static_cast<char>(s[at % s.size()] ^ (1 << below(8)));
                break;
            case 1:  // a stray byte
                s.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 2:  // a piece cut out
                s.erase(at, 1 + below(16));
                break;
            case 3:  // a piece repeated elsewhere
                if (!s.empty()) s.insert(at, s.substr(below(s.size()), 1 + below(40)));
                break;
            case 4: {  // the next number made huge
                size_t d = s.find_first_of("0123456789", at);
                if (d == std::string::npos) break;
                size_t e = s.find_first_not_of("0123456789.-", d);
                s.replace(d, (e == std::string::npos ? s.size() : e) - d, pick(kHuge));
                break;
            }
            case 5:  // an empty word
                s.insert(at, pick(kEmpty));
                break;
            case 6:  // a line that looks blank, or holds an empty quoted word
                s.insert(line_start(s), pick(kBlankLines));
                break;
            case 7: {  // a very long line, of one character or repeating a line's start
                size_t ls = line_start(s);
                std::string head = s.substr(ls, below(8));
                s.insert(ls, head + std::string(20000 + below(1000), kLong[below(sizeof kLong - 1)]) + "\n");
                break;
            }
            case 8:  // bytes that are not UTF-8 (a NUL among them)
                if (below(6) == 0) s.insert(at, 1, '\0');
                else s.insert(at, pick(kNotText));
                break;
            case 9: {  // a whole line repeated
                size_t ls = line_start(s);
                size_t le = s.find('\n', ls);
                s.insert(ls, s.substr(ls, le == std::string::npos ? std::string::npos : le - ls + 1));
                break;
            }
        }
    }

    std::mt19937 rng_;
};

// "FILE:LINE: reason", the form every reader's refusal takes.
inline bool names_file_and_line(const std::string& error, const std::string& file) {
    if (error.rfind(file + ":", 0) != 0) return false;
    size_t i = file.size() + 1, digits = 0;
    while (i < error.size() && error[i] >= '0' && error[i] <= '9') ++i, ++digits;
    return digits > 0 && error.compare(i, 2, ": ") == 0 && error.size() > i + 2;
}

}  // namespace testing_mutations
