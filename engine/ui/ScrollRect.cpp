/*
 * Scrolls by rewriting the content's anchored position, from drags, the wheel, a set normalised
 * position or leftover speed. Pointer events move the content at once, while LateUpdate glides,
 * clamps, derives the speed of a drag and reports movement once per frame. Limits are worked out
 * in canvas space from a fresh Measure, and offsets are divided by the parent's scale before they
 * reach the anchored position. Clamp reads the rectangles as they stand, so it has to run after a
 * move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Axis 0 is x and 1 is y; this overload returns a reference so that one axis can be assigned.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOn(const UiRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOn(const UiRect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

const EnumInfo& EnumTraits<ScrollMovementType>::Info() {
    static constexpr EnumValue values[] = {{"Unrestricted", 0}, {"Clamped", 1}};
    static const EnumInfo info{"ScrollMovementType", values};
    return info;
}

// False means `g` may be only partly filled and must not be used. A zero scale fails too, because
// callers divide by it.
bool ScrollRect::Measure(Geometry& g) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    if (!c || !view) return false;
    const RectSpace contentSpace = c->Space();
    if (!contentSpace.canvas) return false;
    g.view = view->CanvasRect();
    g.content = contentSpace.CanvasRect();
    // The anchored position is counted in the parent's units, so the content's own scale is left
    // out.
    const Transform* parent = c->GetTransform().Parent();
    g.scale = parent ? SpaceOf(*parent).scale : Vector2{1, 1};
    g.pixelsPerUnit = contentSpace.canvas->ScaleFactor();
    return g.scale.x != 0 && g.scale.y != 0;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Geometry g;
    if (!Measure(g)) return 0;
    // With a view from 0 to 100 and content 300 long starting at -50, hidden is 200, overhang 50
    // and the result 0.25. Under Unrestricted the result can leave 0 to 1.
    const float hidden = SizeOn(g.content, axis) - SizeOn(g.view, axis);
    const float overhang = MinOn(g.view, axis) - MinOn(g.content, axis);
    if (hidden <= 0) return overhang > 0 ? 1.0f : 0.0f;
    return overhang / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    Geometry g;
    if (!Measure(g)) return;
    const float hidden = SizeOn(g.content, axis) - SizeOn(g.view, axis);
    if (hidden <= 0) return;
    if (movementType == ScrollMovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    Vector2 delta;
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's start 50
    // before the view's.
    On(delta, axis) = (MinOn(g.view, axis) - value * hidden) - MinOn(g.content, axis);
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    Geometry g;
    if (!Measure(g)) return;
    RectTransform& c = *content;
    c.SetAnchoredPosition(c.AnchoredPosition() + Vector2{canvasDelta.x / g.scale.x, canvasDelta.y / g.scale.y});
}

void ScrollRect::Clamp(bool& pulledX, bool& pulledY) {
    pulledX = pulledY = false;
    Geometry g;
    if (movementType != ScrollMovementType::Clamped || !Measure(g)) return;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) continue;
        const float viewMin = MinOn(g.view, axis), contentMin = MinOn(g.content, axis);
        const float hidden = SizeOn(g.content, axis) - SizeOn(g.view, axis);
        float target;
        // Longer content may start anywhere from viewMin - hidden to viewMin, which keeps both
        // view edges covered: -200 to 0 for 300 units in a view from 0 to 100.
        if (hidden > 0)
            target = std::clamp(contentMin, viewMin - hidden, viewMin);
        else if (axis == 1)
            target = viewMin + SizeOn(g.view, 1) - SizeOn(g.content, 1);
        else
            target = viewMin;
        // Rounding differences do not count as a pull, which would make LateUpdate stop the glide.
        if (std::abs(target - contentMin) > 1e-4f) {
            On(delta, axis) = target - contentMin;
            (axis == 0 ? pulledX : pulledY) = true;
        }
    }
    if (pulledX || pulledY) MoveContent(delta);
}

bool ScrollRect::Handles(EventTriggerType type) const {
    return type == EventTriggerType::BeginDrag || type == EventTriggerType::Drag ||
           type == EventTriggerType::EndDrag || type == EventTriggerType::Scroll;
}

void ScrollRect::OnPointerEvent(EventTriggerType type, PointerEventData& data) {
    if (!content) return;
    bool pulledX, pulledY;
    switch (type) {
        case EventTriggerType::BeginDrag:
            dragging_ = true;
            // From the press, so the content stays under the finger over the drag threshold too.
            dragStartPointer_ = data.pressPosition;
            dragStartContent_ = content->AnchoredPosition();
            velocity_ = {};
            break;
        case EventTriggerType::Drag: {
            Geometry g;
            // A drag without its BeginDrag, or one cut off by OnDisable, is ignored.
            if (!dragging_ || !Measure(g)) return;
            // Pixels become canvas units here and content units below: 30 pixels at 1.5 per unit
            // and a scale of 2 move the content by 10. Starting from the drag's origin each time
            // keeps errors from adding up.
            const Vector2 moved = (data.position - dragStartPointer_) / g.pixelsPerUnit;
            Vector2 target = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis)
                if (AxisEnabled(axis)) On(target, axis) = On(dragStartContent_, axis) + On(moved, axis) / On(g.scale, axis);
            content->SetAnchoredPosition(target);
            Clamp(pulledX, pulledY);
            break;
        }
        // velocity_ is kept, for LateUpdate to glide on.
        case EventTriggerType::EndDrag: dragging_ = false; break;
        case EventTriggerType::Scroll: {
            // Wheel away from the player shows what lies above: the content moves down (or right).
            // A view that only scrolls sideways takes the ordinary wheel as well.
            Vector2 delta;
            if (vertical) delta.y = -data.scrollDelta.y * scrollSensitivity;
            // With only `horizontal` set, a wheel step of 1 on y moves the content 40 units right
            // at the default sensitivity.
            if (horizontal) delta.x = (data.scrollDelta.x + (vertical ? 0 : data.scrollDelta.y)) * scrollSensitivity;
            velocity_ = {};
            MoveContent(delta);
            Clamp(pulledX, pulledY);
            break;
        }
        default: break;
    }
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
        if (inertia && dt > 0) {
            Vector2 position = content->AnchoredPosition();
            // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135
            // half a second keeps about 0.367, and two of those multiply back to 0.135.
            const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            for (int axis = 0; axis < 2; ++axis) {
                if (!AxisEnabled(axis)) continue;
                On(position, axis) += On(velocity_, axis) * dt;
                On(velocity_, axis) *= keep;
                // The decay alone would only creep towards zero, so speeds under one unit per
                // second end here.
                if (std::abs(On(velocity_, axis)) < 1) On(velocity_, axis) = 0;
            }
            content->SetAnchoredPosition(position);
        } else {
            velocity_ = {};
        }
    }
    bool pulledX, pulledY;
    // Comes after the glide, so an overshoot is corrected in the same frame and the axis that hit
    // its limit loses its speed.
    Clamp(pulledX, pulledY);
    if (pulledX) velocity_.x = 0;
    if (pulledY) velocity_.y = 0;
    const Vector2 position = content->AnchoredPosition();
    if (dragging_ && dt > 0 && hasPrevious_) {
        const Vector2 speed = (position - previousContent_) / dt;
        // Smooths the measured speed: a frame of 0.02 s closes 20% of the gap, and one of 0.1 s or
        // more takes the new speed whole.
        velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10);
    }
    // Comparing with the last frame catches moves from any source. A listener that moves the
    // content causes another call next frame, because `position` was read before the call.
    if (hasPrevious_ && position != previousContent_)
        onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
    previousContent_ = position;
    hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, a move made while disabled would count as drag speed or be reported on return.
    hasPrevious_ = false;
}

void ScrollRect::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, content);
    ENGINE_FIELD(v, viewport);
    ENGINE_FIELD(v, horizontal);
    ENGINE_FIELD(v, vertical);
    ENGINE_FIELD(v, movementType);
    ENGINE_FIELD(v, inertia);
    ENGINE_FIELD(v, decelerationRate);
    ENGINE_FIELD(v, scrollSensitivity);
}

}  // namespace engine
