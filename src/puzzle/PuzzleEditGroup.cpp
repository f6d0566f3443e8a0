/*
 * Runs the stage editor's panel, mostly by polling: each frame Update carries slider values to the
 * controller and camera, follows the selected kind, and notes the budget and distance when a test
 * begins. A press on the touch area places an enemy from the pool, and a press clear of the UI
 * removes one. Play only raises EditShotFlag on the controller; PuzzleEditObject::Update answers
 * by clearing EditTurnFlag and starting the test. Export prefers the last tested arrangement to
 * the field as it stands. init comes first, since it hooks up the buttons and brings the sliders
 * in line with the controller.
 */
#include "puzzle/PuzzleEditGroup.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/LayerSettingData.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "field/BaseEnemy.h"
#include "field/EnemyHitCol.h"
#include "game/CameraManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "puzzle/EditNode.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// A path as the notice line shows it: the home folder as "~", so the usual player data folder fits a line.
std::string ShownPath(const std::string& path) {
    // With HOME as /home/ann, /home/ann/a/b becomes ~/a/b. The slash at the end of the prefix
    // keeps /home/anna from matching, and with HOME unset or empty the path is shown unchanged.
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    return !prefix.empty() && path.starts_with(prefix) ? "~/" + path.substr(prefix.size()) : path;
}

CameraManager* Cameras() { return CameraManager::Find(); }

// The point of the play plane under `screen`, through the UI camera (it stands where the field camera does).
std::optional<engine::Vector3> FieldPoint(engine::Vector2 screen) {
    // Falls back to the main camera when there is no UI camera; with neither, callers get no point
    // and leave the field alone.
    const CameraManager* cameras = Cameras();
    const engine::Camera* camera = cameras && cameras->UICamera ? cameras->UICamera.Get() : engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointOnPlaneZ(screen, 0);
}

}  // namespace

// Hooks up the triggers and copies the controller's state into the widgets. A missing object or
// controller is tolerated: the widget is skipped, or a default such as one shot is shown.
void PuzzleEditGroup::init() {
    initCanvasGroup();
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (TappingObj) {
        buttonTrigger_Tapping = TappingObj->GetComponent<engine::EventTrigger>();
        if (!buttonTrigger_Tapping) buttonTrigger_Tapping = &TappingObj->AddComponent<engine::EventTrigger>();
        // Placing follows the touch, not the release.
        const engine::Ref<PuzzleEditGroup> self = this;
        buttonTrigger_Tapping->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData& d) {
            if (self) self->clickTapEnd(d);
        });
    }
    // Starting from the current selection keeps the first Update from treating it as a change; the
    // touch area stays hidden until the selection does change.
    beforeNum = controller ? controller->SelectedNum : 0;
    SetActive(TappingObj, false);
    buttonTrigger_Reset = AddClick(ResetObj.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PuzzleEditGroup&>(p).clickReset(&d);
    });
    buttonTrigger_Play = AddClick(PlayObj.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PuzzleEditGroup&>(p).clickPlay(&d);
    });
    buttonTrigger_Export = AddClick(ExportObj.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<PuzzleEditGroup&>(p).clickExport(&d);
    });
    const int shots = controller ? controller->EditShotCount : 1;
    // Set without notifying, since this only mirrors the controller's count and is not a choice by
    // the user.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(shots));
    if (ShotCount) ShotCount->text = std::to_string(shots);
    if (slider_Camera) slider_Camera->SetValueWithoutNotify(1);
    // Every game canvas builds this panel; only the editor's own scene hands it the camera.
    if (controller && controller->EditFlag) {
        if (CameraManager* cameras = Cameras()) cameras->CurrentFar = 1;
        SetCameraFar();
    }
    for (const engine::Ref<EditNode>& node : Nodes)
        if (node) node->init(node->Num);
    if (ExportText) ExportText->text.clear();
}

// Turns the slider's distance, which starts at 1, into the camera's preset index, which starts at
// 0: distance 3 selects preset 2.
void PuzzleEditGroup::SetCameraFar() {
    CameraManager* cameras = Cameras();
    if (!cameras) return;
    const int far = cameras->CurrentFar;
    cameras->SetForceFarCameraPosition(far - 1);
    // SetForceFarCameraPosition stores the preset index; the slider's value stays what the panel follows.
    cameras->CurrentFar = far;
    if (FarText) FarText->text = std::to_string(far + 1);
}

void PuzzleEditGroup::Update() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) return;
    // The slider is the source and the controller the copy, so the label is rewritten only when
    // the two differ.
    if (slider && slider->Value() != static_cast<float>(controller->EditShotCount)) {
        controller->EditShotCount = static_cast<std::int32_t>(slider->Value());
        if (ShotCount) ShotCount->text = std::to_string(controller->EditShotCount);
    }
    if (CameraManager* cameras = Cameras(); cameras && slider_Camera &&
                                            slider_Camera->Value() != static_cast<float>(cameras->CurrentFar)) {
        cameras->CurrentFar = static_cast<std::int32_t>(slider_Camera->Value());
        SetCameraFar();
    }
    // Acts only when the selection changes: going from 0 to 2 while editing shows the touch area,
    // and going back to 0 hides it.
    if (controller->SelectedNum != beforeNum) {
        SetActive(TappingObj, controller->SelectedNum != 0 && controller->EditTurnFlag);
        beforeNum = controller->SelectedNum;
    }
    // The budget and distance of a test, taken as it starts (the editor object clears EditTurnFlag then).
    if (wasEditing_ && !controller->EditTurnFlag) {
        tested_ = true;
        testedShots_ = controller->EditShotCount;
        // Stored as the preset index, one less than the slider's distance, just as ExportedStage
        // computes it for an untested field.
        testedFar_ = Cameras() ? Cameras()->CurrentFar - 1 : 0;
    }
    wasEditing_ = controller->EditTurnFlag;
    RemoveTappedEnemies();
}

