// The game's medal catalog and the medal checks of Arcade and Quick on their exact thresholds.
#include "RunFlowFixture.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "core/ScriptableManager.h"
#include "progress/MedalUnlockGroup.h"

namespace runflow_test {
namespace {

using Type = MedalData::MedalType;
using Mode = MedalData::MedalMode;

class MedalCatalogTest : public RunFlowFixture {
protected:
    // Follows the manager's current pointer, so after a call of Unlocks this is the catalog with
    // the single medal, not the game's.
    const MedalDataCatalog& Catalog() { return *ScriptableManager::Instance()._MedalDataCatalog; }

    // The run's figures at its end.
    struct Run {
        // Levels finished before the current one; Unlocks sets the current level one higher. As
        // all figures default to zero, a case names only those that matter to it.
        int beforeLevel = 0;
        bool cleared = false;
        int continues = 0;
        int shots = 0;
        int hits = 0;
        float playTime = 0;
        int playCount = 0;
        int fiveMinutes = 0;
    };
    // One row of a threshold table. The unit of `count` depends on the type: percent for
    // ClearRate, seconds for ClearTime, levels for FinalClearCount, and the most retries allowed
    // for Continue. `what` is printed when the row fails.
    struct Case {
        const char* what;
        Type type;
        int count;
        Run run;
        bool unlocks;
    };

    // Checks one medal of `mode` against the run, alone in a catalog of its own, with the check of the scene.
    bool Unlocks(Mode mode, Type type, int count, const Run& run) {
        MedalData medal;
        medal.MedalName = "M";
        medal._MedalType = type;
        medal.Count = count;
        medal._Mode = mode;
        // The manager gets only a raw pointer, so the catalog lives in a member that outlasts the
        // check. This assignment frees the catalog of the previous call, and the manager is
        // pointed at the new one before any check runs.
        single_ = std::make_unique<MedalDataCatalog>();
        single_->_MedalDataList = {medal};
        ScriptableManager::Instance()._MedalDataCatalog = single_.get();
        // Locks all 33 slots again, so an unlock from an earlier row cannot pass for one of this
        // row. The only medal of the catalog reports in slot 0.
        Record().MedalArray.assign(33, 0);
        Record().PlayCount = run.playCount;
        Record().Quick_5MinCount = run.fiveMinutes;
        Shots().BeforeLevel = run.beforeLevel;
        Shots().CurrentLevel = run.beforeLevel + 1;
        Shots().ClearFlag = run.cleared;
        Carry().CurrentContinueCount = run.continues;
        Carry().CurrentShotCount = run.shots;
        Carry().CurrentHitCount = run.hits;
        Carry().CurrentPlayTime = run.playTime;
        // The launched scene picks the check, not `mode`. That lets a test put a Quick medal
        // before the Arcade check and see it skipped.
        if (quickScene_)
            Controller().MedalCheck_Quick();
        else
            Controller().MedalCheck();
        // The flag is not reset here, yet the tables mix unlocking rows with refused ones, so the
        // check itself has to set it both ways.
        EXPECT_EQ(Controller().unlockMedal, Record().MedalArray[0] == 1);
        return Record().MedalArray[0] == 1;
    }

