/*
 * Records input events to a file of JSON lines and plays them back in a second driver, checking
 * that they arrive in the same frames with positions scaled to the new screen size. Malformed and
 * unreadable files must be refused with a message that says what is wrong. The tape is not tied to
 * a driver object, so the fixture closes it after each test.
 */
#include "engine/input/InputTape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "support/TempDir.h"

namespace {

class InputTapeTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // Must stay below dir, since members are initialised in order of declaration and this one
    // reads dir.Path().
    std::string path = dir.Path() + "/input.jsonl";
    // Runs even when an ASSERT leaves the test early, so an open tape does not carry over into the
    // next test.
    void TearDown() override { engine::InputTape::Close(); }

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before Replay opens it. Each call replaces the earlier content.
    void WriteFile(const std::string& text) { std::ofstream(path) << text; }
};

// Typing, keys and touches recorded on a half-size window play back at full size in the same frames.
TEST_F(InputTapeTest, AReplayGivesTheRecordedFramesTheirEventsAtAnyScreenSize) {
    std::string error;
    {
        // Recording has a scope of its own, so this driver is gone before the one that replays is
        // created.
        engine::HeadlessDriver driver;
        engine::Screen::SetSize(540, 960);
        ASSERT_TRUE(engine::InputTape::Record(path, error)) << error;
        // Leaves the first frame without events, so the replay has to keep frame numbers and not
        // just the order of events.
        driver.Step();
        driver.PointerDown({270, 480});
        driver.Text("ab");
        driver.Key(engine::KeyCode::Backspace);
        driver.Key(engine::KeyCode::Escape);
        driver.Step();
        // Ends the recording before the same path is opened for replay.
        engine::InputTape::Close();
    }
    engine::HeadlessDriver driver;
    engine::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(engine::InputTape::Replay(path, error)) << error;
    driver.PointerDown({5, 5});  // live input gives way to the file's
    driver.Step();
    EXPECT_TRUE(engine::Input::State().PointerEvents().empty()) << "nothing was recorded in the first frame";
    driver.Step();
    const auto& touches = engine::Input::State().PointerEvents();
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front().phase, engine::PointerPhase::Down);
    // Half the recorded width, 270 of 540, becomes half the new width, 540 of 1080; likewise 480
    // of 960 becomes 960 of 1920.
    EXPECT_FLOAT_EQ(touches.front().position.x, 540);
    EXPECT_FLOAT_EQ(touches.front().position.y, 960);
    EXPECT_EQ(engine::Input::State().EditStream(), "ab\b");
    EXPECT_EQ(engine::Input::InputString(), "ab");
    EXPECT_TRUE(engine::Input::BackKeyDown());
    while (!engine::InputTape::ReplayFinished()) driver.Step();
}

TEST_F(InputTapeTest, ABrokenFileIsRefusedWithItsLine) {
    // Pairs a file's text with a piece of the error it must give. The pieces that begin with a
    // number between colons also pin the line, so ":2:" means the second line is blamed and the
    // first was accepted.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"frame\":1,\"pointer\":\"down\",\"x\":1,\"y\":2}\nnot json\n", ":2: expected a JSON object"},
        {"{\"frame\":5,\"key\":\"Escape\"}\n{\"frame\":4,\"key\":\"Escape\"}\n", ":2: the frames go backwards"},
        {"{\"frame\":1,\"key\":\"Tab\"}\n", ":1: unknown key \"Tab\""},
        {"{\"frame\":1,\"pointer\":\"drag\",\"x\":1,\"y\":2}\n", "\"down\", \"move\" or \"up\""},
        {"{\"frame\":1,\"pointer\":\"up\",\"x\":1}\n", "needs numbers \"x\" and \"y\""},
        {"{\"frame\":1,\"wheel\":3}\n", "expected a \"pointer\", \"key\" or \"text\" event"},
    };
    for (const auto& c : cases) {
        WriteFile(c.text);
        std::string error;
        EXPECT_FALSE(engine::InputTape::Replay(path, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A refused file must not leave a replay running, not even when its first line was good.
        EXPECT_FALSE(engine::InputTape::Replaying());
    }
    std::string error;
    EXPECT_FALSE(engine::InputTape::Replay(dir.Path() + "/none.jsonl", error));
    EXPECT_NE(error.find("cannot read the input record"), std::string::npos) << error;
}

}  // namespace
