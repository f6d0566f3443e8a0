/*
 * Checks chance draws in two forms: a percentage turned into a whole-number range and threshold,
 * and a weighted pick of a key from an ordered map. Exact cases pin down the conversion, and long
 * runs compare the observed rates with the expected ones. Draws that cannot be made must fall back
 * to a fixed result and log an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/ProbabilityCalclator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Draw = ProbabilityCalclator::PercentDraw;

class ProbabilityCalclatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearLines();
        // A fixed seed makes the tallies the same on each run, so the tolerances below cannot fail
        // by chance now and then.
        engine::Random::Seed(2024);
    }

    template <class W>
    std::map<std::string, int> Tally(const OrderedMap<std::string, W>& dict, int draws) {
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[ProbabilityCalclator::DetermineFromDict(dict)];
        return counts;
    }

    // Constructed before SetUp runs, so clearing the log and seeding come after anything the world
    // does at its start.
    engine::World world;
};

TEST_F(ProbabilityCalclatorTest, WrittenDecimalsSetTheDrawRange) {
    struct Case {
        float percent;
        Draw draw;
    };
    // Each written decimal multiplies the range by ten: 12.5 has one, so 100 becomes 1000 and the
    // threshold 125. Percentages outside 0 to 100 are clamped, and NaN counts as 0.
    const std::vector<Case> cases = {
        {12.5f, {1000, 125}},
        {33.33f, {10000, 3333}},
        {0.0f, {100, 0}},
        {50.0f, {100, 50}},
        {100.0f, {100, 100}},
        {0.0001f, {1000000, 1}},
        // Exponent form ("1.5e-05") still counts as six decimals.
        {0.000015f, {100000000, 15}},
        // Decimals beyond seven no longer fit an int draw and are dropped.
        {1e-9f, {1000000000, 0}},
        {150.0f, {100, 100}},
        {-5.0f, {100, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {100, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ProbabilityCalclator::ToPercentDraw(c.percent), c.draw) << c.percent;
}

TEST_F(ProbabilityCalclatorTest, PercentTestsHitTheirRate) {
    int never = 0, always = 0, eighth = 0;
    for (int i = 0; i < 20000; ++i) {
        never += ProbabilityCalclator::DetectFromPercent(0);
        always += ProbabilityCalclator::DetectFromPercent(100);
        eighth += ProbabilityCalclator::DetectFromPercent(12.5f);
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, 20000);
    // An eighth of 20000 is 2500, with a standard deviation of about 47, so 300 leaves ample room.
    EXPECT_NEAR(eighth, 2500, 300);
}

TEST_F(ProbabilityCalclatorTest, WeightsSetTheOdds) {
    const OrderedMap<std::string, int> dict = {{"A", 1}, {"B", 0}, {"C", 3}};
    // The weights add up to 4, so A is due a quarter of the draws, 5000, and C three quarters,
    // 15000.
    auto counts = Tally(dict, 20000);
    EXPECT_EQ(counts["B"], 0);
    EXPECT_NEAR(counts["A"], 5000, 600);
    EXPECT_NEAR(counts["C"], 15000, 600);

    // A zero first weight only wins on a draw of exactly 0.
    counts = Tally(OrderedMap<std::string, float>{{"A", 0.0f}, {"B", 2.0f}}, 20000);
    EXPECT_EQ(counts["A"], 0);
    EXPECT_EQ(counts["B"], 20000);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ProbabilityCalclatorTest, AllZeroWeightsGiveTheFirstInsertedKey) {
    // Z is inserted first but sorts last, so the result shows that insertion order decides.
    const OrderedMap<std::string, int> dict = {{"Z", 0}, {"A", 0}};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(dict), "Z");
}

TEST_F(ProbabilityCalclatorTest, FailedDrawsAreLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN weight makes the total NaN, and ordered comparisons with NaN are false, so no key can
    // win and the first one is returned.
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(OrderedMap<std::string, float>{{"A", nan}, {"B", 1.0f}}), "A");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "抽選ができませんでした"));

    // Without this the error from the draw above would satisfy the check below.
    Log::ClearLines();
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(OrderedMap<std::string, int>{}), "");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "抽選ができませんでした"));
}

}  // namespace
