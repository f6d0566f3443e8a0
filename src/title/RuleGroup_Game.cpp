/*
 * Closes the rules panel during play: a tap and the back key share click, which ends the pause
 * through the controller.
 */
#include "title/RuleGroup_Game.h"

#include "engine/input/Input.h"
#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"
#include "ui/UISounds.h"

void RuleGroup_Game::init() {
    initCanvasGroup();
    AddClick(buttonObj ? buttonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<RuleGroup_Game&>(p).click(&d); });
}

void RuleGroup_Game::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller) return;
    ui_sounds::SoftClick();
    controller->EndPause_Rule();
}

void RuleGroup_Game::Update() {
    // The key is read directly, without the once-per-frame claim of the title panels; null is fine
    // here because click ignores its event argument.
    if (engine::Input::BackKeyDown() && !UIManager_Game::Locked()) click(nullptr);
}

void RuleGroup_Game::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, buttonObj);
}
