// The scene's pool of field objects: shots, enemies and effects are reused by deactivation instead of destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool)

    // The scene's pool, found or created (as "ObjectPool") on first use; a destroyed pool counts as none.
    // Inline: every take and every object given back asks for it.
    static ObjectPool& instance() {
        if (ObjectPool* pool = _instance.Get()) return *pool;
        return FindOrCreate();
    }

    // The pool's own object, beside the pooling overload below.
    using engine::Component::GetGameObject;
    // Reuses the oldest inactive object made from `templateObj`, or makes a new one under the pool.
    engine::GameObject& GetGameObject(const engine::GameObject& templateObj, engine::Vector3 position,
                                      engine::Quaternion rotation);
    void ReleaseGameObject(engine::GameObject& go);
    // Destroys every pooled object that is inactive; their list entries are skipped from then on.
    void Refresh();

    // Where the search for a free object of one list starts. A field object of the list tells it when
    // its object goes inactive (however that happens), so every entry before `firstFree` is known to
    // be in use or gone; a list whose objects cannot all tell (an object without a field part, or
    // whose field part was disabled or removed) is searched from its start, as every list once was.
    struct Vacancy {
        std::size_t firstFree = 0;
        bool tracked = true;
        // Entry `index` of the list may have become free.
        void Freed(std::size_t index) { firstFree = index < firstFree ? index : firstFree; }
    };

    bool IsRoot = true;
    // One list per template, keyed by the template's identity; lists never shrink, and no list is
    // ever taken out (the pool keeps a pointer to each it has taken from).
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> pooledGameObjects;

private:
    // What a take needs of its template: its list and where the search of it starts. An entry
    // stays where it is once made, since the objects of its list report to its vacancy.
    struct Entry {
        int key;
        std::vector<engine::Ref<engine::GameObject>>* list;
        Vacancy vacancy;
    };
    // What instance() does when its handle holds no pool.
    static ObjectPool& FindOrCreate();
    // The entry of a template's identity, made on its first take. Found by open addressing in a
    // table at most half full, so a take looks at one or two slots instead of searching two maps.
    Entry& EntryOf(int key);
    Entry& AddEntry(int key);

    struct Slot {
        int key = 0;
        // 1 + the entry's place in entries_; 0 for an empty slot.
        std::uint32_t entry = 0;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Slot> slots_;
    static inline engine::Ref<ObjectPool> _instance;
};
