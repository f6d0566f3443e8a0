// The stage editor played headless: placing and removing enemies, the palette, the sliders, a test that restores the field, and the export of a stage that then loads and plays.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "engine/assets/ResourceCache.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "game/CameraManager.h"
#include "puzzle/EditNode.h"
#include "puzzle/PuzzleEditGroup.h"
#include "src/puzzle/PuzzleSceneFixture.h"
#include "support/ReadFile.h"

namespace puzzle_test {
namespace {

// Each test opens the editor scene and works it by touches on the real panel and field, then reads
// the outcome from the controller, the panel's widgets and the sorted list that Field returns.
class PuzzleEditorTest : public PuzzleSceneFixture {
protected:
    // Waits up to one second for the editor to take edits with the UI unlocked, so the first tap
    // of a test isn't lost to the scene's opening.
    void LaunchEditor() {
        Launch("Game_PuzzleEdit");
        ASSERT_TRUE(driver.RunUntil([&] { return Controller().EditTurnFlag && !UIManager_Game::Locked(); }, 1));
        // One frame lays the panel out, as the player sees it before touching it.
        driver.Step();
    }

    PuzzleEditGroup& Panel() { return *Canvas().m_PuzzleEditGroup; }
    // Looks a palette node up by the label it shows. An unknown label records a failure and falls
    // back to the first node, because the function has to return a valid reference; the test runs
    // on but is already failed.
    EditNode& Node(const char* kind) {
        for (const auto& node : Panel().Nodes)
            if (node->NameText->text == kind) return *node;
        ADD_FAILURE() << "no palette node " << kind;
        return *Panel().Nodes.front();
    }

    // Goes through the main camera as it stands at the call, on the plane z = 0, so a tap still
    // hits its world point after the camera slider has moved the view.
    engine::Vector2 ScreenOf(float x, float y) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    // A finger on the field at world (x, y).
    void TapField(float x, float y) { driver.Tap(ScreenOf(x, y)); }
    // Expects this kind not to be selected yet, since the first tap toggles it on. The last tap
    // toggles it off again, so calls can follow each other, even for the same kind, and a later
    // field tap doesn't place another enemy.
    void Place(const char* kind, float x, float y) {
        TapOn(Node(kind).GetGameObject());
        TapField(x, y);
        TapOn(Node(kind).GetGameObject());
    }

    // Drags a slider's handle to the far end of its track with the mouse.
    void DragToEnd(engine::Slider& slider) {
        // Presses 2 pixels inside the left end, then moves in four quarters, each 20 pixels
        // further right. On a track from x 100 with width 400 the moves go to 220, 320, 420 and
        // 520, past the end at 500, so the slider has to stop at its maximum. A step after each
        // event gives every move its own frame.
        const engine::UiRect track = slider.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const float y = track.y + track.height / 2;
        driver.PointerDown({track.x + 2, y});
        driver.Step();
        for (int i = 1; i <= 4; ++i) {
            driver.PointerMove({track.x + track.width * static_cast<float>(i) / 4 + 20, y});
            driver.Step();
        }
        driver.PointerUp({track.x + track.width + 20, y});
        driver.Step();
    }

