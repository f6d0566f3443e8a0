// The pointer event kinds, the data that travels with each event and the interface of the elements that take them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

// Named as the data files name event-trigger entries.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

template <>
struct EnumTraits<EventTriggerType> {
    static const EnumInfo& Info();
};

struct PointerEventData {
    // Screen pixels, origin at the bottom left.
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous pointer event of this press.
    Vector2 delta;
    // Wheel steps; positive is away from the player (towards the top of a list).
    Vector2 scrollDelta;
    int button = 0;
    // The front-most element under the pointer for this event.
    Ref<GameObject> hitObject;
    // The element that took the press, and the one that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
};

// Mixed into the components that react to pointer events; the event system finds the nearest one
// up the hierarchy from the element under the pointer.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether this component reacts to events of this kind at all, whatever its current state.
    virtual bool Handles(EventTriggerType type) const = 0;
    virtual void OnPointerEvent(EventTriggerType type, PointerEventData& data) = 0;
};

}  // namespace engine
