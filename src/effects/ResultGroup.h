// The Arcade result panel: the level reached, the best level, the hit rate and the play time, with the retry, retry-level and back-to-title buttons.
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class ResultGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ResultGroup)

    engine::Ref<engine::EventTrigger> buttonTrigger_Retry;
    // A new run from level 1; a layout without it offers no full retry.
    engine::Ref<engine::GameObject> RetryButton;
    // The level the run reached.
    engine::Ref<engine::Text> text;
    // The best run, in levels finished.
    engine::Ref<engine::Text> text_best;
    engine::Ref<engine::GameObject> RetryLevelButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_RetryLevel;
    engine::Ref<engine::GameObject> BackToTitleButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_BackToTitle;
    engine::Ref<engine::Text> text_rate;
    engine::Ref<engine::Text> text_time;
    // What to hide and show while a screenshot is taken.
    std::vector<engine::Ref<engine::GameObject>> SSHideGroup;
    std::vector<engine::Ref<engine::GameObject>> SSShowGroup;
    // The stage-clear mark.
    engine::Ref<engine::GameObject> ClearTextObj;
    // The new-best mark of the Quick panel.
    engine::Ref<engine::GameObject> bestscoreGroup;
    // One short line when the run's record could not be saved.
    engine::Ref<engine::Text> text_notice;
    // The retry-level button's label; it names the level it restarts.
    engine::Ref<engine::Text> text_retryLevel;

    virtual ~ResultGroup() = default;

    virtual void init();
    // Fills the panel from the run and fades it in over 1 s of real time.
    virtual void show();
    void clickRetry(engine::PointerEventData* data);
    virtual void clickRetryLevel(engine::PointerEventData* data);
    void clickBackToTitle(engine::PointerEventData* data);
    void SSUI();
    void EndSSUI();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The handlers and steps both panels share.
    void initButtons();
    // The hit rate line, the new-best mark and the save notice.
    void ShowCommon();
};