    // Starts the test with the play button and fires each (colour, world x) pair once the UI is
    // unlocked, as a shot may lock it for a while. It returns right after the last shot, so the
    // caller waits for the judgement itself.
    void RunTest(const std::vector<std::pair<int, float>>& shots) {
        TapOn(*Panel().PlayObj);
        ASSERT_TRUE(driver.RunUntil([] { return Stage() && Stage()->ShotTurnFlag && !UIManager_Game::Locked(); }, 1));
        for (const auto& [color, x] : shots) {
            ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
            Fire(color, x);
        }
    }
};

TEST_F(PuzzleEditorTest, TheSelectedKindIsPlacedUnderTheFingerAndSelectingItAgainDeselects) {
    LaunchEditor();
    EXPECT_TRUE(Shown(Canvas().m_PuzzleEditGroup));
    EXPECT_FALSE(Shown(Canvas().m_TouchBulletGroup));
    // Nothing selected: no touch area, and a tap on the field places nothing.
    EXPECT_FALSE(Shown(Panel().TappingObj));
    TapField(0.4f, 1.0f);
    EXPECT_TRUE(Field().empty());

    TapOn(Node("RB").GetGameObject());
    // The selected number is the kind's id: the enemy placed below carries the same 4.
    EXPECT_EQ(Controller().SelectedNum, 4);
    driver.Step();
    EXPECT_TRUE(Shown(Panel().TappingObj));
    EXPECT_EQ(Node("RB")._Image->color, Node("RB").onColor);
    EXPECT_EQ(Node("R")._Image->color, Node("R").offColor);
    TapField(0.4f, 1.0f);
    ASSERT_EQ(Field().size(), 1u);
    const auto [id, x, y] = Field().front();
    EXPECT_EQ(id, 4);
    // The position went from world to screen and back, so it's compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(x, 0.4f, 0.01f);
    EXPECT_NEAR(y, 1.0f, 0.01f);

    // The same node again deselects and hides the touch area.
    TapOn(Node("RB").GetGameObject());
    driver.Step();
    EXPECT_EQ(Controller().SelectedNum, 0);
    EXPECT_FALSE(Shown(Panel().TappingObj));
    EXPECT_EQ(Node("RB")._Image->color, Node("RB").offColor);
    // With nothing selected a tap on an enemy removes it; Clear removes the rest.
    TapField(0.4f, 1.0f);
    EXPECT_TRUE(Field().empty());
    Place("G", -0.8f, 0.5f);
    Place("B", 0.8f, 0.5f);
    EXPECT_EQ(Field().size(), 2u);
    TapOn(*Panel().ResetObj);
    EXPECT_TRUE(Field().empty());
}

TEST_F(PuzzleEditorTest, AClearingTestPlaysTheClearSoundAndRestoresTheArrangementExactly) {
    LaunchEditor();
    Place("R", -0.8f, 1.2f);
    Place("B", 0.0f, 1.8f);
    Place("G", 0.8f, 0.6f);
    // Three shots for three enemies: the test below needs one for each.
    Panel().slider->SetValue(3);
    driver.Step();
    EXPECT_EQ(Controller().EditShotCount, 3);
    EXPECT_EQ(Panel().ShotCount->text, "3");
    const auto before = Field();
    ASSERT_EQ(before.size(), 3u);

    // Each shot starts under the enemy of its own colour: red at -0.8, blue at 0 and green at 0.8.
    RunTest({{1, -0.8f}, {3, 0.0f}, {2, 0.8f}});
    EXPECT_EQ(Controller().MaxShotCount, 3);
    EXPECT_FALSE(Shown(Canvas().m_PuzzleEditGroup));
    // The empty field has to be seen before the editor takes over again, because the restore fills
    // it. Sounds are forgotten after that, so the clear sound checked below belongs to the
    // judgement and not to the shots.
    ASSERT_TRUE(driver.RunUntil([] { return Field().empty(); }, 1.2));
    Sound().ClearPlayed();
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().EditTurnFlag; }, 2.5));
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_PuzzleClear));
    // Every enemy back where it stood, the killed ones too, and editing again.
    EXPECT_EQ(Field(), before);
    EXPECT_TRUE(Shown(Canvas().m_PuzzleEditGroup));
    // The enemy counter has to come back along with the objects, or the next test would start from
    // a wrong count.
    EXPECT_EQ(Shots().EnemyCount, 3);
    // A test never records a clear or reloads the scene.
    EXPECT_EQ(Record().PuzzleClearArray[0], 0);
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::Active);
}

TEST_F(PuzzleEditorTest, AFailedTestRestoresTheFieldToo) {
    LaunchEditor();
    Place("RB", 0.0f, 1.0f);
    Place("R", -0.8f, 1.0f);
    const auto before = Field();
    ASSERT_EQ(before.size(), 2u);
    // The red shot takes the red enemy; the two-colour one is still there at the judgement.
    RunTest({{1, -0.8f}});
    Sound().ClearPlayed();
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().EditTurnFlag; }, 2.5));
    // The restored field looks the same after a clear and after a failure, so the two sounds tell
    // which judgement was made.
    EXPECT_TRUE(Sound().WasPlayed(SoundEnum::SE_Hit_PlayerLine));
    EXPECT_FALSE(Sound().WasPlayed(SoundEnum::SE_PuzzleClear));
    EXPECT_EQ(Field(), before);
}

