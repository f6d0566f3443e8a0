// The game scene's rules button: while the run is Active it stops time and opens the rules panel.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RuleButton_Game : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RuleButton_Game)

    engine::Ref<engine::GameObject> PauseButton;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
