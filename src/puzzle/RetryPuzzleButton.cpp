/*
 * Connects a tap on PauseButton, or on the component's own object, to the game controller's puzzle
 * retry, provided the game accepts it at that moment.
 */
#include "puzzle/RetryPuzzleButton.h"

#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

void RetryPuzzleButton::init() {
    initCanvasGroup();
    buttonTrigger = AddClick(PauseButton ? PauseButton.Get() : &GetGameObject(),
                             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RetryPuzzleButton&>(p).click(&d); });
}

void RetryPuzzleButton::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    // These tests come before the sound, so a refused tap stays silent as well.
    if (UIManager_Game::Locked() || !controller || !controller->GameCheck()) return;
    ui_sounds::SoftClick();
    controller->PuzzleRetry();
}

void RetryPuzzleButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, PauseButton);
}
