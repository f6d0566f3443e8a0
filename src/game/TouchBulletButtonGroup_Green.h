// The green shot button's own variant: fires on a click and reloads without a penalty; the game canvas does not set it up, so in play it only mirrors the green reload.
#pragma once

#include "game/TouchBulletButtonGroup.h"

class TouchBulletButtonGroup_Green : public TouchBulletButtonGroup {
    ENGINE_COMPONENT(TouchBulletButtonGroup_Green)

    TouchBulletButtonGroup_Green() { ColorId = 2; }

protected:
    engine::EventTriggerType TouchEvent() const override { return engine::EventTriggerType::PointerClick; }
    void AfterShot(PlayerCoolTimeClass& entry) override { ReloadWithoutPenalty(entry); }
    float Gauge(const PlayerCoolTimeClass& entry) const override { return BaseGauge(entry); }
    void ShowReloadMessage() override { ShowSceneMessage(); }
};
