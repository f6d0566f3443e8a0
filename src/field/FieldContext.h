// How field objects and levels reach the scene's managers (shots, run controller, sound, effects, camera, layers, pool).
#pragma once

#include <string>
#include <string_view>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/core/GameObject.h"

class GameManager;
class MainManager_Game;
class LayerSettingData;
class EnemyConfigData;

// Field objects run in every game scene and in tests with only part of a scene, so each helper
// does nothing (or answers "no") when its manager is absent instead of creating one on demand:
// a camera or shot manager made by a stray hit would start running the scene's rules.
namespace FieldContext {

// The scene's shot manager, or null when there is none.
GameManager* Shots();
// The scene controller, or null outside a game scene.
MainManager_Game* Controller();
// The run's status is Active (false without a controller).
bool IsActiveRun();
bool IsPuzzle();

const LayerSettingData* Layers();
const EnemyConfigData* EnemyConfig();

void PlaySE(SoundEnum key);
// Queues the effect for the particle manager's next drain; None queues nothing.
void QueueEffect(EffectKeys key, engine::Vector3 position);
void EmitKillEffect(std::string_view killTopName, engine::Vector3 position);
// Level 0 or less is no shake.
void Shake(int level);

// Takes an object made from `templateObj` from the scene's pool at `position`, unrotated.
engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position);

}  // namespace FieldContext
