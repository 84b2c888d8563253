// Sound descriptions rendered to PCM, and the mixer voices they play on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "runtime/runtime.hpp"
#include "runtime/sdl_audio.hpp"
#include "runtime/sound_data.hpp"

namespace {

rt::SoundDef sound(const std::string& text) {
    rt::SoundFileResult r = rt::parse_sound(text, "t.sound");
    EXPECT_EQ(r.error, "");
    return r.sound ? *r.sound : rt::SoundDef{};
}

std::vector<int16_t> pcm(const std::string& text) { return rt::render_sound(sound(text)); }

// Sign changes in samples [from, to).
int crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST(Sound, AnEffectLastsItsDurationAndCountsCeilingFramesOfIt) {
    struct Case {
        double seconds;
        int frames;
    } cases[] = {{0.25, 15}, {0.26, 16}, {1.0 / 60, 1}, {0.001, 1}, {2, 120}};
    for (const Case& c : cases) {
        std::ostringstream text;
        text << std::setprecision(17) << "effect s\nwave square\nduration " << c.seconds << "\npitch 440\n";
        rt::SoundDef d = sound(text.str());
        EXPECT_EQ(d.length_frames, c.frames) << c.seconds;
        EXPECT_EQ(d.length_frames, rt::sound_length_frames(c.seconds));
        EXPECT_NEAR(static_cast<double>(d.sample_count), c.seconds * rt::kSampleRate, 1) << c.seconds;
        EXPECT_EQ(rt::render_sound(d).size(), d.sample_count);
        EXPECT_EQ(d.sample_rate, rt::kSampleRate);
        EXPECT_FALSE(d.music);
    }
}

TEST(Sound, ASquareWaveAtFullVolumeHasItsPeriodAndDuty) {
    // 441 Hz is 100 samples a cycle; a duty of 0.25 keeps it high for 25 of them.
    std::vector<int16_t> d = pcm("effect sq\nwave square\nduty 0.25\nduration 0.1\npitch 441\nenvelope 0 0 1 0\nvolume 1\n");
    ASSERT_EQ(d.size(), 4410u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(d[i], i < 25 ? 32767 : -32767) << i;
    EXPECT_EQ(crossings(d, 0, d.size()), 2 * 44);
}

TEST(Sound, PitchSlidesEnvelopesShapeAndNoiseRepeats) {
    std::vector<int16_t> slide = pcm("effect up\nwave triangle\nduration 1\npitch 200 800\n");
    size_t half = slide.size() / 2;
    // Two sign changes a cycle: 350 Hz on average in the first half second, 650 in the second.
    EXPECT_NEAR(crossings(slide, 0, half), 350, 3);
    EXPECT_NEAR(crossings(slide, half, slide.size()), 650, 3);

    // Attack over the first 0.1 s, release over the last 0.1 s: quiet at both ends, loud between.
    std::vector<int16_t> env = pcm("effect e\nwave saw\nduration 1\npitch 100\nenvelope 0.1 0 1 0.1\nvolume 1\n");
    auto peak = [&](double from, double to) {
        int p = 0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            p = std::max(p, std::abs(static_cast<int>(env[i])));
        return p;
    };
    EXPECT_LT(peak(0, 0.01), 4000);
    EXPECT_GT(peak(0.4, 0.6), 32000);
    EXPECT_LT(peak(0.99, 1.0), 4000);

    const char* noise = "effect n\nwave noise\nduration 0.2\npitch 3000\nvolume 1\nenvelope 0 0 1 0\n";
    std::vector<int16_t> a = pcm(noise), b = pcm(noise);
    EXPECT_EQ(a, b);
    for (int16_t v : a) EXPECT_EQ(std::abs(v), 32767);
    EXPECT_GT(crossings(a, 0, a.size()), 100);
}

TEST(Sound, ATuneIsItsNotesAtTheTempoAndIsMusic) {
    // 120 beats a minute: a beat is half a second; the longest voice decides the length.
    rt::SoundDef d = sound(
        "tune t\ntempo 120\nvoice square 1\nenvelope 0 0 1 0\nnotes a4/1 r/1 a5/0.5\nnotes a4\n"
        "voice triangle 0.5\nnotes c4/3.5 # a comment\n");
    EXPECT_TRUE(d.music);
    EXPECT_EQ(d.length_frames, 105);  // 3.5 beats of 0.5 s
    // A4 is 440 Hz: about 440 sign changes in its half second, over the bass.
    rt::SoundDef solo = sound("tune t\ntempo 120\nvoice square 1\nenvelope 0 0 1 0\nnotes a4/1 r/1 a5/0.5\n");
    std::vector<int16_t> s = rt::render_sound(solo);
    EXPECT_NEAR(crossings(s, 0, 22050), 440, 2);
    EXPECT_EQ(crossings(s, 22100, 44050), 0);  // the rest is silent
    EXPECT_NEAR(crossings(s, 44100, 55125), 440, 2);  // A5 for a quarter second
    EXPECT_EQ(solo.length_frames, 75);
}

TEST(Sound, ABadDescriptionNamesItsLineAndGivesNothing) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"wave square\n", 1, "expected 'effect NAME' or 'tune NAME' first"},
        {"effect s\nwave sine\n", 2, "wave is square, triangle, saw or noise"},
        {"effect s\nduration 0\n", 2, "expected 'duration SECONDS'"},
        {"effect s\nduration 700\n", 2, "at most 600"},
        {"effect s\npitch -3\n", 2, "the pitch -3 is out of range (from 1 to 20000 Hz)"},
        {"effect s\nwave noise\nduration 1\n", 1, "an effect needs a 'pitch' line"},
        {"effect s\npitch 100\n", 1, "an effect needs a 'duration' line"},
        {"effect s\ntempo 100\n", 2, "unknown line 'tempo' in an effect"},
        {"tune t\nnotes c4\n", 2, "'notes' needs a 'voice' line before it"},
        {"tune t\ntempo 100\nvoice square\nnotes c4 h4\n", 4, "bad note 'h4'"},
        {"tune t\ntempo 100\nvoice square\nnotes c4/0\n", 4, "the note 'c4/0' is out of range"},
        {"tune t\nvoice square\nnotes c4\n", 1, "a tune needs a 'tempo' line"},
        {"tune t\ntempo 100\nvoice square\n", 1, "the tune has no notes"},
        {"tune t\ntempo 100\nvoice square 2\n", 3, "a volume is from 0 to 1"},
        {"", 0, "the file holds no sound"},
        // Every number is bounded, so no sound asks for an impossible buffer or an endless render.
        {"tune t\ntempo 1e-300\n", 2, "the tempo 1e-300 is out of range (from 1 to 1000 beats a minute)"},
        {"tune t\ntempo 0.5\n", 2, "the tempo 0.5 is out of range"},
        {"tune t\ntempo 100\nvoice square\nnotes c4 c4/1e9\n", 4, "the note 'c4/1e9' is out of range"},
        {"effect s\npitch 1e12\n", 2, "the pitch 1e12 is out of range (from 1 to 20000 Hz)"},
        {"effect s\npitch 100 1e300\n", 2, "the pitch 1e300 is out of range"},
        {"effect s\nenvelope 1e9 0 1 0\n", 2, "the envelope time 1e9 is out of range (from 0 to 600 seconds)"},
        {"tune t\ntempo 60\nvoice square\nnotes c4/256 c4/256\nnotes c4/100\n", 5,
         "the tune lasts 612 seconds by the end of this line, longer than 600 seconds"},
        {"tune t\ntempo 1\nvoice square\nnotes c4/11\n", 4, "the tune lasts 660 seconds"},
        {"effect s\xc0\n", 1, "the name is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        rt::SoundFileResult r = rt::parse_sound(c.text, "bad.sound");
        EXPECT_FALSE(r.sound) << c.text;
        std::string want = "bad.sound:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(r.error.substr(0, want.size()), want) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

std::string data_dir() {
    const char* dir = std::getenv("VELTO_DATA");
    return dir && *dir ? dir : VELTO_DATA_DIR;
}

// The game's data, read once for the tests below (rendering every tune takes a while).
std::string load_data_once() {
    static const std::string error = rt::load_resources(data_dir());
    return error;
}

TEST(Sound, TheDataSoundsLoadWithTheLengthsTheGameCountsOn) {
    ASSERT_EQ(load_data_once(), "");
    // The first world's tune: 24 bars of 4 beats at 152 a minute.
    const rt::SoundDef* tune = rt::sound_def(rt::find_sound("snd_music_13"));
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->music);
    EXPECT_EQ(tune->length_frames, rt::sound_length_frames(96 * 60.0 / 152));
    for (int n : {2, 3, 6, 7, 8, 10, 11, 12, 13}) {
        const rt::SoundDef* d = rt::sound_def(rt::find_sound("snd_music_" + std::to_string(n)));
        ASSERT_NE(d, nullptr) << n;
        EXPECT_TRUE(d->music) << n;
        EXPECT_GE(d->length_frames, 15 * 60) << n;  // a loop long enough not to grate
    }
    // Jingles the game times itself by.
    struct Case {
        const char* name;
        int min_frames, max_frames;
    } cases[] = {
        {"snd_hurryup", 60, 119},    // over before the level tune restarts 120 frames on
        {"snd_dead", 120, 199},      // over before the level is left 200 frames on
        {"snd_gameover", 180, 297},  // heard whole before the game-over room stops all sound
        {"snd_flagsong", 240, 360},  // the goal waits for it when no time is left
        {"snd_pmeter", 10, 20},      // a short buzz that loops while the meter is full
        {"snd_crunge", 15, 45},      // the view shakes while it sounds
    };
    for (const Case& c : cases) {
        const rt::SoundDef* d = rt::sound_def(rt::find_sound(c.name));
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_GE(d->length_frames, c.min_frames) << c.name;
        EXPECT_LE(d->length_frames, c.max_frames) << c.name;
    }
    // The kicks of a run rise in pitch, one after another.
    int last = 0;
    for (int i = 1; i <= 7; ++i) {
        std::string name = i == 1 ? "snd_kick" : "snd_kick" + std::to_string(i);
        const rt::SoundDef* d = rt::sound_def(rt::find_sound(name));
        ASSERT_NE(d, nullptr) << name;
        EXPECT_FALSE(d->music) << name;
        EXPECT_LE(d->length_frames, 30) << name;
        std::vector<int16_t> s = rt::render_sound(*d);
        int pitch = crossings(s, 0, s.size());
        EXPECT_GT(pitch, last) << name;
        last = pitch;
    }
}

// Every file is named after its sound and renders without clipping; a tune ends faded out, so a
// looped one does not click at its seam.
TEST(Sound, EveryDataSoundIsNamedAfterItsFileAndRendersClean) {
    ASSERT_EQ(load_data_once(), "");
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data_dir() + "/sounds")) {
        if (e.path().extension() != ".sound") continue;
        ++files;
        std::string name = e.path().stem().string();
        const rt::SoundDef* d = rt::sound_def(rt::find_sound(name));
        ASSERT_NE(d, nullptr) << e.path();
        std::vector<int16_t> s = rt::render_sound(*d);
        ASSERT_FALSE(s.empty()) << name;
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000) << name;
        if (d->music) {
            EXPECT_LT(std::abs(static_cast<int>(s.back())), 1000) << name;
        }
    }
    EXPECT_GT(files, 0);
}

