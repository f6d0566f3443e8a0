// Per-element lists of pointer listeners by event kind, as panels register them on their button objects.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
    ENGINE_COMPONENT(EventTrigger)

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };
    // Every entry of an event's kind is called, in list order.
    std::vector<Entry> entries;

    // Appends an entry of `type` holding this one listener.
    void AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
};

}  // namespace engine
