// A backend for tests: remembers the latest calls in a ring of fixed size and what each voice was last told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, Gain, Stop, Pause, Resume };
    Kind kind = Kind::Play;
    int voice = 0;
    // Play only: the clip, its settings and whether it starts held.
    AudioClipId clip;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    // Play and Gain.
    float gain = 0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    // What a voice was last told; `playing` stays true after a clip has run out, since nothing says so.
    struct VoiceState {
        AudioClipId clip;
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    static constexpr std::size_t kDefaultCapacity = 1024;

    // The ring holds the latest `capacity` calls (at least one); older ones are dropped, so a long run
    // never grows it.
    explicit RecordingAudioBackend(std::size_t capacity = kDefaultCapacity);

    const char* Name() const override { return "recording"; }
    void SetVoiceCount(int count) override;
    void PrepareClip(AudioClipId id, const AudioClip& clip) override;
    void Play(int voice, const VoicePlay& play) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;

    // The kept calls, oldest first.
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return ring_.size(); }
    const AudioEvent& operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    const AudioEvent& Last() const { return (*this)[size_ - 1]; }
    // Every call since the start or the last Clear, and those no longer kept.
    std::uint64_t Total() const { return total_; }
    std::uint64_t Dropped() const { return total_ - size_; }
    void Clear();

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    const VoiceState& Voice(int voice) const { return voices_.at(static_cast<std::size_t>(voice)); }
    int PreparedClips() const { return prepared_; }

private:
    void Record(const AudioEvent& event);
    VoiceState* At(int voice);

    std::vector<AudioEvent> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::uint64_t total_ = 0;
    std::vector<VoiceState> voices_;
    int prepared_ = 0;
};

}  // namespace engine
