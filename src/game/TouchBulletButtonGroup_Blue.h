// The blue shot button's own variant: fires on a click and reloads without a penalty; the game canvas does not set it up, so in play it only mirrors the blue reload.
#pragma once

#include "game/TouchBulletButtonGroup.h"

class TouchBulletButtonGroup_Blue : public TouchBulletButtonGroup {
    ENGINE_COMPONENT(TouchBulletButtonGroup_Blue)

    TouchBulletButtonGroup_Blue() { ColorId = 3; }

protected:
    engine::EventTriggerType TouchEvent() const override { return engine::EventTriggerType::PointerClick; }
    void AfterShot(PlayerCoolTimeClass& entry) override { ReloadWithoutPenalty(entry); }
    float Gauge(const PlayerCoolTimeClass& entry) const override { return BaseGauge(entry); }
    void ShowReloadMessage() override { ShowSceneMessage(); }
};
