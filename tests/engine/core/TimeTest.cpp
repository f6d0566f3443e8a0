/*
 * Pins down how frame times are derived: a headless step lasts 1/60 s, scaled time is clamped and
 * multiplied by the time scale, and fixed steps are drawn from scaled time. Two tests let the
 * driver advance time. The clamp test builds a world on a clock it sets by hand, because it needs
 * a single frame of two seconds.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Time.h"

namespace {

TEST(TimeTest, HeadlessFramesAreExactAndScaledTimeIsClamped) {
    engine::HeadlessDriver driver;
    driver.Step(60);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_DOUBLE_EQ(engine::Time::RealtimeSinceStartup(), 1.0);
    EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 60, 1e-7f);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.0f, 1e-4f);

    engine::Time::SetTimeScale(0.5f);
    // The new scale shows in the frame begun after it was set: 0.5 / 60 is about 0.0083 s.
    driver.Step();
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.5f / 60, 1e-7f);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 1.0f / 60, 1e-7f);
}

TEST(TimeTest, LongFrameIsClampedInScaledTimeOnly) {
    auto clock = std::make_unique<engine::ManualClock>();
    // Taken before the clock is moved into the world, which owns it from then on; the reference is
    // good only while the world keeps it.
    engine::ManualClock& c = *clock;
    engine::World world(std::move(clock));
    c.Set(2.0);
    world.BeginFrame();
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 2.0f);
    // 0.333 s of scaled time is 16 fixed steps of 0.02 s.
    int steps = 0;
    while (world.ConsumeFixedStep()) ++steps;
    EXPECT_EQ(steps, 16);
}

TEST(TimeTest, NoFixedStepsWhileTheTimeScaleIsZero) {
    engine::HeadlessDriver driver;
    engine::Time::SetTimeScale(0);
    driver.Step(30);
    // Thirty frames at scale 0 add up to 0 s of scaled time, so no fixed step has come due.
    EXPECT_FALSE(driver.GetWorld().ConsumeFixedStep());
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0);
}

}  // namespace
