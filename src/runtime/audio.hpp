// Logical audio. Whether a sound is playing is decided by the frame clock from the sound's length,
// so a headless run answers exactly as a played one; a device, when there is one, only plays.
#pragma once

#include <cstdint>
#include <vector>

#include "ids.hpp"

namespace rt {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(SoundId sound, int priority, bool loop) = 0;
    virtual void stop(SoundId sound) = 0;
    virtual void stop_all() = 0;
    virtual void set_gain(double gain) = 0;
};

struct SoundStart {
    uint64_t frame = 0;
    SoundId sound;
    int priority = 0;
    bool loop = false;
};

// A start or a stop, in the order they happened (the dump's sound log).
struct SoundEvent {
    uint64_t frame = 0;
    SoundId sound;
    bool stop = false;
    int priority = 0;  // a start's
    bool loop = false;
};

class Audio {
public:
    void set_device(AudioDevice* d) { device_ = d; }
    void set_frame(uint64_t f) { frame_ = f; }

    void play(SoundId sound, int priority = 0, bool loop = false);
    void stop(SoundId sound);
    void stop_all();
    // Playing from the frame it started for its length in frames; a loop until stopped.
    bool is_playing(SoundId sound) const;
    void set_gain(double g);
    double gain() const { return gain_; }

    // Every start since the log was last cleared, in order.
    const std::vector<SoundStart>& log() const { return log_; }
    // Every start, and every stop that ended a sound still playing, in order.
    const std::vector<SoundEvent>& history() const { return history_; }
    void clear_log() {
        log_.clear();
        history_.clear();
    }
    // The sounds playing now, each once, in the order they started.
    std::vector<SoundId> playing() const;

private:
    struct Voice {
        SoundId sound;
        uint64_t start;
        bool loop;
    };
    void prune();
    void log_stop(SoundId sound);
    std::vector<Voice> voices_;
    std::vector<SoundStart> log_;
    std::vector<SoundEvent> history_;
    AudioDevice* device_ = nullptr;
    uint64_t frame_ = 0;
    double gain_ = 1;
};

}  // namespace rt
