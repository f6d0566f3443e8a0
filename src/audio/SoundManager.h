// The game's one entry point for sound: plays every key on its own channel at its own volume, fades the music and sets the volume levels. A stand-in until the sound player lands: it records what it would play.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/SoundEnum.h"
#include "core/PersistentSingleton.h"
#include "engine/sequence/Sequence.h"

class SoundManager : public PersistentSingleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager)

    using SoundEnum = ::SoundEnum;

    enum class SoundKind { None, Music, Effect };
    // How a key is played: music loops on a music channel, an effect plays once on an effect channel.
    struct SoundRoute {
        SoundKind kind = SoundKind::None;
        std::int32_t channel = 0;
        float volume = 0;
    };
    // One request that reached the player, in order; the record tests and the autoplayer read.
    struct PlayedSound {
        SoundEnum key = SoundEnum::None;
        SoundKind kind = SoundKind::None;
        std::int32_t channel = 0;
        float volume = 0;
        // Unscaled seconds since start-up.
        double realTime = 0;
    };

    // Music channel and volume of the music last started.
    std::int32_t CurrentBGMChannel = 1;
    float CurrentBGMVolume = 1;
    float tmpFadeParam = 1;
    bool initFlag = false;
    bool currentMute = false;

    // The table of every key; None and values outside the table give kind None.
    static SoundRoute Route(SoundEnum key);

    void init();
    void PlaySound(SoundEnum key);
    void CallBGM(SoundEnum key, int channnel, float volume);
    void CallSE(SoundEnum key, int channnel, float volume);
    // Fades the current music to silence over `updateTime` unscaled seconds.
    virtual void bgmFadeOut(float updateTime);
    virtual void SetBGMVolume(float volume);
    void StartFadeSequence(float tmpTime);
    float SoundFadeParam() const { return tmpFadeParam; }
    void SoundFadeParam(float value);
    void bgmOut();
    // Mixer levels from 0 to 1; kept as decibels from -80 to 0.
    void changeVolume(float bgmVol, float seVol);

    // What has been played so far, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    bool WasPlayed(SoundEnum key) const;
    // The music key started last on the voice a music channel uses (None when nothing), and its volume.
    SoundEnum MusicOn(std::int32_t channel) const;
    float MusicVolume(std::int32_t channel) const;
    float MixerBGM_dB() const { return mixerBGM_; }
    float MixerSE_dB() const { return mixerSE_; }

protected:
    // Registration happens in init, when the object is enabled.
    void Awake() override {}
    void OnEnable() override { init(); }

private:
    engine::Sequence FadeSec(float from, float seconds);

    struct Channel {
        SoundEnum key = SoundEnum::None;
        float volume = 0;
    };
    // The four music voices (channels 0 to 3) and, last, the default voice that every other channel uses.
    static constexpr int kMusicVoices = 4;
    static int VoiceOf(std::int32_t channel) { return channel >= 0 && channel < kMusicVoices ? channel : kMusicVoices; }
    Channel music_[kMusicVoices + 1];
    std::vector<PlayedSound> played_;
    engine::SequenceHandle fade_;
    float mixerBGM_ = 0;
    float mixerSE_ = 0;
};
