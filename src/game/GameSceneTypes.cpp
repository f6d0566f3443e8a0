#include "game/GameSceneTypes.h"

#include "audio/SoundManager.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ParticleManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/CameraController.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"

void RegisterGameSceneTypes(engine::ComponentRegistry& registry) {
    registry.Register<MainManager_Game>();
    registry.Register<GameManager>();
    registry.Register<CameraManager>();
    registry.Register<CameraController>();
    registry.Register<TouchBulletGroup>();
    registry.Register<TouchBulletButtonGroup>();
    registry.Register<TouchBulletButtonGroup_Red>();
    registry.Register<TouchBulletButtonGroup_Green>();
    registry.Register<TouchBulletButtonGroup_Blue>();
    registry.Register<SoundManager>();
    registry.Register<ParticleManager>();
    registry.Register<ClearEffectEmitter>();
}
