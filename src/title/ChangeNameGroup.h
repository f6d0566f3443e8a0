// The ranking-name block of the settings panel: the player types a name and stores it (at most 12
// characters; an empty name is stored as NoName); a name the filter rejects is refused with a message.
#pragma once

#include "engine/ui/InputField.h"
#include "ui/ExtendUI_CanvasGroup.h"

class ChangeNameGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ChangeNameGroup)

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::GameObject> RegistButton;
    engine::Ref<engine::EventTrigger> buttonTrigger_Regist;
    engine::Ref<engine::GameObject> ErrorText;
    engine::Ref<engine::GameObject> SuccessText;

    void init();
    // The stored name into the field, both messages hidden; runs each time the block is shown.
    void Set();
    // An unchanged name does nothing; otherwise the name rules store it (OK) or reject it (Bad).
    void clickRegist(engine::PointerEventData* data);
    // After the rules stored the name: shows it as stored, saves, says so.
    void OK();
    void Bad();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};