// Sounds are rendered only when a device needs them; they must come out exactly as they did
// when every sound was rendered at load. The figures are the sample count and an FNV-1a hash of
// the samples' bytes (little end first) from that renderer.
uint64_t hash_of(const std::vector<int16_t>& s) {
    uint64_t h = 14695981039346656037ull;
    for (int16_t v : s) {
        auto u = static_cast<uint16_t>(v);
        h = (h ^ (u & 255u)) * 1099511628211ull;
        h = (h ^ (u >> 8)) * 1099511628211ull;
    }
    return h;
}

TEST(Sound, RenderedSamplesAreTheRecordedOnes) {
    struct Case {
        const char* text;
        size_t samples;
        uint64_t hash;
    } cases[] = {
        {"effect a\nwave square\nduty 0.25\nduration 0.3\npitch 441\n", 13230, 10133918753580260642ull},
        {"effect b\nwave triangle\nduration 0.5\npitch 200 800\nenvelope 0.05 0.1 0.5 0.1\nvolume 0.8\n", 22050,
         11829072134741877160ull},
        {"effect c\nwave saw\nduration 0.25\npitch 1000 90\n", 11025, 7918254787881441758ull},
        {"effect d\nwave noise\nduration 0.4\npitch 3000 200\nvolume 0.7\nenvelope 0 0.2 0.3 0.1\n", 17640,
         12742633937309462233ull},
        {"tune e\ntempo 150\nvoice square 0.3\nduty 0.125\nnotes c5/0.5 e5/0.5 g5 r/0.5 c6/1.5\n"
         "voice triangle 0.4\nnotes c3/2 g2/2\nvoice noise 0.1\nnotes a7/0.25 r/0.75 a7/0.25\n",
         70560, 17761672093269555252ull},
    };
    for (const Case& c : cases) {
        rt::SoundDef d = sound(c.text);
        std::vector<int16_t> s = rt::render_sound(d);
        EXPECT_EQ(d.sample_count, c.samples) << c.text;
        EXPECT_EQ(s.size(), c.samples) << c.text;
        EXPECT_EQ(hash_of(s), c.hash) << c.text;
    }
    ASSERT_EQ(load_data_once(), "");
    struct Data {
        const char* name;
        size_t samples;
        uint64_t hash;
    } data[] = {
        {"snd_bump", 4410, 14174241490055018978ull},  {"snd_break", 15435, 17716056507902036701ull},
        {"snd_coin", 17640, 13112569149133098167ull}, {"snd_kick3", 4851, 14128487048398299924ull},
        {"snd_music_13", 1671158, 15568844196403355374ull},
    };
    for (const Data& c : data) {
        const rt::SoundDef* d = rt::sound_def(rt::find_sound(c.name));
        ASSERT_NE(d, nullptr) << c.name;
        std::vector<int16_t> s = rt::render_sound(*d);
        EXPECT_EQ(s.size(), c.samples) << c.name;
        EXPECT_EQ(hash_of(s), c.hash) << c.name;
    }
}

