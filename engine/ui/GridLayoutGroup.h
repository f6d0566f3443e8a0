// Places its children in a grid of equal cells, as the nodes of the stage and medal lists.
#pragma once

#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumTraits<GridCorner> {
    static const EnumInfo& Info();
};
template <>
struct EnumTraits<GridAxis> {
    static const EnumInfo& Info();
};
template <>
struct EnumTraits<GridConstraint> {
    static const EnumInfo& Info();
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)

    // Every child is sized to one cell, in canvas units.
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    // The corner of the first child.
    GridCorner startCorner = GridCorner::UpperLeft;
    // Horizontal fills a row before starting the next one.
    GridAxis startAxis = GridAxis::Horizontal;
    // Flexible fits as many cells along the start axis as the group's size allows.
    GridConstraint constraint = GridConstraint::Flexible;
    std::int32_t constraintCount = 2;

    void Reflect(FieldVisitor& v) override;

protected:
    Vector2 PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const override;
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const override;

private:
    // Columns and rows the children fill for a group rectangle.
    void Count(int children, const UiRect& rect, int& columns, int& rows) const;
};

}  // namespace engine
