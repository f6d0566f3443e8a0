/*
 * Shows the result of a Quick run with digit timers in place of the level texts. It shares the
 * button setup and ShowCommon with ResultGroup, and show calls ShowCommon first and fadeIn last so
 * the panel is filled while still transparent.
 */
#include "effects/ResultGroup_Quick.h"

#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"

void ResultGroup_Quick::init() {
    initButtons();
    // No level line in Quick.
    if (text) text->GetGameObject().SetActive(false);
    if (m_QuickResult) m_QuickResult->init();
    if (m_QuickResult_Top) m_QuickResult_Top->init();
}

void ResultGroup_Quick::show() {
    ShowCommon();
    if (m_QuickResult) m_QuickResult->UpdateText();
    const PlayerData* record = SceneServices::Record();
    // A stored time of 0 means there is no best yet, so the whole best-time block is hidden
    // instead of showing zeros.
    const bool hasBest = record && record->BS_Time_Quick != 0;
    if (hasBest && m_QuickResult_Top) m_QuickResult_Top->UpdateText_BS();
    if (TopGroup) TopGroup->SetActive(hasBest);
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (bestscoreGroup) bestscoreGroup->SetActive(controller && controller->bestscoreResult);
    fadeIn(1.0f);
}

void ResultGroup_Quick::Reflect(engine::FieldVisitor& v) {
    ResultGroup::Reflect(v);
    ENGINE_FIELD(v, m_QuickResult);
    ENGINE_FIELD(v, TopGroup);
    ENGINE_FIELD(v, m_QuickResult_Top);
}
