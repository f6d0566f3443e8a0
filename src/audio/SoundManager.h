// The game's one entry point for sound: plays every key on its own channel at its own volume through
// the sound player, fades the music, and sets the music and effect levels from the sound switch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/SoundEnum.h"
#include "core/PersistentSingleton.h"
#include "engine/sequence/Sequence.h"

class PlayerData;

class SoundManager : public PersistentSingleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager)

    using SoundEnum = ::SoundEnum;

    enum class SoundKind { None, Music, Effect };
    // How a key is played: music loops on a music channel, an effect plays once on an effect channel,
    // from the clip of that name (a key with no clip plays nothing).
    struct SoundRoute {
        SoundKind kind = SoundKind::None;
        std::int32_t channel = 0;
        float volume = 0;
        std::string_view clip;
    };
    // One sound the player started, in order; the record tests and the autoplayer read.
    struct PlayedSound {
        SoundEnum key = SoundEnum::None;
        SoundKind kind = SoundKind::None;
        std::int32_t channel = 0;
        float volume = 0;
        // Unscaled seconds since start-up.
        double realTime = 0;
    };
    // The latest sounds played, oldest first, in fixed storage: a long run never grows it, and
    // playing a sound allocates nothing.
    class Journal {
    public:
        static constexpr std::size_t kCapacity = 512;
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = PlayedSound;
            using difference_type = std::ptrdiff_t;
            using pointer = const PlayedSound*;
            using reference = const PlayedSound&;
            Iterator(const Journal* journal, std::size_t index) : journal_(journal), index_(index) {}
            reference operator*() const { return (*journal_)[index_]; }
            pointer operator->() const { return &(*journal_)[index_]; }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++index_;
                return old;
            }
            friend bool operator==(const Iterator&, const Iterator&) = default;

        private:
            const Journal* journal_;
            std::size_t index_;
        };

        void push_back(const PlayedSound& sound);
        void clear() { size_ = head_ = 0; }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const PlayedSound& operator[](std::size_t i) const { return ring_[(head_ + i) % kCapacity]; }
        const PlayedSound& back() const { return (*this)[size_ - 1]; }
        Iterator begin() const { return {this, 0}; }
        Iterator end() const { return {this, size_}; }

    private:
        std::array<PlayedSound, kCapacity> ring_{};
        std::size_t head_ = 0;
        std::size_t size_ = 0;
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
    // Every music key and every effect key with a clip, into the sound player.
    void loadBGM();
    void loadSE();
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
    // The music and effect levels from 0 to 1, set on the mixer groups as -80 to 0 dB.
    void changeVolume(float bgmVol, float seVol);
    // Sound switch on in the player record, music silent and effects full.
    void ForceSound();
    // The mixer levels the stored sound switch asks for (1 is on, anything else off), without
    // changing the record.
    static void ApplyStoredSwitch();
    // The live player record, whose SoundSEVol is the switch; null before the save manager has one.
    static PlayerData* PlayerRecord();

    const Journal& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    bool WasPlayed(SoundEnum key) const;
    // The music key started last on the voice a music channel uses (None when nothing), and its volume.
    SoundEnum MusicOn(std::int32_t channel) const;
    float MusicVolume(std::int32_t channel) const;
    float MixerBGM_dB() const;
    float MixerSE_dB() const;

protected:
    // Registration happens in init, when the object is enabled.
    void Awake() override {}
    void OnEnable() override { init(); }
    // By the first frame the save manager has read the record, so its switch applies from the start.
    void Start() override;

private:
    engine::Sequence FadeSec(float from, float seconds);

    static constexpr int kMusicVoices = 4;
    static int VoiceOf(std::int32_t channel) { return channel >= 0 && channel < kMusicVoices ? channel : kMusicVoices; }
    std::array<SoundEnum, kMusicVoices + 1> music_{};
    Journal played_;
    engine::SequenceHandle fade_;
};
