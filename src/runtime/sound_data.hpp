// Sounds as data (docs/sounds.md): effects made of one oscillator with an envelope and a pitch
// slide, and tunes made of note sequences at a tempo, rendered to 16-bit mono PCM when read.
#pragma once

#include <optional>
#include <string>

#include "resources.hpp"

namespace rt {

inline constexpr int kSampleRate = 44100;

struct SoundFileResult {
    std::optional<SoundDef> sound;
    std::string error;  // "file:line: reason"
};

// Reads one sound description and renders it; a bad text gives an error and no sound.
SoundFileResult parse_sound(const std::string& text, const std::string& file);

// How many frames the game counts a sound of this length as playing: ceil(seconds * 60).
int sound_length_frames(double seconds);

}  // namespace rt
