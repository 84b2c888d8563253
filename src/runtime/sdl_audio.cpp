#include "sdl_audio.hpp"

#include <algorithm>
#include <cmath>

#include "resources.hpp"

namespace rt {

namespace {
constexpr int kRate = 44100;
}

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Mono 16-bit at our own rate; SDL converts to whatever the hardware wants.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    open_ = true;
    return true;
}

Mix_Chunk* SdlAudioDevice::chunk_of(SoundId s) {
    auto it = chunks_.find(s);
    if (it != chunks_.end()) return it->second.chunk;
    Chunk& c = chunks_[s];
    const SoundDef* d = sound_def(s);
    if (!d || d->samples.empty() || d->sample_rate != kRate) return nullptr;
    c.pcm = d->samples;  // our own copy: the chunk points into it
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    return c.chunk;
}

void SdlAudioDevice::play(SoundId sound, int priority, bool loop) {
    if (!open_) return;
    Mix_Chunk* chunk = chunk_of(sound);
    if (!chunk) return;
    int v = voices_.pick(priority, [](int ch) { return Mix_Playing(ch) != 0; });
    if (v < 0) return;
    Mix_HaltChannel(v);
    if (Mix_PlayChannel(v, chunk, loop ? -1 : 0) >= 0) voices_.start(v, sound, priority);
}

void SdlAudioDevice::stop(SoundId sound) {
    if (!open_) return;
    for (int v = 0; v < voices_.size(); ++v)
        if (voices_.sound_of(v) == sound && Mix_Playing(v)) Mix_HaltChannel(v);
}

void SdlAudioDevice::stop_all() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::set_gain(double gain) {
    if (open_) Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

}  // namespace rt
