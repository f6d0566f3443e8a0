// How field objects and levels reach the scene's managers (shots, run controller, sound, effects, camera, layers, pool).
#pragma once

#include <string>
#include <string_view>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "engine/core/GameObject.h"
#include "game/SceneServices.h"

class GameManager;
class MainManager_Game;
class LayerSettingData;
class EnemyConfigData;

// Field objects run in every game scene and in tests with only part of a scene, so each helper
// does nothing (or answers "no") when its manager is absent instead of creating one on demand:
// a camera or shot manager made by a stray hit would start running the scene's rules. The
// lookups and requests are the scene services'; this adds the field's own questions.
namespace FieldContext {

using SceneServices::Controller;
using SceneServices::EmitKillEffect;
using SceneServices::EnemyConfig;
using SceneServices::Layers;
using SceneServices::PlaySE;
using SceneServices::QueueEffect;
using SceneServices::Shake;
using SceneServices::Shots;

// The run's status is Active (false without a controller).
bool IsActiveRun();
bool IsPuzzle();

// Takes an object made from `templateObj` from the scene's pool at `position`, unrotated.
engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position);

}  // namespace FieldContext