// ---------------------------------------------------------------- voices

TEST(Voices, ANewSoundTakesAFreeVoiceElseTheLowestPriorityOne) {
    rt::VoiceTable t(3);
    std::vector<bool> busy(3, false);
    auto pick = [&](int prio) { return t.pick(prio, [&](int v) { return static_cast<bool>(busy[static_cast<size_t>(v)]); }); };
    rt::SoundId a(1), b(2), c(3);
    EXPECT_EQ(pick(5), 0);
    t.start(0, a, 5);
    busy[0] = true;
    EXPECT_EQ(pick(5), 1);
    t.start(1, b, 2);
    t.start(2, c, 2);
    busy[1] = busy[2] = true;
    // All busy: the lowest priority, the older of two equal ones.
    EXPECT_EQ(pick(3), 1);
    EXPECT_EQ(pick(2), 1);
    EXPECT_EQ(pick(1), -1);  // everything playing matters more
    t.start(1, a, 9);
    EXPECT_EQ(pick(4), 2);
    busy[0] = false;  // a voice that has finished is free again
    EXPECT_EQ(pick(0), 0);
    EXPECT_EQ(t.sound_of(1), a);
}

// A window's sounds are rendered ahead on a worker; one asked for first is rendered at once, and a
// sound defined again after the start is heard as it is now.
TEST(Voices, TheSampleCacheGivesEachSoundItsRenderedSamples) {
    rt::SoundId a = rt::define_sound(sound("effect sc_a\nwave saw\nduration 0.2\npitch 300 900\n"));
    rt::SoundId b = rt::define_sound(sound("tune sc_b\ntempo 240\nvoice triangle 0.4\nnotes c4 e4 g4/2\n"));
    rt::SampleCache cache;
    cache.start();
    ASSERT_NE(cache.samples(b), nullptr);
    EXPECT_EQ(*cache.samples(b), rt::render_sound(*rt::sound_def(b)));
    EXPECT_EQ(*cache.samples(a), rt::render_sound(*rt::sound_def(a)));
    rt::SoundId c = rt::define_sound(sound("effect sc_a\nwave square\nduration 0.1\npitch 500\n"));
    EXPECT_EQ(c, a);
    EXPECT_EQ(*cache.samples(a), rt::render_sound(*rt::sound_def(a)));
    rt::SoundDef silent;
    silent.name = "sc_silent";
    EXPECT_EQ(cache.samples(rt::define_sound(silent)), nullptr);  // defined in code: nothing to play
}

