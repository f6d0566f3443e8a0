/*
 * Connects the settings panel's buttons to the title controller and the save manager, and sets up
 * the sound, name and credits parts nested in it. Back and Tutorial leave the panel and save on
 * the way; Credit opens a page on top of it. Update() keeps the sound label current and decides
 * whether the back key belongs to this panel, the credits page or the name field.
 */
#include "title/ConfigGroup.h"

#include "audio/SoundButton.h"
#include "save/SaveManager.h"
#include "title/ChangeNameGroup.h"
#include "title/CreditGroup.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "title/TitleTap.h"
#include "ui/UISounds.h"

void ConfigGroup::init() {
    initCanvasGroup();
    AddClick(ButtonObj_Back.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ConfigGroup&>(p).clickBack(&d); });
    AddClick(ButtonObj_Tutorial.Get(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ConfigGroup&>(p).clickTutorial(&d); });
    AddClick(ButtonObj_Credit.Get(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ConfigGroup&>(p).clickCredit(&d); });
    if (m_SoundButton) m_SoundButton->init();
    if (m_ChangeNameGroup) {
        m_ChangeNameGroup->init();
        // The name block stays active inside the panel; its OnEnable() refills the field from the
        // record when it is shown.
        m_ChangeNameGroup->GetGameObject().SetActive(true);
    }
    if (m_CreditGroup) {
        m_CreditGroup->init();
        // The page must start closed, because Update() leaves the back key alone while it is
        // active.
        m_CreditGroup->GetGameObject().SetActive(false);
    }
}

void ConfigGroup::clickBack(engine::PointerEventData*) {
    MainManager_Title* controller = title_input::TakeTap();
    // A refused tap neither closes the panel nor saves. Update() also comes through here for the
    // back key, with null event data.
    if (!controller) return;
    controller->BackConfig();
    if (SaveManager* save = SaveManager::Find()) save->save();
}

void ConfigGroup::clickTutorial(engine::PointerEventData*) {
    MainManager_Title* controller = title_input::TakeTap();
    if (!controller) return;
    // Leaving for the tutorial closes the panel too: keep what was changed on it, as Back does.
    if (SaveManager* save = SaveManager::Find()) save->save();
    controller->ToTutorial();
}

void ConfigGroup::clickCredit(engine::PointerEventData*) {
    // The panel stays open under the credits, so no controller is needed; the lock test and click
    // sound are done here instead.
    if (UIManager_Title::Locked() || !m_CreditGroup) return;
    ui_sounds::Click();
    m_CreditGroup->GetGameObject().SetActive(true);
}

void ConfigGroup::Update() {
    if (m_SoundButton && soundText) {
        const char* label = m_SoundButton->IsOn() ? "Sound: ON" : "Sound: OFF";
        // The label is written only when it differs, so an unchanged switch does not touch the
        // text every frame.
        if (soundText->text != label) soundText->text = label;
    }
    // The credits page, when open, takes the back key itself; and Escape while the name is being
    // typed only ends the typing.
    const bool typing = nameTyping_;
    // The decision below uses last frame's focus, since Escape may already have ended the typing
    // by now: that frame still counts as typing, and a back key in the next one closes the panel.
    // It is sampled before the returns so that it stays current while the credits are open.
    nameTyping_ = m_ChangeNameGroup && m_ChangeNameGroup->m_InputField && m_ChangeNameGroup->m_InputField->IsFocused();
    if (m_CreditGroup && m_CreditGroup->GetGameObject().ActiveSelf()) return;
    if (typing) return;
    if (title_input::TakeBackKey(*this)) clickBack(nullptr);
}

void ConfigGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj_Back);
    ENGINE_FIELD(v, ButtonObj_Tutorial);
    ENGINE_FIELD(v, ButtonObj_Credit);
    ENGINE_FIELD(v, m_ChangeNameGroup);
    ENGINE_FIELD(v, m_CreditGroup);
    ENGINE_FIELD(v, m_SoundButton);
    ENGINE_FIELD(v, soundText);
}
