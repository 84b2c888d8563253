// Playing sounds through SDL2_mixer. The logical audio (audio.hpp) decides what counts as
// playing; this device only makes it heard.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "audio.hpp"
#include "ids.hpp"
#include "resources.hpp"

namespace rt {

// Which mixer voice a new sound takes: a free one; when none is free, the voice of the lowest
// priority (the oldest of equals), but only if that priority is not above the new sound's.
class VoiceTable {
public:
    explicit VoiceTable(int voices) : voices_(static_cast<size_t>(voices)) {}
    int size() const { return static_cast<int>(voices_.size()); }
    // The voice to use, or -1 when every voice plays something more important. `busy` tells
    // whether a voice is still sounding.
    template <class Busy>
    int pick(int priority, Busy&& busy) const {
        int best = -1;
        for (int v = 0; v < size(); ++v) {
            if (!busy(v)) return v;
            const Voice& c = voices_[static_cast<size_t>(v)];
            if (c.priority > priority) continue;
            if (best < 0 || c.priority < voices_[static_cast<size_t>(best)].priority ||
                (c.priority == voices_[static_cast<size_t>(best)].priority && c.order < voices_[static_cast<size_t>(best)].order))
                best = v;
        }
        return best;
    }
    void start(int voice, SoundId s, int priority) { voices_[static_cast<size_t>(voice)] = {s, priority, ++order_}; }
    SoundId sound_of(int voice) const { return voices_[static_cast<size_t>(voice)].sound; }

private:
    struct Voice {
        SoundId sound;
        int priority = 0;
        uint64_t order = 0;
    };
    std::vector<Voice> voices_;
    uint64_t order_ = 0;
};

// The samples of the sounds known when it starts, rendered ahead on a worker thread, effects
// before tunes, so that start-up never waits for them. A sound asked for before the worker has
// reached it is rendered at once (or, when the worker is on it, awaited).
class SampleCache {
public:
    SampleCache() = default;
    ~SampleCache();
    SampleCache(const SampleCache&) = delete;
    SampleCache& operator=(const SampleCache&) = delete;

    void start();  // takes the sounds defined now
    // The samples of a sound as it is defined now; null when it has no score or is unknown.
    // They stay where they are while the cache lives.
    const std::vector<int16_t>* samples(SoundId s);

private:
    struct Slot {
        SoundDef def;  // a copy: the worker reads nothing else
        std::once_flag once;
        std::vector<int16_t> pcm;
        void render();
    };
    void work();

    std::vector<std::unique_ptr<Slot>> slots_;  // by id - 1
    std::vector<Slot*> order_;  // the worker's order
    std::unordered_map<SoundId, std::vector<int16_t>> late_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kVoices = 16;
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the sound device and starts rendering the sounds; false (and silence) when there is
    // no device.
    bool open();
    bool is_open() const { return open_; }

    void play(SoundId sound, int priority, bool loop) override;
    void stop(SoundId sound) override;
    void stop_all() override;
    void set_gain(double gain) override;

private:
    Mix_Chunk* chunk_of(SoundId s);

    bool open_ = false;
    VoiceTable voices_{kVoices};
    SampleCache samples_;
    std::unordered_map<SoundId, Mix_Chunk*> chunks_;  // the chunks point into the cache's samples
};

}  // namespace rt
