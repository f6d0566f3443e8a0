#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Combine(State above, const GameObject& object) {
    for (const auto& c : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || !group->Enabled() || group->IsDestroyPending()) continue;
        if (group->ignoreParentGroups) above = State{};
        above.alpha *= group->alpha;
        above.interactable = above.interactable && group->interactable;
        above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts;
    }
    return above;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    // Walks upwards, so a group that ignores its parents closes the walk.
    State state;
    bool open = true;
    for (const Transform* t = &object.GetTransform(); t && open; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->Enabled() || group->IsDestroyPending()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) open = false;
        }
    }
    return state;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, alpha);
    ENGINE_FIELD(v, interactable);
    ENGINE_FIELD(v, blocksRaycasts);
    ENGINE_FIELD(v, ignoreParentGroups);
}

}  // namespace engine
