/*
 * Draws one skin of the shop and handles its taps. Ownership and the equipped skin are read from
 * the player record whenever they are needed, so SetNode can be called at any time to bring the
 * look up to date. A tap equips an owned skin, or passes a locked one to the shop panel, which
 * asks about the purchase or reports the missing coins. init must come first, as it fills in the
 * price and connects the buttons.
 */
#include "shop/EffectNode.h"

#include <string>

#include "core/ScriptableManager.h"
#include "engine/ui/EventTrigger.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"
#include "shop/EffectGroup.h"
#include "title/CanvasTitle.h"
#include "title/MainManager_Title.h"
#include "title/TitleTap.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

namespace {

using SceneServices::Record;

// Without a title manager nothing counts as affordable.
bool CanPay(int price) {
    const MainManager_Title* controller = MainManager_Title::Instance.Get();
    return controller && controller->CoinCheck(price);
}

engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

void Tint(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->color = color;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    // Writes only a changed value, so frequent refreshes do not assign the same text again.
    if (text && text->text != value) text->text = value;
}

EffectGroup* Shop() {
    CanvasTitle* canvas = UIManager_Title::Canvas();
    return canvas ? canvas->m_EffectGroup.Get() : nullptr;
}

}  // namespace

// Reuses the button's event trigger or adds one. Nothing here removes a listener, so init is meant
// to run once per node.
void EffectNode::Listen(engine::GameObject* button, void (EffectNode::*handler)(engine::PointerEventData*)) {
    if (!button) return;
    engine::EventTrigger* trigger = button->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &button->AddComponent<engine::EventTrigger>();
    // The callback keeps a Ref and tests it before the call, instead of relying on a bare pointer
    // to a node that may be gone.
    engine::Ref<EffectNode> self = this;
    trigger->AddListener(engine::EventTriggerType::PointerClick, [self, handler](engine::PointerEventData& data) {
        if (self) ((*self).*handler)(&data);
    });
}

void EffectNode::init() {
    if (const ShopDataCatalog* shop = ScriptableManager::CatalogOf(&ScriptableManager::_ShopDataCatalog_Effect)) {
        for (const ShopData& item : shop->_ShopDataList) {
            // Matches on the skin id, not on the list position, so the catalog may be in any
            // order; the first match wins.
            if (item.ShopId != SaveNum) continue;
            CoinPrice = item.Coin;
            SetText(NameText, item.ShopName);
            SetText(DetailText, item.ShopDetail);
            break;
        }
    }
    Listen(ButtonObj.Get(), &EffectNode::click);
    Listen(ButtonObj_Preview.Get(), &EffectNode::clickPreview);
    SetNode();
}

bool EffectNode::Owned() const {
    const PlayerData* record = Record();
    // An id outside the saved array counts as not owned: with eight entries the valid ids are 0 to
    // 7, and 8 is refused here.
    if (!record || SaveNum < 0 || static_cast<std::size_t>(SaveNum) >= record->EffectArray.size()) return false;
    return record->EffectArray[static_cast<std::size_t>(SaveNum)] != 0;
}

void EffectNode::SetNode() {
    if (Owned()) UI_SetUnlock();
    else UI_Setlock();
}

void EffectNode::UI_Setlock() {
    SetText(Count, std::to_string(CoinPrice));
    if (Count) Count->GetGameObject().SetActive(true);
    if (ButtonText) ButtonText->GetGameObject().SetActive(true);
    if (CoinImage) CoinImage->SetActive(true);
    SetText(ButtonText, "BUY");
    Tint(NodeImage, WithAlpha(LockNodeColor, LockNodeAlpha));
    // The button is fully opaque only when the price can be paid, while the node stays faded. This
    // is why a changed balance needs a redraw of the nodes.
    Tint(ButtonImage, WithAlpha(LockNodeColor, CanPay(CoinPrice) ? 1.0f : LockNodeAlpha));
}

void EffectNode::UI_SetUnlock() {
    if (CoinImage) CoinImage->SetActive(false);
    SetText(Count, "");
    const PlayerData* record = Record();
    // Without a record the skin cannot show as equipped.
    const bool equipped = record && record->EffectSkinId == SaveNum;
    SetText(ButtonText, equipped ? "ON" : "OFF");
    const engine::Color look = WithAlpha(equipped ? SetNodeColor : LockNodeColor, 1.0f);
    Tint(NodeImage, look);
    Tint(ButtonImage, look);
}

void EffectNode::click(engine::PointerEventData*) {
    if (UIManager_Title::Locked()) return;
    PlayerData* record = Record();
    if (!record) return;
    EffectGroup* shop = Shop();
    if (Owned()) {
        // Skin 0 is what remains when nothing else is equipped. Tapping skin 3 equips it and
        // tapping it again goes back to 0; tapping 0 while it is equipped has nothing to switch
        // to, so it is left alone without a sound.
        if (record->EffectSkinId != 0 || SaveNum != 0) {
            ui_sounds::Click();
            // Equipping is kept in memory; the next save stores it.
            record->EffectSkinId = record->EffectSkinId == SaveNum ? 0 : SaveNum;
        }
    } else if (CanPay(CoinPrice)) {
        // No coins are spent here; the purchase waits for the dialog's OK.
        if (shop) shop->OpenBuyDialog(*this);
        ui_sounds::Click();
    } else if (shop) {
        shop->ShowShortOfCoins(*this);
    }
    // All nodes are redrawn, because equipping one skin also turns the label of the previous one
    // to "OFF".
    if (shop) shop->UpdateNode();
}

void EffectNode::clickPreview(engine::PointerEventData*) {
    MainManager_Title* controller = title_input::TakeTap();
    if (!controller) return;
    controller->ToPreview();
    // The preview learns which skin to show through this field; the tap neither equips nor buys
    // it.
    if (controller->m_Takeover) controller->m_Takeover->PreviewEffectId = SaveNum;
}

void EffectNode::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, ButtonObj);
    ENGINE_FIELD(v, ButtonText);
    ENGINE_FIELD(v, CoinImage);
    ENGINE_FIELD(v, Count);
    ENGINE_FIELD(v, SaveNum);
    // The scene's price stands only when the catalog has no entry for this SaveNum; otherwise init
    // replaces it.
    ENGINE_FIELD(v, CoinPrice);
    ENGINE_FIELD(v, ButtonImage);
    ENGINE_FIELD(v, NodeImage);
    ENGINE_FIELD(v, LockNodeColor);
    ENGINE_FIELD(v, LockNodeAlpha);
    ENGINE_FIELD(v, UnLockNodeAlpha);
    ENGINE_FIELD(v, SetNodeAlpha);
    ENGINE_FIELD(v, SetNodeColor);
    ENGINE_FIELD(v, ButtonObj_Preview);
    ENGINE_FIELD(v, NameText);
    ENGINE_FIELD(v, DetailText);
}
