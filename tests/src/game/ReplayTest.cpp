// A run's recorded input, played back with the same seed, gives the same run: the journals match line for line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadFile;

int Zintra(const std::string& args) {
    const std::string command = std::string("'") + ZINTRA_GAME_EXE + "' --headless --mute " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(ReplayTest, AReplayedArcadeRunWritesTheSameJournalLineForLine) {
    testing_support::TempDir dir;
    const std::string d = dir.Path();
    // Two players of their own, so the second run does not start from the first one's save.
    ASSERT_EQ(Zintra("--scene Game --seed 7 --seconds 75 --autoplay --userdir '" + d + "/a' --journal '" + d +
                     "/a.jsonl' --record-input '" + d + "/input.jsonl'"),
              0);
    ASSERT_EQ(Zintra("--scene Game --seed 7 --seconds 75 --userdir '" + d + "/b' --journal '" + d +
                     "/b.jsonl' --replay '" + d + "/input.jsonl'"),
              0);
    const std::string input = ReadFile(d + "/input.jsonl");
    const std::string recorded = ReadFile(d + "/a.jsonl");
    const std::string replayed = ReadFile(d + "/b.jsonl");
    EXPECT_NE(input.find("\"pointer\":\"down\""), std::string::npos) << "the autoplayer pressed buttons";
    EXPECT_NE(recorded.find("\"event\":\"level ended\""), std::string::npos) << "a level was played through";
    EXPECT_NE(recorded.find("\"event\":\"effect\""), std::string::npos);
    EXPECT_EQ(replayed, recorded);

    // Another seed is another run: the journal tells them apart.
    ASSERT_EQ(Zintra("--scene Game --seed 8 --seconds 75 --userdir '" + d + "/c' --journal '" + d +
                     "/c.jsonl' --replay '" + d + "/input.jsonl'"),
              0);
    EXPECT_NE(ReadFile(d + "/c.jsonl"), recorded);
}

// The keys and taps of a replay are the recorded player's, not this one's: a full-screen key in the
// record switches the window for the run and leaves the settings file as it was.
TEST(ReplayTest, AReplayedFullScreenKeyLeavesTheSettingsFileAlone) {
    testing_support::TempDir dir;
    const std::string d = dir.Path();
    const std::string settings = "{\"fullscreen\": false, \"mute\": true}";
    std::ofstream(d + "/settings.json") << settings;
    std::ofstream(d + "/input.jsonl") << "{\"frame\":3,\"key\":\"ToggleFullscreen\"}\n";
    ASSERT_EQ(Zintra("--scene Title --seconds 0.5 --userdir '" + d + "' --replay '" + d + "/input.jsonl'"), 0);
    EXPECT_EQ(ReadFile(d + "/settings.json"), settings);
}

TEST(ReplayTest, AMissingReplayFileStopsTheStartWithAnError) {
    testing_support::TempDir dir;
    EXPECT_NE(Zintra("--scene Game --seconds 1 --userdir '" + dir.Path() + "' --replay '" + dir.Path() + "/none'"), 0);
}

}  // namespace
