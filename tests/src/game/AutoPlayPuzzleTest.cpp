// The game executable's autoplayer in a puzzle stage: it plays the solver's plan and clears the stage
// within the budget, where firing by sight would spend the budget and fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

TEST(AutoPlayPuzzleTest, TheAutoplayerClearsTheLastStageWithTheSolversPlan) {
    testing_support::TempDir dir;
    const std::string d = dir.Path();
    const std::string command = std::string("'") + ZINTRA_GAME_EXE + "' --headless --mute --stage 50 --autoplay --seconds 14 --userdir '" +
                                d + "/u' --journal '" + d + "/run.jsonl' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string journal = testing_support::ReadFile(d + "/run.jsonl");
    EXPECT_NE(journal.find("\"status\":\"StageClear\""), std::string::npos);
    EXPECT_EQ(journal.find("\"status\":\"Gameover\""), std::string::npos);
}

}  // namespace
