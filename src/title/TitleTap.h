// A tap on a title control that leads to another screen: taken only while the title is unlocked and has its controller, with its click sound, and the title locked until the controller's step is done.
#pragma once

#include "title/MainManager_Title.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

namespace title_input {

// The controller to go on with, the click played and the title locked; null (nothing done) while the
// title is locked or has no controller.
inline MainManager_Title* TakeTap(void (*sound)() = ui_sounds::Click) {
    MainManager_Title* controller = MainManager_Title::Instance.Get();
    if (UIManager_Title::Locked() || !controller) return nullptr;
    sound();
    UIManager_Title::Lock();
    return controller;
}

}  // namespace title_input
