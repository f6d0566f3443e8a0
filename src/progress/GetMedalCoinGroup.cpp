#include "progress/GetMedalCoinGroup.h"

#include <string>

#include "audio/SoundManager.h"
#include "ui/UIManager_Title.h"

void GetMedalCoinGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
}

void GetMedalCoinGroup::Show(int getCoinCount) {
    UIManager_Title::Lock();
    if (coin) coin->text = std::to_string(getCoinCount);
    StartSequence(ShowCol());
}

engine::Sequence GetMedalCoinGroup::ShowCol() {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlaySound(SoundEnum::SE_Buy);
    fadeIn(0.1f);
    co_await engine::WaitForSeconds{0.5f};
    fadeOut(0.3f);
    co_await engine::WaitForSeconds{0.35f};
    UIManager_Title::Unlock();
    GetGameObject().SetActive(false);
}

void GetMedalCoinGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, coin);
}
