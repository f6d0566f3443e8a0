/*
 * Checks that player progress survives from one start of the game to the next. Launch() replaces
 * the world and empties the store, so state passes between two launches only through the files in
 * the test's folder. A test either lets a launch write those files or plants one with StoreFile(),
 * then launches and looks at TmpPlayerData and at the bytes on disk. A manager belongs to the
 * world it was made in, so a reference to it must not be used after the next Launch(). The time
 * conversion tested at the end needs no folder.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/TimeUtils.h"

namespace {

using engine::GameObject;

// The comma goes before each item but the first, so Zeros(3) is "0,0,0" and fits between brackets
// or after a leading "1,".
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
    return s;
}

// The store's map as the file holds it now.
SaveData::Map FileMap(const std::string& path) {
    // EXPECT and not ASSERT, because a fatal assertion needs a void function. An undecodable file
    // is recorded as a failure and the caller goes on with whatever the map holds.
    SaveData::Map map;
    EXPECT_TRUE(SaveData::Decode(savetest::ReadBytes(path), map));
    return map;
}

// Adds ways to plant a record that the current manager would not write itself.
class SaveManagerTest : public savetest::SaveFolderTest {
protected:
    // A stored record of an older version: the new record cut down to the given list lengths.
    std::string OldRecordJson(int medals, int skins, int effects, int puzzles) {
        PlayerData p;
        p.CurrentMonoColorIdList = {2, 1, 3};
        p.CurrentMixingColorIdList = {1, 1, 1};
        // The lists are filled with ones, so entries carried over can be told from the zeros that
        // an update appends.
        p.MedalArray.assign(static_cast<std::size_t>(medals), 1);
        p.MedalGetCoinArray.assign(static_cast<std::size_t>(medals), 1);
        p.OnSkinArray.assign(static_cast<std::size_t>(skins), 1);
        p.EffectArray.assign(static_cast<std::size_t>(effects), 1);
        p.PuzzleClearArray.assign(static_cast<std::size_t>(puzzles), 1);
        p.Coin = 1234;
        p.SelectMode = 1;
        // The Quick fields hold non-zero values so that a reset of them shows.
        p.BS_Time_Quick = 42.5f;
        p.PlayerId_Quick = "quick-id";
        return engine::JsonUtility::ToJson(p);
    }

    // Writes around SaveManager and replaces only the save file; a backup left by an earlier
    // launch stays where it is.
    void StoreFile(const SaveData::Map& map) { savetest::WriteBytes(SavePath(), FileOf(map)); }
};

TEST_F(SaveManagerTest, FirstLaunchWritesANewRecordThenTheMark) {
    SaveManager& m = Launch();
    ASSERT_TRUE(m.TmpPlayerData);
    EXPECT_EQ(m.TmpPlayerData, m.m_PlayerData);
    EXPECT_FALSE(m.TakeLoadNotice());

    const SaveData::Map map = FileMap(SavePath());
    // The record has to come before the mark, which is not alphabetical order.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "MainSaveData");
    EXPECT_EQ(std::next(map.begin())->first, "ConfirmData");
    EXPECT_EQ(*map.Find("ConfirmData"), "1");
    // The whole text is compared, so field order, list lengths and number style are all fixed
    // here: BS_Time is an integer 0, BS_Time_Quick a float 0.0. EffectArray is a 1 and 16 zeros,
    // 17 entries in all. A new or moved field needs this text changed too.
    const std::string expected =
        R"({"CurrentMonoColorIdList":[1,1,1],"CurrentMixingColorIdList":[1,1,1],"BSLevel":0,"BS_Time":0,)"
        R"("BS_Rate":0,"PlayerName":"NoName","PlayerId":"","PlayerId_Quick":"","SetBestScoreFlag":false,)"
        R"("SoundSEVol":1,"SoundBGMVol":1,"MedalArray":[)" + Zeros(33) + R"(],"OnSkinArray":[)" + Zeros(6) +
        R"(],"PlayCount":0,"TutorialEnd":0,"FirstSetName":0,"EffectSkinId":0,"EffectArray":[1,)" + Zeros(16) +
        R"(],"Coin":0,"MedalGetCoinArray":[)" + Zeros(33) +
        R"(],"ReviewCall":0,"BS_Time_Quick":0.0,"BS_Rate_Quick":0,"SelectMode":0,"Quick_5MinCount":0,)"
        R"("PuzzleClearArray":[)" + Zeros(50) + "]}";
    EXPECT_EQ(*map.Find("MainSaveData"), expected);
    EXPECT_FALSE(FileMap(BackupPath()).Contains("ConfirmData")) << "the first of the two writes is the backup";
}

TEST_F(SaveManagerTest, ASavedRecordIsWhatTheNextLaunchFinds) {
    SaveManager& first = Launch();
    first.TmpPlayerData->Coin = 500;
    // Multi-byte characters, quotes and a backslash each have to survive JSON escaping and
    // encryption.
    first.TmpPlayerData->PlayerName = "ゼントラ \"quoted\" \\";
    first.TmpPlayerData->BS_Time_Quick = 301.25f;
    ASSERT_TRUE(first.save());
    // A copy by value, since the live record is changed below and is gone after the next launch.
    const PlayerData saved = *first.TmpPlayerData;
    first.TmpPlayerData->Coin = 999;  // changed without a save
    // The bytes FF and FE occur nowhere in UTF-8. As this save fails, the 999 coins must not reach
    // the file either, and the next launch has to find 500.
    first.TmpPlayerData->PlayerName = "\xff\xfe";
    EXPECT_FALSE(first.save()) << "a name that is no UTF-8 cannot be written, and says so";

    SaveManager& next = Launch();
    ASSERT_TRUE(next.TmpPlayerData);
    EXPECT_EQ(*next.TmpPlayerData, saved);
    EXPECT_FALSE(next.TakeLoadNotice());
}

// The second manager is added without Launch(), so both live in one world. The 7 coins are not
// saved: had the copy loaded the file over the live record, they would be back at 0.
TEST_F(SaveManagerTest, AScenesCopyLeavesTheLiveRecordAndTheFileAlone) {
    SaveManager& first = Launch();
    first.TmpPlayerData->Coin = 7;
    const std::string before = savetest::ReadBytes(SavePath());
    SaveManager& copy = GameObject::Create("SaveManager").AddComponent<SaveManager>();
    EXPECT_TRUE(copy.DestroyFlag);
    EXPECT_FALSE(copy.TmpPlayerData);
    EXPECT_EQ(&SaveManager::Instance(), &first);
    EXPECT_EQ(first.TmpPlayerData->Coin, 7);
    EXPECT_EQ(savetest::ReadBytes(SavePath()), before);
}

TEST_F(SaveManagerTest, OlderRecordsAreBroughtUpToDate) {
    struct Case {
        const char* what;
        int medals, skins, effects, puzzles;
        // Lengths after the load: medals, medal coins, skins, effects, puzzles.
        std::size_t wantMedals, wantSkins, wantEffects, wantPuzzles;
        // OldRecordJson() stores 1, so a 2 can only come from the update.
        std::int32_t wantSelectMode;
        bool rewritten;
    };
    // Four stored lengths, four wanted lengths, the wanted mode, then whether the file changes. In
    // the first row 25 medals grow to 33, 5 skins to 6, 11 effects to 17 and 0 puzzles to 50. The
    // third row shows that 30 medals alone cause no update.
    const Case cases[] = {
        {"before 1.4: both migrations", 25, 5, 11, 0, 33, 6, 17, 50, 2, true},
        {"1.4: the puzzle migration only", 30, 6, 11, 0, 33, 6, 17, 50, 2, true},
        {"1.5 with 30 medals: unchanged", 30, 6, 17, 50, 30, 6, 17, 50, 1, false},
        {"current", 33, 6, 17, 50, 33, 6, 17, 50, 1, false},
    };
    for (const Case& c : cases) {
        StoreFile({{"MainSaveData", OldRecordJson(c.medals, c.skins, c.effects, c.puzzles)}, {"ConfirmData", "1"}});
        const std::string before = savetest::ReadBytes(SavePath());
        const PlayerData& p = *Launch().TmpPlayerData;
        EXPECT_EQ(p.MedalArray.size(), c.wantMedals) << c.what;
        EXPECT_EQ(p.MedalGetCoinArray.size(), c.wantMedals) << c.what;
        EXPECT_EQ(p.OnSkinArray.size(), c.wantSkins) << c.what;
        EXPECT_EQ(p.EffectArray.size(), c.wantEffects) << c.what;
        EXPECT_EQ(p.PuzzleClearArray.size(), c.wantPuzzles) << c.what;
        EXPECT_EQ(p.SelectMode, c.wantSelectMode) << c.what;
        EXPECT_EQ(p.Coin, 1234) << c.what;
        EXPECT_EQ(p.CurrentMonoColorIdList, (std::vector<std::int32_t>{2, 1, 3})) << c.what;
        // Loading a record that needs no update must leave the file's bytes as they were.
        EXPECT_EQ(savetest::ReadBytes(SavePath()) != before, c.rewritten) << c.what;
        if (c.rewritten) {
            EXPECT_EQ(p.PuzzleClearArray, std::vector<std::int32_t>(50, 0)) << c.what;
            // The last of 33 slots lies beyond the 25 or 30 stored ones, so it is a new entry and
            // must be 0.
            EXPECT_EQ(p.MedalArray.back(), 0) << c.what;
            PlayerData written = p;
            EXPECT_EQ(*FileMap(SavePath()).Find("MainSaveData"), engine::JsonUtility::ToJson(written)) << c.what;
        }
        // True only for the row with 25 medals; index 24 is the last entry that row stored.
        if (c.medals < 26) {
            EXPECT_EQ(p.BS_Time_Quick, 0) << "the Quick fields start over";
            EXPECT_EQ(p.PlayerId_Quick, "");
            EXPECT_EQ(p.MedalGetCoinArray[24], 1) << "existing entries stay";
        }
    }
}

// Beyond the caps a run's "+1" overflowed (PlayCount at the largest int became negative).
TEST_F(SaveManagerTest, StoredCountersAreClampedToTheirCapsWhenRead) {
    struct Case {
        std::int32_t playCount, coin;
        std::int32_t wantPlayCount, wantCoin;
    };
    // The rows cover the int32 limits, one past each cap, the caps themselves, values below zero
    // and an ordinary value. The smallest int32 is written as a subtraction because 2147483648
    // does not fit an int literal.
    const Case cases[] = {
        {2147483647, 2147483647, 99999, 999999},
        {100000, 1000000, 99999, 999999},
        {99999, 999999, 99999, 999999},
        {-1, -2147483647 - 1, 0, 0},
        {42, 1234, 42, 1234},
    };
    for (const Case& c : cases) {
        PlayerData p = savetest::NewRecord();
        p.PlayCount = c.playCount;
        p.Coin = c.coin;
        StoreFile({{"MainSaveData", engine::JsonUtility::ToJson(p)}, {"ConfirmData", "1"}});
        SaveManager& m = Launch();
        EXPECT_EQ(m.TmpPlayerData->PlayCount, c.wantPlayCount) << c.playCount;
        EXPECT_EQ(m.TmpPlayerData->Coin, c.wantCoin) << c.coin;
        EXPECT_FALSE(m.TakeLoadNotice()) << "a counter past its cap is no damaged file";
    }
}

TEST_F(SaveManagerTest, FinalPuzzleIdIsTheLastClearedPosition) {
    SaveManager& m = Launch();
    struct Case {
        std::vector<std::int32_t> cleared;
        std::int32_t want;
    };
    // Positions count from 1 and gaps do not matter: in {1,1,0,1,0,0} the last 1 is at index 3, so
    // the result is 4. With nothing cleared, or an empty list, it is 0.
    const Case cases[] = {{{1, 1, 0, 1, 0, 0}, 4}, {std::vector<std::int32_t>(50, 0), 0}, {{}, 0}, {{0, 0, 1}, 3}};
    for (const Case& c : cases) {
        m.TmpPlayerData->PuzzleClearArray = c.cleared;
        EXPECT_EQ(m.GetFinalPuzzleId(), c.want);
    }
}

TEST_F(SaveManagerTest, DevelopmentAidsSetColoursAndOwnEverything) {
    SaveManager& m = Launch();
    m.ForceMonoColorList = {2, 3, 4};
    m.ForceMixingColorList = {5, 6, 7};
    m.forceClearData();
    EXPECT_EQ(m.TmpPlayerData->EffectArray, std::vector<std::int32_t>(17, 1));
    EXPECT_EQ(m.TmpPlayerData->PuzzleClearArray, std::vector<std::int32_t>(50, 1));
    EXPECT_EQ(Launch().TmpPlayerData->EffectArray[1], 0) << "forceClearData does not save";

    // The launch above replaced the manager, so the colour lists have to be set again on the new
    // one.
    SaveManager& again = Launch();
    again.ForceMonoColorList = {2, 3, 4};
    again.ForceMixingColorList = {5, 6, 7};
    again.forceSetData();
    // Unlike forceClearData(), forceSetData() saves, so the colours are still there after a new
    // launch.
    EXPECT_EQ(Launch().TmpPlayerData->CurrentMixingColorIdList, (std::vector<std::int32_t>{5, 6, 7}));
}

TEST(TimeUtilsTest, WholeSecondsSinceTheEpochTowardZero) {
    using namespace std::chrono;
    const TimeUtils::DateTime epoch = sys_days{January / 1 / 1970};
    EXPECT_EQ(TimeUtils::GetUnixTime(epoch + milliseconds(1900)), 1);
    // -1.5 s becomes -1; rounding down would give -2.
    EXPECT_EQ(TimeUtils::GetUnixTime(epoch - milliseconds(1500)), -1);
    EXPECT_EQ(TimeUtils::GetUnixTime(sys_days{January / 1 / 2000}), 946684800);
    EXPECT_EQ(TimeUtils::GetDateTime(86400), TimeUtils::DateTime(sys_days{January / 2 / 1970}));
}

}  // namespace
