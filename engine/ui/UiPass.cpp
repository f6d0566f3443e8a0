#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiKinds.h"

namespace engine {

namespace {

bool IsEmpty(const UiRect& r) { return r.width <= 0 || r.height <= 0; }

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// A child's space inside the pass (its parent lies on a canvas, so it is no root canvas itself); the
// layout position of a laid-out element goes to its Transform, for code that reads the Transform.
RectSpace PlaceChild(const RectSpace& parent, Transform& child, const RectTransform* rt) {
    RectSpace space;
    space.canvas = parent.canvas;
    const Vector3 p = child.LocalPosition();
    Vector2 local = p.XY();
    if (rt) {
        local = rt->LocalPositionIn(parent.local);
        space.local = rt->LocalRectIn(parent.local);
        if (p.XY() != local) child.SetLocalPosition({local.x, local.y, p.z});
    }
    space.origin = parent.origin + Mul(parent.scale, local);
    space.scale = Mul(parent.scale, child.LocalScale().XY());
    return space;
}

}  // namespace

void UiPass::Add(Canvas& canvas) { AddOnce(canvases_, canvas); }
void UiPass::Remove(Canvas& canvas) { RemoveFrom(canvases_, canvas); }

void UiPass::Add(LayoutGroup& group) {
    AddOnce(groups_, group);
    layoutChanged_ = true;
}

void UiPass::Remove(LayoutGroup& group) {
    RemoveFrom(groups_, group);
    layoutChanged_ = true;
}

void UiPass::Add(ContentSizeFitter& fitter) {
    AddOnce(fitters_, fitter);
    layoutChanged_ = true;
}

void UiPass::Remove(ContentSizeFitter& fitter) {
    RemoveFrom(fitters_, fitter);
    layoutChanged_ = true;
}

void UiPass::SetTextMeasurer(TextMeasurer* measurer) {
    if (measurer == measurer_) return;
    measurer_ = measurer;
    layoutChanged_ = true;
}

void UiPass::Run(World&) {
    MeasureCanvases();
    if (LayoutNeedsSettling()) SettleLayout();
    listBuilt_ = false;
}

const std::vector<UiElement>& UiPass::Elements() {
    if (!listBuilt_) BuildList();
    return elements_;
}

void UiPass::BuildList() {
    listBuilt_ = true;
    elements_.clear();
    // Room for a full screen at once, so a panel shown for the first time in play grows nothing.
    if (elements_.capacity() < 512) elements_.reserve(512);
    const ScreenState& size = world_.Service<ScreenState>();
    const UiRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const CanvasMetrics& m : metrics_) {
        const UiRect clip = UiRect::Intersect(m.pixels, screen);
        if (IsEmpty(clip)) continue;
        Walk(m.canvas->GetTransform(), nullptr, CanvasSpace(*m.canvas, {m.pixels.width / m.scale, m.pixels.height / m.scale}),
             m, CanvasGroup::State{}, clip);
    }
}

// The drawn canvases in drawing order, each with its pixels and scale worked out once.
void UiPass::MeasureCanvases() {
    std::swap(metrics_, previousMetrics_);
    metrics_.clear();
    for (const Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        const UiRect pixels = canvas->PixelRect();
        metrics_.push_back({canvas, pixels, canvas->ScaleFactorFor(pixels)});
    }
    // Ties: the canvas made later lies in front.
    std::sort(metrics_.begin(), metrics_.end(), [](const CanvasMetrics& a, const CanvasMetrics& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.canvas->GetInstanceID() < b.canvas->GetInstanceID();
    });
}

bool UiPass::LayoutNeedsSettling() {
    if (groups_.empty() && fitters_.empty()) return false;
    if (layoutChanged_ || settledVersion_ != RectTransform::SizeVersion() || metrics_ != previousMetrics_) return true;
    for (const LayoutGroup* group : groups_)
        if (group->Changed()) return true;
    for (const ContentSizeFitter* fitter : fitters_)
        if (fitter->Changed()) return true;
    return false;
}

// A node runs when its element, a child (the content it sizes to or places) or an ancestor whose
// size reaches it through stretched anchors changed size, or its settings or taking-part children changed.
bool UiPass::Affected(const LayoutNode& node, std::uint64_t since) {
    const Transform& t = node.component->GetTransform();
    for (const Transform* p = &t; p; p = p->Parent()) {
        const RectTransform* rt = FindUiComponent<RectTransform>(p->GetGameObject());
        if (!rt) break;
        if (rt->SizeChangedAt() > since) return true;
        if (rt->AnchorMin().x == rt->AnchorMax().x && rt->AnchorMin().y == rt->AnchorMax().y) break;
    }
    for (const Transform* child : t.Children())
        if (const RectTransform* rt = FindUiComponent<RectTransform>(child->GetGameObject()); rt && rt->SizeChangedAt() > since)
            return true;
    if (!node.fitter) return static_cast<const LayoutGroup*>(node.component)->Changed();
    if (static_cast<const ContentSizeFitter*>(node.component)->Changed()) return true;
    const LayoutGroup* group = FindUiComponent<LayoutGroup>(t.GetGameObject());
    return group && group->Changed();
}

