// The game scene's rules panel: a tap anywhere on it, or the back key, closes it and play goes on.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RuleGroup_Game : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RuleGroup_Game)

    // The close area; the whole panel when the data leaves it out.
    engine::Ref<engine::GameObject> buttonObj;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
