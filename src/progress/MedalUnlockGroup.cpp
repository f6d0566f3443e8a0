#include "progress/MedalUnlockGroup.h"

#include "audio/SoundManager.h"
#include "core/ScriptableManager.h"
#include "game/MainManager_Game.h"

void MedalUnlockGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
}

void MedalUnlockGroup::Show() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) return;
    controller->unlockMedal = false;
    if (medalNames && ScriptableManager::HasInstance() && ScriptableManager::Instance()._MedalDataCatalog) {
        const auto& medals = ScriptableManager::Instance()._MedalDataCatalog->_MedalDataList;
        std::string names;
        for (int index : controller->UnlockedMedals()) {
            if (index < 0 || static_cast<std::size_t>(index) >= medals.size()) continue;
            if (!names.empty()) names += "\n";
            names += medals[static_cast<std::size_t>(index)].MedalName;
        }
        medalNames->text = names;
    }
    StartSequence(ShowSec());
}

engine::Sequence MedalUnlockGroup::ShowSec() {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlaySound(SoundEnum::SE_Unlock);
    fadeIn(0.1f);
    co_await engine::WaitForSeconds{1.5f};
    fadeOut(1.0f);
}

void MedalUnlockGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, medalNames);
}
