// The solver's command line: the catalog (by its file, or by default), stage files, and its exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// A code of -1 means there was no normal exit: the pipe did not open or the process was ended by a
// signal.
struct Outcome {
    int code = -1;
    std::string out;
};

// The command goes through the shell, so callers must quote paths inside args themselves. Stderr
// is merged into out, which lets the tests search error messages too.
Outcome Solver(const std::string& args) {
    const std::string command = std::string("'") + ZINTRA_PUZZLE_SOLVER_EXE + "' " + args + " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // The output is read to its end first; pclose then waits for the process and returns its wait
    // status, which has to be decoded before it is an exit code.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(PuzzleSolverToolTest, SolvesTheCatalogAndStageFilesAndSaysWhatFails) {
    // The path is relative, so the test must run from the folder that holds data.
    const Outcome catalog = Solver("data/catalogs/Puzzles.json");
    EXPECT_EQ(catalog.code, 0) << catalog.out;
    EXPECT_NE(catalog.out.find("50 stage(s), every one clears within its budget"), std::string::npos) << catalog.out;
    EXPECT_NE(catalog.out.find("stage 3 (Stage_03): 2 enemies, budget 1, fewest shots 1"), std::string::npos);

    // A stage whose budget is too small: the fewest shots are still told, and the exit code says so.
    testing_support::TempDir dir;
    const std::string tight = dir.Path() + "/Tight.json";
    // R and G stand in separate lanes a full unit apart, so two shots are needed against a budget
    // of 1.
    std::ofstream(tight) << R"({"name": "Tight",
        "components": [{"type": "PuzzleEventObject", "PuzzleObject": {"ref": "Markers"}, "MaxShotCount": 1}],
        "children": [{"name": "Markers", "children": [
          {"prefab": "prefabs/puzzle/Marker", "name": "R", "transform": {"localPosition": {"x": -0.5, "y": 0, "z": 0}},
           "overrides": {".": {"PuzzleMarker": {"_Type": "R"}}}},
          {"prefab": "prefabs/puzzle/Marker", "name": "G", "transform": {"localPosition": {"x": 0.5, "y": 0, "z": 0}},
           "overrides": {".": {"PuzzleMarker": {"_Type": "G"}}}}]}]})";
    const Outcome tooFew = Solver("--data data '" + tight + "'");
    EXPECT_EQ(tooFew.code, 1) << tooFew.out;
    EXPECT_NE(tooFew.out.find("fewest shots 2  UNSOLVABLE within the budget"), std::string::npos) << tooFew.out;

    const Outcome missing = Solver("'" + dir.Path() + "/none.json'");
    // Code 2 keeps unreadable input apart from 1, a stage that was read but cannot be cleared.
    EXPECT_EQ(missing.code, 2) << missing.out;
    EXPECT_NE(missing.out.find("no such file"), std::string::npos) << missing.out;
}

}  // namespace
