#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace {

using Kind = SoundManager::SoundKind;

struct TableEntry {
    SoundEnum key;
    Kind kind;
    std::int32_t channel;
    float volume;
};

// Every key's channel and volume. Effect keys that share a channel cut each other off (all the kill
// sounds share 4, the three shot sounds 2); SE_Clear is music despite its name.
constexpr TableEntry kTable[] = {
    {SoundEnum::BGM_Main, Kind::Music, 1, 0.7f},
    {SoundEnum::SE_Hit_Default, Kind::Effect, 1, 0.5f},
    {SoundEnum::SE_CreateBullet_Red, Kind::Effect, 2, 0.7f},
    {SoundEnum::SE_CreateBullet_Green, Kind::Effect, 2, 0.7f},
    {SoundEnum::SE_CreateBullet_Blue, Kind::Effect, 2, 0.7f},
    {SoundEnum::SE_Hit_Explode, Kind::Effect, 3, 0.5f},
    {SoundEnum::SE_EnemyKill, Kind::Effect, 4, 0.5f},
    {SoundEnum::SE_Fusion, Kind::Effect, 5, 0.5f},
    {SoundEnum::SE_AutoBomb, Kind::Effect, 6, 0.7f},
    {SoundEnum::SE_TurretShot, Kind::Effect, 7, 0.7f},
    {SoundEnum::SE_TurretShotHit, Kind::Effect, 8, 0.5f},
    {SoundEnum::SE_HideTurret, Kind::Effect, 9, 0.7f},
    {SoundEnum::SE_BadHit, Kind::Effect, 10, 0.7f},
    {SoundEnum::SE_UI_TypeSE, Kind::Effect, 11, 0.5f},
    {SoundEnum::SE_Hit_PlayerLine, Kind::Effect, 12, 0.6f},
    {SoundEnum::BGM_Hard, Kind::Music, 2, 0.65f},
    {SoundEnum::BGM_Clear, Kind::Music, 4, 1.0f},
    {SoundEnum::SE_Clear, Kind::Music, 3, 1.0f},
    {SoundEnum::SE_TypeText, Kind::Effect, 13, 0.6f},
    {SoundEnum::SE_Summon, Kind::Effect, 14, 0.9f},
    {SoundEnum::SE_Unlock, Kind::Effect, 15, 0.7f},
    {SoundEnum::SE_Enemy_Kill_Snow, Kind::Effect, 4, 0.6f},
    {SoundEnum::SE_Enemy_Kill_Bubble, Kind::Effect, 4, 0.6f},
    {SoundEnum::SE_Enemy_Kill_Star, Kind::Effect, 4, 0.6f},
    {SoundEnum::SE_Enemy_Kill_Triangle, Kind::Effect, 4, 0.5f},
    {SoundEnum::SE_Enemy_Kill_Halloween, Kind::Effect, 4, 0.5f},
    {SoundEnum::SE_Enemy_Kill_Heart, Kind::Effect, 4, 0.7f},
    {SoundEnum::SE_Enemy_Kill_Explode, Kind::Effect, 4, 0.6f},
    {SoundEnum::SE_Buy, Kind::Effect, 16, 0.65f},
    {SoundEnum::SE_Enemy_Kill_Glow, Kind::Effect, 4, 1.0f},
    {SoundEnum::SE_Enemy_Kill_Ring, Kind::Effect, 4, 0.45f},
    {SoundEnum::SE_Enemy_Kill_Night, Kind::Effect, 4, 1.0f},
    {SoundEnum::SE_CountDown, Kind::Effect, 17, 0.65f},
    {SoundEnum::SE_LimitBreak, Kind::Effect, 18, 0.65f},
    {SoundEnum::BGM_Puzzle, Kind::Music, 5, 0.6f},
    {SoundEnum::SE_PuzzleClear, Kind::Effect, 19, 1.0f},
    {SoundEnum::SE_Nova, Kind::Effect, 4, 0.4f},
    {SoundEnum::SE_FW, Kind::Effect, 4, 0.5f},
    {SoundEnum::SE_SY, Kind::Effect, 4, 0.45f},
};

float ToDecibels(float level) {
    return std::clamp(20.0f * std::log10(std::clamp(level, 0.0001f, 1.0f)), -80.0f, 0.0f);
}

}  // namespace

SoundManager::SoundRoute SoundManager::Route(SoundEnum key) {
    for (const TableEntry& e : kTable)
        if (e.key == key) return {e.kind, e.channel, e.volume};
    return {};
}

void SoundManager::init() {
    Register();
    if (DestroyFlag) return;
    CurrentBGMChannel = 1;
}

void SoundManager::PlaySound(SoundEnum key) {
    const SoundRoute route = Route(key);
    if (route.kind == SoundKind::Music) {
        CallBGM(key, route.channel, route.volume);
        CurrentBGMChannel = route.channel;
        CurrentBGMVolume = route.volume;
    } else if (route.kind == SoundKind::Effect) {
        CallSE(key, route.channel, route.volume);
    }
}

void SoundManager::CallBGM(SoundEnum key, int channnel, float volume) {
    // Starting music leaves the other voices playing; a restarted key starts from the beginning.
    Channel& voice = music_[VoiceOf(channnel)];
    voice.key = key;
    voice.volume = volume;
    played_.push_back({key, SoundKind::Music, channnel, volume, engine::Time::RealtimeSinceStartup()});
}

void SoundManager::CallSE(SoundEnum key, int channnel, float volume) {
    // Nothing is loaded for the turret-hit sound, so it stays silent.
    if (key == SoundEnum::SE_TurretShotHit) return;
    played_.push_back({key, SoundKind::Effect, channnel, volume, engine::Time::RealtimeSinceStartup()});
}

void SoundManager::bgmFadeOut(float updateTime) { StartFadeSequence(updateTime); }

void SoundManager::SetBGMVolume(float volume) { music_[VoiceOf(CurrentBGMChannel)].volume = volume; }

void SoundManager::StartFadeSequence(float tmpTime) {
    tmpFadeParam = CurrentBGMVolume;
    fade_ = StartSequence(FadeSec(CurrentBGMVolume, tmpTime));
}

void SoundManager::SoundFadeParam(float value) {
    tmpFadeParam = value;
    SetBGMVolume(value);
}

void SoundManager::bgmOut() { SetBGMVolume(0); }

void SoundManager::changeVolume(float bgmVol, float seVol) {
    mixerBGM_ = ToDecibels(bgmVol);
    mixerSE_ = ToDecibels(seVol);
}

bool SoundManager::WasPlayed(SoundEnum key) const {
    return std::any_of(played_.begin(), played_.end(), [key](const PlayedSound& p) { return p.key == key; });
}

SoundEnum SoundManager::MusicOn(std::int32_t channel) const { return music_[VoiceOf(channel)].key; }

float SoundManager::MusicVolume(std::int32_t channel) const { return music_[VoiceOf(channel)].volume; }

// Linear, on the unscaled clock, so a fade runs while the game is paused.
engine::Sequence SoundManager::FadeSec(float from, float seconds) {
    const double start = engine::Time::RealtimeSinceStartup();
    while (true) {
        const double elapsed = engine::Time::RealtimeSinceStartup() - start;
        if (seconds <= 0 || elapsed >= seconds) {
            SoundFadeParam(0);
            co_return;
        }
        SoundFadeParam(from * static_cast<float>(1.0 - elapsed / seconds));
        co_await engine::NextFrame{};
    }
}
