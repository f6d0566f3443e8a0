// Places its children one under another from the top, as the rows of a list.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)

    // Canvas units between rows.
    float spacing = 0;
    // True: each row is as wide as the group inside its padding; false: rows keep their own width.
    bool childForceExpandWidth = true;
    // True: rows share out the height left over below them.
    bool childForceExpandHeight = false;

    void Reflect(FieldVisitor& v) override;

protected:
    Vector2 PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const override;
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const override;
};

}  // namespace engine
