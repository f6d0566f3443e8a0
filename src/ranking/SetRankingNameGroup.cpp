/*
 * Runs the name panel: checks the typed name, stores and saves it, then hands over to the title
 * controller. clickRegist takes the UI lock before it calls Bad or OK. Bad gives the lock back so
 * that the player can try again, while a successful OK or a cancel still holds it when calling the
 * controller. The buttons react only after init has attached their handlers.
 */
#include "ranking/SetRankingNameGroup.h"

#include "game/SceneServices.h"
#include "ranking/ProfanityFilter.h"
#include "ranking/RankingRules.h"
#include "save/PlayerData.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "ui/PanelSetup.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

using panel_setup::SetShown;

namespace {

PlayerData* Record() { return SceneServices::Record(); }

}  // namespace

void SetRankingNameGroup::init() {
    initCanvasGroup();
    buttonTrigger_Cancel = AddClick(CancelButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<SetRankingNameGroup&>(p).clickCancel(&d);
    });
    buttonTrigger_Regist = AddClick(RegistButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<SetRankingNameGroup&>(p).clickRegist(&d);
    });
    SetShown(ErrorText, false);
}

void SetRankingNameGroup::Set() {
    SetShown(ErrorText, false);
    const PlayerData* record = Record();
    if (m_InputField && record) m_InputField->SetText(record->PlayerName);
}

void SetRankingNameGroup::clickRegist(engine::PointerEventData*) {
    if (UIManager_Title::Locked() || !m_InputField) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    // The filter sees the text as typed, an empty one included.
    if (ProfanityFilter::Instance().ContainsProfanity(m_InputField->GetText())) {
        Bad();
        return;
    }
    // Filled in only after the filter has passed the empty text, so the field shows the name that
    // will be stored.
    if (m_InputField->GetText().empty()) m_InputField->SetText(RankingRules::kNoName);
    OK();
}

void SetRankingNameGroup::OK() {
    PlayerData* record = Record();
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (!record || !controller) {
        UIManager_Title::Unlock();
        return;
    }
    // ConfirmFirstName runs the filter again, now on the field's current text, so a rejection can
    // still come here and ends the same way as in clickRegist.
    if (RankingRules::ConfirmFirstName(*record, m_InputField ? m_InputField->GetText() : std::string()) !=
        RankingRules::NameOutcome::Stored) {
        Bad();
        return;
    }
    // The stored name may be shorter than the typed one, so the field is brought in line with it.
    if (m_InputField) m_InputField->SetText(record->PlayerName);
    SceneServices::SaveRecord();
    ui_sounds::SoftClick();
    if (record->SelectMode == 1) controller->CloseSetName_ChangeName_ToRanking_Quick();
    else controller->CloseSetName_ChangeName_ToRanking();
}

void SetRankingNameGroup::Bad() {
    SetShown(ErrorText, true);
    UIManager_Title::Unlock();
}

void SetRankingNameGroup::clickCancel(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    ui_sounds::SoftClick();
    UIManager_Title::Lock();
    controller->CloseSetName_ChangeName();
}

void SetRankingNameGroup::Update() {
    // Escape while the name is being typed only ends the typing.
    const bool typing = typing_;
    // The focus of the previous frame decides: when Escape has just ended the typing, IsFocused
    // may already be false, but typing is still true and the key does not close the panel.
    typing_ = m_InputField && m_InputField->IsFocused();
    if (typing) return;
    if (title_input::TakeBackKey(*this)) clickCancel(nullptr);
}

void SetRankingNameGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, m_InputField);
    ENGINE_FIELD(v, CancelButton);
    ENGINE_FIELD(v, RegistButton);
    ENGINE_FIELD(v, ErrorText);
}
