// The game's own data rules: broken data of each kind the validator let through stops the build and the game's start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/GameDataCheck.h"

namespace {

namespace fs = std::filesystem;

class GameDataCheckTest : public ::testing::Test {
protected:
    GameDataCheckTest() : original_(engine::Platform::DataDirectory()) {
        std::string pattern = (fs::temp_directory_path() / "zintra-data-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    ~GameDataCheckTest() override {
        engine::Platform::SetDataDirectory(original_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A fresh copy of the game's data with `file` edited: `from` replaced by `to` (no file: unchanged).
    void CopyWith(const std::string& file, const std::string& from, const std::string& to) {
        fs::remove_all(dir_ + "/data");
        fs::copy(original_, dir_ + "/data", fs::copy_options::recursive);
        engine::Platform::SetDataDirectory(dir_ + "/data");
        if (file.empty()) return;
        const std::string path = dir_ + "/data/" + file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        s.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << s;
    }

    std::string original_;
    std::string dir_;
};

TEST_F(GameDataCheckTest, TheGamesDataPasses) {
    CopyWith("", "", "");
    engine::Log::ClearLines();
    EXPECT_TRUE(GameDataCheck::Passes());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, ""));
}

TEST_F(GameDataCheckTest, BrokenDataOfEveryKindStopsTheStart) {
    struct Case {
        const char* what;
        std::string file, from, to;
        const char* named;
    };
    const Case cases[] = {
        {"a misspelt shot prefab path", "catalogs/Bullets.json", R"("ObjResourcesPath": "Red")",
         R"("ObjResourcesPath": "Rde")", "$._RedDataList[0].ObjResourcesPath: expected a shot prefab below \"prefabs/shots/\""},
        {"a deleted shot prefab", "prefabs/shots/LightBlue_Wide.json", "", "", "$._LightBlueDataList[1].ObjResourcesPath"},
        {"a deleted scene", "scenes/Game_Quick.json", "", "", "missing; the game loads the scene \"Game_Quick\""},
        {"an AES key given as a number", "settings/save.json", R"("AesKey": "iMxnr8qQb37iJHyj")", R"("AesKey": 12)",
         "settings/save.json: $.AesKey: expected a value of type string"},
        {"a layer matrix of the wrong shape", "settings/physics.json", R"("ignoreLayerCollisions": [)",
         R"("ignoreLayerCollisions": [[8, 9], )", "settings/physics.json: $.ignoreLayerCollisions[0]: expected a value of type object"},
    };
    for (const Case& c : cases) {
        if (c.from.empty()) {
            CopyWith("", "", "");
            fs::remove(dir_ + "/data/" + c.file);
        } else {
            CopyWith(c.file, c.from, c.to);
        }
        engine::Log::ClearLines();
        EXPECT_FALSE(GameDataCheck::Passes()) << c.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.named)) << c.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "the game does not start")) << c.what;
    }
}

// A pass is remembered in the stamp and the check skipped for the same data; any edit to a data file
// after that (here one that keeps its size) is checked again and refused, and leaves the stamp alone.
TEST_F(GameDataCheckTest, ARememberedPassHoldsOnlyForTheSameData) {
    const std::string stamp = dir_ + "/data-check.stamp";
    CopyWith("", "", "");
    EXPECT_TRUE(GameDataCheck::Passes(stamp));
    std::ifstream in(stamp);
    std::string stamped;
    ASSERT_TRUE(std::getline(in, stamped));
    EXPECT_EQ(stamped, GameDataCheck::Fingerprint());
    EXPECT_TRUE(GameDataCheck::Passes(stamp));

    CopyWith("catalogs/Bullets.json", R"("ObjResourcesPath": "Red")", R"("ObjResourcesPath": "Rde")");
    EXPECT_NE(GameDataCheck::Fingerprint(), stamped);
    engine::Log::ClearLines();
    EXPECT_FALSE(GameDataCheck::Passes(stamp));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "the game does not start"));
    std::ifstream again(stamp);
    std::string kept;
    ASSERT_TRUE(std::getline(again, kept));
    EXPECT_EQ(kept, stamped);
    // A damaged stamp only means a full check.
    std::ofstream(stamp, std::ios::trunc) << "not a fingerprint\n";
    EXPECT_FALSE(GameDataCheck::Passes(stamp));
}

}  // namespace
