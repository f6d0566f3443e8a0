/*
 * Keeps a single carry-over object alive across scene loads and resets its run counters. The first
 * object to wake becomes the shared `instance`. The resets leave the stage ids and the mode alone.
 */
#include "save/Takeover.h"

void Takeover::Awake() {
    // A later copy destroys itself and returns before the assignment below, so the survivor keeps
    // its values.
    if (instance && instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void Takeover::StartGameCountReset() {
    StartGameCount_Puzzle();
    // Only this reset returns to level 1; StartGameCount_Puzzle called directly leaves
    // StartLevelId as it was.
    StartLevelId = 1;
}

void Takeover::StartGameCount_Quick() { StartGameCountReset(); }

void Takeover::StartGameCount_Puzzle() {
    CurrentPlayTime = 0;
    CurrentContinueCount = 0;
    CurrentHitCount = 0;
    CurrentShotCount = 0;
}

void Takeover::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, CurrentStageId);
    ENGINE_FIELD(v, NextStageId);
    ENGINE_FIELD(v, StartLevelId);
    ENGINE_FIELD(v, TakeoverSoundEnum);
    ENGINE_FIELD(v, TitleCallEnd);
    ENGINE_FIELD(v, CurrentHitCount);
    ENGINE_FIELD(v, CurrentShotCount);
    ENGINE_FIELD(v, CurrentPlayTime);
    ENGINE_FIELD(v, CurrentContinueCount);
    ENGINE_FIELD(v, PreviewEffectId);
    ENGINE_FIELD(v, PreviewEnd);
    ENGINE_FIELD(v, PreviewRect);
    ENGINE_FIELD(v, CurrentModeId);
    ENGINE_FIELD(v, PuzzleRetryFlag);
    ENGINE_FIELD(v, FinalPuzzleId);
    ENGINE_FIELD(v, AdsCount);
    ENGINE_FIELD(v, AdsShowCount);
    ENGINE_FIELD(v, AdsShowCountAfter);
    ENGINE_FIELD(v, initAds);
}
