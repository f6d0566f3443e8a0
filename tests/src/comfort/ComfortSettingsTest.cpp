// The comfort options: the settings file and the flags merged for the run, and the player's switches
// (the panel's and the full-screen key) writing the file at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "comfort/ComfortObject.h"
#include "comfort/ComfortSettings.h"
#include "core/CommandLine.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "support/OffscreenWindow.h"
#include "support/TempDir.h"

namespace {

using Option = ComfortSettings::Option;

class ComfortSettingsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string path = PlayerSettings::PathIn(dir.Path());
    engine::HeadlessDriver driver;

    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    nlohmann::json ReadJson() const {
        std::stringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return nlohmann::json::parse(s.str(), nullptr, false);
    }
    // The game's start-up: the file, then the flags over it.
    ComfortSettings& StartWith(std::vector<const char*> flags) {
        std::vector<const char*> argv{"zintra"};
        argv.insert(argv.end(), flags.begin(), flags.end());
        CommandLine line;
        std::ostringstream out, err;
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), line, out, err)) << err.str();
        std::vector<std::string> problems;
        const PlayerSettings stored = PlayerSettings::Load(path, problems);
        ComfortSettings& settings = ComfortSettings::Of(driver.GetWorld());
        settings.Configure(path, stored, line.Apply(stored));
        return settings;
    }
};

// Each flag wins over the file for the run; an option without its flag keeps the file's choice.
TEST_F(ComfortSettingsTest, FlagsWinOverTheFileForTheRun) {
    const struct {
        const char* file;
        std::vector<const char*> flags;
        bool glyphs, fullscreen, reduceMotion;
    } cases[] = {
        {"{}", {}, false, false, false},
        {"{\"glyphs\": true, \"fullscreen\": true, \"reduceMotion\": true}", {}, true, true, true},
        {"{}", {"--glyphs", "--fullscreen", "--reduce-motion"}, true, true, true},
        {"{\"fullscreen\": true}", {"--windowed"}, false, false, false},
        {"{\"fullscreen\": false, \"glyphs\": true}", {"--fullscreen"}, true, true, false},
        // A damaged value is played with its default, under the flags all the same.
        {"{\"glyphs\": \"on\", \"fullscreen\": 1}", {"--glyphs"}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.flags.size()) + " flags");
        Write(c.file);
        ComfortSettings& settings = StartWith(c.flags);
        EXPECT_EQ(settings.Get(Option::Glyphs), c.glyphs);
        EXPECT_EQ(settings.Get(Option::Fullscreen), c.fullscreen);
        EXPECT_EQ(settings.Get(Option::ReduceMotion), c.reduceMotion);
        EXPECT_EQ(settings.PictureShakeScale(), c.reduceMotion ? 0.25f : 1.0f);
    }
    CommandLine line;
    std::ostringstream out, err;
    const char* both[] = {"zintra", "--fullscreen", "--windowed"};
    EXPECT_EQ(CommandLine::Parse(3, both, line, out, err), 2) << "full screen and windowed at once";
}

// A switch is in force at once and written at once: the file keeps its other keys and what it said
// before, never what a flag chose for this run.
TEST_F(ComfortSettingsTest, ASwitchWritesTheFileKeepingItsOtherKeys) {
    Write(R"({"window": [540, 960], "mute": true, "later": {"kept": 1}})");
    ComfortSettings& settings = StartWith({"--glyphs", "--fullscreen"});
    ASSERT_TRUE(settings.Set(Option::ReduceMotion, true));
    EXPECT_TRUE(settings.Get(Option::ReduceMotion));
    EXPECT_EQ(settings.PictureShakeScale(), 0.25f);
    nlohmann::json file = ReadJson();
    EXPECT_EQ(file["reduceMotion"], true);
    EXPECT_EQ(file["glyphs"], false) << "the flag's choice stays out of the file";
    EXPECT_EQ(file["fullscreen"], false);
    EXPECT_EQ(file["window"], nlohmann::json::array({540, 960}));
    EXPECT_EQ(file["mute"], true);
    EXPECT_EQ(file["later"]["kept"], 1) << "a key of a later version survives";
    EXPECT_TRUE(settings.Get(Option::Glyphs)) << "the flags still hold for the run";

    // The player's switch is newer than the flag: it holds from now on and is stored.
    ASSERT_TRUE(settings.Set(Option::Glyphs, false));
    EXPECT_FALSE(settings.Get(Option::Glyphs));
    ASSERT_TRUE(settings.Set(Option::ReduceMotion, false));
    EXPECT_EQ(settings.PictureShakeScale(), 1.0f);
    file = ReadJson();
    EXPECT_EQ(file["glyphs"], false);
    EXPECT_EQ(file["reduceMotion"], false);
    std::vector<std::string> problems;
    EXPECT_EQ(PlayerSettings::Load(path, problems), settings.Stored());
    EXPECT_TRUE(problems.empty());
}

// A file that is not settings is replaced by the player's choice over the defaults, and the
// replacement is logged once however often the player switches.
TEST_F(ComfortSettingsTest, ADamagedFileIsReplacedByTheNewChoiceAndTheDefaults) {
    for (const char* damage : {"{\"mute\": tru", "[true]", ""}) {
        SCOPED_TRACE(damage);
        Write(damage);
        ComfortSettings& settings = ComfortSettings::Of(driver.GetWorld());
        std::vector<std::string> problems;
        settings.Configure(path, PlayerSettings::Load(path, problems), PlayerSettings{.glyphs = true});
        engine::Log::ClearLines();
        ASSERT_TRUE(settings.Set(Option::Fullscreen, true));
        ASSERT_TRUE(settings.Set(Option::ReduceMotion, true));
        const auto told = std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(), [&](const auto& l) {
            return l.text.find(path) != std::string::npos && l.text.find("could not be read") != std::string::npos;
        });
        EXPECT_EQ(told, 1);
        problems.clear();
        EXPECT_EQ(PlayerSettings::Load(path, problems), (PlayerSettings{.reduceMotion = true, .fullscreen = true}));
        EXPECT_TRUE(problems.empty());
    }
}

// F11 or Alt+Enter switches the window to full screen and back in any scene, and stores the choice.
TEST_F(ComfortSettingsTest, TheFullScreenKeySwitchesAndStores) {
    std::string error;
    std::unique_ptr<engine::WindowRenderBackend> opened = testing_support::OpenOffscreenWindow(360, 640, false, error);
    engine::WindowRenderBackend* window = opened.get();
    if (opened) engine::RenderService::Of(driver.GetWorld()).SetBackend(std::move(opened));
    ComfortSettings& settings = StartWith({});
    ComfortKeys::Install();
    ComfortKeys::Install();
    EXPECT_EQ(engine::FindObjectsOfType<ComfortKeys>().size(), 1u) << "installed once";
    driver.Step();
    for (const bool expected : {true, false}) {
        driver.GetWorld().Service<engine::InputState>().QueueKey({engine::KeyCode::ToggleFullscreen, true});
        driver.Step();
        driver.GetWorld().Service<engine::InputState>().QueueKey({engine::KeyCode::ToggleFullscreen, false});
        driver.Step();
        EXPECT_EQ(settings.Get(Option::Fullscreen), expected);
        EXPECT_EQ(ReadJson()["fullscreen"], expected);
        if (window) {
            EXPECT_EQ(window->IsFullscreen(), expected);
        }
    }
}

}  // namespace
