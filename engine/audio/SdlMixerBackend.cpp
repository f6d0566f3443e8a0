#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL2_mixer is loaded when a device is opened rather than linked into the game: it brings some
// forty libraries of its own (decoders, a synthesiser, sound servers), which the dynamic linker
// would otherwise map and bind at every launch before the game starts, headless runs included.
struct MixerLibrary {
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    // Empty when the library and every function above were found.
    std::string error;

    MixerLibrary() {
        SharedLibrary library(kFile);
        library.Find(OpenAudio, "Mix_OpenAudio");
        library.Find(QuerySpec, "Mix_QuerySpec");
        library.Find(CloseAudio, "Mix_CloseAudio");
        library.Find(HaltChannel, "Mix_HaltChannel");
        library.Find(AllocateChannels, "Mix_AllocateChannels");
        library.Find(PlayChannel, "Mix_PlayChannel");
        library.Find(Playing, "Mix_Playing");
        library.Find(Pause, "Mix_Pause");
        library.Find(Resume, "Mix_Resume");
        library.Find(Volume, "Mix_Volume");
        error = library.Error();
    }
};

// Loaded once, by the first Open, and kept for the rest of the process; the backend exists only
// where it loaded whole.
const MixerLibrary& Mix() {
    static const MixerLibrary library;
    return library;
}

}  // namespace

void SdlMixerBackend::Pcm::Point() {
    chunk.allocated = 0;
    chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
    chunk.alen = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    chunk.volume = MIX_MAX_VOLUME;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (!Mix().error.empty()) {
        error = Mix().error;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix().OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix().QuerySpec(&rate, &format, &channels);
    // SDL_mixer converts to the device itself; what it mixes in must be the format asked for.
    if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        error = "the audio device opened in a format other than 16-bit samples";
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, channels));
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::IsSounding(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && Mix().Playing(voice) != 0;
}

void SdlMixerBackend::SetVoiceCount(int count) {
    Mix().HaltChannel(-1);
    Mix().AllocateChannels(count);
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
    Mix().HaltChannel(voice);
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
    Mix().Volume(voice, play.paused ? 0 : Volume(play.gain));
    if (Mix().PlayChannel(voice, chunk, play.loop ? -1 : 0) < 0) {
        Log::Warning(std::string("cannot play ") + play.clip->name + ": " + Mix_GetError());
        return;
    }
    if (play.paused) {
        Mix().Pause(voice);
        Mix().Volume(voice, Volume(play.gain));
    }
}

void SdlMixerBackend::SetGain(int voice, float gain) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix().Volume(voice, Volume(gain));
}

void SdlMixerBackend::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix().HaltChannel(voice);
}

void SdlMixerBackend::Pause(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix().Pause(voice);
}

void SdlMixerBackend::Resume(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix().Resume(voice);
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
