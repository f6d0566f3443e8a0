// A scripted finger for the tutorial scene: it presses only the shown, loaded strips, under the lowest
// enemy, with a colour that does something to it, at most three times a second.
#pragma once

#include <algorithm>
#include <vector>

#include "effects/CanvasGame.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "field/BaseEnemy.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "ui/UIManager_Game.h"

namespace testing_support {

inline bool Hurts(const BaseEnemy& enemy, BulletColors shot) {
    // A shot of one of the enemy's colours damages it; any primary shot fuses with a one-colour enemy.
    return enemy._Colors.size() == 1 || std::find(enemy._Colors.begin(), enemy._Colors.end(), shot) != enemy._Colors.end();
}

inline BulletColors ColourOf(const TouchBulletButtonGroup& button) {
    switch (button.ColorId) {
        case 1: return BulletColors::Red;
        case 2: return BulletColors::Green;
        default: return BulletColors::Blue;
    }
}

struct TutorialFinger {
    double lastPress = -1;

    // One frame's decision; presses (and steps the frame of the press) when a strip is worth pressing.
    void Play(engine::HeadlessDriver& driver) {
        const GameManager* shots = GameManager::HasInstance() ? &GameManager::Instance() : nullptr;
        CanvasGame* canvas = MainManager_Game::Canvas();
        if (!shots || !canvas || shots->EnemyCount <= 0) return;
        const double now = engine::Time::RealtimeSinceStartup();
        if (UIManager_Game::Locked() || now - lastPress < 0.33) return;
        std::vector<BaseEnemy*> enemies;
        engine::FindObjectsOfType(enemies);
        const BaseEnemy* lowest = nullptr;
        for (const BaseEnemy* enemy : enemies)
            if (enemy->live && (!lowest || enemy->GetTransform().Position().y < lowest->GetTransform().Position().y)) lowest = enemy;
        if (!lowest) return;
        for (const auto& button : canvas->m_TouchBulletGroup->buttonList) {
            const PlayerCoolTimeClass* entry = button->Entry();
            if (!button->GetGameObject().ActiveInHierarchy() || !entry || !entry->Active || !Hurts(*lowest, ColourOf(*button))) continue;
            const engine::UiRect strip = button->GetComponent<engine::RectTransform>()->ScreenRect();
            const float x = engine::Camera::Main()->WorldToScreenPoint(lowest->GetTransform().Position()).x;
            driver.PointerDown({x, strip.y + strip.height / 2});
            driver.Step();
            driver.PointerUp({x, strip.y + strip.height / 2});
            lastPress = now;
            return;
        }
    }
};

}  // namespace testing_support
