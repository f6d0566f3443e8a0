// The name panel the rankings open with until a name has been confirmed: the player types the name
// the boards show (at most 12 characters; empty is NoName), confirms it and goes on to the ranking
// panel of the selected mode. A name the filter rejects is refused with a message.
#pragma once

#include "engine/ui/InputField.h"
#include "ui/ExtendUI_CanvasGroup.h"

class SetRankingNameGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(SetRankingNameGroup)

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_Cancel;
    engine::Ref<engine::GameObject> RegistButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_Regist;
    engine::Ref<engine::GameObject> ErrorText;

    void init();
    // The stored name into the field, the error hidden.
    void Set();
    void clickRegist(engine::PointerEventData* data);
    // Stores the name, marks it confirmed, saves, and opens the ranking panel of the selected mode.
    void OK();
    void Bad();
    void clickCancel(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    // The name field had the keyboard at the last frame.
    bool typing_ = false;
};
