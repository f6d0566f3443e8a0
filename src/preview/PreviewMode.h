// The preview scene's mode: no levels, score, timer or saving; the run ends by going back to the title's
// effect shop, when the wave is cleared, at the back key, or when an enemy reaches the player line.
#pragma once

#include "game/GameMode.h"

class PreviewMode : public GameMode {
public:
    using GameMode::GameMode;

    void Launch() override;
    void Begin() override {}
    engine::Sequence StageStartCol() override;
    void LevelEnd() override {}
    // Nothing of a preview goes into the player record.
    void RecordRunEnd() override {}
    bool SavesRunEnd() const override { return false; }
    engine::Sequence GameoverCol() override;
    ResultGroup* ResultPanel() const override { return nullptr; }
    const char* SceneName() const override { return "Preview"; }

    // Curtain down and the title scene, told to reopen the effect shop.
    static engine::Sequence BackToTitleCol();
};
