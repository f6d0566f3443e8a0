// Base of the layout groups that place their children (lists, grids), and the fitter that sizes a group to them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

template <>
struct EnumTraits<FitMode> {
    static const EnumInfo& Info();
};

// On the object of a layout group: sizes it to what its children need, so a scroll view's content
// grows with its rows.
class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Reflect(FieldVisitor& v) override {
        ENGINE_FIELD(v, horizontalFit);
        ENGINE_FIELD(v, verticalFit);
    }
};

// Children take part when active and carrying a RectTransform, in sibling order. A group lays
// out at the end of every frame (LateUpdate); Rebuild does it at once.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    // Where the children's block sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Applies a ContentSizeFitter on the same object, then places the children.
    void Rebuild();
    // The size the children need, padding included, in the group's own units.
    Vector2 PreferredSize();

    void Reflect(FieldVisitor& v) override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    void LateUpdate() override { Rebuild(); }
    virtual Vector2 PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const = 0;
    virtual void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const = 0;
    // Anchors the child at the group's top-left corner and puts its rectangle `x` right and `y` down from
    // it, `size` large (canvas units of the group).
    static void Place(RectTransform& child, float x, float y, Vector2 size);

private:
    void CollectChildren();
    std::vector<RectTransform*> children_;
};

}  // namespace engine
