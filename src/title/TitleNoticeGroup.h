// The title's notice about the save file: what happened to the player's progress, in plain words, with an OK button.
#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "save/SaveLoadNotice.h"
#include "ui/ExtendUI_CanvasGroup.h"

class TitleNoticeGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TitleNoticeGroup)

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::GameObject> ButtonObj_OK;

    void init();
    // Shows the notice over the title; OK or the back key closes it.
    void Show(const SaveLoadNotice& notice);
    void click(engine::PointerEventData* data);

    // The player's words for each kind of notice.
    static std::string Message(const SaveLoadNotice& notice);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
