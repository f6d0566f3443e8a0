#include "field/FieldContext.h"

#include "core/ObjectPool.h"
#include "game/MainManager_Game.h"

namespace FieldContext {

// Both read the controller's handle here rather than through Controller(), which is the same
// read one call further away: every mover asks IsPuzzle every frame.
bool IsActiveRun() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller && controller->GameCheck();
}

bool IsPuzzle() {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    return controller && controller->CURRENT_GAME_TYPE == GAME_TYPE::Puzzle;
}

engine::GameObject& Spawn(const engine::GameObject& templateObj, engine::Vector3 position) {
    return ObjectPool::instance().GetGameObject(templateObj, position, engine::Quaternion::Identity());
}

}  // namespace FieldContext
