/*
 * Keeps a list of started voices and works out from the current frame which of them still sound.
 * Starting a sound adds a voice, writes both logs and then tells the device if there is one. The
 * caller has to keep the frame up to date, since nothing here advances it.
 */
#include "audio.hpp"

#include <algorithm>

#include "resources.hpp"

namespace rt {

namespace {
// An unknown sound or a length below 1 counts as one frame.
uint64_t length_of(SoundId s) {
    const SoundDef* d = sound_def(s);
    return d ? static_cast<uint64_t>(std::max(1, d->length_frames)) : 1;
}
}  // namespace

void Audio::prune() {
    // A sound of 30 frames started at frame 100 still plays at 129 and is removed at 130. Loops
    // stay until stopped.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return !v.loop && frame_ >= v.start + length_of(v.sound); }),
                  voices_.end());
}

void Audio::play(SoundId sound, int priority, bool loop) {
    if (!sound) return;
    prune();
    voices_.push_back({sound, frame_, loop});
    log_.push_back({frame_, sound, priority, loop});
    history_.push_back({frame_, sound, false, priority, loop});
    if (device_) device_->play(sound, priority, loop);
}

void Audio::log_stop(SoundId sound) {
    if (is_playing(sound)) history_.push_back({frame_, sound, true, 0, false});
}

void Audio::stop(SoundId sound) {
    // Must come before the voices are erased, because it logs a stop just for a sound that is
    // still playing.
    log_stop(sound);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == sound; }),
                  voices_.end());
    if (device_) device_->stop(sound);
}

void Audio::stop_all() {
    // playing() names a sound once even if several voices share it, so it gets one stop event.
    for (SoundId s : playing()) log_stop(s);
    voices_.clear();
    if (device_) device_->stop_all();
}

bool Audio::is_playing(SoundId sound) const {
    for (const Voice& v : voices_)
        if (v.sound == sound && (v.loop || frame_ < v.start + length_of(v.sound))) return true;
    return false;
}

std::vector<SoundId> Audio::playing() const {
    std::vector<SoundId> out;
    for (const Voice& v : voices_)
        if ((v.loop || frame_ < v.start + length_of(v.sound)) && std::find(out.begin(), out.end(), v.sound) == out.end())
            out.push_back(v.sound);
    return out;
}

void Audio::set_gain(double g) {
    gain_ = std::clamp(g, 0.0, 1.0);
    if (device_) device_->set_gain(gain_);
}

}  // namespace rt
