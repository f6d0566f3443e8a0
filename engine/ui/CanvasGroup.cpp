/*
 * Computes the alpha and flags that groups impose on an object by folding them into a running
 * state from the root down. StateOf recurses to the topmost ancestor first, then Combine applies
 * each object's own active groups through ApplyTo on the way back.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiKinds.h"

namespace engine {

CanvasGroup::State CanvasGroup::Combine(State above, const GameObject& object) {
    if (!(object.ComponentKinds() & kUiCanvasGroup)) return above;
    for (const auto& c : object.Components()) {
        if (!(c->ObjectKinds() & kUiCanvasGroup)) continue;
        const auto* group = static_cast<const CanvasGroup*>(c.get());
        if (group->Enabled() && !group->IsDestroyPending()) above = group->ApplyTo(above);
    }
    return above;
}

std::uint32_t CanvasGroup::ObjectKinds() const { return kUiCanvasGroup; }

CanvasGroup::State CanvasGroup::ApplyTo(State above) const {
    // The reset must precede this group's own values: alpha 0.5 above and 0.8 here give 0.4, but
    // 0.8 when the parents are ignored.
    if (ignoreParentGroups) above = State{};
    above.alpha *= alpha;
    above.interactable = above.interactable && interactable;
    above.blocksRaycasts = above.blocksRaycasts && blocksRaycasts;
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
