/*
 * Checks how anchors, pivot, position, size, canvas scaling and parent scale combine into an
 * element's screen or canvas rectangle. It also checks that the anchored position, not the
 * Transform, decides where an element is. Rectangles have their origin at the bottom left with y
 * up, and can be read before any frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "UiFixture.h"

using engine::UiRect;
using engine::Vector2;

namespace {

using RectTransformTest = ui_test::UiFixture;

// Compares within a hundredth of a unit, since scaled float results need not be exact; what names
// the case in a failure.
void ExpectRect(const UiRect& actual, const UiRect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(RectTransformTest, ScreenRectFromAnchorsPivotAndReferenceScaling) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        float match;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    // The blend case has a width ratio of 2160 / 1080 = 2 and a height ratio of 1. Halfway between
    // their logarithms is 2 to the power 0.5, so 100 units become about 141 pixels.
    const float s = std::sqrt(2.0f);
    // Anchors place the pivot, and the size is added to the span between them. In the stretched
    // case the canvas is 1440 by 1920, so a size of -40 leaves 1400 by 1880. In the last case the
    // top edge is at y 300 and the bottom at 200.
    const Case cases[] = {
        {"reference screen, centred", 1080, 1920, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
         {490, 910, 100, 100}},
        {"half-size screen halves everything", 540, 960, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
         {5, 10, 50, 25}},
        {"taller screen matched on width: top-right corner", 1080, 2400, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -10},
         {100, 100}, {970, 2290, 100, 100}},
        {"wider screen matched on height: stretched with margins", 1440, 1920, 1, {0, 0}, {1, 1}, {0.5f, 0.5f},
         {0, 0}, {-40, -40}, {20, 20, 1400, 1880}},
        {"blend halfway in log space", 2160, 1920, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
         {100, 100}, {1080 - 50 * s, 960 - 50 * s, 100 * s, 100 * s}},
        {"bottom anchor, pivot at the top edge", 1080, 1920, 0, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 300},
         {200, 100}, {440, 200, 200, 100}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        canvasObject.GetComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        // Elements of earlier cases stay on the canvas; only the new one is read.
        auto& rt = *Box("E", canvasObject, {}, {}).GetComponent<engine::RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.size);
        ExpectRect(rt.ScreenRect(), c.expected, c.what);
    }
}

TEST_F(RectTransformTest, ScaleOfParentsAppliesAroundTheirPivots) {
    engine::GameObject& parent = Box("P", canvasObject, {100, 0}, {50, 50});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = *Box("C", parent, {10, 0}, {10, 10}).GetComponent<engine::RectTransform>();
    // The parent's pivot is at x 640. The child's offset of 10 doubles to 20 and its half size to
    // 10, so its left edge is at 650.
    ExpectRect(child.CanvasRect(), {540 + 100 + 20 - 10, 960 - 10, 20, 20}, "child of a doubled parent");
}

TEST_F(RectTransformTest, TheTransformFollowsTheAnchoredPosition) {
    // Anchored at the bottom centre: the pivot sits 960 units below the canvas centre at anchored y 0.
    auto& rt = *Box("E", canvasObject, {}, {100, 100}).GetComponent<engine::RectTransform>();
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetAnchoredPosition({0, 100});
    ExpectRect(rt.ScreenRect(), {490, 50, 100, 100}, "read before any frame");
    // The pass writes the Transform as it lists the element (here for a touch).
    driver.Tap({0, 0});
    // Local positions count from the canvas centre: 100 units above the bottom edge is 100 - 960 =
    // -860.
    EXPECT_EQ(rt.GetTransform().LocalPosition(), (engine::Vector3{0, -860, 0}));
    // A move made through the Transform does not move the element: the anchored position is its one record.
    rt.GetTransform().SetLocalPosition({30, -760, 0});
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, 100}));
    ExpectRect(rt.ScreenRect(), {490, 50, 100, 100}, "after the Transform moved");
    // The next pass overwrites the moved Transform from the anchored position.
    driver.Tap({0, 0});
    EXPECT_EQ(rt.GetTransform().LocalPosition(), (engine::Vector3{0, -860, 0}));
}

}  // namespace
