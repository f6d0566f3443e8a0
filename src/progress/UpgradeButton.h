// One choice of the upgrade panel. It answers only while the game UI waits for an upgrade choice.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UpgradeButton : public engine::Component {
    ENGINE_COMPONENT(UpgradeButton)

    engine::Ref<engine::Image> _Frame;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> _Detail;
    engine::Ref<engine::Text> RareText;
    // The button's place in the panel, from 1.
    int UpgradeNum = 1;
    engine::Ref<engine::EventTrigger> buttonTrigger;

    // Listens for clicks on the button's own object.
    void init();
    // Chooses this upgrade and starts the next stage, once per choice.
    void click(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;
};
