/*
 * Sets up the shot buttons and keeps the label in step with the controller's counters. Update
 * rebuilds the text when CurrentShotCount differs from the last frame's value, and enabling the
 * group rebuilds it too.
 */
#include "game/TouchBulletGroup.h"

#include <string>

#include "game/MainManager_Game.h"

void TouchBulletGroup::init() {
    initCanvasGroup();
    // Handles at most the first three entries; a shorter list or an empty slot is passed over.
    for (std::size_t i = 0; i < 3 && i < buttonList.size(); ++i)
        if (buttonList[i]) buttonList[i]->init();
    if (CountText) CountText->GetGameObject().SetActive(false);
}

void TouchBulletGroup::RefreshCount() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    // With a maximum of 5 and 2 shots fired, the label reads 3.
    if (CountText && controller) CountText->text = std::to_string(controller->MaxShotCount - controller->CurrentShotCount);
}

void TouchBulletGroup::Update() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) return;
    if (controller->CurrentShotCount != BeforeCount) RefreshCount();
    BeforeCount = controller->CurrentShotCount;
}

void TouchBulletGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, m_blue);
    ENGINE_FIELD(v, m_green);
    ENGINE_FIELD(v, m_red);
    ENGINE_FIELD(v, buttonList);
    ENGINE_FIELD(v, CountText);
}
