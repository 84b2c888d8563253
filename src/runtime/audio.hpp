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
    void clear_log() { log_.clear(); }

private:
    struct Voice {
        SoundId sound;
        uint64_t start;
        bool loop;
    };
    void prune();
    std::vector<Voice> voices_;
    std::vector<SoundStart> log_;
    AudioDevice* device_ = nullptr;
    uint64_t frame_ = 0;
    double gain_ = 1;
};

}  // namespace rt
