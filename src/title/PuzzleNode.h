// One stage of the title's stage list: its label, tinted as cleared, playable or locked; a tap on a
// playable one starts the stage.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class PuzzleNode : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PuzzleNode)

    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::EventTrigger> buttonTrigger;
    // Entry 0: the stage label ("Level 4").
    std::vector<engine::Ref<engine::Text>> textArray;
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> ButtonFrame;
    engine::Color ClearColor;
    engine::Color DefaultColor;
    engine::Color LockColor;
    // The stage, zero-based.
    int Num = 0;
    // Placed in the panel itself (the next-stage node) rather than made by the list.
    bool Preset = false;

    void init(int num);
    // Shows the stage's state as the record has it now.
    void UpdateNode();
    // Playable: the stage right after the furthest cleared one (or the first).
    void CurrentUI();
    void ClearUI();
    // Locked: the button is hidden and takes no tap.
    void NotClearUI();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

private:
    void Tint(engine::Color color);
};
