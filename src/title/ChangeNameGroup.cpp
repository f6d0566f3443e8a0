#include "title/ChangeNameGroup.h"

#include "game/SceneServices.h"
#include "ranking/RankingGroup.h"
#include "ranking/RankingPanel.h"
#include "ranking/RankingRules.h"
#include "save/PlayerData.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

namespace {

PlayerData* Record() {
    return SceneServices::Record();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ChangeNameGroup::init() {
    initCanvasGroup();
    buttonTrigger_Regist = AddClick(RegistButton.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) {
        static_cast<ChangeNameGroup&>(p).clickRegist(&d);
    });
    SetShown(ErrorText, false);
    SetShown(SuccessText, false);
}

void ChangeNameGroup::OnEnable() { Set(); }

void ChangeNameGroup::Set() {
    const PlayerData* record = Record();
    if (m_InputField && record) m_InputField->SetText(record->PlayerName);
    SetShown(ErrorText, false);
    SetShown(SuccessText, false);
}

void ChangeNameGroup::clickRegist(engine::PointerEventData*) {
    PlayerData* record = Record();
    if (UIManager_Title::Locked() || !m_InputField || !record) return;
    const RankingRules::NameOutcome outcome = RankingRules::ChangeName(*record, m_InputField->GetText());
    if (outcome == RankingRules::NameOutcome::Unchanged) return;
    ui_sounds::Click();
    UIManager_Title::Lock();
    if (outcome == RankingRules::NameOutcome::Rejected) Bad();
    else OK();
}

// The name is stored by the rules already; the field shows it as stored and the record is saved.
void ChangeNameGroup::OK() {
    if (PlayerData* record = Record()) {
        if (m_InputField) m_InputField->SetText(record->PlayerName);
        SceneServices::SaveRecord();
    }
    SetShown(SuccessText, true);
    SetShown(ErrorText, false);
    // The Arcade ranking panel uploads again under the new name on its next opening; the Quick panel
    // keeps its list until the title is entered again.
    if (CanvasTitle* canvas = UIManager_Title::Canvas(); canvas && canvas->m_RankingGroup)
        canvas->m_RankingGroup->Panel().RankingLoading = false;
    UIManager_Title::Unlock();
}

void ChangeNameGroup::Bad() {
    SetShown(SuccessText, false);
    SetShown(ErrorText, true);
    UIManager_Title::Unlock();
}

void ChangeNameGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, m_InputField);
    ENGINE_FIELD(v, RegistButton);
    ENGINE_FIELD(v, ErrorText);
    ENGINE_FIELD(v, SuccessText);
}
