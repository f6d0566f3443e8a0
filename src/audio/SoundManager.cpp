/*
 * Routes each sound key through one compile-time table to a kind, channel, volume and clip, then
 * hands it to the static Sound player. Enabling the object runs init, which loads the clips; Start
 * then applies the stored switch. PlaySound looks up the route, starts the voice and adds it to a
 * journal if the player accepted it, and for music also remembers the channel and volume that
 * later fades work on. Loudness has two independent layers: the volume per channel, and the mixer
 * group levels that the sound switch moves.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <string>

#include "audio/Sound.h"
#include "core/RunJournal.h"
#include "engine/core/Time.h"
#include "save/SaveManager.h"

namespace {

using Kind = SoundManager::SoundKind;

// One row of the table below: routing, starting volume and clip of a key. A new sound needs a row
// here, since a key without one routes to kind None and PlaySound ignores it.
struct TableEntry {
    SoundEnum key;
    Kind kind;
    std::int32_t channel;
    float volume;
    // The WAV file the sound maker writes for the key; none for a key that stays silent.
    const char* clip;
};

// Every key's channel, volume and clip. Effect keys that share a channel cut each other off (all the
// kill sounds share 4, the three shot sounds 2); SE_Clear is music despite its name; nothing is
// loaded for the turret-hit sound, so it stays silent.
constexpr TableEntry kTable[] = {
    {SoundEnum::BGM_Main, Kind::Music, 1, 0.7f, "Main_BGM"},
    {SoundEnum::SE_Hit_Default, Kind::Effect, 1, 0.5f, "Hit_Default"},
    {SoundEnum::SE_CreateBullet_Red, Kind::Effect, 2, 0.7f, "CreateBullet_Red"},
    {SoundEnum::SE_CreateBullet_Green, Kind::Effect, 2, 0.7f, "CreateBullet_Green"},
    {SoundEnum::SE_CreateBullet_Blue, Kind::Effect, 2, 0.7f, "CreateBullet_Blue"},
    {SoundEnum::SE_Hit_Explode, Kind::Effect, 3, 0.5f, "Hit_Explode"},
    {SoundEnum::SE_EnemyKill, Kind::Effect, 4, 0.5f, "Enemy_Kill"},
    {SoundEnum::SE_Fusion, Kind::Effect, 5, 0.5f, "Fusion"},
    {SoundEnum::SE_AutoBomb, Kind::Effect, 6, 0.7f, "AutoBomb"},
    {SoundEnum::SE_TurretShot, Kind::Effect, 7, 0.7f, "TurretShot"},
    {SoundEnum::SE_TurretShotHit, Kind::Effect, 8, 0.5f, ""},
    {SoundEnum::SE_HideTurret, Kind::Effect, 9, 0.7f, "HideTurret"},
    {SoundEnum::SE_BadHit, Kind::Effect, 10, 0.7f, "BadHit"},
    {SoundEnum::SE_UI_TypeSE, Kind::Effect, 11, 0.5f, "UI_TypeSE"},
    {SoundEnum::SE_Hit_PlayerLine, Kind::Effect, 12, 0.6f, "Hit_PlayerLine"},
    {SoundEnum::BGM_Hard, Kind::Music, 2, 0.65f, "Hard_BGM"},
    {SoundEnum::BGM_Clear, Kind::Music, 4, 1.0f, "BGM_Clear"},
    {SoundEnum::SE_Clear, Kind::Music, 3, 1.0f, "SE_Clear"},
    {SoundEnum::SE_TypeText, Kind::Effect, 13, 0.6f, "SE_TypeText"},
    {SoundEnum::SE_Summon, Kind::Effect, 14, 0.9f, "SE_Summon"},
    {SoundEnum::SE_Unlock, Kind::Effect, 15, 0.7f, "SE_Unlock"},
    {SoundEnum::SE_Enemy_Kill_Snow, Kind::Effect, 4, 0.6f, "Enemy_Kill_Snow"},
    {SoundEnum::SE_Enemy_Kill_Bubble, Kind::Effect, 4, 0.6f, "Enemy_Kill_Bubble"},
    {SoundEnum::SE_Enemy_Kill_Star, Kind::Effect, 4, 0.6f, "Enemy_Kill_Star"},
    {SoundEnum::SE_Enemy_Kill_Triangle, Kind::Effect, 4, 0.5f, "Enemy_Kill_Triangle"},
    {SoundEnum::SE_Enemy_Kill_Halloween, Kind::Effect, 4, 0.5f, "Enemy_Kill_Halloween"},
    {SoundEnum::SE_Enemy_Kill_Heart, Kind::Effect, 4, 0.7f, "Enemy_Kill_Heart"},
    {SoundEnum::SE_Enemy_Kill_Explode, Kind::Effect, 4, 0.6f, "Enemy_Kill_Explode"},
    {SoundEnum::SE_Buy, Kind::Effect, 16, 0.65f, "Buy"},
    {SoundEnum::SE_Enemy_Kill_Glow, Kind::Effect, 4, 1.0f, "Enemy_Kill_Glow"},
    {SoundEnum::SE_Enemy_Kill_Ring, Kind::Effect, 4, 0.45f, "Enemy_Kill_Ring"},
    {SoundEnum::SE_Enemy_Kill_Night, Kind::Effect, 4, 1.0f, "Enemy_Kill_Night"},
    {SoundEnum::SE_CountDown, Kind::Effect, 17, 0.65f, "CountDown"},
    {SoundEnum::SE_LimitBreak, Kind::Effect, 18, 0.65f, "LimitBreak"},
    {SoundEnum::BGM_Puzzle, Kind::Music, 5, 0.6f, "Puzzle_BGM"},
    {SoundEnum::SE_PuzzleClear, Kind::Effect, 19, 1.0f, "PuzzleClear"},
    {SoundEnum::SE_Nova, Kind::Effect, 4, 0.4f, "PixelNova"},
    {SoundEnum::SE_FW, Kind::Effect, 4, 0.5f, "PixelFW"},
    {SoundEnum::SE_SY, Kind::Effect, 4, 0.45f, "PixelSymbol"},
};

// Each key's entry in the table, by the key's value (-1 for none): routing a sound is one look.
constexpr std::size_t kKeyCount = [] {
    // The array must reach the largest key value, not the number of rows, because it is indexed by
    // the enum's value.
    int most = 0;
    for (const TableEntry& e : kTable) most = std::max(most, static_cast<int>(e.key));
    return static_cast<std::size_t>(most) + 1;
}();
constexpr auto kEntryOfKey = [] {
    std::array<std::int8_t, kKeyCount> index{};
    // Key values without a row keep -1, which Route reads as unknown.
    index.fill(-1);
    // Walks from the last row to the first, so if a key were listed twice the earlier row would
    // win.
    for (std::size_t i = std::size(kTable); i-- > 0;)
        index[static_cast<std::size_t>(kTable[i].key)] = static_cast<std::int8_t>(i);
    return index;
}();
// Row numbers are stored as int8_t, which holds up to 127; a larger table needs a wider index
// type.
static_assert(std::size(kTable) < 128);

// Turns a linear level into decibels. The inner clamp keeps log10 away from zero: level 0 becomes
// 0.0001, whose log10 is -4, giving -80 dB; 0.5 gives about -6 dB and 1 gives 0 dB.
float ToDecibels(float level) {
    return std::clamp(20.0f * std::log10(std::clamp(level, 0.0001f, 1.0f)), -80.0f, 0.0f);
}

}  // namespace

// The pointer is borrowed from the save manager, so callers fetch it afresh and check it for null
// instead of storing it.
PlayerData* SoundManager::PlayerRecord() {
    const SaveManager* save = SaveManager::Find();
    return save ? save->TmpPlayerData.get() : nullptr;
}

// Fills the ring up to its capacity, then overwrites the oldest entry. The 513th sound lands in
// slot 0 and head_ moves to 1, so index 0 now means the second sound ever added.
void SoundManager::Journal::push_back(const PlayedSound& sound) {
    if (size_ < kCapacity) {
        ring_[(head_ + size_++) % kCapacity] = sound;
    } else {
        ring_[head_] = sound;
        head_ = (head_ + 1) % kCapacity;
    }
}

SoundManager::SoundRoute SoundManager::Route(SoundEnum key) {
    const auto value = static_cast<std::size_t>(key);
    // A negative key turns into a huge unsigned value in the cast, so this one comparison rejects
    // both ends of the range.
    if (value >= kKeyCount || kEntryOfKey[value] < 0) return {};
    const TableEntry& e = kTable[static_cast<std::size_t>(kEntryOfKey[value])];
    return {e.kind, e.channel, e.volume, e.clip};
}

void SoundManager::init() {
    Register();
    // Register must run first, as the flag is read straight after it; a flagged object loads no
    // clips.
    if (DestroyFlag) return;
    loadBGM();
    loadSE();
    CurrentBGMChannel = 1;
}

// Loads from the same table that Route reads, so a music row added there needs no extra loading
// code.
void SoundManager::loadBGM() {
    Sound& sound = GetWorld().Service<Sound>();
    for (const TableEntry& e : kTable)
        if (e.kind == Kind::Music) Sound::LoadBgm(e.key, sound.ClipFile(e.clip));
}

void SoundManager::loadSE() {
    Sound& sound = GetWorld().Service<Sound>();
    // Rows with an empty clip name are skipped, so no file is looked up for them.
    for (const TableEntry& e : kTable)
        if (e.kind == Kind::Effect && *e.clip) Sound::LoadSe(e.key, sound.ClipFile(e.clip));
}

void SoundManager::Start() { ApplyStoredSwitch(); }

void SoundManager::PlaySound(SoundEnum key) {
    const SoundRoute route = Route(key);
    if (route.kind == SoundKind::Music) {
        CallBGM(key, route.channel, route.volume);
        // Fades and SetBGMVolume act on this channel, so they follow the music requested last. An
        // effect leaves both fields alone.
        CurrentBGMChannel = route.channel;
        CurrentBGMVolume = route.volume;
    } else if (route.kind == SoundKind::Effect) {
        CallSE(key, route.channel, route.volume);
    }
}

void SoundManager::CallBGM(SoundEnum key, int channnel, float volume) {
    // Starting music leaves the other voices playing; a restarted key starts from the beginning.
    const bool played = Sound::PlayBgm(key, channnel);
    // Set even when the player did not start the key, so the channel's volume matches the latest
    // request either way.
    Sound::SetVolumeBgm(volume, channnel);
    if (!played) return;
    // Channels 0 to 3 have a slot each and all others share slot 4, so the music on channels 4 and
    // 5 replaces one another here.
    music_[static_cast<std::size_t>(VoiceOf(channnel))] = key;
    RunJournal::Key("sound", key);
    played_.push_back({key, SoundKind::Music, channnel, volume, engine::Time::RealtimeSinceStartup()});
}

void SoundManager::CallSE(SoundEnum key, int channnel, float volume) {
    const bool played = Sound::PlaySeAtVolume(key, channnel, volume);
    // Only sounds that really started are recorded, so WasPlayed does not report a refused one.
    if (played) played_.push_back({key, SoundKind::Effect, channnel, volume, engine::Time::RealtimeSinceStartup()});
    if (played) RunJournal::Key("sound", key);
}

void SoundManager::bgmFadeOut(float updateTime) { StartFadeSequence(updateTime); }

void SoundManager::SetBGMVolume(float volume) { Sound::SetVolumeBgm(volume, CurrentBGMChannel); }

void SoundManager::StartFadeSequence(float tmpTime) {
    // The fade starts from the volume the music was started with, not from a level set later
    // through SetBGMVolume.
    tmpFadeParam = CurrentBGMVolume;
    fade_ = StartSequence(FadeSec(CurrentBGMVolume, tmpTime));
}

// Stores the value for the getter of the same name and passes it to the current music channel;
// FadeSec calls this at each step.
void SoundManager::SoundFadeParam(float value) {
    tmpFadeParam = value;
    SetBGMVolume(value);
}

// Silences the channel without stopping it, and CurrentBGMVolume keeps its value.
void SoundManager::bgmOut() { SetBGMVolume(0); }

// Moves the mixer groups only; the volumes of the single channels stay as PlaySound set them.
void SoundManager::changeVolume(float bgmVol, float seVol) {
    Sound& sound = GetWorld().Service<Sound>();
    engine::AudioService& audio = engine::AudioService::Of(GetWorld());
    audio.SetLevel(sound.AMG_BGM, ToDecibels(bgmVol));
    audio.SetLevel(sound.AMG_SE, ToDecibels(seVol));
}

void SoundManager::ForceSound() {
    if (PlayerData* record = PlayerRecord()) {
        record->SoundSEVol = 1;
        record->SoundBGMVol = 0;
    }
    // Applied even without a record. Music goes to -80 dB and effects to 0 dB. ApplyStoredSwitch
    // looks only at SoundSEVol, so running it afterwards brings music back to full level.
    changeVolume(0, 1);
}

// Being static, it finds the live manager itself, and it leaves the mixer as it is when either the
// record or the manager is absent.
void SoundManager::ApplyStoredSwitch() {
    const PlayerData* record = PlayerRecord();
    SoundManager* sound = Find();
    if (!record || !sound) return;
    const float level = record->SoundSEVol == 1 ? 1.0f : 0.0f;
    sound->changeVolume(level, level);
}

// Searches only what the journal still holds, so a key pushed out by 512 later sounds counts as
// not played.
bool SoundManager::WasPlayed(SoundEnum key) const {
    return std::any_of(played_.begin(), played_.end(), [key](const PlayedSound& p) { return p.key == key; });
}

SoundEnum SoundManager::MusicOn(std::int32_t channel) const {
    const SoundEnum key = music_[static_cast<std::size_t>(VoiceOf(channel))];
    const int serviceChannel = Sound::ServiceChannel(Sound::eType::Bgm, channel);
    // The slot is not cleared when music ends, so the audio service decides whether the remembered
    // key still counts.
    return engine::AudioService::Of(GetWorld()).IsPlaying(serviceChannel) ? key : SoundEnum::None;
}

float SoundManager::MusicVolume(std::int32_t channel) const {
    return engine::AudioService::Of(GetWorld()).Volume(Sound::ServiceChannel(Sound::eType::Bgm, channel));
}

float SoundManager::MixerBGM_dB() const {
    return engine::AudioService::Of(GetWorld()).Level(GetWorld().Service<Sound>().AMG_BGM);
}

float SoundManager::MixerSE_dB() const {
    return engine::AudioService::Of(GetWorld()).Level(GetWorld().Service<Sound>().AMG_SE);
}

// Linear, on the unscaled clock, so a fade runs while the game is paused.
engine::Sequence SoundManager::FadeSec(float from, float seconds) {
    const double start = engine::Time::RealtimeSinceStartup();
    while (true) {
        const double elapsed = engine::Time::RealtimeSinceStartup() - start;
        // Testing the duration first ends a zero or negative fade at once and keeps the division
        // below from dividing by zero. The last step sets exactly 0, however late the frame comes.
        if (seconds <= 0 || elapsed >= seconds) {
            SoundFadeParam(0);
            co_return;
        }
        // From 0.7 over 2 seconds, the volume after 0.5 seconds is 0.7 * 0.75 = 0.525.
        SoundFadeParam(from * static_cast<float>(1.0 - elapsed / seconds));
        co_await engine::NextFrame{};
    }
}
