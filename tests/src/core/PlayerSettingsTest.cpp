/*
 * Writes settings files into a temporary directory, loads them and compares the result, the
 * reported problems and the file's bytes afterwards. Saving and loading must agree, damage must
 * cost only what cannot be read, and command-line flags are laid over the loaded values. The
 * fixture reads and writes the file as raw text, so the loader is not used to check itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/CommandLine.h"
#include "core/PlayerSettings.h"
#include "support/TempDir.h"

namespace {

class PlayerSettingsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // Declared after the directory because it is built from that directory's path.
    std::string path = PlayerSettings::PathIn(dir.Path());
    std::vector<std::string> problems;

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string Read() const {
        std::stringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    }
};

TEST_F(PlayerSettingsTest, SavedSettingsComeBackAndAMissingFileGivesTheDefaultsQuietly) {
    EXPECT_EQ(PlayerSettings::Load(path, problems), PlayerSettings{});
    EXPECT_TRUE(problems.empty());
    const PlayerSettings chosen{
        .windowWidth = 720, .windowHeight = 1280, .mute = true, .reduceMotion = true, .fullscreen = true, .glyphs = true};
    std::string error;
    ASSERT_TRUE(chosen.Save(path, error)) << error;
    EXPECT_EQ(PlayerSettings::Load(path, problems), chosen);
    EXPECT_TRUE(problems.empty());
}

// Each damage names the file and the key, keeps what else the file says, and leaves the file as it was.
TEST_F(PlayerSettingsTest, DamageGivesTheDefaultsForWhatCannotBeReadAndLeavesTheFile) {
    // A null problem means that nothing may be reported. A text that is no JSON object gives all
    // defaults, while a bad key costs only itself: with "mute" set to "yes" the window is still
    // read as 540 by 960. An unknown key such as "later" passes without a word.
    const struct {
        const char* text;
        PlayerSettings expected;
        const char* problem;
    } cases[] = {
        {"{\"mute\": tru", {}, "not a JSON object"},
        {"[1, 2]", {}, "not a JSON object"},
        {"{\"mute\": \"yes\", \"window\": [540, 960]}", {.windowWidth = 540, .windowHeight = 960}, "\"mute\" should be true or false"},
        {"{\"window\": [40, 960], \"mute\": true}", {.mute = true}, "\"window\" should be [width, height]"},
        {"{\"window\": \"540x960\", \"mute\": true}", {.mute = true}, "\"window\""},
        {"{\"window\": [540, 960], \"later\": 1}", {.windowWidth = 540, .windowHeight = 960}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so that the count of one below belongs to this text alone.
        problems.clear();
        Write(c.text);
        EXPECT_EQ(PlayerSettings::Load(path, problems), c.expected);
        if (c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find(path), std::string::npos) << "names the file";
        } else {
            EXPECT_TRUE(problems.empty());
        }
        // Loading must not write defaults or repairs back over what the player has.
        EXPECT_EQ(Read(), c.text) << "the file is left as it is";
    }
}

// Flags win over the file; a flag not given leaves the file's value.
TEST_F(PlayerSettingsTest, FlagsOverrideTheFile) {
    const struct {
        std::vector<const char*> args;
        PlayerSettings file;
        int width, height;
        bool mute;
    } cases[] = {
        {{}, {.windowWidth = 720, .windowHeight = 1280, .mute = true}, 720, 1280, true},
        {{"--window", "540x960"}, {.windowWidth = 720, .windowHeight = 1280}, 540, 960, false},
        {{"--mute"}, {}, 0, 0, true},
        {{"--reduce-motion"}, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The first argument is the program's name, as in main, so the flags start at the second.
        std::vector<const char*> argv{"zintra"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine line;
        std::ostringstream out, err;
        ASSERT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), line, out, err)) << err.str();
        // Runs after Parse, when it is known which flags were given: "--window 540x960" beats a
        // file with 720 by 1280, and without flags 720 by 1280 stays.
        line.Apply(c.file);
        // An empty argument list has no first element to name, hence the choice.
        SCOPED_TRACE(c.args.empty() ? "no flags" : c.args[0]);
        EXPECT_EQ(line.options.windowWidth, c.width);
        EXPECT_EQ(line.options.windowHeight, c.height);
        EXPECT_EQ(line.mute, c.mute);
        // The expected value is worked out instead of listed: on if the file says so or the flag
        // was given, which here is true only for the last case.
        EXPECT_EQ(line.reduceMotion, c.file.reduceMotion || (!c.args.empty() && std::string(c.args[0]) == "--reduce-motion"));
    }
}

}  // namespace
