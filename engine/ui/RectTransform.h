// The layout rectangle of a UI element (anchors, pivot, anchored position, size) and where it lies on its canvas and the screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// Where an element's local space lies on its canvas: canvas point = origin + scale * local point.
// Canvas units have their origin at the canvas's bottom-left corner, y up.
struct RectSpace {
    // The element's own rectangle in its local space, whose origin is the pivot.
    UiRect local;
    Vector2 origin;
    Vector2 scale{1, 1};
    // The root canvas above the element; null when the element is on no canvas.
    const Canvas* canvas = nullptr;

    UiRect CanvasRect() const;
    // Empty when the element is on no canvas.
    UiRect ScreenRect() const;
};

// The layout inputs of a UI element; its anchored position is the one record of where it sits. The
// object's Transform follows: the UI pass writes the Transform's local x and y from the layout (a move
// made through the Transform is overwritten there; tween the anchored position instead), and the
// Transform's local scale scales the element. Rotation is not applied to UI rectangles.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)

    RectTransform() { MarkSizeChanged(); }
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    // Sets the size delta so that the rectangle has this size (canvas units of the parent) on one axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Worked out from the parents on each call, for code outside the UI pass.
    // The rectangle in its own local space (origin at the pivot).
    UiRect Rect() const { return Space().local; }
    UiRect CanvasRect() const { return Space().CanvasRect(); }
    UiRect ScreenRect() const { return Space().ScreenRect(); }
    // The root canvas this element lies on, or null.
    const Canvas* GetCanvas() const { return Space().canvas; }
    RectSpace Space() const;

    // For a parent rectangle: the element's local rectangle, and where its pivot lies in the parent's space.
    UiRect LocalRectIn(const UiRect& parentRect) const;
    Vector2 LocalPositionIn(const UiRect& parentRect) const;

    // Counts changes to the inputs that size rectangles (anchors, pivot, size delta, new elements), in
    // every world: the UI pass settles layout again when it moved.
    static std::uint64_t SizeVersion() { return sizeVersion_; }
    // The count at this element's last such change: it is dirty for a pass that settled before it.
    std::uint64_t SizeChangedAt() const { return changedAt_; }

    void Reflect(FieldVisitor& v) override;

private:
    Vector2 ParentSize() const;
    void MarkSizeChanged() { changedAt_ = ++sizeVersion_; }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
    std::uint64_t changedAt_ = 0;

    static inline std::uint64_t sizeVersion_ = 0;
};

// The canvas's own space: its whole rectangle, with the origin at its bottom-left corner.
RectSpace CanvasSpace(const Canvas& canvas, Vector2 canvasSize);
// The space of `child` given its parent's space; a child without a RectTransform is a zero-size point.
RectSpace ChildSpace(const RectSpace& parent, const Transform& child);
// The space of any object: the canvas's own space for a root canvas, else worked out from its parents.
RectSpace SpaceOf(const Transform& transform);

// A new active object with a RectTransform, under `parent` when given, keeping its local values.
GameObject& CreateUIObject(std::string name, RectTransform* parent = nullptr);

}  // namespace engine
