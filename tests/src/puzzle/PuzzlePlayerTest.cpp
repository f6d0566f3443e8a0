// The Puzzle scene as a player opens and plays it without a finger: a direct start opens stage 1 (or the
// stage the command line names), the keyboard reaches every column of the stages, and the autoplayer
// fires only what its planner plans.
#include <cstdlib>
#include <set>

#include "core/ScriptableManager.h"
#include "game/AutoPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "game/KeyboardPlay.h"
#include "puzzle/PuzzleEditGroup.h"
#include "script/TypeText.h"
#include "src/puzzle/PuzzleSceneFixture.h"

namespace puzzle_test {
namespace {

using engine::KeyCode;

class PuzzlePlayerTest : public PuzzleSceneFixture {
protected:
    void Press(KeyCode key) {
        driver.Key(key);
        driver.Step();
    }
    // The x of the lane the keyboard fires into now.
    float AimedX() {
        KeyboardPlay& keyboard = KeyboardPlay::Of(driver.GetWorld());
        return keyboard.Lanes().at(static_cast<std::size_t>(keyboard.Lane()));
    }
    // Where a key shot of `colorId` would start on the field.
    float KeyShotX(int colorId) {
        KeyboardPlay& keyboard = KeyboardPlay::Of(driver.GetWorld());
        const auto point = keyboard.LanePoint(Strip(colorId), keyboard.Lane());
        EXPECT_TRUE(point.has_value());
        return point ? TouchBulletButtonGroup::TouchPoint(*point).x : 1e9f;
    }
    static KeyCode LaneKey(int lane) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + lane); }
};

TEST_F(PuzzlePlayerTest, ADirectStartOpensStageOneOrTheLaunchStage) {
    // As --scene Game_Puzzle does: nothing set the stage.
    Launch("Game_Puzzle");
    EXPECT_EQ(Carry().CurrentStageId, 0);
    ASSERT_TRUE(WaitForShots());
    driver.RunSeconds(1.0);
    EXPECT_EQ(Canvas().m_StageTitleText->text->text, "Level 1");

    // As --stage 5 does.
    Takeover::LaunchStageId = 4;
    for (Takeover* old : engine::FindObjectsOfType<Takeover>()) engine::Destroy(&old->GetGameObject());
    driver.Step();
    Launch("Game_Puzzle");
    Takeover::LaunchStageId = 0;
    EXPECT_EQ(Carry().CurrentStageId, 4);
    ASSERT_TRUE(WaitForShots());
    driver.RunSeconds(1.0);
    EXPECT_EQ(Canvas().m_StageTitleText->text->text, "Level 5");
}

TEST_F(PuzzlePlayerTest, EveryMarkerColumnOfEveryShippedStageIsALaneTheKeysReach) {
    LaunchStage(0, true);
    const std::size_t stages = ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList.size();
    ASSERT_GT(stages, 0u);
    for (std::size_t i = 0; i < stages; ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        if (i > 0) {
            Carry().CurrentStageId = static_cast<int>(i);
            Carry().PuzzleRetryFlag = true;
            ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game_Puzzle"));
            driver.Step();
        }
        ASSERT_TRUE(WaitForShots(3));
        std::set<float> columns;
        for (const auto& [kind, x, y] : Field()) columns.insert(x);

        // The number keys take the lanes from the left, the arrows step through all of them.
        const std::vector<float> lanes = KeyboardPlay::Of(driver.GetWorld()).Lanes();
        ASSERT_EQ(lanes.size(), columns.size());
        for (std::size_t k = 0; k < lanes.size() && k < KeyboardPlay::kLanes; ++k) {
            Press(LaneKey(static_cast<int>(k)));
            EXPECT_FLOAT_EQ(AimedX(), lanes[k]);
        }
        Press(KeyCode::Num1);
        std::set<float> reached{AimedX()};
        for (std::size_t step = 1; step < lanes.size(); ++step) {
            Press(KeyCode::Right);
            reached.insert(AimedX());
        }
        for (float x : columns) {
            EXPECT_EQ(reached.count(x), 1u) << "column " << x;
            Press(KeyCode::Num1);
            while (AimedX() < x - 1e-4f) Press(KeyCode::Right);
            // Each strip's key shot starts under the column, whatever the stage's camera distance.
            for (int color = 1; color <= 3; ++color) EXPECT_NEAR(KeyShotX(color), x, 0.01f) << "column " << x;
        }
    }
}

TEST_F(PuzzlePlayerTest, KeyShotsClearAStageAsTouchesDo) {
    // Stage 2: green at x -0.5, blue at x 0.5, three shots.
    LaunchStage(1);
    ASSERT_TRUE(WaitForShots());
    EXPECT_EQ(KeyboardPlay::Of(driver.GetWorld()).Lanes(), (std::vector<float>{-0.5f, 0.5f}));
    Press(KeyCode::Num1);
    Press(KeyCode::X);
    EXPECT_EQ(Controller().CurrentShotCount, 1);
    ASSERT_TRUE(driver.RunUntil([&] { return LiveEnemies() == 1; }, 2));
    ASSERT_TRUE(WaitForShots(3));
    // The emptied column stays a lane: Right from it still goes to the blue enemy's.
    EXPECT_EQ(KeyboardPlay::Of(driver.GetWorld()).Lanes().size(), 2u);
    Press(KeyCode::Right);
    EXPECT_FLOAT_EQ(AimedX(), 0.5f);
    Press(KeyCode::Right);
    EXPECT_FLOAT_EQ(AimedX(), 0.5f) << "the right edge holds";
    Press(KeyCode::C);
    EXPECT_EQ(Controller().CurrentShotCount, 2);
    ASSERT_TRUE(driver.RunUntil([&] { return LiveEnemies() == 0; }, 2));
    // A cleared field waits for the budget's last shot.
    ASSERT_TRUE(WaitForShots(3));
    Press(KeyCode::Z);
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 3));
}

