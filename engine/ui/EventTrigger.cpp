/*
 * Stores listeners as entries tagged with an event kind and calls those whose kind matches.
 * Handles reports whether an entry of that kind exists, which decides if the event system picks
 * this object or searches further up.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

const EnumInfo& EnumTraits<EventTriggerType>::Info() {
    static constexpr EnumValue values[] = {{"PointerDown", 0}, {"PointerUp", 1}, {"PointerClick", 2}, {"BeginDrag", 3},
                                           {"Drag", 4},        {"EndDrag", 5},   {"Scroll", 6}};
    static const EnumInfo info{"EventTriggerType", values};
    return info;
}

void EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener) {
    // Entries are not merged: registering twice for one kind makes two entries, and both are
    // called.
    Entry& entry = entries.emplace_back();
    entry.eventID = type;
    entry.callback.AddListener(std::move(listener));
}

bool EventTrigger::Handles(EventTriggerType type) const {
    for (const Entry& e : entries)
        if (e.eventID == type) return true;
    return false;
}

// The count is taken before the walk, so entries appended by a listener wait for the next event;
// the second bound covers a list that shrank.
void EventTrigger::OnPointerEvent(EventTriggerType type, PointerEventData& data) {
    // By index: a listener may append entries (a panel registering again) while the list is walked.
    for (std::size_t i = 0, n = entries.size(); i < n && i < entries.size(); ++i)
        if (entries[i].eventID == type) entries[i].callback.Invoke(data);
}

}  // namespace engine
