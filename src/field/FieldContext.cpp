#include "field/FieldContext.h"

#include "audio/SoundManager.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/ParticleManager.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"

namespace FieldContext {

GameManager* Shots() { return GameManager::HasInstance() ? &GameManager::Instance() : nullptr; }

MainManager_Game* Controller() { return MainManager_Game::Instance.Get(); }

bool IsActiveRun() {
    const MainManager_Game* controller = Controller();
    return controller && controller->GameCheck();
}

bool IsPuzzle() {
    const MainManager_Game* controller = Controller();
    return controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle;
}

const LayerSettingData* Layers() {
    return ScriptableManager::HasInstance() ? ScriptableManager::Instance()._LayerSettingData.Get() : nullptr;
}

const EnemyConfigData* EnemyConfig() {
    return ScriptableManager::HasInstance() ? ScriptableManager::Instance()._EnemyConfigData.Get() : nullptr;
}

void PlaySE(SoundEnum key) {
    if (key != SoundEnum::None && SoundManager::HasInstance()) SoundManager::Instance().PlaySound(key);
}

void QueueEffect(EffectKeys key, engine::Vector3 position) {
    if (key != EffectKeys::None && ParticleManager::HasInstance()) ParticleManager::Instance().SetStackKey(key, position);
}

void EmitKillEffect(std::string_view killTopName, engine::Vector3 position) {
    if (ParticleManager::HasInstance()) ParticleManager::Instance().EmitKillEffect(killTopName, position);
}

void Shake(int level) {
    if (level > 0 && CameraManager::HasInstance()) CameraManager::Instance().ShakeCamera(level);
}

engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position) {
    return ObjectPool::instance().GetGameObject(templateObj, position, engine::Quaternion::Identity());
}

}  // namespace FieldContext