// Sizes children before parents (fitters, deepest first), then places parents before children
// (groups, shallowest first); then again for what that changed, so nested layouts settle at once.
// Only the nodes near a change run.
void UiPass::SettleLayout() {
    nodes_.clear();
    for (ContentSizeFitter* fitter : fitters_) nodes_.push_back({fitter, Depth(fitter->GetTransform()), true});
    for (LayoutGroup* group : groups_) nodes_.push_back({group, Depth(group->GetTransform()), false});
    std::sort(nodes_.begin(), nodes_.end(), [](const LayoutNode& a, const LayoutNode& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.component->GetInstanceID() < b.component->GetInstanceID();
    });
    // New nodes, other canvas sizes or another text measure: everything runs once.
    bool everything = layoutChanged_ || metrics_ != previousMetrics_;
    std::uint64_t since = settledVersion_;
    bool ran = false;
    // A layout that keeps changing itself stops after a few rounds rather than hanging the frame.
    constexpr int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::uint64_t start = RectTransform::SizeVersion();
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
            if (it->fitter && (everything || Affected(*it, since))) {
                static_cast<ContentSizeFitter*>(it->component)->Fit(measurer_);
                ran = true;
            }
        for (const LayoutNode& node : nodes_)
            if (!node.fitter && (everything || Affected(node, since))) {
                static_cast<LayoutGroup*>(node.component)->ArrangeChildren();
                ran = true;
            }
        if (RectTransform::SizeVersion() == start) break;
        everything = false;
        since = start;
    }
    settledVersion_ = RectTransform::SizeVersion();
    layoutChanged_ = false;
    if (ran) ++layoutRuns_;
}

// In hierarchy order: an object's graphics, then its children, so later siblings and children lie on top.
void UiPass::Walk(Transform& t, const RectSpace* parent, RectSpace space, const CanvasMetrics& m,
                  CanvasGroup::State groups, UiRect clip) {
    const GameObject& object = t.GetGameObject();
    const auto& components = object.Components();
    // Each component's kinds, looked up once (objects with more components look the rest up again).
    constexpr std::size_t kKept = 16;
    std::uint32_t kept[kKept];
    const auto kindsAt = [&](std::size_t i) { return i < kKept ? kept[i] : UiKindsOf(*components[i]); };
    const RectTransform* rt = nullptr;
    bool masks = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        const std::uint32_t kinds = UiKindsOf(c);
        if (i < kKept) kept[i] = kinds;
        if (!kinds || c.IsDestroyPending()) continue;
        if ((kinds & kUiRectTransform) && !rt) rt = static_cast<const RectTransform*>(&c);
        if (!c.Enabled()) continue;
        if (kinds & kUiMask) masks = true;
        if (kinds & kUiCanvasGroup) groups = static_cast<const CanvasGroup&>(c).ApplyTo(groups);
    }
    if (parent) space = PlaceChild(*parent, t, rt);
    const UiRect c = space.CanvasRect();
    const UiRect screen{m.pixels.x + c.x * m.scale, m.pixels.y + c.y * m.scale, c.width * m.scale, c.height * m.scale};
    const Vector2 pixelScale{m.scale * std::fabs(space.scale.x), m.scale * std::fabs(space.scale.y)};
    bool hitTaken = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::uint32_t kinds = kindsAt(i);
        const Component& component = *components[i];
        if (!(kinds & kUiGraphic) || !component.Enabled() || component.IsDestroyPending()) continue;
        const auto& graphic = static_cast<const Graphic&>(component);
        UiElement& e = elements_.emplace_back();
        e.graphic = &graphic;
        e.canvas = m.canvas;
        e.rect = screen;
        e.clip = clip;
        e.pixelScale = pixelScale;
        e.alpha = groups.alpha;
        e.interactable = groups.interactable;
        e.blocksRaycasts = groups.blocksRaycasts;
        e.hitTarget = !hitTaken && graphic.raycastTarget;
        e.tint = graphic.StateTint();
        hitTaken = hitTaken || e.hitTarget;
    }
    if (masks) clip = UiRect::Intersect(clip, screen);
    // Nothing beneath an empty clip shows or takes a touch.
    if (IsEmpty(clip)) return;
    for (Transform* child : t.Children())
        if (child->GetGameObject().ActiveSelf()) Walk(*child, &space, {}, m, groups, clip);
}

}  // namespace engine