TEST_F(PuzzleEditorTest, TheCameraSliderAtThreeAppliesTheFarthestPresetAndShowsFour) {
    LaunchEditor();
    const CameraManager& cameras = CameraManager::Instance();
    // The number shown is two above the preset's index: "2" goes with preset 0, and at slider
    // value 3 "4" goes with preset 2.
    EXPECT_EQ(Panel().FarText->text, "2");
    EXPECT_EQ(cameras.MainCamera->GetTransform().Position(), cameras.CameraPositionList[0]);
    DragToEnd(*Panel().slider_Camera);
    driver.Step();
    EXPECT_EQ(Panel().slider_Camera->Value(), 3);
    EXPECT_EQ(Panel().FarText->text, "4");
    EXPECT_EQ(cameras.MainCamera->GetTransform().Position(), cameras.CameraPositionList[2]);
    EXPECT_EQ(cameras.MainCamera->fieldOfView, static_cast<float>(cameras.CameraFarPositionList[2]));
    EXPECT_EQ(cameras.UICamera->fieldOfView, static_cast<float>(cameras.CameraFarPositionList[2]));
    // Placing still lands under the finger at the far distance.
    Place("W", -0.4f, 2.0f);
    ASSERT_EQ(Field().size(), 1u);
    EXPECT_NEAR(std::get<1>(Field().front()), -0.4f, 0.01f);
    EXPECT_NEAR(std::get<2>(Field().front()), 2.0f, 0.01f);
}

TEST_F(PuzzleEditorTest, AnExportWritesTheTestedArrangementAndNeverOverwrites) {
    LaunchEditor();
    Place("R", -0.8f, 1.0f);
    Place("G", 0.8f, 1.4f);
    Panel().slider->SetValue(2);
    DragToEnd(*Panel().slider_Camera);
    driver.Step();
    // The tested arrangement is what an export writes, not later edits.
    RunTest({{1, -0.8f}, {2, 1.3f}});
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().EditTurnFlag; }, 2.5));
    // A third enemy and a budget of 5 come after the test; the export below must still hold two
    // enemies and 2 shots.
    Place("B", 0.0f, 2.0f);
    Panel().slider->SetValue(5);
    driver.Step();
    const std::string folder = userDir.Path() + "/editor";
    // A file of that name is there already: it stays as it was.
    std::filesystem::create_directories(folder);
    // Export numbers start after the shipped stages. With 12 of them, Stage_13 is the file made by
    // hand here, so the two exports must take Stage_14 and Stage_15.
    const int stages = static_cast<int>(ScriptableManager::Instance()._Catalog_Puzzle->_PuzzleDataList.size());
    const auto name = [](int number) {
        char text[32];
        std::snprintf(text, sizeof text, "Stage_%02d", number);
        return std::string(text);
    };
    { std::ofstream(folder + "/" + name(stages + 1) + ".json") << "mine"; }
    TapOn(*Panel().ExportObj);
    TapOn(*Panel().ExportObj);

    EXPECT_EQ(testing_support::ReadFile(folder + "/" + name(stages + 1) + ".json"), "mine");
    const std::string first = name(stages + 2), second = name(stages + 3);
    const std::string stageFile = folder + "/" + first + ".json";
    ASSERT_TRUE(std::filesystem::exists(stageFile));
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + second + ".json"));
    EXPECT_NE(Panel().ExportText->text.find(folder + "/" + second + ".json"), std::string::npos);
    PuzzleStageExport::Stage tested;
    tested.enemies = Controller().EditPuzzleData;
    tested.shots = 2;
    // The preset's index, one less than the slider's value of 3.
    tested.cameraFarId = 2;
    EXPECT_EQ(tested.enemies.size(), 2u);
    EXPECT_EQ(testing_support::ReadFile(stageFile), PuzzleStageExport::StageText(tested, first));
    const auto entry = nlohmann::json::parse(testing_support::ReadFile(folder + "/" + first + ".catalog.json"));
    EXPECT_EQ(entry["CameraFarId"], 2);
    // The id is zero-based, one below the number in the file name: Stage_14 has PuzzleId 13.
    EXPECT_EQ(entry["PuzzleId"], stages + 1);
    EXPECT_EQ(entry["PuzzleObj"]["prefab"], "prefabs/puzzles/" + first);
}