// The mixer itself, on SDL's silent driver.
TEST(Voices, TheDevicePlaysStopsAndGivesWayByPriority) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::SdlAudioDevice dev;
    if (!dev.open()) GTEST_SKIP() << "no audio driver: " << SDL_GetError();
    auto make = [](const char* name) {
        rt::SoundDef d = sound(std::string("effect ") + name + "\nwave square\nduration 5\npitch 440\n");
        return rt::define_sound(d);
    };
    rt::SoundId low = make("vt_low"), high = make("vt_high"), other = make("vt_other");
    for (int i = 0; i < rt::SdlAudioDevice::kVoices; ++i) dev.play(low, 5, true);
    EXPECT_EQ(Mix_Playing(-1), rt::SdlAudioDevice::kVoices);
    dev.play(other, 1, false);  // less important than all: not heard
    int others = 0;
    for (int v = 0; v < rt::SdlAudioDevice::kVoices; ++v) others += Mix_GetChunk(v) != Mix_GetChunk(0);
    EXPECT_EQ(others, 0);
    dev.play(high, 9, false);  // takes the oldest low voice
    EXPECT_NE(Mix_GetChunk(0), Mix_GetChunk(1));
    dev.stop(low);
    EXPECT_EQ(Mix_Playing(-1), 1);
    dev.set_gain(0.5);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    dev.stop_all();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
