#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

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

    InputField* field = focused_.Get();
    if (!field || !field->IsActiveAndEnabled()) return;
    if (input.KeyDown(KeyCode::Escape)) {
        SetFocus(nullptr);
        return;
    }
    field->ProcessEdit(input.EditStream());
    if (focused_.Get() != field) return;
    if (input.KeyDown(KeyCode::Left)) field->MoveCaret(-1);
    if (input.KeyDown(KeyCode::Right)) field->MoveCaret(1);
}

InputField* EventSystem::FocusedField() const { return focused_.Get(); }

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    focused_ = field;
    if (old) old->OnFocusChanged(false);
    if (field && focused_.Get() == field) field->OnFocusChanged(true);
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    canvases_.clear();
    for (Component* c : World::Current().LiveComponents())
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            canvases_.push_back(canvas);
    // Ties in sorting order: the canvas made later lies in front.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->GetInstanceID() > b->GetInstanceID();
    });
    for (const Canvas* canvas : canvases_) {
        canvasHits_.clear();
        const Transform& root = canvas->GetTransform();
        Walk(root, SpaceOf(root), CanvasGroup::State{}, canvas->PixelRect(), point);
        // Collected in drawing order; the last drawn is the front-most.
        out.insert(out.end(), canvasHits_.rbegin(), canvasHits_.rend());
    }
}

void EventSystem::Walk(const Transform& t, const RectSpace& space, CanvasGroup::State groups, UiRect clip,
                       Vector2 point) {
    GameObject& object = t.GetGameObject();
    groups = CanvasGroup::Combine(groups, object);
    const UiRect screen = space.ScreenRect();
    if (groups.blocksRaycasts && clip.Contains(point) && screen.Contains(point)) {
        for (const auto& c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled()) {
                canvasHits_.push_back({&object, graphic, groups.interactable});
                break;
            }
        }
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) clip = UiRect::Intersect(clip, screen);
    // Nothing beneath an empty clip can be hit.
    if (clip.width <= 0 || clip.height <= 0) return;
    for (const Transform* child : t.Children())
        if (child->GetGameObject().ActiveSelf()) Walk(*child, ChildSpace(space, *child), groups, clip, point);
}

GameObject* EventSystem::ReactingHit() const {
    if (hits_.empty() || !hits_.front().interactable) return nullptr;
    return hits_.front().gameObject.Get();
}

GameObject* EventSystem::FindHandler(GameObject* from, EventTriggerType type) {
    for (const Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        for (const auto& c : object.Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->IsActiveAndEnabled() && handler->Handles(type)) return &object;
        }
    }
    return nullptr;
}

void EventSystem::Deliver(GameObject& target, EventTriggerType type, PointerEventData& data) {
    if (!CanvasGroup::StateOf(target).interactable) return;
    // By index: a handler may add components to the target.
    for (std::size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler && c->IsActiveAndEnabled() && handler->Handles(type)) handler->OnPointerEvent(type, data);
    }
}

void EventSystem::PointerDown(Vector2 position) {
    RaycastAll(position, hits_);
    GameObject* hit = ReactingHit();
    GameObject* press = FindHandler(hit, EventTriggerType::PointerDown);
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
    if (dragging_ && drag_) Deliver(*drag_, EventTriggerType::Drag, data_);
}

void EventSystem::PointerUp(Vector2 position) {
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
    scrollData_ = PointerEventData{};
    scrollData_.position = position;
    scrollData_.scrollDelta = {0, steps};
    scrollData_.hitObject = hits_.front().gameObject;
    Deliver(*target, EventTriggerType::Scroll, scrollData_);
}

}  // namespace engine
