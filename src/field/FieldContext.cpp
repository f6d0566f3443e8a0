#include "field/FieldContext.h"

#include "core/ObjectPool.h"
#include "game/MainManager_Game.h"

namespace FieldContext {

bool IsActiveRun() {
    const MainManager_Game* controller = Controller();
    return controller && controller->GameCheck();
}

bool IsPuzzle() {
    const MainManager_Game* controller = Controller();
    return controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle;
}

engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position) {
    return ObjectPool::instance().GetGameObject(templateObj, position, engine::Quaternion::Identity());
}

}  // namespace FieldContext
