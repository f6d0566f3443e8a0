/*
 * Checks the child rectangles that the grid and vertical layout groups produce, and the height a
 * size fitter gives a list. The grid is laid out by a direct Rebuild, the list by running a frame.
 * ChildRects then turns the results into offsets from the group's top-left corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

using engine::UiRect;

namespace {

using LayoutGroupTest = ui_test::UiFixture;

// Rectangles relative to the group's top-left corner, y down, for readable expectations.
std::vector<UiRect> ChildRects(engine::GameObject& group) {
    const UiRect g = group.GetComponent<engine::RectTransform>()->CanvasRect();
    std::vector<UiRect> out;
    for (const engine::Transform* child : group.GetTransform().Children()) {
        const UiRect r = child->GetGameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        // Canvas y runs upwards, so the distance down is the group's top edge minus the child's
        // top edge.
        out.push_back({r.x - g.x, g.YMax() - r.YMax(), r.width, r.height});
    }
    return out;
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    engine::GameObject& go = Box("Grid", canvasObject, {0, 0}, {400, 400});
    auto& grid = go.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {5, 0, 7, 0};
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    for (int i = 0; i < 3; ++i) Box(std::string("N").append(std::to_string(i)), go, {}, {1, 1});
    grid.Rebuild();
    // The first cell sits at the left and top padding (5, 7). The second column starts at 5 + 100
    // + 10 = 115 and the second row at 7 + 50 + 20 = 77. The cell size replaces the boxes' own 1
    // by 1.
    EXPECT_EQ(ChildRects(go), (std::vector<UiRect>{{5, 7, 100, 50}, {115, 7, 100, 50}, {5, 77, 100, 50}}));
    grid.startCorner = engine::GridCorner::UpperRight;
    grid.Rebuild();
    EXPECT_EQ(ChildRects(go)[0], (UiRect{115, 7, 100, 50}));
}

TEST_F(LayoutGroupTest, VerticalListGrowsItsContentToTheRows) {
    engine::GameObject& go = Box("List", canvasObject, {0, 0}, {300, 10});
    auto& list = go.AddComponent<engine::VerticalLayoutGroup>();
    list.spacing = 4;
    list.padding = {10, 10, 2, 3};
    go.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    Box("A", go, {}, {50, 20});
    Box("B", go, {}, {50, 30});
    Box("Off", go, {}, {50, 30}).SetActive(false);
    // Laid out at the end of the frame, as rows added by game code are.
    driver.Step();
    // The fitter replaces the initial height of 10 with padding, two rows and one gap, 59 in all;
    // the inactive row adds neither height nor a gap.
    EXPECT_FLOAT_EQ(go.GetComponent<engine::RectTransform>()->Rect().height, 2 + 20 + 4 + 30 + 3);
    const auto rects = ChildRects(go);
    // Rows are widened from 50 to the list's 300 less 10 on each side; the next one starts at 2 +
    // 20 + 4 = 26.
    EXPECT_EQ(rects[0], (UiRect{10, 2, 280, 20}));
    EXPECT_EQ(rects[1], (UiRect{10, 26, 280, 30}));
}

}  // namespace
