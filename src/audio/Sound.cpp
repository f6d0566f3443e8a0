/*
 * Plays music and effects by key on the channels of the world's audio service. ClipFile turns a
 * WAV file into a clip id, LoadBgm and LoadSe pool ids by key, and the play calls look them up
 * there. Each channel has a Voice that keeps its settings between plays, and a play starts the
 * service from them. Pools, voices and ids belong to one world, while decoded files are shared by
 * the whole process.
 */
#include "audio/Sound.h"

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Log.h"

#ifndef ZINTRA_BUILD_SOUND_DIR
#define ZINTRA_BUILD_SOUND_DIR "sounds"
#endif

namespace {

// The + 1 leaves a place for the default music voice after the numbered ones: 4 + 1 = 5 for the
// first effect, and 5 + 99 = 104 channels in all.
constexpr int kFirstSeChannel = Sound::BGM_CHANNEL + 1;
constexpr int kServiceChannels = kFirstSeChannel + Sound::SE_CHANNEL;

std::string FindClipDirectory() {
    namespace fs = std::filesystem;
    // A folder named by the environment is taken without a check that it exists; HasClipDirectory
    // tests it later.
    if (const char* env = std::getenv("ZINTRA_SOUND_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed (<prefix>/bin/zintra), then a flat folder; else the build tree's.
        for (const fs::path& candidate : {exe.parent_path().parent_path() / "share" / "zintra" / "sounds",
                                          exe.parent_path() / "sounds"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    return ZINTRA_BUILD_SOUND_DIR;
}

// Decoded files for the whole process, so a new world (a test, a restart) does not read them again.
std::map<std::string, std::shared_ptr<const engine::AudioClip>>& DecodedFiles() {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> files;
    return files;
}

}  // namespace

Sound& Sound::GetInstance() { return engine::World::Current().Service<Sound>(); }

Sound::Sound(engine::World& world) : audio_(engine::AudioService::Of(world)) {
    // A service that already has 104 channels or more stays as configured. The one-shot voice
    // count is passed back in because Configure takes both numbers.
    if (audio_.ChannelCount() < kServiceChannels)
        audio_.Configure({.channels = kServiceChannels, .oneShotVoices = audio_.OneShotVoiceCount()});
    // The mixer: music and effects each in a group of their own under the master.
    AMG_BGM = audio_.AddGroup("BGM");
    AMG_SE = audio_.AddGroup("SE");
}

void Sound::MuteRun(engine::World& world) {
    engine::AudioService::Of(world).SetLevel(engine::kMasterGroup, engine::AudioService::kSilentDb);
}

// Turns a key into a pool index, with kKeys (64) meaning no slot. A negative key becomes a huge
// unsigned number, so the one comparison rejects it as well: 63 gives 63, while 64 and -1 both
// give 64.
std::size_t Sound::Slot(SoundEnum key) {
    const auto value = static_cast<std::size_t>(static_cast<int>(key));
    return value < kKeys ? value : kKeys;
}

// Music channel 2 stays 2 and 7 falls to the default voice on 4; effect channel 98 becomes 5 + 98
// = 103 and 99 becomes -1.
int Sound::ServiceChannel(eType type, std::int32_t channel) {
    if (type == eType::Bgm) return channel >= 0 && channel < BGM_CHANNEL ? channel : BGM_CHANNEL;
    return channel >= 0 && channel < SE_CHANNEL ? kFirstSeChannel + channel : -1;
}

// The range tests must match those in ServiceChannel, or a voice's kept settings would go to
// another channel of the service.
Sound::Voice& Sound::_GetAudioSource(eType type, std::int32_t channel) {
    if (type == eType::Bgm)
        return channel >= 0 && channel < BGM_CHANNEL ? _sourceBGMArray[static_cast<std::size_t>(channel)]
                                                     : _sourceBgmDefault;
    return channel >= 0 && channel < SE_CHANNEL ? _sourceSeArray[static_cast<std::size_t>(channel)] : _sourceSeDefault;
}

void Sound::LoadBgm(SoundEnum key, engine::AudioClipId clip) {
    Sound& s = GetInstance();
    if (const std::size_t slot = Slot(key); slot < kKeys) s._poolBgm[slot] = clip;
}

void Sound::LoadSe(SoundEnum key, engine::AudioClipId clip) {
    Sound& s = GetInstance();
    if (const std::size_t slot = Slot(key); slot < kKeys) s._poolSe[slot] = clip;
}

bool Sound::PlayBgm(SoundEnum key, std::int32_t channel) {
    Sound& s = GetInstance();
    const std::size_t slot = Slot(key);
    if (slot >= kKeys || !s._poolBgm[slot].Valid()) return false;
    Voice& voice = s._GetAudioSource(eType::Bgm, channel);
    voice.loop = true;
    voice.clip = s._poolBgm[slot];
    s.audio_.Play(ServiceChannel(eType::Bgm, channel), voice.clip,
                  {.group = s.AMG_BGM, .volume = voice.volume, .pitch = voice.pitch, .loop = true});
    return true;
}

bool Sound::StopBgm() {
    GetInstance().audio_.Stop(ServiceChannel(eType::Bgm, BGM_CHANNEL));
    return true;
}

bool Sound::SetVolumeBgm(float volume, std::int32_t channel) {
    Sound& s = GetInstance();
    s._GetAudioSource(eType::Bgm, channel).volume = volume;
    s.audio_.SetVolume(ServiceChannel(eType::Bgm, channel), volume);
    return true;
}

// The caller must have checked that the key has a slot, since _poolSe is indexed here without a
// test.
bool Sound::StartSe(SoundEnum key, std::int32_t channel) {
    const std::size_t slot = Slot(key);
    Voice& voice = _GetAudioSource(eType::Se, channel);
    voice.clip = _poolSe[slot];
    const int serviceChannel = ServiceChannel(eType::Se, channel);
    if (serviceChannel < 0) return audio_.PlayOneShot(voice.clip, AMG_SE, voice.volume, voice.pitch);
    return audio_.Play(serviceChannel, voice.clip,
                       {.group = AMG_SE, .volume = voice.volume, .pitch = voice.pitch, .loop = voice.loop});
}

bool Sound::PlaySe(SoundEnum key, std::int32_t channel) {
    Sound& s = GetInstance();
    const std::size_t slot = Slot(key);
    if (slot >= kKeys || !s._poolSe[slot].Valid()) return false;
    s.StartSe(key, channel);
    return true;
}

// Returns whether a clip is loaded, even if the service refused to start it; the voice ends up
// with the new volume in either case. On channel 0 with its voice at 1 and a request for 0.5, the
// first play starts at 1 and is then set to 0.5; the next one starts at 0.5 and needs no second
// step.
bool Sound::PlaySeAtVolume(SoundEnum key, std::int32_t channel, float volume) {
    Sound& s = GetInstance();
    const std::size_t slot = Slot(key);
    const bool loaded = slot < kKeys && s._poolSe[slot].Valid();
    const bool started = loaded && s.StartSe(key, channel);
    Voice& voice = s._GetAudioSource(eType::Se, channel);
    // The service started the voice afresh at the voice's volume, with no fade: the same bits
    // again would change nothing there. Anything else (nothing started, a new volume) goes the
    // whole way, which also ends a fade on the channel.
    if (!started || std::bit_cast<std::uint32_t>(voice.volume) != std::bit_cast<std::uint32_t>(volume))
        s.SetSeVolume(voice, volume, channel);
    return loaded;
}

bool Sound::PlaySeLoop(SoundEnum key, std::int32_t channel, float pitch) {
    Sound& s = GetInstance();
    const std::size_t slot = Slot(key);
    if (slot >= kKeys || !s._poolSe[slot].Valid()) return false;
    Voice& voice = s._GetAudioSource(eType::Se, channel);
    // Loop and pitch stay on the voice even after StopSeLoop, so a later PlaySe on the same
    // numbered channel also loops at this pitch.
    voice.loop = true;
    voice.pitch = pitch;
    s.StartSe(key, channel);
    return true;
}

bool Sound::StopSeLoop(SoundEnum, std::int32_t channel) {
    // The default voice's one-shots run out by themselves.
    if (const int serviceChannel = ServiceChannel(eType::Se, channel); serviceChannel >= 0)
        GetInstance().audio_.Stop(serviceChannel);
    return true;
}

bool Sound::SetVolumeSe(SoundEnum, float volume, std::int32_t channel) {
    Sound& s = GetInstance();
    s.SetSeVolume(s._GetAudioSource(eType::Se, channel), volume, channel);
    return true;
}

void Sound::SetSeVolume(Voice& voice, float volume, std::int32_t channel) {
    voice.volume = volume;
    // One-shots keep the volume they started with; the next ones take the new one.
    if (const int serviceChannel = ServiceChannel(eType::Se, channel); serviceChannel >= 0)
        audio_.SetVolume(serviceChannel, volume);
}

const std::string& Sound::ClipDirectory() {
    // The search runs once per process, so a later change of ZINTRA_SOUND_DIR has no effect.
    static const std::string directory = FindClipDirectory();
    return directory;
}

bool Sound::HasClipDirectory() {
    // -1 means not looked up yet, 0 missing and 1 present. The answer is kept for this world, so
    // the error is logged once and a folder made later goes unnoticed.
    if (clipDirectoryKnown_ < 0) {
        std::error_code ec;
        clipDirectoryKnown_ = std::filesystem::is_directory(ClipDirectory(), ec) ? 1 : 0;
        if (!clipDirectoryKnown_)
            engine::Log::Error("no sound clips in " + ClipDirectory() +
                               " (the build makes them; ZINTRA_SOUND_DIR names another folder): the game runs silent");
    }
    return clipDirectoryKnown_ == 1;
}

engine::AudioClipId Sound::ClipFile(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    engine::AudioClipId id;
    if (HasClipDirectory()) {
        auto& decoded = DecodedFiles();
        const bool lengthOnly = audio_.LengthsOnly();
        auto it = decoded.find(name);
        // A clip read for its length alone serves only worlds that play nothing.
        if (it != decoded.end() && !lengthOnly && it->second->samples.empty()) {
            decoded.erase(it);
            it = decoded.end();
        }
        if (it == decoded.end()) {
            std::string error;
            const std::string path = ClipDirectory() + "/" + name + ".wav";
            std::optional<engine::AudioClip> clip =
                lengthOnly ? engine::ReadWavLength(path, error) : engine::LoadWav(path, error);
            if (clip) it = decoded.emplace(name, std::make_shared<const engine::AudioClip>(std::move(*clip))).first;
            else engine::Log::Error("cannot load the sound " + error);
        }
        if (it != decoded.end()) id = audio_.AddClip(it->second);
    }
    // A failure is kept too, as an invalid id: asking for the name again returns it at once, with
    // no second read or log line.
    files_[name] = id;
    return id;
}
