// The title's stage list: one node per catalog stage in a scrolling grid, the node of the stage to play
// next, the count of cleared stages, the back button and the share button's picture layout.
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class PuzzleNode;

class PuzzleGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PuzzleGroup)

    engine::Ref<engine::GameObject> ButtonObj_Back;
    engine::Ref<engine::EventTrigger> buttonTrigger;
    // "cleared / stages".
    engine::Ref<engine::Text> totalMedal;
    // The grid's content, which the nodes are made under.
    engine::Ref<engine::GameObject> GridParent;
    // Template of one node.
    engine::Ref<engine::GameObject> Node;
    // What a picture of the list leaves out (the buttons) and what only the picture shows.
    engine::Ref<engine::GameObject> SSHideGroup;
    engine::Ref<engine::GameObject> SSShowGroup;
    // The nodes, by stage.
    std::vector<engine::Ref<PuzzleNode>> Insts;
    // The fixed node of the stage to play next.
    engine::Ref<PuzzleNode> m_PuzzleNode;
    // The share's line for the player (where the picture went).
    engine::Ref<engine::Text> text_notice;

    // Builds the list once, when the title canvas is built.
    void init();
    void clickBack(engine::PointerEventData* data);
    // Before and after the list's picture is taken.
    void SSUI_PS();
    void EndSSUI_PS();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
