#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "UiFixture.h"

namespace {

class SliderTest : public ui_test::UiFixture {
protected:
    // A 900-unit track across the screen centre (pixels 90 to 990), values 1 to 10 in whole numbers.
    engine::GameObject& go = Box("Slider", canvasObject, {0, 0}, {900, 60});
    engine::RectTransform& fill = *Box("Fill", go, {0, 0}, {0, 0}).GetComponent<engine::RectTransform>();
    engine::Slider& slider = Make();
    std::vector<float> reported;

    engine::Slider& Make() {
        auto& s = go.AddComponent<engine::Slider>();
        s.minValue = 1;
        s.maxValue = 10;
        s.wholeNumbers = true;
        s.fillRect = &fill;
        s.onValueChanged.AddListener([this](float v) { reported.push_back(v); });
        return s;
    }
};

TEST_F(SliderTest, WholeNumbersRoundAndClamp) {
    struct Case {
        float set, expected;
    };
    for (const Case& c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{20, 10}, Case{-5, 1}, Case{7, 7}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.expected) << c.set;
    }
    EXPECT_EQ(reported, (std::vector<float>{3, 4, 10, 1, 7}));
    slider.SetValue(7.2f);
    EXPECT_EQ(reported.size(), 5u) << "a value that rounds to the current one changes nothing";
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    slider.SetValueWithoutNotify(1);
    // Pressing at the track's middle is 5.5, which rounds to 6; dragging on to 2/3 is 7; past the end is 10.
    Gesture({{540, 960}, {690, 990}, {1500, 960}});
    EXPECT_EQ(reported, (std::vector<float>{6, 7, 10}));
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f) << "the fill reaches the value";
    slider.SetValue(4);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f / 3);
}

}  // namespace
