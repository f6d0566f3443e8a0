// The puzzle mode: hand-made stages with a shot budget, judged after the last shot; a failed stage is played again at once.
#pragma once

#include "game/GameMode.h"

class PuzzleMode : public GameMode {
public:
    using GameMode::GameMode;

    void Launch() override;
    void Begin() override {}
    // The stage object brings its own opening.
    engine::Sequence StageStartCol() override;
    // Stages have no spawner; only the judgement after the last shot ends them.
    void LevelEnd() override {}
    // A failed stage pays and unlocks nothing, and it is no lost run for the adverts.
    void RecordRunEnd() override {}
    engine::Sequence GameoverCol() override;
    // The puzzle result panel is no run result panel.
    ResultGroup* ResultPanel() const override { return nullptr; }
    void Resumed() override;
    const char* SceneName() const override { return "Game_Puzzle"; }
};
