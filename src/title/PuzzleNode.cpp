/*
 * Shows one stage as cleared, playable or locked and starts it on a tap. init stores the stage
 * number, labels the node and hooks up the button, then UpdateNode picks the look from the player
 * record, the save manager and the takeover. click passes the stage on through the takeover and
 * leaves the rest to MainManager_Title::ToGame.
 */
#include "title/PuzzleNode.h"

#include <string>

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "title/PuzzleGroup.h"
#include "ui/PanelSetup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

using panel_setup::SetShown;

void PuzzleNode::init(int num) {
    Num = num;
    initCanvasGroup();
    // Nodes made by the list are reset to fit the grid; a preset node keeps its placement from the
    // scene.
    if (!Preset) {
        engine::Transform& t = GetGameObject().GetTransform();
        t.SetLocalScale({1, 1, 1});
        t.SetLocalPosition({0, 0, 0});
    }
    if (!textArray.empty() && textArray[0]) textArray[0]->text = "Level " + std::to_string(Num + 1);
    // The next-stage node is set up again whenever the list is built; one listener is enough.
    if (ButtonObj && !buttonTrigger)
        buttonTrigger = AddClick(ButtonObj.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
            static_cast<PuzzleNode&>(p).click(&d);
        });
    UpdateNode();
}

void PuzzleNode::UpdateNode() {
    const PlayerData* record = SceneServices::Record();
    // Stands in for the list when there is no record, so the size checks below work without a null
    // test.
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& cleared = record ? record->PuzzleClearArray : none;
    const auto clearedAt = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < cleared.size() && cleared[static_cast<std::size_t>(i)] != 0; };
    if (Num == 0) {
        // The first stage is always playable.
        if (clearedAt(0)) ClearUI();
        else CurrentUI();
        return;
    }
    // A final id of 0 means no progress yet, so stages after the first stay locked.
    if (const SaveManager* save = SaveManager::Find(); !save || save->GetFinalPuzzleId() == 0) {
        NotClearUI();
        return;
    }
    // A node past the record's list stands for "all cleared" when the list's last stage is.
    const bool done = static_cast<std::size_t>(Num) < cleared.size() ? clearedAt(Num)
                                                                      : !cleared.empty() && cleared.back() == 1;
    if (done) ClearUI();
    else if (Takeover::instance && Takeover::instance->FinalPuzzleId == Num) CurrentUI();
    else NotClearUI();
}

void PuzzleNode::Tint(engine::Color color) {
    if (Frame) Frame->color = color;
    if (ButtonFrame) ButtonFrame->color = color;
}

void PuzzleNode::CurrentUI() {
    Tint(DefaultColor);
    SetShown(ButtonObj, true);
}

void PuzzleNode::ClearUI() {
    Tint(ClearColor);
    SetShown(ButtonObj, true);
}

void PuzzleNode::NotClearUI() {
    Tint(LockColor);
    SetShown(ButtonObj, false);
}

void PuzzleNode::click(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    if (CanvasTitle* canvas = UIManager_Title::Canvas()) SetShown(canvas->m_PuzzleGroup, false);
    // ToGame does not lock by itself, so the lock is taken here to keep a second tap from starting
    // another sequence.
    UIManager_Title::Lock();
    // Set before ToGame so the stage is in place when the scene changes. The scene itself still
    // follows the stored mode.
    if (Takeover::instance) Takeover::instance->CurrentStageId = Num;
    controller->ToGame();
}

void PuzzleNode::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
    ENGINE_FIELD(v, textArray);
    ENGINE_FIELD(v, Frame);
    ENGINE_FIELD(v, ButtonFrame);
    ENGINE_FIELD(v, ClearColor);
    ENGINE_FIELD(v, DefaultColor);
    ENGINE_FIELD(v, LockColor);
    ENGINE_FIELD(v, Num);
    ENGINE_FIELD(v, Preset);
}
