// Routes each frame's pointer, wheel and typing input to the UI: hit-tests the canvases front to back and delivers events.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class InputField;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    // False under a non-interactable group: the element blocks what is behind it but does not react.
    bool interactable = true;
};

// Only the primary button (a finger, the left mouse button) presses UI elements.
class EventSystem final : public WorldService {
public:
    static EventSystem& Current() { return World::Current().Service<EventSystem>(); }
    explicit EventSystem(World& world) : world_(world) {}

    // Screen pixels a pressed pointer must travel before a drag starts (and a click is ruled out
    // when the drag goes to another element, such as the list around a button).
    float dragThreshold = 10;

    // Runs once per frame, right after input: pointer events in order, then the wheel, then typing.
    void Process(World& world);

    // Every raycast target under a screen position, front first: higher canvas sorting orders first,
    // and within a canvas later siblings (drawn over earlier ones) and children before their parents.
    // Reads the UI pass's list, as it stood when the pass last ran.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out);
    // The hits of the last pointer press, release or wheel step that was processed.
    const std::vector<RaycastResult>& LastHits() const { return hits_; }
    bool IsPointerOverGameObject() const { return !hits_.empty(); }
    // The element the held pointer pressed, if any.
    GameObject* PressedObject() const { return down_ ? press_.Get() : nullptr; }
    bool IsDragging() const { return down_ && dragging_; }

    InputField* FocusedField() const;
    // Ends the edit of the field that had focus (if another) and gives focus to `field` (or to none).
    void SetFocus(InputField* field);

private:
    friend class InputField;
    // Forgets the focused field without ending its edit.
    void DropFocus() { focused_ = nullptr; }
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void Scroll(Vector2 position, float steps);
    // The front hit if it may react, else null.
    GameObject* ReactingHit() const;
    // The nearest object from `from` upwards with an enabled handler for `type`.
    static GameObject* FindHandler(GameObject* from, EventTriggerType type);
    static void Deliver(GameObject& target, EventTriggerType type, PointerEventData& data);

    World& world_;
    std::vector<RaycastResult> hits_;
    PointerEventData data_;
    PointerEventData scrollData_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Vector2 lastPosition_;
    bool down_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Ref<InputField> focused_;
};

}  // namespace engine
