/*
 * Turns a tap into a share of the game screen. A tap counts only while the UI is unlocked and the
 * game manager exists.
 */
#include "share/ShareButton.h"

#include "audio/SoundManager.h"
#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"

void ShareButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<ShareButton&>(p).click(&d); });
}

void ShareButton::click(engine::PointerEventData*) {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (UIManager_Game::Locked() || !controller) return;
    if (SoundManager* sound = SoundManager::Find()) sound->CallSE(SoundEnum::SE_CreateBullet_Red, 2, 0.7f);
    UIManager_Game::Lock();
    // The lock goes on before the share starts, so a second tap stops at the check above.
    controller->Share();
}

void ShareButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
}