    // Owns the catalog that the manager points to while Unlocks runs its check.
    std::unique_ptr<MedalDataCatalog> single_;
    // Set to true by a test that launches the Quick scene, before its first Unlocks.
    bool quickScene_ = false;
};

TEST_F(MedalCatalogTest, ThirtyThreeMedalsInTheSaveSlotsOfTheirModesWithEveryTypeAndEachSkinOnce) {
    Launch("Game");
    const auto& medals = Catalog()._MedalDataList;
    ASSERT_EQ(medals.size(), 33u);
    ASSERT_EQ(medals.size(), Record().MedalArray.size()) << "one catalog entry per medal slot of the record";

    std::set<Type> types;
    // A vector and not a set, so a skin carried by two medals stays in twice and breaks the
    // comparison with 1 to 6 at the end.
    std::vector<int> skins;
    for (std::size_t i = 0; i < medals.size(); ++i) {
        const MedalData& medal = medals[i];
        SCOPED_TRACE(medal.MedalName);
        // The id has to equal the position in the list, so inserting a medal in the middle would
        // shift the ids and modes of those after it.
        EXPECT_EQ(medal.MedalId, static_cast<int>(i));
        EXPECT_FALSE(medal.MedalName.empty());
        EXPECT_FALSE(medal.MedalDetail.empty());
        EXPECT_GT(medal.GetCoin, 0);
        EXPECT_LE(medal.GetCoin, 1000);
        types.insert(medal._MedalType);
        // A skin id of 0 means that the medal brings no skin.
        if (medal.MedalSkinId != 0) skins.push_back(medal.MedalSkinId);
        // Records of older versions grew by 5 Quick slots and then by 3 Puzzle slots.
        const Mode mode = i < 25 ? Mode::Arcade : i < 30 ? Mode::Quick : Mode::Puzzle;
        // Slots 0 to 24 are Arcade, 25 to 29 Quick and 30 to 32 Puzzle.
        EXPECT_EQ(medal._Mode, mode) << "slot " << i;
        switch (medal._Mode) {
            case Mode::Arcade:
                // The Arcade check does not unlock the two Quick types, so a medal of either kind
                // in these slots could not be earned.
                EXPECT_NE(medal._MedalType, Type::ClearTime_Quick);
                EXPECT_NE(medal._MedalType, Type::ClearTime_Quick_5MinCount);
                // For these two types Count is a level number, so a value outside 1 to 30 could
                // not be reached.
                if (medal._MedalType == Type::FinalClearCount || medal._MedalType == Type::FirstLevel) {
                    EXPECT_GE(medal.Count, 1);
                    EXPECT_LE(medal.Count, 30) << "Arcade has 30 levels";
                }
                break;
            case Mode::Quick:
                // Quick has no stage clear: only its own types can ever unlock there.
                EXPECT_TRUE(medal._MedalType == Type::ClearTime_Quick ||
                            medal._MedalType == Type::ClearTime_Quick_5MinCount ||
                            medal._MedalType == Type::PlayCount);
                break;
            case Mode::Puzzle:
                EXPECT_EQ(medal._MedalType, Type::FinalClearCount) << "a puzzle medal marks a stage clear";
                EXPECT_GE(medal.Count, 1);
                EXPECT_LE(medal.Count, 50) << "there are 50 puzzle stages";
                break;
        }
    }
    EXPECT_EQ(types.size(), 8u) << "every medal type is used";
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(skins, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "each shot skin is carried by exactly one medal";
}

TEST_F(MedalCatalogTest, ArcadeMedalsUnlockOnTheirExactThresholds) {
    Launch("Game");
    // The rows set a value that just meets a threshold against one that just misses it. Clearing
    // level 30 is written as beforeLevel 29 with cleared set; 30 without the flag is not enough.
    // Rates compare as percentages, so 7 of 10 meets 70 and 69 of 100 does not. Times drop their
    // fraction first, and Count is the slowest time allowed. In the last row 100 s would satisfy a
    // 60 s Quick medal, so only the type can refuse it.
    const Case cases[] = {
        {"first level finished", Type::FirstLevel, 1, {.beforeLevel = 1}, true},
        {"no level finished", Type::FirstLevel, 1, {.beforeLevel = 0}, false},
        {"play count reached", Type::PlayCount, 10, {.playCount = 10}, true},
        {"one play short", Type::PlayCount, 10, {.playCount = 9}, false},
        {"retries at the limit", Type::Continue, 3, {.beforeLevel = 29, .cleared = true, .continues = 3}, true},
        {"one retry too many", Type::Continue, 3, {.beforeLevel = 29, .cleared = true, .continues = 4}, false},
        {"no retry needs a clear", Type::Continue, 0, {.beforeLevel = 20}, false},
        {"rate at the limit", Type::ClearRate, 70, {.beforeLevel = 29, .cleared = true, .shots = 10, .hits = 7}, true},
        {"rate just below", Type::ClearRate, 70, {.beforeLevel = 29, .cleared = true, .shots = 100, .hits = 69},
         false},
        {"rate without a clear", Type::ClearRate, 70, {.beforeLevel = 20, .shots = 10, .hits = 10}, false},
        {"600.9 s truncates to 600", Type::ClearTime, 600, {.beforeLevel = 29, .cleared = true, .playTime = 600.9f},
         true},
        {"601 s is too slow", Type::ClearTime, 600, {.beforeLevel = 29, .cleared = true, .playTime = 601.0f}, false},
        {"time without a clear", Type::ClearTime, 600, {.beforeLevel = 3, .playTime = 100.0f}, false},
        {"levels reached", Type::FinalClearCount, 15, {.beforeLevel = 15}, true},
        {"one level short", Type::FinalClearCount, 15, {.beforeLevel = 14}, false},
        {"the last level needs the clear", Type::FinalClearCount, 30, {.beforeLevel = 30}, false},
        {"the clear of the last level", Type::FinalClearCount, 30, {.beforeLevel = 29, .cleared = true}, true},
        {"a Quick type never in Arcade", Type::ClearTime_Quick, 60, {.playTime = 100.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Unlocks(Mode::Arcade, c.type, c.count, c.run), c.unlocks) << c.what;
    // Five plays are more than the one required, so the mode alone keeps this medal locked.
    EXPECT_FALSE(Unlocks(Mode::Quick, Type::PlayCount, 1, {.playCount = 5})) << "an Arcade check skips Quick medals";
}

TEST_F(MedalCatalogTest, QuickMedalsUnlockOnTheirExactThresholds) {
    Launch("Game_Quick");
    // Has to match the scene launched above, as Unlocks chooses the check by it.
    quickScene_ = true;
    // Here the time is a minimum, the opposite of Arcade: 120.0 s meets 120, while 119.99 s counts
    // as 119. The five-minute type adds the current run to the stored count before comparing, so 4
    // stored and a run of 300 s make 5, but with 299.9 s it stays at 4.
    const Case cases[] = {
        {"survived the count", Type::ClearTime_Quick, 120, {.playTime = 120.0f}, true},
        {"119.99 s truncates to 119", Type::ClearTime_Quick, 120, {.playTime = 119.99f}, false},
        {"the fifth five-minute run", Type::ClearTime_Quick_5MinCount, 5, {.playTime = 300.0f, .fiveMinutes = 4},
         true},
        {"the fourth", Type::ClearTime_Quick_5MinCount, 5, {.playTime = 300.0f, .fiveMinutes = 3}, false},
        {"a run of 299.9 s counts nothing", Type::ClearTime_Quick_5MinCount, 5,
         {.playTime = 299.9f, .fiveMinutes = 4}, false},
        {"play count", Type::PlayCount, 1, {.playCount = 1}, true},
        {"no stage clear in Quick", Type::Continue, 5, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Unlocks(Mode::Quick, c.type, c.count, c.run), c.unlocks) << c.what;

    // Called for its effect on the record, so the result is ignored: the stored count goes from 3
    // to 4 although the medal needs 5.
    Unlocks(Mode::Quick, Type::ClearTime_Quick_5MinCount, 5, {.playTime = 300.0f, .fiveMinutes = 3});
    EXPECT_EQ(Record().Quick_5MinCount, 4) << "a qualifying run counts one";
    // Unlocks writes the stored count back to 3 first, so the 4 from the previous call does not
    // carry over.
    Unlocks(Mode::Quick, Type::ClearTime_Quick_5MinCount, 5, {.playTime = 299.0f, .fiveMinutes = 3});
    EXPECT_EQ(Record().Quick_5MinCount, 3);
}

TEST_F(MedalCatalogTest, AFlawlessFastClearOfArcadeUnlocksItsMedalsAndTheNoticeNamesThem) {
    // Starts the scene at the last level with the figures of a nearly finished run: 700 s and 95
    // hits from 100 shots, a rate of 95%.
    Launch("Game", [](Takeover& t) {
        t.StartLevelId = 30;
        t.CurrentPlayTime = 700;
        t.CurrentShotCount = 100;
        t.CurrentHitCount = 95;
    });
    // Lets the opening play out before the level is ended.
    driver.RunSeconds(4.6);
    Controller().LevelEnd();
    // Fatal, because without the stage clear the list of names below would mean nothing.
    ASSERT_EQ(Controller().CURRENT_GAME_STATUS, GAME_STATUS::StageClear);
    std::vector<std::string> names;
    // The values are positions in the catalog. The comparison below is ordered, so moving or
    // renaming a medal in the data changes the expected list too.
    for (int i : Controller().UnlockedMedals()) names.push_back(Catalog()._MedalDataList[i].MedalName);
    // A level retry's scene counts no play; every clear medal but the 100% rate.
    EXPECT_EQ(names, (std::vector<std::string>{"First Light", "Three Down", "Warming Up", "Double Digits",
                                               "Halfway There", "Deep Run", "Almost Home", "Zintra Master",
                                               "Never Give Up", "Steady Hand", "Flawless", "On Target", "Sharpshooter",
                                               "Dead Eye", "Patient Victor", "Brisk Victor", "Swift Victor",
                                               "Lightning Victor"}));
    // Waits for the panel to show rather than for a fixed time, and fails if the limit passes
    // first.
    ASSERT_TRUE(driver.RunUntil([&] { return Shown(Canvas().m_MedalUnlockGroup); }, 12));
    // One name is enough here, as the full list has already been compared.
    EXPECT_NE(Canvas().m_MedalUnlockGroup->medalNames->text.find("Zintra Master"), std::string::npos);
}

}  // namespace
}  // namespace runflow_test
