/*
 * Feeds text and keys into a single headless frame and checks that they come out in order, and
 * that they are gone in the frame after.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/input/Input.h"

namespace {

TEST(InputTest, TypingKeepsItsOrderAndTheBackKeyLastsOneFrame) {
    engine::HeadlessDriver driver;
    driver.Text("ab");
    driver.Key(engine::KeyCode::Backspace);
    driver.Text("c");
    driver.Key(engine::KeyCode::Return);
    driver.Key(engine::KeyCode::Escape);
    driver.Step();
    // Backspace arrives as \b and Return as \n in their place among the letters. Escape adds no
    // character and shows only as the back key.
    EXPECT_EQ(engine::Input::State().EditStream(), "ab\bc\n");
    EXPECT_EQ(engine::Input::InputString(), "abc") << "the plain text has no edit keys";
    EXPECT_TRUE(engine::Input::BackKeyDown());
    driver.Step();
    EXPECT_FALSE(engine::Input::BackKeyDown());
    EXPECT_EQ(engine::Input::State().EditStream(), "");
}

}  // namespace
