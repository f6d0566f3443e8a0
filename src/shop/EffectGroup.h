// The effect shop panel: the scrolling grid of kill-effect skins, the coin balance, the owned count and
// the purchase dialog; closing it goes back to the start screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class EffectNode;

class EffectGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(EffectGroup)

    engine::Ref<engine::GameObject> ButtonObj_Back;
    engine::Ref<engine::Text> coin;
    // One node per skin, in list order; scene data.
    std::vector<engine::Ref<EffectNode>> NodeArray;
    // The balance shown last.
    std::int32_t beforeCoin = 0;
    engine::Ref<engine::GameObject> BuyEffectDialog;
    engine::Ref<engine::GameObject> OK;
    engine::Ref<engine::GameObject> Cancel;
    // "owned / all".
    engine::Ref<engine::Text> total;
    // The purchase the dialog asks about: its price and skin id.
    std::int32_t tmpPrice = 0;
    std::int32_t tmpPriceNum = 0;
    // The list's scroll view; its vertical position runs from 0.0 (bottom) to 1.0 (top).
    engine::Ref<engine::ScrollRect> m_Rect;
    // The dialog's question, and the line that says a skin costs more coins than the player has.
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::Text> noticeText;

    void init();
    void setEffectText();
    // Every node's look, then the owned count.
    void UpdateNode();
    void clickBack(engine::PointerEventData* data);
    // Pays, owns, equips and saves when the coins still reach the price; closes the dialog in every case.
    void clickOK(engine::PointerEventData* data);
    void clickCancel(engine::PointerEventData* data);

    // Asks whether to buy `node`'s skin.
    void OpenBuyDialog(const EffectNode& node);
    // Says that `node`'s skin costs more than the player has.
    void ShowShortOfCoins(const EffectNode& node);
    bool DialogShown() const;

    // The list's vertical scroll position, 1.0 at the top.
    float ListPosition() const;
    // Scrolls the list to `position`; a list whose layout is not settled yet takes it when it is.
    void SetListPosition(float position);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void RefreshCoin();
    void SetNotice(const std::string& text);
    // A list position waiting for the layout; negative when none is.
    float pendingPosition_ = -1;
    int pendingFrames_ = 0;
};
