/*
 * Keeps one mode button in step with the stored mode. A tap hands ModeId to the controller, then
 * the menu group has its buttons read the record again, so the old choice dims while the new one
 * lights up. No button keeps a selected flag of its own.
 */
#include "title/TitleMenuButton.h"

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "title/TitleMenuGroup.h"
#include "ui/UIManager_Title.h"

namespace {

int StoredMode() {
    const PlayerData* record = SceneServices::Record();
    // With no record the button with ModeId 0 shows as selected.
    return record ? record->SelectMode : 0;
}

}  // namespace

void TitleMenuButton::init() {
    initCanvasGroup();
    buttonTrigger = AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
                             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<TitleMenuButton&>(p).click(&d); });
    m_canvasgroup->interactable = true;
    if (SelectIcon) SelectIcon->SetActive(false);
    UpdateUI();
}

void TitleMenuButton::UpdateUI() {
    // With SelectMode 2, for example, the button with ModeId 2 gets alpha 1 and its mark, and one
    // with ModeId 0 gets alpha 0.5 and no mark.
    if (StoredMode() == ModeId) selectUI();
    else noneUI();
}

void TitleMenuButton::selectUI() {
    m_canvasgroup->interactable = false;
    setCanvasAlpha(1.0f);
    if (SelectIcon) SelectIcon->SetActive(true);
}

void TitleMenuButton::noneUI() {
    m_canvasgroup->interactable = true;
    setCanvasAlpha(0.5f);
    if (SelectIcon) SelectIcon->SetActive(false);
}

void TitleMenuButton::click(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller || ModeId == StoredMode()) return;
    controller->ChangeMode(ModeId);
    // The refresh follows ChangeMode because the buttons compare themselves with the stored mode,
    // not with the tapped one.
    if (const CanvasTitle* canvas = UIManager_Title::Canvas(); canvas && canvas->m_TitleMenuGroup)
        canvas->m_TitleMenuGroup->UpdateButtons();
}

void TitleMenuButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ModeId);
    ENGINE_FIELD(v, ButtonObj);
    ENGINE_FIELD(v, m_Image);
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, release);
    ENGINE_FIELD(v, defaultFrameColor);
    ENGINE_FIELD(v, upgradeFrameColor);
    ENGINE_FIELD(v, SelectIcon);
}
