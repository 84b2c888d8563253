/*
 * Renders sound scores to 16-bit samples and plays them on SDL2_mixer channels. Opening the device
 * starts a worker thread that renders the defined sounds ahead; play then fetches a chunk, which
 * borrows the cached samples, and asks the voice table for a channel. The worker and the caller of
 * samples share the slots, and a slot's once flag settles which of them renders it. Until the
 * device is open, playing, stopping and gain changes do nothing.
 */
#include "sdl_audio.hpp"

#include <algorithm>
#include <cmath>

#include "sound_data.hpp"

namespace rt {

namespace {
constexpr int kRate = 44100;
}

// ---------------------------------------------------------------- samples

void SampleCache::Slot::render() { pcm = render_sound(def); }

// The flag is read between sounds, so the join waits for at most the one render in progress.
SampleCache::~SampleCache() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void SampleCache::start() {
    if (worker_.joinable()) return;
    for (uint32_t id = 1; const SoundDef* d = sound_def(SoundId(id)); ++id) {
        auto slot = std::make_unique<Slot>();
        slot->def = *d;
        slots_.push_back(std::move(slot));
    }
    for (auto& s : slots_)
        if (!s->def.music) order_.push_back(s.get());
    for (auto& s : slots_)
        if (s->def.music) order_.push_back(s.get());
    // The worker walks order_ without a lock, so the list is complete before the thread starts.
    worker_ = std::thread([this] { work(); });
}

void SampleCache::work() {
    for (Slot* s : order_) {
        if (stop_) return;
        std::call_once(s->once, [s] { s->render(); });
    }
}

const std::vector<int16_t>* SampleCache::samples(SoundId id) {
    const SoundDef* d = sound_def(id);
    // Raw chunks are not resampled, so a score at another rate than the device's gets no samples.
    if (!d || !d->score || d->sample_rate != kRate) return nullptr;
    // The score pointer tells whether the slot still matches the definition; id 3 looks in
    // slots_[2].
    if (id.value <= slots_.size() && slots_[id.value - 1]->def.score == d->score) {
        Slot* s = slots_[id.value - 1].get();
        std::call_once(s->once, [s] { s->render(); });
        return &s->pcm;
    }
    // Defined, or defined again, since the start: rendered now.
    auto [it, fresh] = late_.try_emplace(id);
    if (fresh) it->second = render_sound(*d);
    return &it->second;
}

// ---------------------------------------------------------------- the device

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    // Channels fall silent before their chunks are freed, and the samples outlive both because
    // members are destroyed after this body.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_)
        if (c) Mix_FreeChunk(c);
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
    samples_.start();
    return true;
}

// A sound's chunk is made the first time it plays and kept.
Mix_Chunk* SdlAudioDevice::chunk_of(SoundId s) {
    auto it = chunks_.find(s);
    if (it != chunks_.end()) return it->second;
    const std::vector<int16_t>* pcm = samples_.samples(s);
    Mix_Chunk* c = nullptr;
    if (pcm && !pcm->empty())
        c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->data())), static_cast<Uint32>(pcm->size() * 2));
    chunks_[s] = c;
    return c;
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
    // The table still names a sound after it has ended, so the channel is asked as well.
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
