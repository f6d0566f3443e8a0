// The Puzzle scene of the real data, launched on a chosen stage and played headless by touches on the shot strips.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "field/BaseEnemy.h"
#include "game/TouchBulletGroup.h"
#include "puzzle/PuzzleEventObject.h"
#include "puzzle/PuzzleResultGroup.h"
#include "puzzle/RetryPuzzleButton.h"
#include "src/effects/RunFlowFixture.h"

namespace puzzle_test {

class PuzzleSceneFixture : public runflow_test::RunFlowFixture {
protected:
    // Starts the Puzzle scene on `stage` (zero-based) as the title does: no play time carried over.
    void LaunchStage(int stage, bool retry = false) {
        // A carry-over object of an earlier launch in this test would be found first.
        for (Takeover* old : engine::FindObjectsOfType<Takeover>()) engine::Destroy(&old->GetGameObject());
        driver.Step();
        Launch("Game_Puzzle", [stage, retry](Takeover& carry) {
            carry.CurrentStageId = stage;
            carry.PuzzleRetryFlag = retry;
        });
    }

    // Runs until the stage takes shots, at most `seconds` (the long opening takes 5.75 s).
    bool WaitForShots(double seconds = 7) {
        return driver.RunUntil([] { return Stage() && Stage()->ShotTurnFlag && !UIManager_Game::Locked(); }, seconds);
    }

    static PuzzleEventObject* Stage() {
        auto stages = engine::FindObjectsOfType<PuzzleEventObject>();
        return stages.empty() ? nullptr : stages.front();
    }

    TouchBulletButtonGroup& Strip(int colorId) {
        return *Canvas().m_TouchBulletGroup->buttonList.at(static_cast<std::size_t>(colorId - 1));
    }

    // The screen point on the strip of `colorId` whose shot starts under world x `x`.
    engine::Vector2 StripPoint(int colorId, float x) {
        const engine::UiRect r = Strip(colorId).GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 below = camera->ScreenPointOnPlaneZ(middle, 0).value();
        return {camera->WorldToScreenPoint({x, below.y, 0}).x, middle.y};
    }

    // A finger on the strip of `colorId` (1 red, 2 green, 3 blue) at world x `x`.
    void Fire(int colorId, float x) { driver.Tap(StripPoint(colorId, x)); }

    // Kind (1-based) and position of every enemy on the field, sorted.
    static std::vector<std::tuple<int, float, float>> Field() {
        std::vector<std::tuple<int, float, float>> out;
        for (BaseEnemy* enemy : engine::FindObjectsOfType<BaseEnemy>())
            if (enemy->live && enemy->GetGameObject().ActiveInHierarchy()) {
                const engine::Vector3 p = enemy->GetTransform().Position();
                out.emplace_back(enemy->EnemyId, p.x, p.y);
            }
        std::sort(out.begin(), out.end());
        return out;
    }

    static int LiveEnemies() { return static_cast<int>(Field().size()); }
};

}  // namespace puzzle_test
