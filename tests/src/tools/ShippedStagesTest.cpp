// Every shipped puzzle stage: the solver clears it within its budget, the budget leaves little slack,
// the set uses every enemy kind, and the solver's touches clear the stage in the real Puzzle scene.
#include <limits>
#include <set>

#include "GameData.h"
#include "core/ScriptableManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputTape.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "src/puzzle/PuzzleSceneFixture.h"

namespace {

using namespace puzzle_solver;

class ShippedStagesTest : public puzzle_test::PuzzleSceneFixture {
protected:
    static int ColorId(BulletColors color) {
        switch (color) {
            case BulletColors::Red: return 1;
            case BulletColors::Green: return 2;
            default: return 3;
        }
    }

    // The shot has done all it can: the UI takes the next touch and every shot still flying is past the
    // highest enemy; an enemy at no health is gone.
    static bool Settled() {
        if (UIManager_Game::Locked()) return false;
        float top = -std::numeric_limits<float>::infinity();
        for (BaseEnemy* enemy : engine::FindObjectsOfType<BaseEnemy>()) {
            if (!enemy->live || !enemy->GetGameObject().ActiveInHierarchy()) continue;
            if (enemy->CurrentHealth == 0) return false;
            top = std::max(top, enemy->GetGameObject().GetTransform().Position().y + 0.25f);
        }
        for (BaseBullet* shot : engine::FindObjectsOfType<BaseBullet>())
            if (shot->live && shot->GetGameObject().ActiveInHierarchy() && shot->GetGameObject().GetTransform().Position().y - 0.45f < top)
                return false;
        return true;
    }

    // Loads the Puzzle scene on `stage` with the short opening of a retry, as the game reloads it.
    void Reload(int stage) {
        Carry().CurrentStageId = stage;
        Carry().PuzzleRetryFlag = true;
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game_Puzzle"));
        driver.Step();
    }
};

TEST_F(ShippedStagesTest, EveryStageIsSolvedAndItsTouchesClearItInTheGame) {
    LaunchStage(0, true);
    std::string error;
    const auto rules = LoadRules(error);
    ASSERT_TRUE(rules) << error;
    const auto stages = LoadCatalog("catalogs/Puzzles", error);
    ASSERT_TRUE(stages) << error;
    ASSERT_EQ(stages->size(), 50u);
    const auto& catalog = ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList;

    std::set<int> kinds;
    int previousCoins = 0;
    for (std::size_t i = 0; i < stages->size(); ++i) {
        const puzzle_solver::Stage& stage = (*stages)[i].stage;
        SCOPED_TRACE(stage.name);
        for (const Marker& m : stage.markers) kinds.insert(m.kind);
        const Solution solution = Solve(*rules, stage);
        ASSERT_TRUE(solution.error.empty()) << solution.error;
        ASSERT_TRUE(solution.solvable) << "no clear within " << stage.budget << " shots";
        // Little slack: the fewest shots, or one more.
        EXPECT_LE(stage.budget, *solution.minShots + 1);
        // Harder stages pay more for their first clear.
        EXPECT_GT(catalog[i].FirstGetCoin, previousCoins);
        previousCoins = catalog[i].FirstGetCoin;

        if (i > 0) Reload(static_cast<int>(i));
        ASSERT_TRUE(WaitForShots(3));
        ASSERT_EQ(LiveEnemies(), static_cast<int>(stage.markers.size()));
        std::vector<Touch> touches = solution.touches;
        // The budget is always fired; once the field is clear the spare shots go anywhere.
        touches.resize(static_cast<std::size_t>(stage.budget), Touch{BulletColors::Red, 0.0f, -1});
        // The canvas x the solver prints is where the game puts a finger for that lane.
        const auto view = LoadTouchView((*stages)[i].cameraFarId, error);
        ASSERT_TRUE(view) << error;
        const float pixelsToCanvas = static_cast<float>(engine::InputTape::kReferenceWidth) / static_cast<float>(engine::Screen::Width());
        for (const Touch& touch : touches) {
            ASSERT_TRUE(driver.RunUntil(Settled, 3)) << "the shot before the one at x " << touch.x << " did not settle";
            EXPECT_NEAR(view->CanvasX(touch.x), StripPoint(ColorId(touch.color), touch.x).x * pixelsToCanvas, 1.0f);
            Fire(ColorId(touch.color), touch.x);
        }
        ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS != GAME_STATUS::Active; }, 2));
        ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear) << LiveEnemies() << " enemies left";
    }
    EXPECT_EQ(kinds.size(), kMarkerKinds) << "the stages leave out an enemy kind";
    // Each puzzle medal marks the clear of a stage that exists.
    for (const MedalData& medal : ScriptableManager::Instance()._MedalDataCatalog->_MedalDataList)
        if (medal._Mode == MedalData::MedalMode::Puzzle) {
            EXPECT_LE(medal.Count, static_cast<int>(stages->size())) << medal.MedalName;
        }
}

}  // namespace
