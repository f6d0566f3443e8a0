/*
 * Looks the manager up afresh on each call and keeps no pointer between calls, so nothing here
 * holds on to a manager that went with its scene. The getters answer null at whichever step of the
 * lookup fails.
 */
#include "game/SceneServices.h"

#include "audio/SoundManager.h"
#include "core/ScriptableManager.h"
#include "effects/ParticleManager.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "save/SaveManager.h"

namespace SceneServices {

GameManager* Shots() { return GameManager::Find(); }

MainManager_Game* Controller() { return MainManager_Game::Instance.Get(); }

// Null covers both a missing catalog manager and an unset layer reference, so a caller has one
// check to make.
const LayerSettingData* Layers() {
    const ScriptableManager* catalogs = ScriptableManager::Find();
    return catalogs ? catalogs->_LayerSettingData.Get() : nullptr;
}

const EnemyConfigData* EnemyConfig() {
    const ScriptableManager* catalogs = ScriptableManager::Find();
    return catalogs ? catalogs->_EnemyConfigData.Get() : nullptr;
}

// Lends the record out: TmpPlayerData keeps the ownership, so callers must not delete it.
PlayerData* Record() {
    SaveManager* save = SaveManager::Find();
    return save ? save->TmpPlayerData.get() : nullptr;
}

void PlaySE(SoundEnum key) {
    if (SoundManager* sound = SoundManager::Find(); sound && key != SoundEnum::None) sound->PlaySound(key);
}

void FadeMusic(float seconds) {
    if (SoundManager* sound = SoundManager::Find()) sound->bgmFadeOut(seconds);
}

void QueueEffect(EffectKeys key, engine::Vector3 position) {
    if (ParticleManager* particles = ParticleManager::Find(); particles && key != EffectKeys::None)
        particles->SetStackKey(key, position);
}

void EmitKillEffect(std::string_view killTopName, engine::Vector3 position) {
    if (ParticleManager* particles = ParticleManager::Find()) particles->EmitKillEffect(killTopName, position);
}

void Shake(int level) {
    // A level of 1 or more goes on unchanged, with no upper limit applied here.
    if (CameraManager* cameras = CameraManager::Find(); cameras && level > 0) cameras->ShakeCamera(level);
}

void SaveRecord() {
    if (SaveManager* save = SaveManager::Find()) save->save();
}

}  // namespace SceneServices
