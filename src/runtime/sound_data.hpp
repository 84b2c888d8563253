// Sounds as data (docs/sounds.md): effects made of one oscillator with an envelope and a pitch
// slide, and tunes made of note sequences at a tempo. Reading one keeps its notes and works out
// its length; only a device that plays it renders it to 16-bit mono PCM.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resources.hpp"

namespace rt {

inline constexpr int kSampleRate = 44100;

struct SoundFileResult {
    std::optional<SoundDef> sound;
    std::string error;  // "file:line: reason"
};

// Reads one sound description; a bad text gives an error and no sound.
SoundFileResult parse_sound(const std::string& text, const std::string& file);

// The sound's samples, rendered afresh (empty for a sound without a score). Safe to call from
// any thread: it reads only the sound's own score.
std::vector<int16_t> render_sound(const SoundDef& def);

// How many frames the game counts a sound of this length as playing: ceil(seconds * 60).
int sound_length_frames(double seconds);

}  // namespace rt
