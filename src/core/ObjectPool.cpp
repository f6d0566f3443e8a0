#include "core/ObjectPool.h"

#include "field/FieldGameObject.h"

ObjectPool& ObjectPool::instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ObjectPool>();
    if (!_instance) _instance = &engine::GameObject::Create("ObjectPool").AddComponent<ObjectPool>();
    return *_instance;
}

engine::GameObject& ObjectPool::GetGameObject(const engine::GameObject& templateObj, engine::Vector3 position,
                                              engine::Quaternion rotation) {
    const int key = templateObj.GetInstanceID();
    auto& list = pooledGameObjects[key];
    Vacancy& vacancy = vacancies_[key];
    for (std::size_t i = vacancy.tracked ? vacancy.firstFree : 0; i < list.size(); ++i) {
        engine::GameObject* go = list[i].Get();
        if (!go || go->IsDestroyPending() || go->ActiveInHierarchy()) continue;
        // Before the activation, whose hooks may take objects of this list or give this one back.
        vacancy.firstFree = i + 1;
        go->GetTransform().SetPositionAndRotation(position, rotation);
        go->SetActive(true);
        return *go;
    }
    vacancy.firstFree = list.size();
    engine::GameObject& created = engine::Instantiate(templateObj, position, rotation);
    created.GetTransform().SetParent(&GetTransform());
    const std::size_t index = list.size();
    list.emplace_back(&created);
    // Unless the new object's first hooks gave back an earlier one.
    if (vacancy.firstFree == index) vacancy.firstFree = index + 1;
    // The copy's field parts report to its entry from now on. A copy without one, or that its first
    // hooks put away again before it could report, leaves the list to be searched from its start.
    bool reports = false;
    for (const auto& c : created.Components())
        if (auto* field = dynamic_cast<FieldGameObject*>(c.get()); field && field->Enabled()) {
            field->ReportVacancyTo(*this, vacancy, index);
            reports = true;
        }
    if (!reports || !created.ActiveInHierarchy()) vacancy.tracked = false;
    return created;
}

void ObjectPool::ReleaseGameObject(engine::GameObject& go) { go.SetActive(false); }

void ObjectPool::Refresh() {
    for (engine::Transform* child : GetTransform().Children())
        if (!child->GetGameObject().ActiveInHierarchy()) engine::Destroy(&child->GetGameObject());
}