// The game's data with `stageFile` as its first stage.
class ExportedStageTest : public PuzzleSceneFixture {};

TEST_F(ExportedStageTest, AnExportedStageLoadsAndPlays) {
    testing_support::TempDir exports;
    PuzzleStageExport::Stage stage;
    stage.enemies = {{1, {-0.8f, 1.0f, 0}}, {3, {0.8f, 1.4f, 0}}};
    stage.shots = 2;
    const PuzzleStageExport::Result written = PuzzleStageExport::Write(stage, exports.Path(), 1);
    ASSERT_TRUE(written.ok) << written.error;

    // Absolute, because a relative symlink target is resolved from the link's own folder and would
    // point nowhere in the temporary one.
    const std::string data = std::filesystem::absolute(engine::Platform::DataDirectory()).string();
    testing_support::TempDir withStage;
    // Links every entry of a folder except one, which the caller then supplies itself.
    const auto linkAllBut = [](const std::string& from, const std::string& to, const char* except) {
        std::filesystem::create_directories(to);
        for (const auto& e : std::filesystem::directory_iterator(from))
            if (e.path().filename() != except) std::filesystem::create_symlink(e.path(), to + "/" + e.path().filename().string());
    };
    // Each folder on the way to the stage file is made as a real one and its other entries are
    // linked. Linking "prefabs" or "puzzles" whole would make the copy below land in the real
    // data.
    linkAllBut(data, withStage.Path(), "prefabs");
    linkAllBut(data + "/prefabs", withStage.Path() + "/prefabs", "puzzles");
    linkAllBut(data + "/prefabs/puzzles", withStage.Path() + "/prefabs/puzzles", "Stage_01.json");
    std::filesystem::copy_file(written.path, withStage.Path() + "/prefabs/puzzles/Stage_01.json");
    // Has to come before the launch, so that the stage is loaded from this folder.
    engine::ResourceCache::Of(driver.GetWorld()).SetDataDirectory(withStage.Path());

    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    EXPECT_EQ(Controller().MaxShotCount, 2);
    const auto field = Field();
    ASSERT_EQ(field.size(), 2u);
    // Field sorts by kind, so the blue enemy, kind 3, comes second. The exact comparison shows
    // that its coordinates survive the export and the load unchanged.
    EXPECT_EQ(field[1], std::make_tuple(3, 0.8f, 1.4f));
    Fire(1, -0.8f);
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
    Fire(2, 0.8f);
    // Waits for any end of the stage, so a failed one shows up in the next check as its own status
    // and not as a timeout.
    ASSERT_TRUE(driver.RunUntil([&] { return Controller().CURRENT_GAME_STATUS != GAME_STATUS::Active; }, 2));
    EXPECT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
}

// Pictures of the editor and of a stage's clear for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(PuzzleEditorTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the puzzle pictures";
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    LaunchEditor();
    Place("RB", -0.8f, 1.2f);
    Place("EXG", 0.0f, 1.8f);
    Place("W", 0.8f, 0.6f);
    // Left selected on purpose, so the picture shows a lit node and the touch area.
    TapOn(Node("Y").GetGameObject());
    driver.Step();
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_editor.png", 1080, 1920));
    TapOn(*Panel().ExportObj);
    driver.Step();
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_editor_export.png", 1080, 1920));
    LaunchStage(0);
    ASSERT_TRUE(WaitForShots());
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_stage.png", 1080, 1920));
    Fire(1, 0.0f);
    driver.RunSeconds(1.9);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_clear_banner.png", 1080, 1920));
    // The result is pictured once the UI is unlocked, with another second for it to settle.
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 3));
    driver.RunSeconds(1);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/puzzle_result.png", 1080, 1920));
}

}  // namespace
}  // namespace puzzle_test
