// Sound on the audio device through SDL2_mixer; clips are converted to the device's format once, at load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the default audio device; null and the reason when none opens.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "SDL2_mixer"; }
    int DeviceRate() const { return rate_; }
    int DeviceChannels() const { return channels_; }
    // Whether SDL_mixer is still sounding a voice (a clip that ran out is not).
    bool IsSounding(int voice) const;

    void SetVoiceCount(int count) override;
    void PrepareClip(AudioClipId id, const AudioClip& clip) override;
    void Play(int voice, const VoicePlay& play) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;

private:
    // Samples in the device's format and the chunk SDL_mixer reads them through; the chunk does not own them.
    struct Pcm {
        std::vector<std::int16_t> samples;
        Mix_Chunk chunk{};
        void Point();
    };

    SdlMixerBackend(int rate, int channels) : rate_(rate), channels_(channels) {}

    int rate_;
    int channels_;
    // Per clip at pitch 1; unique pointers keep each chunk in place while SDL_mixer plays it.
    std::vector<std::unique_ptr<Pcm>> clips_;
    // Per voice, for a pitch other than 1: the clip resampled at play time into storage the voice keeps.
    std::vector<std::unique_ptr<Pcm>> voices_;
};

// The window's audio: SDL2_mixer on the default device, or the null backend (and one log line saying
// why) when no device opens.
std::unique_ptr<AudioBackend> OpenSdlMixerOrNull();
// The second half of that, for a device opened on another thread: `opened`, or the null backend and
// the log line about `error`.
std::unique_ptr<AudioBackend> SdlMixerOrNull(std::unique_ptr<SdlMixerBackend> opened, const std::string& error);

}  // namespace engine
