/*
 * Measures a column of rows and places them from the top down, both from the sizes the children's
 * own rects have in the group's rect. Reflect adds this group's settings to those of LayoutGroup.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

Vector2 VerticalLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const {
    float width = 0, height = 0;
    for (const RectTransform* child : children) {
        const Vector2 size = child->LocalRectIn(rect).Size();
        width = std::max(width, size.x);
        height += size.y;
    }
    // Gaps lie only between rows: three rows of 20 with spacing 5 make 70. Without the check,
    // size() - 1 would wrap for an empty list.
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    const float horizontalPadding = static_cast<float>(padding.left + padding.right);
    return {childForceExpandWidth ? rect.width : width + horizontalPadding,
            height + static_cast<float>(padding.top + padding.bottom)};
}

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const {
    if (children.empty()) return;
    const float innerWidth = rect.width - static_cast<float>(padding.left + padding.right);
    const float innerHeight = rect.height - static_cast<float>(padding.top + padding.bottom);
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) total += child->LocalRectIn(rect).height;
    float extra = 0;
    if (childForceExpandHeight && total < innerHeight) {
        // Inner height 100 with rows of 20 and 30 and spacing 10 leaves 40, so each row grows by
        // 20 and the column fills the height exactly.
        extra = (innerHeight - total) / static_cast<float>(children.size());
        total = innerHeight;
    }
    const Vector2 align = AnchorFraction(childAlignment);
    // y runs downward from the top edge, so the fraction is flipped: upper anchors put no free
    // height above the rows, middle ones half, lower ones all.
    float y = static_cast<float>(padding.top) + (innerHeight - total) * (1 - align.y);
    for (RectTransform* child : children) {
        Vector2 size = child->LocalRectIn(rect).Size();
        if (childForceExpandWidth) size.x = innerWidth;
        size.y += extra;
        Place(*child, static_cast<float>(padding.left) + (innerWidth - size.x) * align.x, y, size);
        y += size.y + spacing;
    }
}

void VerticalLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    ENGINE_FIELD(v, spacing);
    ENGINE_FIELD(v, childForceExpandWidth);
    ENGINE_FIELD(v, childForceExpandHeight);
}

}  // namespace engine
