// The two click sounds of the panels: the plain one and the soft one for small controls.
#pragma once

#include "audio/SoundManager.h"

namespace ui_sounds {

inline void Click() {
    if (SoundManager* sound = SoundManager::Find()) sound->PlaySound(SoundEnum::SE_CreateBullet_Red);
}

inline void SoftClick() {
    if (SoundManager* sound = SoundManager::Find()) sound->CallSE(SoundEnum::SE_CreateBullet_Red, 2, 0.7f);
}

}  // namespace ui_sounds
