// The carry-over record: run counters and scene markers that cross scene loads for the application's life, never saved.
#pragma once

#include "audio/SoundEnum.h"
#include "engine/core/GameObject.h"

class Takeover : public engine::Component {
    ENGINE_COMPONENT(Takeover)

    static inline engine::Ref<Takeover> instance;

    // The puzzle stage a carry-over record starts on, zero-based: stage 1, or the one --stage names.
    // The title's stage list always sets CurrentStageId before it starts a stage.
    static inline std::int32_t LaunchStageId = 0;

    // Puzzle stage being played, zero-based; shown plus one.
    std::int32_t CurrentStageId = LaunchStageId;
    std::int32_t NextStageId = 0;
    // 1-based level at which the next game scene starts.
    std::int32_t StartLevelId = 1;
    // The music playing now; None forces the next scene to restart its music.
    SoundEnum TakeoverSoundEnum = SoundEnum::None;
    bool TitleCallEnd = false;
    std::int32_t CurrentHitCount = 0;
    std::int32_t CurrentShotCount = 0;
    // Seconds of play in this run; 0 marks a fresh run.
    float CurrentPlayTime = 0;
    std::int32_t CurrentContinueCount = 0;
    std::int32_t PreviewEffectId = 0;
    bool PreviewEnd = false;
    float PreviewRect = 0;
    std::int32_t CurrentModeId = 0;
    bool PuzzleRetryFlag = false;
    // 1-based last cleared puzzle stage, 0 for none, taken when the title starts.
    std::int32_t FinalPuzzleId = 0;
    // Advertising counters, kept here for the advertising layer.
    std::int32_t AdsCount = 0;
    std::int32_t AdsShowCount = 2;
    std::int32_t AdsShowCountAfter = 3;
    bool initAds = false;

    void init() {}
    void StartGameCountReset();
    void StartGameCount_Quick();
    void StartGameCount_Puzzle();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Registers the instance, or removes this object when another one already survives.
    void Awake() override;
};
