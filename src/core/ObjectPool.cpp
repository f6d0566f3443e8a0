#include "core/ObjectPool.h"

ObjectPool& ObjectPool::instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ObjectPool>();
    if (!_instance) _instance = &engine::GameObject::Create("ObjectPool").AddComponent<ObjectPool>();
    return *_instance;
}

engine::GameObject& ObjectPool::GetGameObject(const engine::GameObject& templateObj, engine::Vector3 position,
                                              engine::Quaternion rotation) {
    auto& list = pooledGameObjects[templateObj.GetInstanceID()];
    for (const engine::Ref<engine::GameObject>& entry : list) {
        engine::GameObject* go = entry.Get();
        if (!go || go->IsDestroyPending() || go->ActiveInHierarchy()) continue;
        go->GetTransform().SetPositionAndRotation(position, rotation);
        go->SetActive(true);
        return *go;
    }
    engine::GameObject& created = engine::Instantiate(templateObj, position, rotation);
    created.GetTransform().SetParent(&GetTransform());
    list.emplace_back(&created);
    return created;
}

void ObjectPool::ReleaseGameObject(engine::GameObject& go) { go.SetActive(false); }

void ObjectPool::Refresh() {
    for (engine::Transform* child : GetTransform().Children())
        if (!child->GetGameObject().ActiveInHierarchy()) engine::Destroy(&child->GetGameObject());
}
