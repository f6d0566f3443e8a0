// The world's sound: loaded clips, numbered channels and overlapping one-shot voices, mixer groups with
// levels in decibels, volume fades on the real clock, pause by group, all played through one backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

// A mixer group. The master group always exists; every other group has a parent, so a voice is heard
// at the product of its group's and all its parents' levels.
struct AudioGroupId {
    std::int32_t index = -1;
    bool Valid() const { return index >= 0; }
    friend bool operator==(AudioGroupId, AudioGroupId) = default;
};

inline constexpr AudioGroupId kMasterGroup{0};

struct AudioSettings {
    // Channels 0..channels-1: playing on one cuts what played there.
    int channels = 128;
    // Voices for one-shots, which overlap; when all are busy the oldest makes way.
    int oneShotVoices = 16;
};

struct PlayOptions {
    AudioGroupId group = kMasterGroup;
    // Linear, 0..1.
    float volume = 1;
    // Speed and pitch together, kMinPitch..kMaxPitch.
    float pitch = 1;
    bool loop = false;
    // Real seconds from silence up to `volume`; 0 starts at full volume.
    float fadeInSeconds = 0;
};

class AudioService final : public WorldService {
public:
    static constexpr float kSilentDb = -80;
    static constexpr float kMinPitch = 0.125f;
    static constexpr float kMaxPitch = 8;

    AudioService();
    ~AudioService() override;

    static AudioService& Of(World& world) { return world.Service<AudioService>(); }

    // Stops everything on the old backend and hands every loaded clip to the new one. The default is
    // the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // For a device that comes after the game has started (it opens while the first frames run):
    // like SetBackend, but what plays goes on in the new backend, each voice from its clip's start.
    void TakeOverBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // For a world no device will ever play (a headless run): loaders may then read each clip's
    // length and format alone and keep no samples. Off by default; backends set later get silent clips.
    void SetLengthsOnly(bool lengthsOnly) { lengthsOnly_ = lengthsOnly; }
    bool LengthsOnly() const { return lengthsOnly_; }
    // Stops everything and sets the number of channels and one-shot voices.
    void Configure(const AudioSettings& settings);
    int ChannelCount() const { return settings_.channels; }
    int OneShotVoiceCount() const { return settings_.oneShotVoices; }

    // Clips. An invalid clip or an unreadable file gives an invalid id and one log line saying why.
    AudioClipId AddClip(AudioClip clip);
    // The same clip shared with its owner (a cache of decoded files) rather than copied: a music
    // loop is megabytes.
    AudioClipId AddClip(std::shared_ptr<const AudioClip> clip);
    AudioClipId LoadClip(const std::string& wavPath);
    // Null for an id this service did not give out.
    const AudioClip* Clip(AudioClipId id) const;

    // Groups. Adding a name that exists returns that group as it is; an unknown parent gives an invalid id.
    AudioGroupId AddGroup(std::string_view name, AudioGroupId parent = kMasterGroup);
    // Invalid when there is no such group.
    AudioGroupId FindGroup(std::string_view name) const;
    // Levels run from kSilentDb (silent) to 0 dB; values outside are clamped. False, and
    // nothing changes, for an unknown group or a level that is not a number.
    bool SetLevel(AudioGroupId group, float decibels);
    bool SetLevel(std::string_view groupName, float decibels);
    float Level(AudioGroupId group) const;
    static float DecibelsToGain(float decibels);

    // Plays `clip` on a channel from the beginning, cutting what played there. False for a channel out
    // of range or an unknown clip.
    bool Play(int channel, AudioClipId clip, const PlayOptions& options = {});
    // Music: loops on its channel, fading in over `fadeInSeconds` real seconds.
    bool PlayMusic(int channel, AudioClipId clip, AudioGroupId group, float volume = 1, float fadeInSeconds = 0);
    // An effect that overlaps everything, on a free one-shot voice (or the oldest when none is free).
    bool PlayOneShot(AudioClipId clip, AudioGroupId group = kMasterGroup, float volume = 1, float pitch = 1);

