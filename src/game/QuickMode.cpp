/*
 * Steers a run through the controller's Quick routines. The Takeover object supplies the music
 * choice and the survival time, and each use allows for its absence.
 */
#include "game/QuickMode.h"

#include "effects/CanvasGame.h"
#include "effects/ResultGroup_Quick.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"

void QuickMode::Begin() {
    // The music changes unless the takeover already names BGM_Hard; with no takeover it changes
    // too.
    const Takeover* carry = controller_.m_Takeover.Get();
    if (!carry || carry->TakeoverSoundEnum != SoundEnum::BGM_Hard) controller_.StartSequence(controller_.ChangeBGMCol());
}

engine::Sequence QuickMode::StageStartCol() { return controller_.StageStartCol_Quick(); }

void QuickMode::LevelEnd() { controller_.NextLevel_Quick(); }

void QuickMode::RecordRunEnd() {
    controller_.RunLostEffects();
    controller_.BSSave_Quick();
    controller_.MedalCheck_Quick();
    // Read after the save and the medal check; without a takeover the coins are reckoned from a
    // time of 0.
    const Takeover* carry = controller_.m_Takeover.Get();
    controller_.GetCoinAdd_Quick(carry ? carry->CurrentPlayTime : 0);
}

engine::Sequence QuickMode::GameoverCol() { return controller_.GameoverCol_Quick(); }

ResultGroup* QuickMode::ResultPanel() const {
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? canvas->m_ResultGroup_Quick.Get() : nullptr;
}

void QuickMode::BeforeRetryLevel() {
    if (Takeover* carry = controller_.m_Takeover.Get()) carry->StartGameCount_Quick();
}
