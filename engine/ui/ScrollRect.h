// A scroll view: content moved inside a viewport by dragging or the wheel, with a normalised position and inertia.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Clamped };

template <>
struct EnumTraits<ScrollMovementType> {
    static const EnumInfo& Info();
};

class ScrollRect : public Component, public PointerHandler {
    ENGINE_COMPONENT(ScrollRect)

    // The moving rectangle, a direct child of the viewport.
    Ref<RectTransform> content;
    // The visible window; none uses the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Clamped keeps the content covering the viewport (a list shorter than its view sits at the top).
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    // Keeps moving after a drag is let go, slowing down.
    bool inertia = true;
    // The share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 40;
    // Called with the normalised position at the end of every frame in which the content moved.
    UiEvent<Vector2> onValueChanged;

    // 0 shows the bottom of the content, 1 its top. Content that fits in the view reads 0 (1 if it hangs below it).
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    // 0 shows the left end of the content, 1 its right end.
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    // Content-local units per second.
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void Reflect(FieldVisitor& v) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Geometry {
        UiRect view, content;
        // Canvas units per content-local unit, per axis.
        Vector2 scale;
        // Screen pixels per canvas unit.
        float pixelsPerUnit = 1;
    };
    bool Measure(Geometry& g) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    // Moves the content by a canvas-unit offset on the enabled axes.
    void MoveContent(Vector2 canvasDelta);
    // Pulls the content back inside its bounds under Clamped; returns the axes that were pulled.
    void Clamp(bool& pulledX, bool& pulledY);

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 velocity_;
    Vector2 previousContent_;
    bool hasPrevious_ = false;
};

}  // namespace engine
