// A throw-away save folder, test keys and "launches" of the save manager on a fresh world, for the save tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "save/Crypt.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace savetest {

inline constexpr const char* kKey = "ZintraTestKey#01";
inline constexpr const char* kIV = "ZintraTestIV--02";

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A record as a first launch makes it (the list lengths of the current version).
inline PlayerData NewRecord() {
    PlayerData p;
    p.CurrentMonoColorIdList = {1, 1, 1};
    p.CurrentMixingColorIdList = {1, 1, 1};
    p.MedalArray.assign(33, 0);
    p.MedalGetCoinArray.assign(33, 0);
    p.OnSkinArray.assign(6, 0);
    p.EffectArray.assign(17, 0);
    p.EffectArray[0] = 1;
    p.PuzzleClearArray.assign(50, 0);
    return p;
}

// Points the platform and the store at `dir` (never the player's real folder) with the test keys.
inline void UseSaveFolder(const std::string& dir) {
    engine::Platform::SetPersistentDataPath(dir);
    SaveData::Instance().SetPath(dir + "/");
    SaveData::Clear();
    SaveData::SetContentCheck(nullptr);
    Crypt::SetKeys(kKey, kIV);
}

class SaveFolderTest : public ::testing::Test {
protected:
    std::string dir;
    std::optional<engine::World> world;

    void SetUp() override {
        // A memory file system where there is one: every save flushes to disk, and the tests save a lot.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zintra-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        UseSaveFolder(dir);
        world.emplace();
        engine::Log::ClearLines();
    }

    void TearDown() override {
        // The keys are settings and never reach the log, whatever happened in the test.
        for (const engine::LogLine& line : engine::Log::Lines()) {
            EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(kIV), std::string::npos) << line.text;
        }
        world.reset();
        std::filesystem::remove_all(dir);
    }

    std::string SavePath() const { return SaveData::Instance().FullPath(); }
    std::string BackupPath() const { return SaveData::Instance().BackupPath(); }

    // The application starting again: a new world, an empty store, the first scene's save manager.
    SaveManager& Launch() {
        world.reset();
        world.emplace();
        SaveData::Clear();
        return engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    }

    // Files in the folder whose names contain `part`.
    std::vector<std::string> FilesNamed(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path().string());
        return found;
    }

    // A store file holding exactly `map`, written around SaveData::Save.
    static std::string FileOf(const SaveData::Map& map) {
        std::optional<std::string> text = SaveData::Encode(map);
        EXPECT_TRUE(text.has_value());
        return text.value_or("");
    }
};

}  // namespace savetest
