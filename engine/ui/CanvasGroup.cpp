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
    const Transform* parent = object.GetTransform().Parent();
    return Combine(parent ? StateOf(parent->GetGameObject()) : State{}, object);
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, alpha);
    ENGINE_FIELD(v, interactable);
    ENGINE_FIELD(v, blocksRaycasts);
    ENGINE_FIELD(v, ignoreParentGroups);
}

}  // namespace engine
