// Quick: an endless chain of levels without pauses, scored by the time survived, with coins by that time.
#pragma once

#include "game/GameMode.h"

class QuickMode : public GameMode {
public:
    using GameMode::GameMode;

    void Begin() override;
    engine::Sequence StageStartCol() override;
    void LevelEnd() override;
    void RecordRunEnd() override;
    engine::Sequence GameoverCol() override;
    ResultGroup* ResultPanel() const override;
    const char* SceneName() const override { return "Game_Quick"; }
    // A Quick retry-level is a new run.
    void BeforeRetryLevel() override;
};