// Looks for an enemy under each new press of button 0. The press must miss the UI, so one on the
// touch area places an enemy and does not also remove one.
void PuzzleEditGroup::RemoveTappedEnemies() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    const LayerSettingData* layers = SceneServices::Layers();
    if (!controller || !controller->EditTurnFlag || UIManager_Game::Locked() || !layers) return;
    std::vector<engine::RaycastResult> hits;
    for (const engine::PointerEvent& e : engine::Input::State().PointerEvents()) {
        if (e.phase != engine::PointerPhase::Down || e.button != 0) continue;
        engine::EventSystem::Current().RaycastAll(e.position, hits);
        if (!hits.empty()) continue;
        const std::optional<engine::Vector3> point = FieldPoint(e.position);
        if (!point) continue;
        const auto mask = static_cast<std::uint32_t>(layers->TargetLayerMask_Bullet);
        // The bullet target mask limits the search to the layers that bullets can hit, and of
        // those only a collider with an EnemyHitCol reacts.
        if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint({point->x, point->y}, mask))
            if (EnemyHitCol* enemy = hit->GetGameObject().GetComponent<EnemyHitCol>()) enemy->editorTap();
    }
}

// Places the selected kind. SelectedNum starts at 1 and 0 means no selection, so 0 is refused
// before the subtraction; kind 1 then reads entry 0. A number past the list or an empty entry
// places nothing.
void PuzzleEditGroup::clickTapEnd(engine::PointerEventData& data) {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller || controller->SelectedNum == 0) return;
    const auto* enemies = ScriptableManager::CatalogOf(&ScriptableManager::_EnemyObjCatalog);
    const auto kind = static_cast<std::size_t>(controller->SelectedNum - 1);
    if (!enemies || kind >= enemies->_EnemyObjList_Puzzle.size() || !enemies->_EnemyObjList_Puzzle[kind]) return;
    // The enemy stands on the field exactly under the finger, at every camera distance.
    const std::optional<engine::Vector3> point = FieldPoint(data.pressPosition);
    if (!point) return;
    ObjectPool::instance().GetGameObject(*enemies->_EnemyObjList_Puzzle[kind], {point->x, point->y, 0},
                                         engine::Quaternion::Identity());
    SceneServices::PlaySE(SoundEnum::SE_CreateBullet_Red);
}

void PuzzleEditGroup::clickReset(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->PuzzleReset();
}

// Only asks for a test. The lock blocks further presses until PuzzleEditObject::EventCol_Play
// releases it, about a quarter of a second after the test has been set up.
void PuzzleEditGroup::clickPlay(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller) return;
    UIManager_Game::Lock();
    controller->EditShotFlag = true;
}

// After a test, the enemies come from the snapshot GetPuzzle took and the numbers from the same
// test, so the three belong together. Edits made since then are not included until another test
// runs.
PuzzleStageExport::Stage PuzzleEditGroup::ExportedStage() const {
    PuzzleStageExport::Stage stage;
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (tested_ && controller) {
        stage.enemies = controller->EditPuzzleData;
        stage.shots = testedShots_;
        stage.cameraFarId = testedFar_;
        return stage;
    }
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (const BaseEnemy* enemy = go->GetComponent<BaseEnemy>(); enemy && enemy->live)
            stage.enemies.emplace_back(enemy->EnemyId, enemy->GetTransform().Position());
    stage.shots = controller ? controller->EditShotCount : 1;
    stage.cameraFarId = Cameras() ? Cameras()->CurrentFar - 1 : 0;
    return stage;
}

void PuzzleEditGroup::clickExport(engine::PointerEventData*) {
    if (UIManager_Game::Locked()) return;
    ui_sounds::SoftClick();
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_Catalog_Puzzle);
    // The next free number after the shipped stages, so the file is named as the stage it would become.
    const int next = catalog ? static_cast<int>(catalog->_PuzzleDataList.size()) + 1 : 1;
    const PuzzleStageExport::Result result = PuzzleStageExport::Write(ExportedStage(), PuzzleStageExport::Folder(), next);
    if (ExportText) ExportText->text = result.ok ? "Saved " + ShownPath(result.path) : "Not saved: " + result.error;
}

// The trigger refs, beforeNum and the values of the last test are not visited: init and Update
// fill them at run time.
void PuzzleEditGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, TappingObj);
    ENGINE_FIELD(v, SelectedText);
    ENGINE_FIELD(v, ResetObj);
    ENGINE_FIELD(v, PlayObj);
    ENGINE_FIELD(v, slider);
    ENGINE_FIELD(v, ShotCount);
    ENGINE_FIELD(v, slider_Camera);
    ENGINE_FIELD(v, FarText);
    ENGINE_FIELD(v, Nodes);
    ENGINE_FIELD(v, ExportObj);
    ENGINE_FIELD(v, ExportText);
}
