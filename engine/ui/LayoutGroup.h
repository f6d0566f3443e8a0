// Base of the layout groups that place their children (lists, grids), and the fitter that sizes an element to its content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TextMeasurer;
class UiPass;

enum class FitMode { Unconstrained, PreferredSize };

template <>
struct EnumTraits<FitMode> {
    static const EnumInfo& Info();
};

// Sizes its element to what it holds: the children of a layout group on the same object (a scroll
// view's content grows with its rows), else a text on the same object. Applied by the UI pass.
class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the fitted axes of the element's size now; a null measurer measures texts without fonts.
    void Fit(TextMeasurer* measurer);
    // Whether the fitter's settings or the content it measures changed since the last Fit.
    bool Changed() const;

    void Reflect(FieldVisitor& v) override {
        ENGINE_FIELD(v, horizontalFit);
        ENGINE_FIELD(v, verticalFit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t Signature() const;

    UiPass* pass_ = nullptr;
    std::uint64_t signature_ = 0;
    // The last measure of a text, and what it was measured for.
    std::uint64_t measuredFor_ = 0;
    Vector2 measured_;
};

// Children take part when active and carrying a RectTransform, in sibling order. The UI pass lays
// the groups out whenever something changed; Rebuild does it at once.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    // Where the children's block sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Applies a ContentSizeFitter on the same object, then places the children.
    void Rebuild();
    // Places the children in the group's rectangle as it stands.
    void ArrangeChildren();
    // The size the children need, padding included, in the group's own units.
    Vector2 PreferredSize();
    // Whether the settings or the taking-part children changed since the children were last placed.
    bool Changed() const;

    void Reflect(FieldVisitor& v) override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    void OnEnable() override;
    void OnDisable() override;
    virtual Vector2 PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const = 0;
    virtual void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const = 0;
    // Anchors the child at the group's top-left corner and puts its rectangle `x` right and `y` down from
    // it, `size` large (canvas units of the group).
    static void Place(RectTransform& child, float x, float y, Vector2 size);

private:
    void CollectChildren();
    std::uint64_t Signature() const;

    UiPass* pass_ = nullptr;
    std::vector<RectTransform*> children_;
    std::uint64_t signature_ = 0;
};

// A hash of the fields a component lists in Reflect; references count by their target.
std::uint64_t FieldSignature(const Component& component);

}  // namespace engine
