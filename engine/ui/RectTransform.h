// The layout rectangle of a UI element (anchors, pivot, anchored position, size) and where it lies on its canvas and the screen.
#pragma once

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

// Sits beside the object's Transform and drives its local position and reads its local scale:
// moving the Transform (a tween, a re-parent keeping the world position) moves the anchored position
// with it, and setting the anchored position moves the Transform. Rotation is not applied to UI rectangles.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vector2 v);
    // Sets the size delta so that the rectangle has this size (canvas units of the parent) on one axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own local space (origin at the pivot).
    UiRect Rect() const;
    UiRect CanvasRect() const { return Space().CanvasRect(); }
    UiRect ScreenRect() const { return Space().ScreenRect(); }
    // The root canvas this element lies on, or null.
    const Canvas* GetCanvas() const { return Space().canvas; }
    RectSpace Space() const;

    void Reflect(FieldVisitor& v) override;

    // The local rectangle and the local position of the pivot for a parent rectangle; brings the
    // anchored position and the Transform into agreement first. Used when walking a canvas top down.
    Vector2 SyncPosition(const UiRect& parentRect) const;
    UiRect LocalRectIn(const UiRect& parentRect) const;

private:
    Vector2 AnchorOffset(const UiRect& parentRect) const;
    Vector2 ParentSize() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    // The Transform's local x and y as last written or read, to notice moves made through the Transform.
    mutable Vector2 seenLocal_;
    mutable bool synced_ = false;
};

// The space of `child` given its parent's space; a child without a RectTransform is a zero-size point.
RectSpace ChildSpace(const RectSpace& parent, const Transform& child);
// The space of any object: the canvas's own space for a root canvas, else worked out from its parents.
RectSpace SpaceOf(const Transform& transform);

// A new active object with a RectTransform, under `parent` when given, keeping its local values.
GameObject& CreateUIObject(std::string name, RectTransform* parent = nullptr);

}  // namespace engine
