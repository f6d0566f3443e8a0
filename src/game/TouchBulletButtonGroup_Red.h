// The red shot button's own variant: fires on a click from a magazine of shots and reloads only when it is empty; the game canvas does not set it up, so in play it only mirrors the red reload.
#pragma once

#include "game/TouchBulletButtonGroup.h"

class TouchBulletButtonGroup_Red : public TouchBulletButtonGroup {
    ENGINE_COMPONENT(TouchBulletButtonGroup_Red)

    TouchBulletButtonGroup_Red() { ColorId = 1; }

    // Shots left in the magazine; hidden while reloading.
    engine::Ref<engine::Text> CountText;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    engine::EventTriggerType TouchEvent() const override { return engine::EventTriggerType::PointerClick; }
    void AfterShot(PlayerCoolTimeClass& entry) override;
    float Gauge(const PlayerCoolTimeClass& entry) const override { return BaseGauge(entry); }
    void ShowReloadMessage() override { ShowSceneMessage(); }
    void UpdateExtra(const PlayerCoolTimeClass& entry) override;
};
