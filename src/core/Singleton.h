// Base of the scene managers that exist once per scene; the latest one created in a scene is the instance.
#pragma once

#include "core/SingletonLookup.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance, found or created on first use; a destroyed instance counts as none.
    static T& Instance() { return FindOrCreateInstance(_instance); }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // The registered instance or null; never creates one. For every use but the manager's creation.
    static T* Find() { return _instance.Get(); }

protected:
    // The creation handler registers unconditionally, so a later instance replaces an earlier one.
    // A manager that declares its own creation handler calls Register from its init instead.
    void Awake() override { Register(); }
    void Register() { _instance = static_cast<T*>(this); }

    static inline engine::Ref<T> _instance;
};
