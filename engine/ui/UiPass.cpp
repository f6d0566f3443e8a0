#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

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

// The layout position of a laid-out element goes to its Transform, for code that reads the Transform.
void FollowLayout(Transform& child, const RectSpace& parent) {
    const RectTransform* rt = child.GetGameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 local = rt->LocalPositionIn(parent.local);
    const Vector3 p = child.LocalPosition();
    if (p.XY() != local) child.SetLocalPosition({local.x, local.y, p.z});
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

    elements_.clear();
    const UiRect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (const CanvasMetrics& m : metrics_) {
        const UiRect clip = UiRect::Intersect(m.pixels, screen);
        if (IsEmpty(clip)) continue;
        const Transform& root = m.canvas->GetTransform();
        Walk(root, CanvasSpace(*m.canvas, {m.pixels.width / m.scale, m.pixels.height / m.scale}), m,
             CanvasGroup::State{}, clip);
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

// Sizes children before parents (fitters, deepest first), then places parents before children
// (groups, shallowest first), again while that changed a size, so nested layouts settle at once.
void UiPass::SettleLayout() {
    ++layoutRuns_;
    nodes_.clear();
    for (ContentSizeFitter* fitter : fitters_) nodes_.push_back({fitter, Depth(fitter->GetTransform()), true});
    for (LayoutGroup* group : groups_) nodes_.push_back({group, Depth(group->GetTransform()), false});
    std::sort(nodes_.begin(), nodes_.end(), [](const LayoutNode& a, const LayoutNode& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.component->GetInstanceID() < b.component->GetInstanceID();
    });
    // A layout that keeps changing itself stops after a few rounds rather than hanging the frame.
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::uint64_t before = RectTransform::SizeVersion();
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
            if (it->fitter) static_cast<ContentSizeFitter*>(it->component)->Fit(measurer_);
        for (const LayoutNode& node : nodes_)
            if (!node.fitter) static_cast<LayoutGroup*>(node.component)->ArrangeChildren();
        if (RectTransform::SizeVersion() == before) break;
    }
    settledVersion_ = RectTransform::SizeVersion();
    layoutChanged_ = false;
}

// In hierarchy order: an object's graphics, then its children, so later siblings and children lie on top.
void UiPass::Walk(const Transform& t, const RectSpace& space, const CanvasMetrics& m, CanvasGroup::State groups,
                  UiRect clip) {
    const GameObject& object = t.GetGameObject();
    groups = CanvasGroup::Combine(groups, object);
    const UiRect c = space.CanvasRect();
    const UiRect screen{m.pixels.x + c.x * m.scale, m.pixels.y + c.y * m.scale, c.width * m.scale, c.height * m.scale};
    const Vector2 pixelScale{m.scale * std::fabs(space.scale.x), m.scale * std::fabs(space.scale.y)};
    bool hitTaken = false, masks = false;
    for (const auto& component : object.Components()) {
        const Component* p = component.get();
        if (!p->Enabled() || p->IsDestroyPending()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(p)) {
            UiElement& e = elements_.emplace_back();
            e.graphic = graphic;
            e.canvas = m.canvas;
            e.rect = screen;
            e.clip = clip;
            e.pixelScale = pixelScale;
            e.alpha = groups.alpha;
            e.interactable = groups.interactable;
            e.blocksRaycasts = groups.blocksRaycasts;
            e.hitTarget = !hitTaken && graphic->raycastTarget;
            e.tint = graphic->StateTint();
            hitTaken = hitTaken || e.hitTarget;
        } else if (dynamic_cast<const RectMask2D*>(p)) {
            masks = true;
        }
    }
    if (masks) clip = UiRect::Intersect(clip, screen);
    // Nothing beneath an empty clip shows or takes a touch.
    if (IsEmpty(clip)) return;
    for (Transform* child : t.Children()) {
        if (!child->GetGameObject().ActiveSelf()) continue;
        FollowLayout(*child, space);
        Walk(*child, ChildSpace(space, *child), m, groups, clip);
    }
}

}  // namespace engine
