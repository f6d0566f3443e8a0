// The instance lookup both singleton bases share: the stored one, else any live one, else a new object.
#pragma once

#include "engine/core/GameObject.h"

// A destroyed instance counts as none; a new instance lives on an otherwise empty object named after its type.
template <class T>
T& FindOrCreateInstance(engine::Ref<T>& instance) {
    if (!instance) instance = engine::FindObjectOfType<T>();
    if (!instance) instance = &engine::GameObject::Create(T::kTypeName).template AddComponent<T>();
    return *instance;
}