    // Sets a channel's volume (0..1) at once, ending any fade on it.
    void SetVolume(int channel, float volume);
    // Moves a playing channel's volume to `volume` over `seconds` of real time, so a fade runs while the
    // game is paused; with `stopAtEnd` the channel stops once there. Paused voices hold their fade.
    bool FadeTo(int channel, float volume, float seconds, bool stopAtEnd = false);
    bool FadeOut(int channel, float seconds) { return FadeTo(channel, 0, seconds, true); }

    void Stop(int channel);
    // Stops every channel and one-shot of a group and of the groups under it.
    void Stop(AudioGroupId group);
    void StopAll();

    // Holds what plays in a group and the groups under it, where it is, until resumed; what starts in a
    // paused group starts held. Pause() and Resume() act on the master group, so on everything.
    void Pause(AudioGroupId group = kMasterGroup);
    void Resume(AudioGroupId group = kMasterGroup);
    // Whether the group or one above it is paused.
    bool IsPaused(AudioGroupId group) const;
    // Silences everything without changing a group's level or pausing it (the window lost the focus);
    // false gives every voice back the gain of its levels.
    void SetSilenced(bool silenced);
    bool Silenced() const { return silenced_; }

    bool IsPlaying(int channel) const;
    AudioClipId PlayingClip(int channel) const;
    float Volume(int channel) const;
    // What the backend was last told for the channel: volume times the levels of its groups.
    float Gain(int channel) const;
    int OneShotsPlaying() const;

    // The audio phase at the start of a frame: fades and clips catch up to `realSeconds` since start-up,
    // so what is started after it counts from that time.
    void Update(double realSeconds);

private:
    bool silenced_ = false;
    bool lengthsOnly_ = false;
    struct Group {
        std::string name;
        std::int32_t parent = -1;
        float decibels = 0;
        bool paused = false;
        // Along the chain up to the master group.
        float gain = 1;
        bool pausedInChain = false;
    };
    struct Voice {
        AudioClipId clip;
        std::int32_t group = 0;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        // As last told to the backend.
        bool paused = false;
        float gain = 0;
        // Real seconds of the clip left to play, for clips that do not loop.
        double remaining = 0;
        // Order of starting, so the oldest one-shot makes way.
        std::uint64_t started = 0;
        bool fading = false;
        bool stopAtFadeEnd = false;
        float fadeFrom = 0;
        float fadeTo = 0;
        double fadeElapsed = 0;
        double fadeSeconds = 0;
    };

    Group* GroupAt(AudioGroupId group);
    const Group* GroupAt(AudioGroupId group) const;
    Voice* ChannelVoice(int channel);
    const Voice* ChannelVoice(int channel) const;
    bool StartVoice(int voice, AudioClipId clip, const PlayOptions& options);
    void StopVoice(int voice);
    void MarkLive(int voice);
    void MarkSilent(int voice);
    // Tells the backend a voice's new gain and pause state where they changed.
    void SyncVoice(int voice);
    void SyncAll();
    void SetPaused(AudioGroupId group, bool paused);
    void RefreshGroups();
    bool InGroup(std::int32_t group, std::int32_t ancestor) const;

    std::unique_ptr<AudioBackend> backend_;
    AudioSettings settings_;
    // Each clip stays where it is while more are added, for backends that hold on to them; a clip
    // may be shared with a cache of decoded files.
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    // Each clip's Duration(), worked out once when it is added: every play of it needs it.
    std::vector<double> clipSeconds_;
    std::vector<Group> groups_;
    std::vector<Voice> voices_;
    // The indices of the playing voices in ascending order, so an update visits only those.
    std::vector<int> live_;
    std::uint64_t started_ = 0;
    double lastUpdate_ = 0;
};

}  // namespace engine
