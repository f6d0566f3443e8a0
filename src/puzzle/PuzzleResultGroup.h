// The panel after a puzzle clear: the stage, its first-clear mark, and the next-stage, back-to-title and share buttons.
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class ShareButton;

class PuzzleResultGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(PuzzleResultGroup)

    // The trigger of the next-stage button.
    engine::Ref<engine::EventTrigger> buttonTrigger_Retry;
    engine::Ref<engine::GameObject> NextLevelButton;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> BackToTitleButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_BackToTitle;
    engine::Ref<ShareButton> m_ShareButton;
    // What to hide and show while a screenshot is taken.
    std::vector<engine::Ref<engine::GameObject>> SSHideGroup;
    std::vector<engine::Ref<engine::GameObject>> SSShowGroup;
    // Shown when this clear was the stage's first.
    engine::Ref<engine::GameObject> FirstClearObj;
    // The share's short line: where the picture went.
    engine::Ref<engine::Text> text_notice;

    virtual ~PuzzleResultGroup() = default;

    // Registers the buttons and hides the panel; the last stage has no next button.
    virtual void init();
    // Fills the panel from the clear and fades it in over 1 s.
    virtual void show();
    void clickNext(engine::PointerEventData* data);
    void clickBackToTitle(engine::PointerEventData* data);
    void SSUI();
    void EndSSUI();

    void Reflect(engine::FieldVisitor& v) override;
};
