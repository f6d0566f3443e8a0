// The settings panel: the sound switch, the ranking name, the tutorial, the credits and the comfort switches (glyphs, full screen, reduced motion; each its own ComfortSwitch, writing settings.json at once); closing it saves.
#pragma once

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class ChangeNameGroup;
class CreditGroup;
class SoundButton;

class ConfigGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(ConfigGroup)

    engine::Ref<engine::GameObject> ButtonObj_Back;
    engine::Ref<engine::GameObject> ButtonObj_Tutorial;
    engine::Ref<engine::GameObject> ButtonObj_Credit;
    engine::Ref<ChangeNameGroup> m_ChangeNameGroup;
    engine::Ref<CreditGroup> m_CreditGroup;
    // The sound switch and its label, which says which way it stands.
    engine::Ref<SoundButton> m_SoundButton;
    engine::Ref<engine::Text> soundText;

    void init();
    void clickBack(engine::PointerEventData* data);
    void clickTutorial(engine::PointerEventData* data);
    void clickCredit(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    // The name field had the keyboard at the last frame.
    bool nameTyping_ = false;
};
