#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void SdlMixerBackend::Pcm::Point() {
    chunk.allocated = 0;
    chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
    chunk.alen = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    chunk.volume = MIX_MAX_VOLUME;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // SDL_mixer converts to the device itself; what it mixes in must be the format asked for.
    if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        error = "the audio device opened in a format other than 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, channels));
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::IsSounding(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && Mix_Playing(voice) != 0;
}

void SdlMixerBackend::SetVoiceCount(int count) {
    Mix_HaltChannel(-1);
    Mix_AllocateChannels(count);
    voices_.resize(static_cast<std::size_t>(count));
    for (auto& v : voices_)
        if (!v) v = std::make_unique<Pcm>();
}

void SdlMixerBackend::PrepareClip(AudioClipId id, const AudioClip& clip) {
    const auto index = static_cast<std::size_t>(id.index);
    if (index >= clips_.size()) clips_.resize(index + 1);
    clips_[index] = std::make_unique<Pcm>();
    ResampleInto(clip, static_cast<double>(clip.sampleRate) / rate_, channels_, clips_[index]->samples);
    clips_[index]->Point();
}

void SdlMixerBackend::Play(int voice, const VoicePlay& play) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !play.clip) return;
    const auto index = static_cast<std::size_t>(play.id.index);
    if (index >= clips_.size() || !clips_[index]) return;
    // Cut first: the voice's own buffer may be what it is playing.
    Mix_HaltChannel(voice);
    Mix_Chunk* chunk = &clips_[index]->chunk;
    if (play.pitch != 1) {
        Pcm& own = *voices_[static_cast<std::size_t>(voice)];
        ResampleInto(*play.clip, static_cast<double>(play.clip->sampleRate) * play.pitch / rate_, channels_,
                     own.samples);
        own.Point();
        chunk = &own.chunk;
    }
    if (chunk->alen == 0) return;
    // Held voices start silent and paused, so not a sample leaks before Resume.
    Mix_Volume(voice, play.paused ? 0 : Volume(play.gain));
    if (Mix_PlayChannel(voice, chunk, play.loop ? -1 : 0) < 0) {
        Log::Warning(std::string("cannot play ") + play.clip->name + ": " + Mix_GetError());
        return;
    }
    if (play.paused) {
        Mix_Pause(voice);
        Mix_Volume(voice, Volume(play.gain));
    }
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix_Volume(voice, Volume(gain));
}

void SdlMixerBackend::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix_HaltChannel(voice);
}

void SdlMixerBackend::Pause(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix_Pause(voice);
}

void SdlMixerBackend::Resume(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix_Resume(voice);
}

std::unique_ptr<AudioBackend> OpenSdlMixerOrNull() {
    std::string error;
    std::unique_ptr<SdlMixerBackend> opened = SdlMixerBackend::Open(error);
    return SdlMixerOrNull(std::move(opened), error);
}

std::unique_ptr<AudioBackend> SdlMixerOrNull(std::unique_ptr<SdlMixerBackend> opened, const std::string& error) {
    if (opened) return opened;
    Log::Warning("no audio device opened (" + (error.empty() ? std::string("no reason given") : error) +
                 "); the game runs without sound");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
