/*
 * Lays children out in a grid of equal cells. Count settles the columns and rows from the
 * constraint or from the space available, and both the preferred size and the arrangement build on
 * it, so they agree on the grid. Arrange then aligns the block of cells inside the padding and
 * places each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

const EnumInfo& EnumTraits<GridCorner>::Info() {
    static constexpr EnumValue values[] = {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
    static const EnumInfo info{"GridCorner", values};
    return info;
}

const EnumInfo& EnumTraits<GridAxis>::Info() {
    static constexpr EnumValue values[] = {{"Horizontal", 0}, {"Vertical", 1}};
    static const EnumInfo info{"GridAxis", values};
    return info;
}

const EnumInfo& EnumTraits<GridConstraint>::Info() {
    static constexpr EnumValue values[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
    static const EnumInfo info{"GridConstraint", values};
    return info;
}

void GridLayoutGroup::Count(int n, const UiRect& rect, int& columns, int& rows) const {
    // A count below 1 is raised to 1, which also keeps ceilDiv from dividing by zero.
    const int fixed = std::max(1, constraintCount);
    auto fitting = [](float space, float cell, float gap) {
        // N cells need N - 1 gaps, so one gap is added to the space before dividing: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from
        // losing a cell that fits exactly.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    // Rounds up so that a partly filled line counts: 7 children in 3 columns give 9 / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return std::max(1, (a + b - 1) / b); };
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = ceilDiv(n, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = ceilDiv(n, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = fitting(rect.width - static_cast<float>(padding.left + padding.right), cellSize.x, spacing.x);
        rows = ceilDiv(n, columns);
    } else {
        rows = fitting(rect.height - static_cast<float>(padding.top + padding.bottom), cellSize.y, spacing.y);
        columns = ceilDiv(n, rows);
    }
}

Vector2 GridLayoutGroup::PreferredSizeOf(const std::vector<RectTransform*>& children, const UiRect& rect) const {
    int columns = 1, rows = 1;
    Count(static_cast<int>(children.size()), rect, columns, rows);
    // Count returns at least 1 each way, so an empty grid is zeroed here and asks for its padding
    // only.
    if (children.empty()) rows = columns = 0;
    auto extent = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
    };
    return {extent(columns, cellSize.x, spacing.x) + static_cast<float>(padding.left + padding.right),
            extent(rows, cellSize.y, spacing.y) + static_cast<float>(padding.top + padding.bottom)};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) const {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    Count(n, rect, columns, rows);
    // The block the cells actually fill, aligned inside the padding.
    const int usedColumns = startAxis == GridAxis::Horizontal ? std::min(columns, n) : columns;
    // The count along the start axis is capped at the number of children: 2 children where 4 rows
    // fit form a block 2 cells high, which is then aligned as such.
    const int usedRows = startAxis == GridAxis::Vertical ? std::min(rows, n) : rows;
    const Vector2 block{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 align = AnchorFraction(childAlignment);
    const float innerWidth = rect.width - static_cast<float>(padding.left + padding.right);
    const float innerHeight = rect.height - static_cast<float>(padding.top + padding.bottom);
    const float startX = static_cast<float>(padding.left) + (innerWidth - block.x) * align.x;
    // Offsets run down from the top edge, so the vertical fraction is inverted: with 100 units
    // spare, a fraction of 1 adds nothing and 0.5 adds 50.
    const float startY = static_cast<float>(padding.top) + (innerHeight - block.y) * (1 - align.y);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling horizontally, and
        // in column 1, row 2 when filling vertically.
        int column = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        // Mirrors within the used block, not the full column count, so the cells stay inside the
        // aligned area: of 3 used columns, 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*children[static_cast<std::size_t>(i)], startX + static_cast<float>(column) * (cellSize.x + spacing.x),
              startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    ENGINE_FIELD(v, cellSize);
    ENGINE_FIELD(v, spacing);
    ENGINE_FIELD(v, startCorner);
    ENGINE_FIELD(v, startAxis);
    ENGINE_FIELD(v, constraint);
    ENGINE_FIELD(v, constraintCount);
}

}  // namespace engine
