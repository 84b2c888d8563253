#include "sound_data.hpp"

#include "files.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace rt {

namespace {

// The bounds of what a sound file may ask for, so no sound needs an impossible buffer or an
// endless render: a longer sound is surely a mistake in the data.
constexpr double kMaxSeconds = 600;
constexpr double kMinPitch = 1, kMaxPitch = 20000;  // Hz; the highest note, b8, is about 7900
constexpr double kMinTempo = 1, kMaxTempo = 1000;   // beats a minute
constexpr double kMaxBeats = 256;                   // one note's length

enum class Wave { Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
    // Level at time t of a sound that lasts `length` seconds.
    double at(double t, double length) const {
        double a;
        if (t < attack) a = t / attack;
        else if (t < attack + decay) a = 1 - (1 - sustain) * (t - attack) / decay;
        else a = sustain;
        double left = length - t;
        if (release > 0 && left < release) a *= std::max(0.0, left / release);
        return a;
    }
};

struct Voice {
    Wave wave = Wave::Square;
    double volume = 0.5;
    double duty = 0.5;
    Envelope env;
};

struct Note {
    double freq = 0;  // 0: a rest
    double beats = 1;
};

// One oscillator from a start phase; noise changes its value once a cycle (a 15-bit shift
// register, always seeded alike, so a sound renders the same every time).
class Oscillator {
public:
    explicit Oscillator(const Voice& v) : v_(v) {}
    double next(double freq) {
        double out = 0;
        switch (v_.wave) {
            case Wave::Square: out = phase_ < v_.duty ? 1 : -1; break;
            case Wave::Triangle: out = 4 * std::abs(phase_ - 0.5) - 1; break;
            case Wave::Saw: out = 2 * phase_ - 1; break;
            case Wave::Noise: out = (lfsr_ & 1) ? 1 : -1; break;
        }
        phase_ += freq / kSampleRate;
        while (phase_ >= 1) {
            phase_ -= 1;
            unsigned bit = ((lfsr_ >> 0) ^ (lfsr_ >> 1)) & 1;
            lfsr_ = (lfsr_ >> 1) | (bit << 14);
        }
        return out;
    }

private:
    const Voice& v_;
    double phase_ = 0;
    unsigned lfsr_ = 1;
};

size_t sample_index(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

// Adds a tone of `seconds` from `start` into the mix, its pitch sliding from f0 to f1. The mix
// already reaches past the tone's end.
void render_tone(float* mix, const Voice& v, double start, double seconds, double f0, double f1) {
    Oscillator osc(v);
    size_t first = sample_index(start);
    size_t n = sample_index(seconds);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = f0 + (f1 - f0) * (t / seconds);
        mix[first + i] += static_cast<float>(osc.next(f) * v.env.at(t, seconds) * v.volume);
    }
}

}  // namespace

// A sound as the tones it is made of, in the order they are mixed, kept until it is rendered.
struct SoundScore {
    struct Tone {
        size_t voice;
        double start, seconds, f0, f1;
    };
    std::vector<Voice> voices;
    std::vector<Tone> tones;
    size_t samples = 0;  // the sound's own length
    size_t reach = 0;    // where the last tone ends, at least the length

    void add(size_t voice, double start, double seconds, double f0, double f1) {
        tones.push_back({voice, start, seconds, f0, f1});
        reach = std::max(reach, sample_index(start) + sample_index(seconds));
    }
};

std::vector<int16_t> render_sound(const SoundDef& def) {
    const SoundScore* score = def.score.get();
    if (!score) return {};
    std::vector<float> mix(std::max(score->reach, score->samples), 0.f);
    for (const SoundScore::Tone& t : score->tones)
        render_tone(mix.data(), score->voices[t.voice], t.start, t.seconds, t.f0, t.f1);
    std::vector<int16_t> out(score->samples);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.f, 1.f) * 32767));
    return out;
}

namespace {

bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool wave_of(const std::string& s, Wave& w) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    for (auto& [n, v] : kWaves)
        if (s == n) {
            w = v;
            return true;
        }
    return false;
}

// "(from 1 to 1000 beats a minute)"
std::string range_text(double lo, double hi, const char* unit) {
    std::ostringstream o;
    o << "(from " << lo << " to " << hi << " " << unit << ")";
    return o.str();
}

