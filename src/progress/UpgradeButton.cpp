/*
 * Turns a click on an upgrade button into a choice and the start of the next stage. init reuses
 * the object's event trigger or adds one, and the click counts only while the UI status is
 * UpgradeSelect. The panel then keeps just the chosen button, and the controller moves on.
 */
#include "progress/UpgradeButton.h"

#include "core/OstraMaker2D.h"
#include "effects/CanvasGame.h"
#include "game/MainManager_Game.h"
#include "progress/UpgradeGroup.h"
#include "ui/UIManager_Game.h"

void UpgradeButton::init() {
    buttonTrigger = GetGameObject().GetComponent<engine::EventTrigger>();
    if (!buttonTrigger) buttonTrigger = &GetGameObject().AddComponent<engine::EventTrigger>();
    const engine::Ref<UpgradeButton> self = this;
    Ostra::Utility::OstraMaker2D::AddEventTriggerListener(*buttonTrigger, engine::EventTriggerType::PointerClick,
                                                          [self](engine::PointerEventData& data) {
                                                              if (self) self->click(&data);
                                                          });
}

void UpgradeButton::click(engine::PointerEventData*) {
    UIManager_Game* found = UIManager_Game::Find();
    if (!found) return;
    UIManager_Game& ui = *found;
    if (ui.CurrentUIStatus != UIStatus_Game::UpgradeSelect) return;
    // Reset before anything else happens, so a second click, on this button or another, fails the
    // test above and cannot start the stage twice.
    ui.CurrentUIStatus = UIStatus_Game::None;
    if (CanvasGame* canvas = UIManager_Game::Canvas(); canvas && canvas->m_UpgradeGroup)
        canvas->m_UpgradeGroup->UpgradeSelect(UpgradeNum - 1);
    if (MainManager_Game* controller = MainManager_Game::Instance.Get()) controller->ToNextStage();
}

void UpgradeButton::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, _Frame);
    ENGINE_FIELD(v, NameText);
    ENGINE_FIELD(v, _Detail);
    ENGINE_FIELD(v, RareText);
    ENGINE_FIELD(v, UpgradeNum);
}
