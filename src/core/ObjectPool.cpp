#include "core/ObjectPool.h"

#include <algorithm>

#include "field/FieldGameObject.h"
#include "field/FieldTransform.h"

namespace {

// t.SetPositionAndRotation(position, rotation), to the bit. An object straight under a neutral root
// (the pool's, under which every pooled object waits) put at a finite place unturned takes the
// place as its local position with +0 for a -0, and the plain identity: the root's inverse turn
// moves a finite point nowhere and only the signs of its zeros may change on the way, which the
// +0 settles. An endless or NaN place (which that turn makes NaN), a turn and any other hierarchy
// go the general way.
void PlaceTaken(engine::Transform& t, engine::Vector3 position, engine::Quaternion rotation) {
    const engine::Transform* parent = t.Parent();
    if (parent && FieldTransform::IsNeutralRoot(*parent) && rotation.IsPlainIdentity() &&
        FieldTransform::IsFinite(position)) {
        t.SetLocalPosition({position.x + 0.0f, position.y + 0.0f, position.z + 0.0f});
        t.SetLocalRotation(engine::Quaternion{});
        return;
    }
    t.SetPositionAndRotation(position, rotation);
}

}  // namespace

ObjectPool& ObjectPool::FindOrCreate() {
    _instance = engine::FindObjectOfType<ObjectPool>();
    if (!_instance) _instance = &engine::GameObject::Create("ObjectPool").AddComponent<ObjectPool>();
    return *_instance;
}

engine::GameObject& ObjectPool::GetGameObject(const engine::GameObject& templateObj, engine::Vector3 position,
                                              engine::Quaternion rotation) {
    Entry& entry = EntryOf(templateObj.GetInstanceID());
    auto& list = *entry.list;
    Vacancy& vacancy = entry.vacancy;
    for (std::size_t i = vacancy.tracked ? vacancy.firstFree : 0; i < list.size(); ++i) {
        engine::GameObject* go = list[i].Get();
        if (!go || go->IsDestroyPending() || go->ActiveInHierarchy()) continue;
        // Before the activation, whose hooks may take objects of this list or give this one back.
        vacancy.firstFree = i + 1;
        PlaceTaken(go->GetTransform(), position, rotation);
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

namespace {

// Fibonacci hashing: consecutive identities (templates made one after another) land far apart.
std::size_t SlotOf(int key, std::size_t mask) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) *
                                     0x9e3779b97f4a7c15ull) >> 32) & mask;
}

}  // namespace

ObjectPool::Entry& ObjectPool::EntryOf(int key) {
    const std::size_t mask = slots_.size() - 1;
    if (!slots_.empty())
        for (std::size_t i = SlotOf(key, mask); slots_[i].entry != 0; i = (i + 1) & mask)
            if (slots_[i].key == key) return *entries_[slots_[i].entry - 1];
    return AddEntry(key);
}

ObjectPool::Entry& ObjectPool::AddEntry(int key) {
    entries_.push_back(std::make_unique<Entry>(Entry{key, &pooledGameObjects[key], {}}));
    // Twice the room once half full, every entry placed again; else only the new one.
    const bool grow = 2 * entries_.size() > slots_.size();
    if (grow) slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = grow ? 1 : entries_.size(); n <= entries_.size(); ++n) {
        std::size_t i = SlotOf(entries_[n - 1]->key, mask);
        while (slots_[i].entry != 0) i = (i + 1) & mask;
        slots_[i] = {entries_[n - 1]->key, static_cast<std::uint32_t>(n)};
    }
    return *entries_.back();
}

void ObjectPool::Refresh() {
    for (engine::Transform* child : GetTransform().Children())
        if (!child->GetGameObject().ActiveInHierarchy()) engine::Destroy(&child->GetGameObject());
}
