/*
 * Draws from a small array many times to see that each element comes up about equally often, and
 * from an empty one to see the fallback and its error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/RandomUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

class RandomUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearLines();
        engine::Random::Seed(7);
    }
    engine::World world;
};

TEST_F(RandomUtilsTest, EveryElementCanComeUpButNoneBeyond) {
    const int values[] = {10, 20, 30};
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const int v = RandomUtils::Random(values);
        ASSERT_TRUE(v == 10 || v == 20 || v == 30) << v;
        // Maps 10, 20 and 30 to 0, 1 and 2; the assertion above keeps other values from indexing
        // outside the array.
        ++counts[v / 10 - 1];
    }
    // About 1000 are expected for each.
    for (int c : counts) EXPECT_GT(c, 800);
}

TEST_F(RandomUtilsTest, EmptyArrayIsLogged) {
    const std::vector<int> none;
    EXPECT_EQ(RandomUtils::Random(none), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "配列が空です！"));
}

}  // namespace
