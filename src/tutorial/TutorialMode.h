// The tutorial scene's mode: no levels, timer, score or result; its script (the tutorial event object) leads
// the scene from the first wave to the title.
#pragma once

#include "game/GameMode.h"

class TutorialMode : public GameMode {
public:
    using GameMode::GameMode;

    void Launch() override;
    void Begin() override {}
    engine::Sequence StageStartCol() override;
    void LevelEnd() override {}
    // The tutorial keeps no bests, medals or coins.
    void RecordRunEnd() override {}
    bool SavesRunEnd() const override { return false; }
    engine::Sequence GameoverCol() override;
    ResultGroup* ResultPanel() const override { return nullptr; }
    const char* SceneName() const override { return "Tutorial"; }
};
