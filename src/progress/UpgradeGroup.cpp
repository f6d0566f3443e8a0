/*
 * Sets up the upgrade buttons and, after a choice, hides the others.
 */
#include "progress/UpgradeGroup.h"

#include "progress/UpgradeButton.h"

void UpgradeGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
    for (std::size_t i = 0; i < UpgradeButtonList.size() && i < 3; ++i)
        if (UpgradeButtonList[i]) UpgradeButtonList[i]->init();
}

void UpgradeGroup::UpgradeSelect(int Num) {
    for (const engine::Ref<UpgradeButton>& button : UpgradeButtonList)
        if (button) button->GetGameObject().GetTransform().SetParent(&GetGameObject().GetTransform());
    // UpgradeSelect(1) leaves just the second button active, and an index outside the list hides
    // them all. Nothing in this class switches the buttons on again.
    for (std::size_t i = 0; i < UpgradeButtonList.size(); ++i)
        if (UpgradeButtonList[i] && static_cast<int>(i) != Num) UpgradeButtonList[i]->GetGameObject().SetActive(false);
}

void UpgradeGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, UpgradeButtonList);
}
