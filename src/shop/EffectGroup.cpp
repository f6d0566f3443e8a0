/*
 * Runs the shop panel around the balance in the player record. A node opens the dialog through
 * OpenBuyDialog, which stores the price and skin id that clickOK later pays with. The balance is
 * polled each frame against the one shown last, and a difference redraws the coins and the nodes.
 * Scroll positions are requested at any time but applied in LateUpdate.
 */
#include "shop/EffectGroup.h"

#include <algorithm>
#include <cmath>

#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "shop/EffectNode.h"
#include "title/MainManager_Title.h"
#include "title/TitleInput.h"
#include "title/TitleTap.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

namespace {

using SceneServices::Record;

std::int32_t Balance() {
    const PlayerData* record = Record();
    return record ? record->Coin : 0;
}

// Frames a restored list position waits for the grid's layout before it gives up.
constexpr int kLayoutFrames = 5;

}  // namespace

void EffectGroup::init() {
    initCanvasGroup();
    AddClick(ButtonObj_Back.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<EffectGroup&>(p).clickBack(&d); });
    // The nodes are set up first because they take their prices from the catalog, and the looks
    // drawn by UpdateNode depend on those prices.
    for (const engine::Ref<EffectNode>& node : NodeArray)
        if (node) node->init();
    setEffectText();
    if (BuyEffectDialog) BuyEffectDialog->SetActive(false);
    SetNotice("");
    UpdateNode();
    AddClick(OK.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<EffectGroup&>(p).clickOK(&d); });
    AddClick(Cancel.Get(), [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<EffectGroup&>(p).clickCancel(&d); });
    // This only queues the top position; LateUpdate applies it.
    SetListPosition(1.0f);
}

void EffectGroup::setEffectText() {
    // Storing the balance together with the text is what lets RefreshCoin see later whether the
    // shown number is out of date.
    beforeCoin = Balance();
    if (coin) coin->text = std::to_string(beforeCoin);
}

void EffectGroup::UpdateNode() {
    for (const engine::Ref<EffectNode>& node : NodeArray)
        if (node) node->SetNode();
    const PlayerData* record = Record();
    if (!total || !record) return;
    const auto owned = std::count(record->EffectArray.begin(), record->EffectArray.end(), 1);
    total->text = std::to_string(owned) + " / " + std::to_string(record->EffectArray.size());
}

void EffectGroup::clickBack(engine::PointerEventData*) {
    MainManager_Title* controller = title_input::TakeTap();
    if (!controller) return;
    // A purchase left open is dropped with the shop, so the shop never reopens on a stale question.
    if (BuyEffectDialog) BuyEffectDialog->SetActive(false);
    SetNotice("");
    controller->BackEffect();
}

void EffectGroup::clickOK(engine::PointerEventData*) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return;
    // Checked again here because the balance may have changed since the dialog was opened.
    if (controller->CoinCheck(tmpPrice)) {
        controller->BuyEffect(tmpPrice, tmpPriceNum);
        SceneServices::PlaySE(SoundEnum::SE_Buy);
        // Both redraws read the player record, so they have to follow the purchase.
        setEffectText();
        UpdateNode();
    } else {
        SetNotice("Not enough coins any more");
    }
    if (BuyEffectDialog) BuyEffectDialog->SetActive(false);
}

void EffectGroup::clickCancel(engine::PointerEventData*) {
    if (UIManager_Title::Locked()) return;
    ui_sounds::Click();
    if (BuyEffectDialog) BuyEffectDialog->SetActive(false);
}

void EffectGroup::OpenBuyDialog(const EffectNode& node) {
    // The values are copied, so the purchase does not depend on the node after this call.
    tmpPrice = node.CoinPrice;
    tmpPriceNum = node.SaveNum;
    const std::string name = node.NameText ? node.NameText->text : "this effect";
    if (dialogText) dialogText->text = name + " for " + std::to_string(node.CoinPrice) + " coins";
    SetNotice("");
    if (BuyEffectDialog) BuyEffectDialog->SetActive(true);
}

void EffectGroup::ShowShortOfCoins(const EffectNode& node) {
    // A price of 500 with a balance of 420 reports 80 more needed. The caller has already found
    // the price out of reach.
    const std::int32_t missing = node.CoinPrice - Balance();
    SetNotice("Not enough coins: " + std::to_string(missing) + " more needed");
}

bool EffectGroup::DialogShown() const { return BuyEffectDialog && BuyEffectDialog->ActiveSelf(); }

void EffectGroup::SetNotice(const std::string& text) {
    if (noticeText) noticeText->text = text;
}

float EffectGroup::ListPosition() const {
    // A waiting position is reported as if it were applied, so reading right after SetListPosition
    // gives the requested place and not the old one.
    if (pendingPosition_ >= 0) return pendingPosition_;
    return m_Rect ? m_Rect->VerticalNormalizedPosition() : 1.0f;
}

void EffectGroup::SetListPosition(float position) {
    // The clamp also keeps the value from going negative, which would mean that nothing is
    // waiting. A request of 1.4 is stored as 1.0.
    pendingPosition_ = std::clamp(position, 0.0f, 1.0f);
    pendingFrames_ = kLayoutFrames;
}

// The balance can change while the shop is closed (medal coins), so the prices' looks follow it too.
void EffectGroup::RefreshCoin() {
    // Runs every frame from Update, so the unchanged case leaves before any text or node is
    // touched.
    if (Balance() == beforeCoin) return;
    setEffectText();
    UpdateNode();
}

void EffectGroup::OnEnable() {
    ExtendUI_CanvasGroup::OnEnable();
    // Refreshed on enabling as well, so the panel does not wait for its first Update to show a
    // balance that changed while it was closed.
    RefreshCoin();
}

void EffectGroup::Update() {
    RefreshCoin();
    // The back key takes the same path as the back button; clickBack does not use its event data,
    // so null is fine.
    if (title_input::TakeBackKey(*this)) clickBack(nullptr);
}

// The grid settles its size in the UI pass, so a position set before the panel was first laid out is
// applied once the content is taller than the view.
void EffectGroup::LateUpdate() {
    // Without a scroll view the request stays queued and its frame count does not run down.
    if (pendingPosition_ < 0 || !m_Rect) return;
    m_Rect->SetVerticalNormalizedPosition(pendingPosition_);
    // Reading the position back shows whether the view took it; a layout that cannot scroll yet
    // may return something else.
    const bool settled = std::abs(m_Rect->VerticalNormalizedPosition() - pendingPosition_) < 1e-3f;
    // Five tries at most: the count starts at 5 and the fifth miss brings it to 0, which drops the
    // request so it cannot fight the player's own scrolling.
    if (settled || --pendingFrames_ <= 0) pendingPosition_ = -1;
}

void EffectGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj_Back);
    ENGINE_FIELD(v, coin);
    ENGINE_FIELD(v, NodeArray);
    ENGINE_FIELD(v, BuyEffectDialog);
    ENGINE_FIELD(v, OK);
    ENGINE_FIELD(v, Cancel);
    ENGINE_FIELD(v, total);
    ENGINE_FIELD(v, m_Rect);
    ENGINE_FIELD(v, dialogText);
    ENGINE_FIELD(v, noticeText);
}
