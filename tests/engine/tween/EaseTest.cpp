/*
 * Checks the easing curves as a pure function from progress to eased value, and the lookup between
 * enum names and values that lets data name a curve. The first test walks the reflected list of
 * enum values, so it reaches every listed curve at its ends, while the second compares chosen
 * points against worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutsideRange) {
    const engine::EnumInfo& info = engine::EnumTraits<Ease>::Info();
    // Pins the size of the enum: adding or removing a curve must change this number too.
    ASSERT_EQ(info.values.size(), 32u);
    for (const engine::EnumValue& v : info.values) {
        const auto ease = static_cast<Ease>(v.value);
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << v.name;
        // Exact equality matters at the ends. A plain exponential such as 2^(10t-10) gives about
        // 0.001 at 0, so the ends need handling of their own.
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << v.name;
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f) << v.name;
        EXPECT_EQ(engine::Evaluate(ease, 2.0f), 1.0f) << v.name;
        // NaN fails every ordered comparison, so a plain test for t below 0 would let it through;
        // it has to come out as 0.
        EXPECT_EQ(engine::Evaluate(ease, NAN), 0.0f) << v.name;
    }
}

TEST(EaseTest, KnownValuesInsideTheCurve) {
    // Unset gives the same 0.75 as OutQuad. An In curve mirrors its Out curve as 1 - Out(1 - t):
    // OutBounce 0.765625 pairs with InBounce 0.234375, and OutElastic 1.25 at 0.1 with InElastic
    // -0.25 at 0.9. Back and Elastic leave the 0 to 1 range inside the curve, so results must not
    // be clamped.
    const Midpoint cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Unset, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Midpoint& c : cases) {
        const char* name = engine::EnumTraits<Ease>::Info().NameOf(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f) << name << " at " << c.t;
    }
}

TEST(EaseTest, DataFileNamesRoundTrip) {
    const engine::EnumInfo& info = engine::EnumTraits<Ease>::Info();
    int value = -1;
    ASSERT_TRUE(info.ValueOf("OutCirc", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::OutCirc);
    ASSERT_TRUE(info.ValueOf("InOutBounce", value));
    EXPECT_EQ(static_cast<Ease>(value), Ease::InOutBounce);
    EXPECT_STREQ(info.NameOf(static_cast<int>(Ease::InQuart)), "InQuart");
    // A name that merely begins with a known one is refused; the whole name must match.
    EXPECT_FALSE(info.ValueOf("OutCircle", value));
    int loop = -1;
    ASSERT_TRUE(engine::EnumTraits<engine::LoopType>::Info().ValueOf("Yoyo", loop));
    EXPECT_EQ(static_cast<engine::LoopType>(loop), engine::LoopType::Yoyo);
}

}  // namespace
