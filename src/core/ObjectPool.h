// The scene's pool of field objects: shots, enemies and effects are reused by deactivation instead of destroyed.
#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"

class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool)

    // The scene's pool, found or created (as "ObjectPool") on first use; a destroyed pool counts as none.
    static ObjectPool& instance();

    // The pool's own object, beside the pooling overload below.
    using engine::Component::GetGameObject;
    // Reuses the oldest inactive object made from `templateObj`, or makes a new one under the pool.
    engine::GameObject& GetGameObject(const engine::GameObject& templateObj, engine::Vector3 position,
                                      engine::Quaternion rotation);
    void ReleaseGameObject(engine::GameObject& go);
    // Destroys every pooled object that is inactive; their list entries are skipped from then on.
    void Refresh();

    bool IsRoot = true;
    // One list per template, keyed by the template's identity; lists never shrink.
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> pooledGameObjects;

private:
    static inline engine::Ref<ObjectPool> _instance;
};
