#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "UiFixture.h"

namespace {

class ScrollRectTest : public ui_test::UiFixture {
protected:
    // A 400-unit square view at the screen centre (pixels 340..740 by 760..1160) over a 1000-unit column.
    engine::GameObject& view = Box("View", canvasObject, {0, 0}, {400, 400});
    engine::RectTransform& content = MakeContent();
    engine::ScrollRect& scroll = MakeScroll();

    engine::RectTransform& MakeContent() {
        auto& rt = *engine::CreateUIObject("Content", view.GetComponent<engine::RectTransform>())
                        .GetComponent<engine::RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 1000});
        rt.SetAnchoredPosition({0, 0});
        return rt;
    }
    engine::ScrollRect& MakeScroll() {
        view.AddComponent<engine::RectMask2D>();
        auto& s = view.AddComponent<engine::ScrollRect>();
        s.content = &content;
        s.inertia = false;
        return s;
    }
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1) << "starts at the top";
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content.AnchoredPosition().y, 450, 1e-3);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-5);
    scroll.SetVerticalNormalizedPosition(3);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-5) << "clamped to the content";
}

TEST_F(ScrollRectTest, DragAndWheelMoveTheContentWithinItsBounds) {
    std::vector<engine::Vector2> changes;
    scroll.onValueChanged.AddListener([&](engine::Vector2 v) { changes.push_back(v); });
    // Dragging up by 300 pixels shows the middle of the content.
    Gesture({{540, 800}, {540, 900}, {540, 1100}});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_FALSE(changes.empty());
    // One wheel step towards the top moves it back by the sensitivity.
    Scroll(1);
    Input().QueuePointer({engine::PointerPhase::Move, {540, 960}, 0});
    driver.Step();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f + 40.0f / 600, 1e-4);
    Gesture({{540, 800}, {540, 1000}, {540, 1900}});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4) << "dragging past the end stops at the bottom";
}

TEST_F(ScrollRectTest, DraggingAButtonScrollsInsteadOfClicking) {
    // Positions are from the content's centre, 500 below its top edge (the view's top, pixel 1160).
    engine::GameObject& row = Box("Row", content.GetGameObject(), {0, 400}, {300, 100});
    int clicks = 0;
    row.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    driver.Tap({540, 1160 - 100});
    EXPECT_EQ(clicks, 1);
    Gesture({{540, 1060}, {540, 1100}, {540, 1200}});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewTakeNoTouch) {
    Box("Hidden", content.GetGameObject(), {0, -200}, {300, 100});
    // The row lies below the view's bottom edge (pixel 760), where the view's mask cuts it off.
    driver.Tap({540, 1160 - 700});
    EXPECT_TRUE(engine::EventSystem::Current().LastHits().empty());
}

}  // namespace
