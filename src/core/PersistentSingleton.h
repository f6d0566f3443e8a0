// Base of the managers that exist once per application and survive scene loads; later copies remove themselves.
#pragma once

#include "core/SingletonLookup.h"

template <class T>
class PersistentSingleton : public engine::Component {
public:
    // The one instance, found or created on first use; a destroyed instance counts as none.
    static T& Instance() { return FindOrCreateInstance(_instance); }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // The registered instance or null; never creates one. For every use but the manager's creation.
    static T* Find() { return _instance.Get(); }

    // Set when this object registered itself as the instance.
    bool _enabled = false;
    // Set when this object found another instance registered and destroyed itself.
    bool DestroyFlag = false;

protected:
    // The creation handler registers. The game's managers override it with an empty one and call
    // Register at the start of their own init, when their object is enabled.
    void Awake() override { Register(); }

    void Register() {
        DestroyFlag = false;
        T* current = _instance.Get();
        if (!current) {
            _instance = static_cast<T*>(this);
            engine::DontDestroyOnLoad(GetGameObject());
            _enabled = true;
        } else if (current != this) {
            DestroyFlag = true;
            engine::Destroy(&GetGameObject());
        }
    }

    static inline engine::Ref<T> _instance;
};
