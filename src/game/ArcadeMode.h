// Arcade: a fixed list of levels with a banner each, coins per finished level, a stage clear after the last, and the store review.
#pragma once

#include "game/GameMode.h"

class ArcadeMode : public GameMode {
public:
    using GameMode::GameMode;

    void Begin() override;
    engine::Sequence StageStartCol() override;
    void LevelEnd() override;
    void RecordRunEnd() override;
    engine::Sequence GameoverCol() override;
    ResultGroup* ResultPanel() const override;
    void AfterGameover() override;
    void Resumed() override;
    const char* SceneName() const override { return "Game"; }
};
