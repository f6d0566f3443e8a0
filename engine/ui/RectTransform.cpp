/*
 * Turns anchors, pivots and size deltas into rectangles on the canvas and the screen. SpaceOf
 * climbs to the topmost parent, and ChildSpace works back down from there, handing on the parent's
 * rectangle, origin, scale and canvas; nothing is cached, so a call costs the element's depth.
 * Setters that affect size raise a version shared by all elements, and skip that when the value is
 * unchanged.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// A canvas counts as a root when no ancestor holds an enabled canvas; the walk up from `t` has
// already found whether one does.
const Canvas* RootCanvasOn(const Transform& t, const RectSpace* parentSpace) {
    if (parentSpace && parentSpace->canvas) return nullptr;
    const Canvas* canvas = FindUiComponent<Canvas>(t.GetGameObject());
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

}  // namespace

// A negative scale swaps the edges: origin 100, scale -2 and local x from 0 to 50 give 100 and 0,
// put in order as x 0, width 100.
UiRect RectSpace::CanvasRect() const {
    float x0 = origin.x + scale.x * local.x, x1 = origin.x + scale.x * local.XMax();
    float y0 = origin.y + scale.y * local.y, y1 = origin.y + scale.y * local.YMax();
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

UiRect RectSpace::ScreenRect() const { return canvas ? canvas->CanvasToScreen(CanvasRect()) : UiRect{}; }

RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_), anchoredPosition_(other.anchoredPosition_) {
    // The copy gets a count of its own and not the source's, so it is dirty for a pass that has
    // already settled.
    MarkSizeChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    MarkSizeChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    MarkSizeChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkSizeChanged();
}

// Between anchors 0 and 1 in a parent 200 wide, a size delta of -20 gives width 180; a centred
// pivot puts the left edge at -90.
UiRect RectTransform::LocalRectIn(const UiRect& parentRect) const {
    const Vector2 size = Mul(anchorMax_ - anchorMin_, parentRect.Size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// With anchors 0 and 1, pivot 0.25 and a parent from -100 to 100, the pivot lands at -50 before
// the anchored position is added.
Vector2 RectTransform::LocalPositionIn(const UiRect& parentRect) const {
    const Vector2 reference = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentRect.Min() + Mul(parentRect.Size(), reference) + anchoredPosition_;
}

Vector2 RectTransform::ParentSize() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? SpaceOf(*parent).local.Size() : Vector2{};
}

// Solves LocalRectIn for the size delta; without a parent the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 parent = ParentSize();
    Vector2 delta = sizeDelta_;
    if (axis == 0)
        delta.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
    else
        delta.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
    SetSizeDelta(delta);
}

RectSpace RectTransform::Space() const { return SpaceOf(GetTransform()); }

void RectTransform::Reflect(FieldVisitor& v) {
    Visit(v, "anchorMin", anchorMin_);
    Visit(v, "anchorMax", anchorMax_);
    Visit(v, "pivot", pivot_);
    Visit(v, "anchoredPosition", anchoredPosition_);
    Visit(v, "sizeDelta", sizeDelta_);
    // Loading may have changed any of them.
    MarkSizeChanged();
}

RectSpace CanvasSpace(const Canvas& canvas, Vector2 size) {
    const RectTransform* rt = FindUiComponent<RectTransform>(canvas.GetGameObject());
    const Vector2 pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    RectSpace space;
    space.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Cancels the pivot offset in local, so the bottom-left corner comes out at canvas point (0,
    // 0).
    space.origin = Mul(pivot, size);
    space.canvas = &canvas;
    return space;
}

RectSpace ChildSpace(const RectSpace& parent, const Transform& child) {
    // A canvas under no other one starts a space of its own and ignores the parent's; a nested
    // canvas is laid out like an ordinary element.
    if (const Canvas* canvas = RootCanvasOn(child, &parent)) return CanvasSpace(*canvas, canvas->Size());
    RectSpace space;
    Vector2 localPosition;
    if (const RectTransform* rt = FindUiComponent<RectTransform>(child.GetGameObject())) {
        localPosition = rt->LocalPositionIn(parent.local);
        space.local = rt->LocalRectIn(parent.local);
    } else {
        localPosition = child.LocalPosition().XY();
    }
    // The position is scaled by the parent alone; the child's own scale acts on its rectangle and
    // on what lies below it.
    space.origin = parent.origin + Mul(parent.scale, localPosition);
    space.scale = Mul(parent.scale, child.LocalScale().XY());
    space.canvas = parent.canvas;
    return space;
}

RectSpace SpaceOf(const Transform& transform) {
    if (const Transform* parent = transform.Parent()) return ChildSpace(SpaceOf(*parent), transform);
    if (const Canvas* canvas = RootCanvasOn(transform, nullptr)) return CanvasSpace(*canvas, canvas->Size());
    // An element on no canvas: laid out in an empty parent rectangle at the origin.
    return ChildSpace(RectSpace{}, transform);
}

GameObject& CreateUIObject(std::string name, RectTransform* parent) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    return object;
}

}  // namespace engine
