/*
 * Turns the frame's input into calls on pointer handlers and on the focused input field. A press
 * hit-tests the UI, picks a press target and a drag target by searching up from the front hit, and
 * stores both for the moves and the release that follow. Deliver then calls the matching handlers
 * on the chosen object. Handlers can change the UI while events are still being processed, so
 * targets are held as Refs and read again between deliveries.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPass.h"

namespace engine {

void EventSystem::Process(World& world) {
    InputState& input = world.Service<InputState>();
    for (const PointerEvent& e : input.PointerEvents()) {
        if (e.button != 0) continue;
        switch (e.phase) {
            case PointerPhase::Down: PointerDown(e.position); break;
            case PointerPhase::Move: PointerMove(e.position); break;
            case PointerPhase::Up: PointerUp(e.position); break;
        }
    }
    if (input.Scroll() != 0) Scroll(input.PointerPosition(), input.Scroll());

    // Read after the pointer events, so a press that moved or ended the focus already decides
    // which field gets this frame's typing.
    InputField* field = focused_.Get();
    if (!field || !field->IsActiveAndEnabled()) return;
    if (input.KeyDown(KeyCode::Escape)) {
        SetFocus(nullptr);
        return;
    }
    field->ProcessEdit(input.EditStream());
    // The edit may have moved or dropped the focus; the arrow keys must then not move the caret of
    // a field that is no longer focused.
    if (focused_.Get() != field) return;
    if (input.KeyDown(KeyCode::Left)) field->MoveCaret(-1);
    if (input.KeyDown(KeyCode::Right)) field->MoveCaret(1);
}

InputField* EventSystem::FocusedField() const { return focused_.Get(); }

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Focus switches before either callback runs, so a callback that asks for the focused field
    // sees the new one. If the old field's callback moves the focus again, the check below keeps
    // this field from being told it has focus.
    focused_ = field;
    if (old) old->OnFocusChanged(false);
    if (field && focused_.Get() == field) field->OnFocusChanged(true);
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    const std::vector<UiElement>& elements = world_.Service<UiPass>().Elements();
    // The list is in drawing order, so walking it backwards yields the front element first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.hitTarget || !e.blocksRaycasts || !e.clip.Contains(point) || !e.rect.Contains(point)) continue;
        // A handler earlier in the frame may have switched it off or destroyed it since the pass.
        if (!e.graphic->IsActiveAndEnabled() || e.graphic->IsDestroyPending()) continue;
        auto* graphic = const_cast<Graphic*>(e.graphic);
        out.push_back({&graphic->GetGameObject(), graphic, e.interactable});
    }
}

GameObject* EventSystem::ReactingHit() const {
    // Only the front hit is considered: a non-interactable element in front gives null, not the
    // element behind it.
    if (hits_.empty() || !hits_.front().interactable) return nullptr;
    return hits_.front().gameObject.Get();
}

GameObject* EventSystem::FindHandler(GameObject* from, EventTriggerType type) {
    // The search includes the starting object and stops at the first match, so a button inside a
    // list takes the click while a drag goes on up to the list.
    for (const Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        for (const auto& c : object.Components()) {
            auto* handler = ComponentCast<PointerHandler>(c.get());
            if (handler && c->IsActiveAndEnabled() && handler->Handles(type)) return &object;
        }
    }
    return nullptr;
}

void EventSystem::Deliver(GameObject& target, EventTriggerType type, PointerEventData& data) {
    // The group state is read afresh at each delivery, so a group changed by an earlier handler
    // counts at once, unlike the flag stored with the hits.
    if (!CanvasGroup::StateOf(target).interactable) return;
    // By index: a handler may add components to the target.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        auto* handler = ComponentCast<PointerHandler>(c);
        if (handler && c->IsActiveAndEnabled() && handler->Handles(type)) handler->OnPointerEvent(type, data);
    }
}

void EventSystem::PointerDown(Vector2 position) {
    RaycastAll(position, hits_);
    GameObject* hit = ReactingHit();
    GameObject* press = FindHandler(hit, EventTriggerType::PointerDown);
    // An object that handles only clicks must still become the press target, since PointerUp
    // clicks nothing but the object stored here.
    if (!press) press = FindHandler(hit, EventTriggerType::PointerClick);
    GameObject* drag = FindHandler(hit, EventTriggerType::BeginDrag);
    if (!drag) drag = FindHandler(hit, EventTriggerType::Drag);

    // A press anywhere else ends the edit of the focused field.
    if (InputField* field = focused_.Get(); field && (!press || press != &field->GetGameObject())) SetFocus(nullptr);

    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.hitObject = hits_.empty() ? nullptr : hits_.front().gameObject.Get();
    data_.pointerPress = press;
    data_.pointerDrag = drag;
    press_ = press;
    drag_ = drag;
    lastPosition_ = position;
    down_ = true;
    dragging_ = false;
    // Cleared during a move only when the drag goes to another object; dragging the pressed object
    // itself still allows a click on release.
    eligibleForClick_ = true;
    if (press) Deliver(*press, EventTriggerType::PointerDown, data_);
}

void EventSystem::PointerMove(Vector2 position) {
    if (!down_) return;
    data_.delta = position - lastPosition_;
    data_.position = position;
    lastPosition_ = position;
    GameObject* drag = drag_.Get();
    if (!drag) return;
    // Distance is measured from the press point, not the last move: from (100, 100) to (106, 108)
    // is 10 pixels, which just reaches the default threshold.
    if (!dragging_ && (position - data_.pressPosition).Length() >= dragThreshold) {
        // Dragging a list by one of its buttons releases the button without a click.
        if (GameObject* press = press_.Get(); press && press != drag) {
            Deliver(*press, EventTriggerType::PointerUp, data_);
            press_ = nullptr;
            data_.pointerPress = nullptr;
            eligibleForClick_ = false;
        }
        dragging_ = true;
        data_.dragging = true;
        Deliver(*drag, EventTriggerType::BeginDrag, data_);
    }
    // Not an else branch: the move that starts the drag also sends its first Drag. The target is
    // read again because the BeginDrag handlers have just run.
    if (dragging_ && drag_) Deliver(*drag_, EventTriggerType::Drag, data_);
}

void EventSystem::PointerUp(Vector2 position) {
    // Done even without a held press, so that LastHits reflects this release.
    RaycastAll(position, hits_);
    if (!down_) return;
    down_ = false;
    data_.delta = position - lastPosition_;
    data_.position = position;
    data_.hitObject = hits_.empty() ? nullptr : hits_.front().gameObject.Get();
    if (GameObject* press = press_.Get()) {
        Deliver(*press, EventTriggerType::PointerUp, data_);
        // A click needs the release over the element that took the press.
        GameObject* hit = ReactingHit();
        GameObject* clicked = FindHandler(hit, EventTriggerType::PointerClick);
        // The press target is read again after its PointerUp handlers ran. Testing `clicked` as
        // well keeps two nulls from counting as a match.
        if (eligibleForClick_ && clicked == press_.Get() && clicked) Deliver(*clicked, EventTriggerType::PointerClick, data_);
    }
    if (GameObject* drag = drag_.Get(); drag && dragging_) Deliver(*drag, EventTriggerType::EndDrag, data_);
    press_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
    eligibleForClick_ = false;
}

void EventSystem::Scroll(Vector2 position, float steps) {
    RaycastAll(position, hits_);
    GameObject* target = FindHandler(ReactingHit(), EventTriggerType::Scroll);
    if (!target) return;
    // Wheel steps use their own data, so scrolling during a press leaves the press position and
    // targets in `data_` intact.
    scrollData_ = PointerEventData{};
    scrollData_.position = position;
    scrollData_.scrollDelta = {0, steps};
    // There is a front hit here, because a target is found only when ReactingHit returned an
    // object.
    scrollData_.hitObject = hits_.front().gameObject;
    Deliver(*target, EventTriggerType::Scroll, scrollData_);
}

}  // namespace engine
