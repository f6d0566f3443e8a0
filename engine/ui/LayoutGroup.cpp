#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

const EnumInfo& EnumTraits<FitMode>::Info() {
    static constexpr EnumValue values[] = {{"Unconstrained", 0}, {"PreferredSize", 1}};
    static const EnumInfo info{"FitMode", values};
    return info;
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (const Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf() || object.IsDestroyPending()) continue;
        if (auto* rt = object.GetComponent<RectTransform>()) children_.push_back(rt);
    }
}

Vector2 LayoutGroup::PreferredSize() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return {};
    CollectChildren();
    return PreferredSizeOf(children_, own->Rect());
}

void LayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    CollectChildren();
    if (const auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
        const Vector2 preferred = PreferredSizeOf(children_, own->Rect());
        if (fitter->horizontalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(0, preferred.x);
        if (fitter->verticalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(1, preferred.y);
    }
    Arrange(children_, own->Rect());
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + size.x * pivot.x, -y - size.y * (1 - pivot.y)});
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, padding);
    ENGINE_FIELD(v, childAlignment);
}

}  // namespace engine