TEST_F(PuzzlePlayerTest, TheAutoplayerFiresOnlyWhatItsPlannerPlans) {
    // Stage 2: green at x -0.5, blue at x 0.5, three shots.
    LaunchStage(1);
    const AutoPlayer::PuzzlePlanner before = AutoPlayer::puzzlePlanner;
    AutoPlayer::puzzlePlanner = nullptr;
    AutoPlayer* blind = &AutoPlayer::Create();
    ASSERT_TRUE(WaitForShots());
    driver.RunSeconds(3);
    EXPECT_EQ(Controller().CurrentShotCount, 0) << "no planner: nothing is fired blindly";
    engine::Destroy(&blind->GetGameObject());
    driver.Step();

    std::vector<std::pair<int, int>> asked;  // (enemies, shots left) of each plan asked for
    AutoPlayer::puzzlePlanner = [&asked](const std::vector<AutoPlayer::PuzzleEnemy>& field, int shotsLeft) {
        asked.emplace_back(static_cast<int>(field.size()), shotsLeft);
        return std::vector<AutoPlayer::PuzzleTouch>{{BulletColors::Green, -0.5f}, {BulletColors::Blue, 0.5f}};
    };
    AutoPlayer& player = AutoPlayer::Create();
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 8));
    AutoPlayer::puzzlePlanner = before;
    // One plan for the stage; its two touches clear the field and the spare shot goes into an empty lane.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(player.PressCount(), 3);
    EXPECT_EQ(Controller().CurrentShotCount, 3);
    engine::Destroy(&player.GetGameObject());
}

TEST_F(PuzzlePlayerTest, TheEditorsExportLineShowsTheHomeFolderAsATilde) {
    Launch("Game_PuzzleEdit");
    const std::string home = userDir.Path() + "/home/a-player-with-a-long-name";
    const char* before = std::getenv("HOME");
    const std::string saved = before ? before : "";
    setenv("HOME", home.c_str(), 1);
    engine::Platform::SetPersistentDataPath(home + "/.local/share/zintra");
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().EditTurnFlag && !UIManager_Game::Locked(); }, 1));
    driver.Step();
    TapOn(*Canvas().m_PuzzleEditGroup->ExportObj);
    driver.Step();
    if (before) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
    const std::size_t next = ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList.size() + 1;
    EXPECT_EQ(Canvas().m_PuzzleEditGroup->ExportText->text,
              "Saved ~/.local/share/zintra/editor/Stage_" + std::to_string(next) + ".json");
}

// Pictures of a stage played for a person to look at: the welcome, the stage ready, a shot in flight,
// the judgement, the result of a first and of a later clear and the stage back after a retry (the editor's
// are the editor test's); written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(PuzzlePlayerTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the puzzle pictures";
    const auto shot = [&](const std::string& name) {
        EXPECT_TRUE(engine::RenderService::Of(driver.GetWorld())
                        .CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_" + name + ".png", 1080, 1920));
    };
    // Stage 2: green at x -0.5, blue at x 0.5, three shots.
    LaunchStage(1);
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(Canvas().m_PuzzleWelcomeText); }, 4));
    driver.RunSeconds(1.2);
    shot("welcome");
    ASSERT_TRUE(WaitForShots());
    driver.RunSeconds(1.0);
    shot("ready");
    Fire(2, -0.5f);
    driver.Step();
    shot("shot_in_flight");
    ASSERT_TRUE(WaitForShots(3));
    Fire(3, 0.5f);
    ASSERT_TRUE(WaitForShots(3));
    Fire(1, 1.3f);
    driver.RunSeconds(1.0);
    shot("judgement");
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS == GAME_STATUS::StageClear; }, 2));
    ASSERT_TRUE(driver.RunUntil([&] { return !UIManager_Game::Locked(); }, 3));
    driver.RunSeconds(1.0);
    shot("result_first_clear");

    // A later clear of stage 1, then a failed attempt of it and its retry.
    Carry().CurrentStageId = 0;
    Carry().PuzzleRetryFlag = true;
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game_Puzzle"));
    driver.Step();
    ASSERT_TRUE(WaitForShots());
    Fire(1, 0.0f);
    ASSERT_TRUE(driver.RunUntil([&] { return !UIManager_Game::Locked() && Shown(Canvas().m_PuzzleResultGroup); }, 5));
    driver.RunSeconds(1.0);
    shot("result_later_clear");
    // The retry button mid-stage: the stage comes back with the short opening.
    Carry().CurrentStageId = 0;
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game_Puzzle"));
    driver.Step();
    ASSERT_TRUE(WaitForShots());
    TapOn(Canvas().m_RetryPuzzleButton->GetGameObject());
    ASSERT_TRUE(driver.RunUntil([&] { return Stage() && !Stage()->ShotTurnFlag; }, 2));
    ASSERT_TRUE(WaitForShots(4));
    shot("retry_ready");
}

}  // namespace
}  // namespace puzzle_test
