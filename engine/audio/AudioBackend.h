// Where sound goes, behind one small interface: SDL2_mixer on a device, nothing (headless), or a recording for tests.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip loaded into the audio service; ids count up from 0 and stay valid for the service's life.
struct AudioClipId {
    std::int32_t index = -1;
    bool Valid() const { return index >= 0; }
    friend bool operator==(AudioClipId, AudioClipId) = default;
};

// What a voice is told to play. `gain` is the final linear factor (volume, fade and mixer levels) in 0..1.
struct VoicePlay {
    AudioClipId id;
    const AudioClip* clip = nullptr;
    float gain = 1;
    // Playback speed and pitch together: 2 is an octave up and half as long.
    float pitch = 1;
    bool loop = false;
    // Starts held, as a voice of a paused group does, until Resume.
    bool paused = false;
};

// The service numbers voices 0..count-1 and calls the backend only from the main thread. Playing on a
// voice cuts whatever it played before; a voice that reaches the end of a clip that does not loop
// falls silent by itself.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Called before any play, and again (with every voice stopped) when the count changes.
    virtual void SetVoiceCount(int count) = 0;
    // A clip was loaded; the place for conversions that would otherwise happen on every play.
    virtual void PrepareClip(AudioClipId id, const AudioClip& clip) = 0;
    virtual void Play(int voice, const VoicePlay& play) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
};

// Headless runs: every call is accepted and nothing sounds.
class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "none"; }
    void SetVoiceCount(int) override {}
    void PrepareClip(AudioClipId, const AudioClip&) override {}
    void Play(int, const VoicePlay&) override {}
    void SetGain(int, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
};

}  // namespace engine
