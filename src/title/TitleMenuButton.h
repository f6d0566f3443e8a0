// One mode button of the title menu: the selected mode shows full and marked, the others dimmed and tappable.
#pragma once

#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class TitleMenuButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TitleMenuButton)

    // 0 Arcade, 1 Quick, 2 Puzzle.
    std::int32_t ModeId = 0;
    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_text;
    bool release = false;
    engine::Color defaultFrameColor{1, 1, 1, 1};
    engine::Color upgradeFrameColor{1, 1, 1, 1};
    // The mark of the selected mode.
    engine::Ref<engine::GameObject> SelectIcon;
    engine::Ref<engine::EventTrigger> buttonTrigger;

    void init();
    void UpdateUI();
    void selectUI();
    void noneUI();
    // Another mode than the stored one becomes the selected mode; the selected one does nothing.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
