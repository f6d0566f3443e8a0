// A UI group: one alpha and the interactable and blocks-touches flags for every element beneath its object.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)

    // Multiplies the alpha of everything beneath; 0 transparent, 1 opaque.
    float alpha = 1;
    // False: elements beneath are still hit and block what is behind them, but do not react.
    bool interactable = true;
    // False: elements beneath are not hit at all; touches pass to whatever is behind.
    bool blocksRaycasts = true;
    // True: the groups above this one do not apply to what lies beneath it.
    bool ignoreParentGroups = false;

    // Lets the group lookups below skip the objects that never had a group.
    std::uint32_t ObjectKinds() const override;

    // The combined effect of the enabled groups on an object and its ancestors.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // This group's effect on the state of what lies above it.
    State ApplyTo(State above) const;
    // Adds the groups on `object` itself to the state of what lies above it.
    static State Combine(State above, const GameObject& object);
    static State StateOf(const GameObject& object);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
