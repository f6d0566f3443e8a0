/*
 * Checks how command line arguments become run options, a refusal or the help text. Each case goes
 * through Parse, which builds an argument array as a program would receive it and gathers the
 * outcome in one Parsed value. No exit code means the run may go on, 0 means help was shown, and 2
 * means an argument was refused with the reason in the error text. The tables of refused arguments
 * hold only a piece of the expected message, so its other wording may change. A stage number needs
 * a second step, StageCheck, because its upper limit is the number of stages passed in there.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/CommandLine.h"

namespace {

// What one parse left behind. An empty exitCode means the arguments were accepted; 0 is a set
// value and counts as an early end, so the tests assert on the optional itself.
struct Parsed {
    std::optional<int> exitCode;
    CommandLine commandLine;
    std::string help;
    std::string error;
};

// Takes the arguments by value, as the program name has to go in front, where argument 0 is
// expected.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zintra");
    // Holds pointers into the strings of args, so it is filled only after the insert, which can
    // move them, and args must stay unchanged until Parse has returned.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream help, error;
    p.exitCode = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), p.commandLine, help, error);
    p.help = help.str();
    p.error = error.str();
    return p;
}

TEST(CommandLineTest, ReadsTheRunFlags) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit number, so it shows that the full range is
    // read without loss.
    const Parsed p = Parse({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615", "--scene", "Game",
                            "--autoplay", "--screenshot", "shot.png", "--userdir", "u", "--mute", "--window", "720x1280",
                            "--journal", "run.jsonl", "--record-input", "in.jsonl", "--replay", "old.jsonl"});
    ASSERT_FALSE(p.exitCode) << p.error;
    const engine::ApplicationOptions& o = p.commandLine.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.scene, "Game");
    EXPECT_TRUE(p.commandLine.autoplay);
    EXPECT_TRUE(p.commandLine.mute);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.userDir, "u");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.journal, "run.jsonl");
    EXPECT_EQ(o.recordInput, "in.jsonl");
    EXPECT_EQ(o.replay, "old.jsonl");
}

TEST(CommandLineTest, EditOpensTheStageEditorSceneAndExcludesAnotherScene) {
    const Parsed edit = Parse({"--edit", "--headless"});
    ASSERT_FALSE(edit.exitCode) << edit.error;
    EXPECT_EQ(edit.commandLine.options.scene, CommandLine::kEditorScene);
    const Parsed both = Parse({"--edit", "--scene", "Game"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.error.find("--edit"), std::string::npos) << both.error;
}

// The word after --autoplay is optional, and without it the perfect player is chosen. A following
// flag is not taken for that word: in "--autoplay --mute" the player stays perfect. The human
// player sets both fields, autoplay and autoplayHuman.
TEST(CommandLineTest, ChoosesThePerfectOrTheHumanAutoplayer) {
    const struct {
        std::vector<std::string> args;
        bool autoplay, human;
    } cases[] = {
        {{}, false, false},
        {{"--autoplay"}, true, false},
        {{"--autoplay", "--mute"}, true, false},
        {{"--autoplay", "perfect"}, true, false},
        {{"--autoplay", "human"}, true, true},
        {{"--autoplay=human"}, true, true},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        ASSERT_FALSE(p.exitCode) << p.error;
        EXPECT_EQ(p.commandLine.autoplay, c.autoplay) << testing::PrintToString(c.args);
        EXPECT_EQ(p.commandLine.autoplayHuman, c.human) << testing::PrintToString(c.args);
    }
    // A word that is not a flag is taken as the value, so an unknown one is refused by name.
    const Parsed bad = Parse({"--autoplay", "robot"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.error.find("expects perfect or human, not \"robot\""), std::string::npos) << bad.error;
}

// Seconds and seed stay empty instead of becoming 0, so a caller can tell "not given" from a 0
// that was asked for.
TEST(CommandLineTest, LeavesUnsetNumbersUnset) {
    const Parsed p = Parse({});
    ASSERT_FALSE(p.exitCode);
    EXPECT_FALSE(p.commandLine.options.seconds);
    EXPECT_FALSE(p.commandLine.options.seed);
    EXPECT_EQ(p.commandLine.options.scene, "Title");
    EXPECT_FALSE(p.commandLine.mute);
    // No size asked for: the window fits itself to the display.
    EXPECT_EQ(p.commandLine.options.windowWidth, 0);
    EXPECT_EQ(p.commandLine.options.windowHeight, 0);
}

TEST(CommandLineTest, RefusesNumbersThatDoNotParseInPlainWords) {
    // Several rows sit just past a limit: 18446744073709551616 is one more than the largest seed,
    // and 89 and 16385 are one outside the window range of 90 to 16384. 1e400 is too large for a
    // double, and 99999999999 for a 32-bit int. "3s" and "540x960x2" begin well but have text left
    // over, which is refused too.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--seconds", "nan"}, "expects a number of seconds, 0 or more"},
        {{"--seconds", "inf"}, "expects a number of seconds, 0 or more"},
        {{"--seconds", "1e400"}, "expects a number of seconds, 0 or more"},
        {{"--seconds", "-1"}, "expects a number of seconds, 0 or more"},
        {{"--seconds", "3s"}, "not \"3s\""},
        {{"--seed", "abc"}, "expects a whole number"},
        {{"--seed", "-3"}, "not \"-3\""},
        {{"--seed", "18446744073709551616"}, "expects a whole number"},
        {{"--window", "540"}, "expects a size WIDTHxHEIGHT"},
        {{"--window", "540x"}, "not \"540x\""},
        {{"--window", "x960"}, "not \"x960\""},
        {{"--window", "-540x960"}, "not \"-540x960\""},
        {{"--window", "540x960x2"}, "not \"540x960x2\""},
        {{"--window", "0x0"}, "each 90 to 16384"},
        {{"--window", "89x960"}, "not \"89x960\""},
        {{"--window", "540x16385"}, "not \"540x16385\""},
        {{"--window", "99999999999x960"}, "not \"99999999999x960\""},
        {{"--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exitCode, 2) << c.args[0];
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

TEST(CommandLineTest, HelpNamesTheScenesAndTheDataFolders) {
    const Parsed p = Parse({"--help"});
    // Help is a normal end: the code is set, so the run stops, but it is 0 and the text arrives on
    // the help stream.
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_NE(p.help.find("Scenes: "), std::string::npos);
    EXPECT_NE(p.help.find("Game_Quick"), std::string::npos) << p.help;
    EXPECT_NE(p.help.find("Game data: "), std::string::npos);
    EXPECT_NE(p.help.find("Player data: "), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLineTest, StageOpensThePuzzleSceneOnAStageOfTheCatalog) {
    // --stage alone selects the puzzle scene, and naming that same scene beside it is no conflict.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--stage", "3"}, {"--stage", "3", "--scene", "Game_Puzzle"}}) {
        const Parsed p = Parse(args);
        ASSERT_FALSE(p.exitCode) << p.error;
        EXPECT_EQ(p.commandLine.options.scene, CommandLine::kPuzzleScene);
        EXPECT_EQ(p.commandLine.stage, 3);
        // StageCheck takes the number of stages and returns an empty text when the stage exists.
        // Stage 3 passes with three stages and is refused with two, though the parse accepted it
        // both times.
        EXPECT_EQ(p.commandLine.StageCheck(3), "");
        EXPECT_EQ(p.commandLine.StageCheck(2), "--stage 3: the game has 2 puzzle stages (1 to 2)");
    }
    EXPECT_EQ(Parse({}).commandLine.StageCheck(0), "") << "no --stage, nothing to check";
    // These fail in the parse itself, before any stage count is known: numbers below 1, not
    // numeric or too large, and flags that ask for a different scene.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } refused[] = {
        {{"--stage", "0"}, "expects a puzzle stage number, 1 or more"},
        {{"--stage", "two"}, "not \"two\""},
        {{"--stage", "99999999999"}, "expects a puzzle stage number"},
        {{"--stage", "2", "--scene", "Game"}, "with --scene Game_Puzzle, not with --scene Game"},
        {{"--stage", "2", "--edit"}, "--edit excludes --stage"},
    };
    for (const auto& c : refused) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exitCode, 2) << c.args.back();
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

}  // namespace
