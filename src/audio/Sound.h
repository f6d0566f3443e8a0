// The sound player under the sound manager: the loaded music and effect clips by key, and numbered
// music and effect channels on the engine's audio service, with the "BGM" and "SE" mixer groups.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "audio/SoundEnum.h"
#include "engine/audio/AudioService.h"
#include "engine/core/World.h"

// Each channel is one voice that keeps its clip, loop flag, pitch and volume until they are set
// again: playing on a channel cuts what it played. Channels outside the range share one default
// voice of their kind; the default effect voice plays overlapping one-shots. The voices map onto the
// service's channels: music 0..3 and the default music voice on 0..4, effects 0..98 on 5..103.
class Sound final : public engine::WorldService {
public:
    static constexpr std::int32_t SE_CHANNEL = 99;
    static constexpr std::int32_t BGM_CHANNEL = 4;
    enum class eType { Bgm = 0, Se = 1 };

    // The instance of the current world, created with its mixer groups on first use.
    static Sound& GetInstance();

    // Replaces any clip loaded earlier for the key; an invalid clip unloads it.
    static void LoadBgm(SoundEnum key, engine::AudioClipId clip);
    static void LoadSe(SoundEnum key, engine::AudioClipId clip);
    // Loops the key's music on a channel from its start (music on other channels plays on); false
    // when the key has no music loaded.
    static bool PlayBgm(SoundEnum key, std::int32_t channel);
    // Stops the default music voice.
    static bool StopBgm();
    static bool SetVolumeBgm(float volume, std::int32_t channel);
    // Plays the key's effect on a channel, or as a one-shot for a channel outside 0..98; false when
    // the key has no effect loaded (and no voice changes).
    static bool PlaySe(SoundEnum key, std::int32_t channel);
    // As PlaySe, with the voice set to loop at `pitch` first (one-shots do not loop).
    static bool PlaySeLoop(SoundEnum key, std::int32_t channel, float pitch);
    // Both act on the channel's voice whatever it plays; the key is not used.
    static bool StopSeLoop(SoundEnum key, std::int32_t channel);
    static bool SetVolumeSe(SoundEnum key, float volume, std::int32_t channel);
    // PlaySe, then SetVolumeSe to `volume`, in one call (how the sound manager plays every effect).
    // A voice that started at `volume` already is left as it started, which is all setting it again
    // would leave: an effect that always plays at one volume on its channel costs one play.
    static bool PlaySeAtVolume(SoundEnum key, std::int32_t channel, float volume);

    // Silences everything for the rest of the run, above the mixer groups the sound switch sets, so
    // the switch (and the record) keep working as usual.
    static void MuteRun(engine::World& world);

    // The service channel of a voice; -1 for the default effect voice, which plays one-shots.
    static int ServiceChannel(eType type, std::int32_t channel);

    // The folder of the game's clips: ZINTRA_SOUND_DIR, else <executable>/../share/zintra/sounds
    // (installed), else "sounds" beside the executable, else where the build writes them.
    static const std::string& ClipDirectory();
    // The clip `name` (a WAV file of ClipDirectory) in this world's audio service, read once per
    // process and added once per world; invalid, with one log line, when the file cannot be read.
    engine::AudioClipId ClipFile(const std::string& name);
    // True when the clip folder exists; otherwise one log line says the game runs without sound.
    bool HasClipDirectory();

    engine::AudioGroupId AMG_BGM;
    engine::AudioGroupId AMG_SE;

    explicit Sound(engine::World& world);

private:
    // What a voice keeps between plays. A new voice plays at full volume and pitch 1.
    struct Voice {
        engine::AudioClipId clip;
        bool loop = false;
        float pitch = 1;
        float volume = 1;
    };
    static constexpr std::size_t kKeys = 64;

    Voice& _GetAudioSource(eType type, std::int32_t channel);
    static std::size_t Slot(SoundEnum key);
    // True when the service started the voice (it refuses a clip it does not know).
    bool StartSe(SoundEnum key, std::int32_t channel);
    void SetSeVolume(Voice& voice, float volume, std::int32_t channel);

    engine::AudioService& audio_;
    Voice _sourceBgmDefault;
    std::array<Voice, BGM_CHANNEL> _sourceBGMArray;
    Voice _sourceSeDefault;
    std::array<Voice, SE_CHANNEL> _sourceSeArray;
    // Clips by key value: invalid where nothing is loaded.
    std::array<engine::AudioClipId, kKeys> _poolBgm;
    std::array<engine::AudioClipId, kKeys> _poolSe;
    std::map<std::string, engine::AudioClipId> files_;
    int clipDirectoryKnown_ = -1;
};
