#include "frame/scripts.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/fields.hpp"

namespace velto {

namespace {

struct Rung {
    rt::SoundRef sound;
    rt::ClassRef popup;
};

// By the hitter's `hitpoint`; the last rung repeats for every further victim.
const Rung kLadder[] = {
    {rt::SoundRef{"snd_kick"}, rt::ClassRef{"100pts"}},   {rt::SoundRef{"snd_kick2"}, rt::ClassRef{"200pts"}},
    {rt::SoundRef{"snd_kick3"}, rt::ClassRef{"400pts"}},  {rt::SoundRef{"snd_kick4"}, rt::ClassRef{"800pts"}},
    {rt::SoundRef{"snd_kick5"}, rt::ClassRef{"1000pts"}}, {rt::SoundRef{"snd_kick6"}, rt::ClassRef{"2000pts"}},
    {rt::SoundRef{"snd_kick7"}, rt::ClassRef{"4000pts"}}, {rt::SoundRef{"snd_kick7"}, rt::ClassRef{"1uppts"}},
};
constexpr int kRungs = static_cast<int>(sizeof kLadder / sizeof kLadder[0]);

void climb_ladder(const rt::Instance& victim, rt::Instance& hitter, bool with_sound, double xoffset) {
    double hitpoint = number_field(hitter, "hitpoint");
    int rung = std::clamp(static_cast<int>(hitpoint), 0, kRungs - 1);
    const Rung& r = kLadder[rung];
    if (with_sound) rt::audio().play(r.sound, 0, false);
    rt::create(r.popup, rt::round_half_up(victim.x) + xoffset, rt::round_half_up(victim.y));
    set_number_field(hitter, "hitpoint", hitpoint + 1);
}

std::string zero_filled(long long v, size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

void pointscale(const rt::Instance& victim, rt::Instance& hitter) { climb_ladder(victim, hitter, true, 0); }
void pointscale_silent(const rt::Instance& victim, rt::Instance& hitter) { climb_ladder(victim, hitter, false, -8); }

std::string scoretext() { return zero_filled(static_cast<long long>(rt::score()), 7); }
std::string timetext(double value) { return zero_filled(static_cast<long long>(value), 3); }

namespace {

// A glyph's advance does not depend on its neighbours, so a line's width is the sum of its
// characters' advances, each measured once.
class Advances {
public:
    explicit Advances(rt::FontId font) : font_(font) {}
    long long of(unsigned char c) {
        if (!known_[c]) {
            known_[c] = true;
            width_[c] = rt::text_width(font_, std::string(1, static_cast<char>(c)));
        }
        return width_[c];
    }

private:
    rt::FontId font_;
    std::array<bool, 256> known_{};
    std::array<long long, 256> width_{};
};

// The width of the text laid out so far, kept as it grows (the widest finished line and the line
// being filled), so the wrap is linear in the text's length.
struct WrapWidth {
    Advances* advances;
    long long widest = 0, line = 0;
    void add(const std::string& s) {
        for (unsigned char c : s) {
            if (c == '#') {
                widest = std::max(widest, line);
                line = 0;
            } else {
                line += advances->of(c);
            }
        }
    }
    long long width() const { return std::max(widest, line); }
};

}  // namespace

std::string string_make_width(const std::string& text, int width, rt::FontId font) {
    Advances advances(font);
    std::string source = text + " ";
    std::string result;
    WrapWidth laid{&advances};
    size_t start = 0;
    for (size_t blank = source.find(' '); blank != std::string::npos; blank = source.find(' ', start)) {
        std::string word = source.substr(start, blank - start) + " ";
        start = blank + 1;
        WrapWidth joined = laid;
        joined.add(word);
        if (joined.width() > width) {
            result += "#";
            laid.add("#");
            joined = laid;
            joined.add(word);
        }
        result += word;
        laid = joined;
    }
    return result;
}

std::string string_reverse(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

void turn_towards_direction(rt::Instance& self, double target, double step) {
    double d = self.direction;
    if (std::abs(target - d) > 180) {
        // Across 0/360: the target is taken a whole turn nearer.
        double near = target > 180 ? target - 360 : target + 360;
        if (std::abs(d - near) > step) d += target > 180 ? -step : step;
        else d = target;
    } else if (std::abs(target - d) > step) {
        d += target > d ? step : -step;
    } else {
        d = target;
    }
    self.direction = d;
}

}  // namespace velto
