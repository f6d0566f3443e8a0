/*
 * Turns a tap during play into the controller's rules pause.
 */
#include "title/RuleButton_Game.h"

#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

void RuleButton_Game::init() {
    initCanvasGroup();
    AddClick(PauseButton ? PauseButton.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RuleButton_Game&>(p).click(&d); });
}

void RuleButton_Game::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    // Such a tap is dropped without a sound; the null test has to stay ahead of GameCheck, which
    // is called through the same pointer.
    if (UIManager_Game::Locked() || !controller || !controller->GameCheck()) return;
    ui_sounds::SoftClick();
    controller->Pause_Rule();
}

void RuleButton_Game::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, PauseButton);
}
