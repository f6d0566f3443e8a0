// The one place game code looks up the scene's managers, and the one-line requests made of them.
#pragma once

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include <string_view>

#include "engine/core/Math.h"

class GameManager;
class MainManager_Game;
class LayerSettingData;
class EnemyConfigData;
class PlayerData;

// Every lookup finds, never creates: a sequence step after the scene went, or a stray hit in a test
// scene with only part of the managers, must not start a manager and its rules. Each request does
// nothing when its manager is absent.
namespace SceneServices {

// The scene's shot manager, or null when there is none.
GameManager* Shots();
// The scene controller, or null outside a game scene.
MainManager_Game* Controller();
const LayerSettingData* Layers();
const EnemyConfigData* EnemyConfig();
// The live player record, or null before the save manager has one.
PlayerData* Record();

// None plays nothing.
void PlaySE(SoundEnum key);
void FadeMusic(float seconds);
// Queues the effect for the particle manager's next drain; None queues nothing.
void QueueEffect(EffectKeys key, engine::Vector3 position);
void EmitKillEffect(std::string_view killTopName, engine::Vector3 position);
// Level 0 or less is no shake.
void Shake(int level);
void SaveRecord();

}  // namespace SceneServices
