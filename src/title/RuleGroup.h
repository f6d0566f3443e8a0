// The title's rules panel: a tap anywhere on it or the back key brings the start screen back.
#pragma once

#include "ui/ExtendUI_CanvasGroup.h"

class RuleGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(RuleGroup)

    // The close area; the whole panel when the data leaves it out.
    engine::Ref<engine::GameObject> buttonObj;

    void init();
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
