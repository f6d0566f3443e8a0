// One kill-effect skin in the shop list: its name, look and price, and the button that buys, equips or
// takes it off, with a second button that tries it in the preview scene.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class EffectNode : public engine::Component {
    ENGINE_COMPONENT(EffectNode)

    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::GameObject> CoinImage;
    // The price, empty once the skin is owned.
    engine::Ref<engine::Text> Count;
    // The skin id of this node, an index into the player's EffectArray.
    std::int32_t SaveNum = 0;
    // Price in coins; the shop catalog's record for SaveNum replaces it when there is one.
    std::int32_t CoinPrice = 1000;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Image> NodeImage;
    engine::Color LockNodeColor{1, 1, 1, 1};
    float LockNodeAlpha = 0.3f;
    float UnLockNodeAlpha = 1.0f;
    float SetNodeAlpha = 1.0f;
    engine::Color SetNodeColor{1, 1, 1, 1};
    engine::Ref<engine::GameObject> ButtonObj_Preview;
    // The skin's name and look, from the shop catalog.
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DetailText;

    void init();
    void SetNode();
    void UpdateNode() { SetNode(); }
    // For sale: the price and "BUY", the button dimmed while the coins do not reach the price.
    void UI_Setlock();
    // Owned: "ON" in the equipped colour for the equipped skin, "OFF" for the others.
    void UI_SetUnlock();
    // Owned: equip it, or back to the default skin when it is the equipped one. For sale: the purchase
    // dialog when the coins reach the price, else the shop says how many are missing.
    void click(engine::PointerEventData* data);
    void clickPreview(engine::PointerEventData* data);

    bool Owned() const;

    void Reflect(engine::FieldVisitor& v) override;

private:
    void Listen(engine::GameObject* button, void (EffectNode::*handler)(engine::PointerEventData*));
};
