// The editor's panel: the touch area that places the selected kind, the palette, the shot and camera sliders, and the reset, play and export buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "puzzle/PuzzleStageExport.h"
#include "ui/ExtendUI_CanvasGroup.h"

class EditNode;

class PuzzleEditGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PuzzleEditGroup)

    // A touch area over the play field; shown while a kind is selected and editing is possible.
    engine::Ref<engine::GameObject> TappingObj;
    engine::Ref<engine::EventTrigger> buttonTrigger_Tapping;
    std::int32_t beforeNum = 0;
    engine::Ref<engine::Text> SelectedText;
    engine::Ref<engine::GameObject> ResetObj;
    engine::Ref<engine::EventTrigger> buttonTrigger_Reset;
    engine::Ref<engine::GameObject> PlayObj;
    engine::Ref<engine::EventTrigger> buttonTrigger_Play;
    // The shot budget of a test and its label.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> ShotCount;
    // The camera distance (1 is the nearest preset) and its label.
    engine::Ref<engine::Slider> slider_Camera;
    engine::Ref<engine::Text> FarText;
    // The palette, one node per kind.
    std::vector<engine::Ref<EditNode>> Nodes;
    // Writes the tested arrangement as a stage file; the line below it says where it went.
    engine::Ref<engine::GameObject> ExportObj;
    engine::Ref<engine::EventTrigger> buttonTrigger_Export;
    engine::Ref<engine::Text> ExportText;

    void init();
    // Applies the camera slider's distance and shows it.
    void SetCameraFar();
    // Pointer-down on the touch area: the selected kind at the touched point of the field.
    void clickTapEnd(engine::PointerEventData& data);
    void clickReset(engine::PointerEventData* data);
    void clickPlay(engine::PointerEventData* data);
    void clickExport(engine::PointerEventData* data);

    // What an export writes: the arrangement, budget and camera distance of the last test, or the
    // field and sliders as they stand when no test ran yet.
    PuzzleStageExport::Stage ExportedStage() const;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    // A press on the field outside every UI element, while editing: the enemy under it goes.
    void RemoveTappedEnemies();

    // The budget and camera distance of the last test; a test has started once `tested_` is set.
    bool tested_ = false;
    std::int32_t testedShots_ = 0;
    std::int32_t testedFar_ = 0;
    bool wasEditing_ = false;
};
