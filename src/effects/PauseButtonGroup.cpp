/*
 * Turns a click on the pause button into a pause of the running game, provided the UI is unlocked
 * and the controller's GameCheck passes.
 */
#include "effects/PauseButtonGroup.h"

#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

void PauseButtonGroup::init() {
    initCanvasGroup();
    // A layout that leaves PauseButton empty makes this object itself the button.
    buttonTrigger = AddClick(PauseButton ? PauseButton.Get() : &GetGameObject(),
                             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<PauseButtonGroup&>(p).click(&d); });
}

void PauseButtonGroup::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller || !controller->GameCheck()) return;
    ui_sounds::Click();
    controller->Pause();
    // In Puzzle the group hides itself after pausing, and nothing here shows it again.
    if (controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle) GetGameObject().SetActive(false);
}

void PauseButtonGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, PauseButton);
}
