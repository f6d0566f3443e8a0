/*
 * A Scene keeps no object list of its own: its roots are gathered from the current World on each
 * call. SceneManager's functions likewise forward to that World.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    // Objects already marked for destruction are left out, although the World still lists them.
    // The returned pointers do not own their objects.
    for (const auto& o : World::Current().Objects())
        if (o->GetScene() == this && !o->GetTransform().Parent() && !o->IsDestroyPending()) roots.push_back(o.get());
    return roots;
}

bool SceneManager::LoadScene(std::string_view name) { return World::Current().RequestSceneLoad(name); }
Scene& SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    World::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return World::Current().HasScene(name); }
std::vector<std::string> SceneManager::SceneNames() { return World::Current().SceneNames(); }

}  // namespace engine
