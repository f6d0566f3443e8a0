/*
 * Shows a coin count on the title for a moment while holding the title UI lock. Show takes the
 * lock, sets and centres the text, then starts the sequence that fades it in and out, releases the
 * lock and switches the object off.
 */
#include "progress/GetMedalCoinGroup.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiPass.h"
#include "ui/UIManager_Title.h"

void GetMedalCoinGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
}

void GetMedalCoinGroup::Show(int getCoinCount) {
    UIManager_Title::Lock();
    if (coin) coin->text = std::to_string(getCoinCount);
    CentreCount();
    StartSequence(ShowCol());
}

void GetMedalCoinGroup::CentreCount() {
    auto* count = coin ? coin->GetComponent<engine::RectTransform>() : nullptr;
    if (!icon || !count) return;
    constexpr float kGap = 20;
    const float iconWidth = icon->SizeDelta().x;
    const float countWidth =
        std::min(coin->PreferredSize(GetWorld().Service<engine::UiPass>().GetTextMeasurer(), 0).x, count->SizeDelta().x);
    // The icon, the gap and the drawn count are centred as one strip. With an icon 40 wide, a
    // count drawn 60 wide and a box of 200, left is -60: the icon's centre goes to -40 and the
    // box's to 100, so its left edge and the digits start at 0.
    const float left = -(iconWidth + kGap + countWidth) / 2;
    icon->SetAnchoredPosition({left + iconWidth / 2, icon->AnchoredPosition().y});
    // The count is drawn from the left edge of its box.
    count->SetAnchoredPosition({left + iconWidth + kGap + count->SizeDelta().x / 2, count->AnchoredPosition().y});
}

engine::Sequence GetMedalCoinGroup::ShowCol() {
    if (SoundManager* sound = SoundManager::Find()) sound->PlaySound(SoundEnum::SE_Buy);
    fadeIn(0.1f);
    co_await engine::WaitForSeconds{0.5f};
    fadeOut(0.3f);
    // Slightly longer than the 0.3 s fade, so the object is switched off only after the fade has
    // run out.
    co_await engine::WaitForSeconds{0.35f};
    UIManager_Title::Unlock();
    GetGameObject().SetActive(false);
}

void GetMedalCoinGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, coin);
    ENGINE_FIELD(v, icon);
}