// "c4", "f#5/0.5", "eb3/2", "r/1": a note name with an octave (A4 is 440 Hz), or a rest, and a
// length in beats (1 when left out).
bool note_of(const std::string& tok, Note& n) {
    std::string name = tok, len;
    if (size_t slash = tok.find('/'); slash != std::string::npos) {
        name = tok.substr(0, slash);
        len = tok.substr(slash + 1);
        if (!number(len, n.beats)) return false;
    }
    if (name == "r") {
        n.freq = 0;
        return true;
    }
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g from c
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return false;
    int semi = kSemitone[name[0] - 'a'];
    size_t i = 1;
    if (name[i] == '#') semi += 1, ++i;
    else if (name[i] == 'b') semi -= 1, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    int octave = name[i] - '0';
    int midi = (octave + 1) * 12 + semi;
    n.freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

}  // namespace

int sound_length_frames(double seconds) { return std::max(1, static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }

SoundFileResult parse_sound(const std::string& text, const std::string& file) {
    SoundFileResult res;
    int lineno = 0;
    auto fail = [&](const std::string& why) {
        res.sound.reset();
        res.error = file + ":" + std::to_string(lineno) + ": " + why;
        return res;
    };

    enum class Kind { None, Effect, Tune } kind = Kind::None;
    std::string name;
    // An effect is one voice; a tune has a voice per `voice` line.
    std::vector<Voice> voices;
    std::vector<std::vector<Note>> notes;
    // Per voice: each notes line and the beats the voice has reached at its end.
    std::vector<std::vector<std::pair<int, double>>> reached;
    double duration = 0, f0 = 0, f1 = -1, tempo = 0;
    bool have_duration = false, have_pitch = false;
    int header_line = 0;

    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++lineno;
        // A word starting with '#' starts a comment ("c#4" is a note).
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string word; ls >> word && word[0] != '#';) w.push_back(word);
        if (w.empty()) continue;
        const std::string& key = w[0];
        auto numbers = [&](size_t count, std::vector<double>& out) {
            if (w.size() != count + 1) return false;
            out.resize(count);
            for (size_t k = 0; k < count; ++k)
                if (!number(w[k + 1], out[k])) return false;
            return true;
        };
        std::vector<double> v;

        if (kind == Kind::None) {
            if ((key != "effect" && key != "tune") || w.size() != 2)
                return fail("expected 'effect NAME' or 'tune NAME' first");
            if (!is_utf8(w[1])) return fail("the name is not UTF-8 text");
            kind = key == "effect" ? Kind::Effect : Kind::Tune;
            name = w[1];
            header_line = lineno;
            if (kind == Kind::Effect) voices.emplace_back();
            continue;
        }
        bool effect = kind == Kind::Effect;
        if (key == "wave" && effect) {
            if (w.size() != 2 || !wave_of(w[1], voices[0].wave)) return fail("wave is square, triangle, saw or noise");
        } else if (key == "duration" && effect) {
            if (!numbers(1, v) || v[0] <= 0 || v[0] > kMaxSeconds)
                return fail("expected 'duration SECONDS' above 0 and at most 600");
            duration = v[0];
            have_duration = true;
        } else if (key == "pitch" && effect) {
            if (w.size() == 2 ? !numbers(1, v) : !numbers(2, v)) return fail("expected 'pitch HZ [HZ]'");
            for (size_t k = 0; k < v.size(); ++k)
                if (!(v[k] >= kMinPitch && v[k] <= kMaxPitch))
                    return fail("the pitch " + clipped(w[k + 1]) + " is out of range " + range_text(kMinPitch, kMaxPitch, "Hz"));
            f0 = v[0];
            f1 = v.size() > 1 ? v[1] : v[0];
            have_pitch = true;
        } else if (key == "tempo" && !effect) {
            if (!numbers(1, v)) return fail("expected 'tempo BEATS_A_MINUTE' from 1 to 1000");
            if (!(v[0] >= kMinTempo && v[0] <= kMaxTempo))
                return fail("the tempo " + clipped(w[1]) + " is out of range " + range_text(kMinTempo, kMaxTempo, "beats a minute"));
            tempo = v[0];
        } else if (key == "voice" && !effect) {
            Voice nv;
            if (w.size() < 2 || w.size() > 3 || !wave_of(w[1], nv.wave))
                return fail("expected 'voice WAVE [VOLUME]' (square, triangle, saw or noise)");
            if (w.size() == 3 && (!number(w[2], nv.volume) || nv.volume < 0 || nv.volume > 1))
                return fail("a volume is from 0 to 1");
            nv.env = Envelope{0.005, 0.05, 0.8, 0.03};
            voices.push_back(nv);
            notes.emplace_back();
            reached.emplace_back();
        } else if (key == "notes" && !effect) {
            if (voices.empty()) return fail("'notes' needs a 'voice' line before it");
            double beats = reached.back().empty() ? 0 : reached.back().back().second;
            for (size_t k = 1; k < w.size(); ++k) {
                Note n;
                if (!note_of(w[k], n)) return fail("bad note '" + clipped(w[k]) + "' (like c4, f#5/0.5, eb3/2 or r/1)");
                if (!(n.beats > 0 && n.beats <= kMaxBeats))
                    return fail("the note '" + clipped(w[k]) + "' is out of range: a note lasts above 0 and at most 256 beats");
                notes.back().push_back(n);
                beats += n.beats;
            }
            reached.back().emplace_back(lineno, beats);
        } else if (key == "envelope" || key == "volume" || key == "duty") {
            if (voices.empty()) return fail("'" + key + "' needs a 'voice' line before it");
            Voice& cur = voices.back();
            if (key == "envelope") {
                if (!numbers(4, v) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[2] > 1 || v[3] < 0)
                    return fail("expected 'envelope ATTACK DECAY SUSTAIN RELEASE' (seconds, seconds, 0 to 1, seconds)");
                for (int k : {0, 1, 3})
                    if (v[static_cast<size_t>(k)] > kMaxSeconds)
                        return fail("the envelope time " + clipped(w[static_cast<size_t>(k) + 1]) + " is out of range " +
                                    range_text(0, kMaxSeconds, "seconds"));
                cur.env = Envelope{v[0], v[1], v[2], v[3]};
            } else if (key == "volume") {
                if (!numbers(1, v) || v[0] < 0 || v[0] > 1) return fail("a volume is from 0 to 1");
                cur.volume = v[0];
            } else {
                if (!numbers(1, v) || v[0] <= 0 || v[0] >= 1) return fail("a duty is between 0 and 1");
                cur.duty = v[0];
            }
        } else {
            return fail("unknown line '" + key + "' in " + (effect ? std::string("an effect") : std::string("a tune")));
        }
    }

    SoundDef def;
    def.name = name;
    def.sample_rate = kSampleRate;
    auto score = std::make_shared<SoundScore>();
    double seconds = 0;
    if (kind == Kind::None) return fail("the file holds no sound");
    lineno = header_line;  // what is missing is missing from the sound as a whole
    if (kind == Kind::Effect) {
        if (!have_duration) return fail("an effect needs a 'duration' line");
        if (!have_pitch) return fail("an effect needs a 'pitch' line");
        seconds = duration;
        score->add(0, 0, seconds, f0, f1);
    } else {
        if (tempo <= 0) return fail("a tune needs a 'tempo' line");
        if (voices.empty()) return fail("a tune needs at least one 'voice'");
        double beat = 60.0 / tempo;
        // The whole length is known before anything is rendered; the line that goes too far is named.
        for (const auto& lines : reached)
            for (const auto& [at_line, beats] : lines)
                if (beats * beat > kMaxSeconds) {
                    lineno = at_line;
                    std::ostringstream o;
                    o << "the tune lasts " << beats * beat << " seconds by the end of this line, longer than 600 seconds";
                    return fail(o.str());
                }
        for (size_t k = 0; k < voices.size(); ++k) {
            double at = 0;
            for (const Note& n : notes[k]) {
                if (n.freq > 0) score->add(k, at * beat, n.beats * beat, n.freq, n.freq);
                at += n.beats;
            }
            seconds = std::max(seconds, at * beat);
        }
        if (seconds <= 0) return fail("the tune has no notes");
        if (seconds > kMaxSeconds) return fail("the tune lasts longer than 600 seconds");
        def.music = true;
    }
    score->voices = std::move(voices);
    score->samples = sample_index(seconds);
    def.sample_count = score->samples;
    def.score = std::move(score);
    def.length_frames = sound_length_frames(seconds);
    res.sound = std::move(def);
    return res;
}

}  // namespace rt
