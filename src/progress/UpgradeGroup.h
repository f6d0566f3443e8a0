// The game canvas's upgrade choice: three buttons, of which the chosen one stays. The canvas builds it
// hidden, and nothing in the game opens it yet.
#pragma once

#include <vector>

#include "ui/ExtendUI_CanvasGroup.h"

class UpgradeButton;

class UpgradeGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(UpgradeGroup)

    std::vector<engine::Ref<UpgradeButton>> UpgradeButtonList;

    // Invisible, with the first three buttons listening.
    void init();
    // Gathers the buttons directly under the panel in list order and leaves only button Num shown.
    void UpgradeSelect(int Num);

    void Reflect(engine::FieldVisitor& v) override;
};
