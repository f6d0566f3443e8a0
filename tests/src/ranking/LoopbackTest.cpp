// Uploads and lists against the real server on loopback over HTTPS: create, update, the recovery
// from a record the backend no longer has, the Quick board, and the failure texts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ranking/BackendSettings.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/NCMBManagerRE.h"
#include "ranking/QuickRanking.h"
#include "ranking/RankingPanel.h"
#include "save/PlayerData.h"
#include "src/ranking/LoopbackServer.h"

namespace {

using ranking_test::TheServer;

using Board = LeaderboardManager;

// Runs against the one server shared by the test program. Records stay there from test to test, so
// the tests use names of their own or compare with a count taken first.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TheServer().config.has_value()) << "zintra-server did not start";
        Use(*TheServer().config);
    }

    // A fresh world with the leaderboard on one object, its player record our own.
    void Use(const BackendConfig& config) {
        // The board belongs to the world that is destroyed next, so the pointer is dropped before
        // it can dangle.
        board = nullptr;
        driver.reset();
        driver.emplace();
        BackendSettings settings;
        settings.startLocalServer = false;
        settings.timeoutSeconds = 5;
        // Set before the controller is created below, so the new world talks to this backend from
        // its first request.
        Backend::Use(settings, config);
        engine::GameObject& go = engine::GameObject::Create("Leaderboard");
        go.AddComponent<NCMBRest::NCMBRestController>();
        board = &go.AddComponent<Board>();
        // The player belongs to the fixture and not to the world, so its ids survive when a test
        // calls Use again with another backend.
        board->playerRecord = [this]() -> PlayerData& { return player; };
        board->savePlayerRecord = [this] { ++saves; };
        // From here on the log holds only what the test causes, which is what the searches in the
        // tests and the check in TearDown look at.
        engine::Log::ClearLines();
    }

    void TearDown() override {
        // The client key is a secret: it never reaches the log.
        if (!TheServer().config) return;
        // Looks for the key of the real server, even in tests that switched to another
        // configuration.
        for (const engine::LogLine& line : engine::Log::Lines())
            EXPECT_EQ(line.text.find(TheServer().config->clientKey), std::string::npos) << line.text;
    }

    // Runs a sequence of the board to its end, stepping frames on the real clock.
    void Run(engine::Sequence sequence) {
        bool done = false;
        // Wraps the sequence so that its end can be seen: the flag is set after the inner one has
        // finished. Both arrive as parameters, because the closure is gone after this statement.
        board->StartSequence([](engine::Sequence s, bool* flag) -> engine::Sequence {
            co_await std::move(s);
            *flag = true;
        }(std::move(sequence), &done));
        // A fatal check in a helper leaves only the helper. The calling test goes on and meets its
        // own checks with the failure already recorded.
        ASSERT_TRUE(Pump([&] { return done; })) << "the sequence did not end";
    }

    // The condition is checked before the deadline and before the first frame, so one that already
    // holds returns true without a step. False means that the time ran out.
    bool Pump(const std::function<bool()>& condition, double seconds = 8) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver->Step();
            // The server runs in its own process, so real time has to pass for its answers. The
            // pause also keeps the loop from using a whole core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<Board::ScoreData_Zintra> ArcadeList() {
        board->initNetBool();
        // Two levels of optional: an empty outer one means the callback did not run, an empty
        // results means it ran but the request brought no records.
        std::optional<Board::ScoreDatas_Zintra> list;
        Run(board->GetScoreList_Zintra(300, [&](Board::ScoreDatas_Zintra l) { list = std::move(l); }));
        EXPECT_TRUE(list && list->results) << board->errorMessage;
        return list && list->results ? *list->results : std::vector<Board::ScoreData_Zintra>{};
    }

    // Returns a pointer into the given list, so the callers keep the list in a local while they
    // use it. The first match wins, and null means that the name is not there.
    static const Board::ScoreData_Zintra* Find(const std::vector<Board::ScoreData_Zintra>& list, const std::string& name) {
        for (const auto& r : list)
            if (r.playerName == name) return &r;
        return nullptr;
    }

    std::optional<engine::HeadlessDriver> driver;
    Board* board = nullptr;
    PlayerData player;
    int saves = 0;
};

TEST_F(LoopbackTest, TheFirstUploadCreatesAndLaterOnesUpdateTheSameRecord) {
    board->initNetBool();
    // The last argument is false: no duplicate is wanted, so the stored id decides. It is empty
    // now, which leads to a create.
    Run(board->SendScore("Creator", 12, 300, 80, false));
    EXPECT_EQ(board->error, 0) << board->errorMessage;
    EXPECT_TRUE(board->endNetworking);
    // A copy, to be compared with the id after the second upload.
    const std::string id = player.PlayerId;
    ASSERT_EQ(id.size(), 16u) << id;
    EXPECT_GE(saves, 1);
    EXPECT_TRUE(player.PlayerId_Quick.empty());

    board->initNetBool();
    Run(board->SendScore("Creator", 13, 290, 85, false));
    EXPECT_EQ(board->error, 0) << board->errorMessage;
    EXPECT_FALSE(board->RePutColFlag);
    EXPECT_EQ(player.PlayerId, id);
    // The log line shows that the update path ran with the stored id, which the equal id alone
    // would not prove.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "を更新します。レコードのID：" + id));

    const auto list = ArcadeList();
    const auto* mine = Find(list, "Creator");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->level, 13);
    EXPECT_EQ(mine->time, 290);
    EXPECT_EQ(mine->rate, 85);
    int copies = 0;
    // Each comparison adds 0 or 1, so this counts the records with the name. One copy means the
    // second upload wrote over the first.
    for (const auto& r : list) copies += r.playerName == "Creator";
    EXPECT_EQ(copies, 1);
}

TEST_F(LoopbackTest, AnUpdateOfAMissingRecordIsReplacedByACreateWhateverTheOrderOfTheHandOver) {
    // The panel resets `error` either right after the update's sequence, or only after the
    // replacement's answer has come; the new id is stored both ways.
    for (bool slowPanel : {false, true}) {
        SCOPED_TRACE(slowPanel ? "slow panel" : "quick panel");
        // An id that no record has, so the update is answered with "not found" and a create has to
        // follow.
        player.PlayerId = "0000000000000000";
        board->initNetBool();
        // Each pass uses its own name, since the records of the first pass are still on the server
        // during the second.
        Run(board->SendScore(slowPanel ? "LateReset" : "QuickReset", 14, 200, 70, false));
        ASSERT_TRUE(board->endNetworking);
        // The update ends while its replacement is still under way (unless the replacement's
        // answer came within the same frame).
        if (!slowPanel && board->RePutColFlag) {
            // 3 is the value for an update that failed while its replacement is under way.
            // Resetting it here plays the part of the quick panel.
            EXPECT_EQ(board->error, 3);
            board->error = 0;
        }
        ASSERT_TRUE(Pump([&] { return !board->RePutColFlag; }));
        // In the slow pass the test does not touch error at all, so this 0 has to come from the
        // replacement itself.
        EXPECT_EQ(board->error, 0) << board->errorMessage;
        EXPECT_EQ(player.PlayerId.size(), 16u);
        EXPECT_NE(player.PlayerId, "0000000000000000");
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "レコードID：0000000000000000が見つからなかったため"));
        const std::string replaced = player.PlayerId;
        // The next upload updates the replacement.
        board->initNetBool();
        Run(board->SendScore(slowPanel ? "LateReset" : "QuickReset", 15, 200, 70, false));
        EXPECT_EQ(board->error, 0) << board->errorMessage;
        EXPECT_EQ(player.PlayerId, replaced);
        const auto list = ArcadeList();
        const auto* mine = Find(list, slowPanel ? "LateReset" : "QuickReset");
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->level, 15);
    }
}

TEST_F(LoopbackTest, DuplicationAllowedCreatesANewRecordAndKeepsItsId) {
    board->initNetBool();
    Run(board->SendScore("Twice", 10, 400, 50, false));
    // Copied before the second upload overwrites the stored id.
    const std::string first = player.PlayerId;
    board->initNetBool();
    // With true the stored id is not used for an update: a second record is created and its id
    // takes the place of the first.
    Run(board->SendScore("Twice", 10, 400, 50, true));
    EXPECT_EQ(board->error, 0);
    EXPECT_NE(player.PlayerId, first);
    EXPECT_EQ(player.PlayerId.size(), 16u);
}

TEST_F(LoopbackTest, QuickRecordsHaveTheirOwnClassIdAndOrder) {
    board->initNetBool();
    Run(board->SendScore_Quick("QuickOne", 95.25f, 40, false));
    EXPECT_EQ(board->error, 0) << board->errorMessage;
    EXPECT_EQ(player.PlayerId_Quick.size(), 16u);
    // The two boards keep separate ids, so a Quick upload must leave the Arcade id empty.
    EXPECT_TRUE(player.PlayerId.empty());
    // Another player: a record of its own.
    player.PlayerId_Quick.clear();
    board->initNetBool();
    Run(board->SendScore_Quick("QuickTwo", 120.5f, 10, false));
    board->initNetBool();
    // Now the id of QuickTwo is stored, so this updates the record from 120.5 to 130.5, the time
    // expected in the list below.
    Run(board->SendScore_Quick("QuickTwo", 130.5f, 10, false));
    board->initNetBool();
    std::optional<Board::ScoreDatas_Zintra_Quick> list;
    Run(board->GetScoreList_Zintra_Quick(300, [&](Board::ScoreDatas_Zintra_Quick l) { list = std::move(l); }));
    ASSERT_TRUE(list && list->results);
    // Longer survival first, whatever else the shared server holds.
    const auto& results = *list->results;
    // Gives the position in the list, or -1 when the name is missing.
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < results.size(); ++i)
            if (results[i].playerName == name) return static_cast<int>(i);
        return -1;
    };
    const int two = at("QuickTwo");
    const int one = at("QuickOne");
    ASSERT_GE(two, 0);
    // Also covers a missing QuickOne: its -1 cannot be greater than a position of 0 or more.
    ASSERT_GT(one, two);
    EXPECT_FLOAT_EQ(results[static_cast<std::size_t>(two)].time, 130.5f);
    EXPECT_FLOAT_EQ(results[static_cast<std::size_t>(one)].time, 95.25f);
}

TEST_F(LoopbackTest, NothingListeningIsATransportFailure) {
    BackendConfig config = *TheServer().config;
    // A loopback port where nothing listens, so the connection is refused and no HTTP answer
    // exists.
    config.apiHost = "127.0.0.1:1";
    Use(config);
    player.PlayerId = "0000000000000000";
    board->initNetBool();
    Run(board->SendScore("Nobody", 12, 300, 80, false));
    EXPECT_EQ(board->error, 1);
    EXPECT_TRUE(board->endNetworking);
    // A failed connection says nothing about whether the record exists, so no replacement is
    // started and the stored id is kept.
    EXPECT_FALSE(board->RePutColFlag);
    EXPECT_EQ(board->errorMessage.rfind("Error:", 0), 0u) << board->errorMessage;
    // "Error:" has six characters, so a longer text means that a reason follows the prefix.
    EXPECT_GT(board->errorMessage.size(), 6u);
    EXPECT_EQ(player.PlayerId, "0000000000000000");

    board->initNetBool();
    std::optional<Board::ScoreDatas_Zintra> list;
    Run(board->GetScoreList_Zintra(300, [&](Board::ScoreDatas_Zintra l) { list = std::move(l); }));
    // The callback runs on a failure too, with results left empty, so a caller waiting for the
    // list is not left hanging.
    ASSERT_TRUE(list.has_value());
    EXPECT_FALSE(list->results.has_value());
    EXPECT_EQ(board->error, 1);
}

TEST_F(LoopbackTest, HttpFailuresGiveTheStatusLineOnUpdatesAndNoRecordsOnLists) {
    BackendConfig config = *TheServer().config;
    // The request is signed with this key, so the server rejects the signature and answers 401.
    config.clientKey = "not-the-key";
    Use(config);
    player.PlayerId = "0000000000000000";
    board->initNetBool();
    Run(board->SendScore("BadKey", 12, 300, 80, false));
    // Unlike the missing record, a rejected key gives 1 and no replacement: creating a record
    // would fail in the same way.
    EXPECT_EQ(board->error, 1);
    EXPECT_FALSE(board->RePutColFlag);
    EXPECT_EQ(board->errorMessage, "Request Failed:HTTP/1.1 401 Unauthorized");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Request Failed401"));
    EXPECT_EQ(player.PlayerId, "0000000000000000");

    // A create without a callback: no error, no id, and the stored id is cleared for the next try.
    board->initNetBool();
    // With duplicates allowed this goes through the create, which reports no HTTP failure here.
    // The only trace in the fields checked is the empty id.
    Run(board->SendScore("BadKey", 12, 300, 80, true));
    EXPECT_EQ(board->error, 0);
    EXPECT_TRUE(board->endNetworking);
    EXPECT_EQ(player.PlayerId, "");

    board->initNetBool();
    std::optional<Board::ScoreDatas_Zintra> list;
    Run(board->GetScoreList_Zintra(300, [&](Board::ScoreDatas_Zintra l) { list = std::move(l); }));
    ASSERT_TRUE(list.has_value());
    // A list that fails with an HTTP status leaves error at 0, while a refused connection sets it
    // to 1. Callers have to look at results and not at error alone.
    EXPECT_EQ(board->error, 0);
    EXPECT_TRUE(board->endNetworking);
    EXPECT_FALSE(list->results.has_value());
}

// Adds the panel on top of the board. The lock callbacks only set a flag, and Open uses it to see
// when loading has ended.
class PanelTest : public LoopbackTest {
protected:
    RankingPanel& Panel(bool quick) {
        RankingPanel& panel = engine::GameObject::Create(quick ? "RankingGroup_Quick" : "RankingGroup").AddComponent<RankingPanel>();
        panel.quick = quick;
        panel.playerRecord = [this]() -> PlayerData& { return player; };
        // Both callbacks write to the fixture, so several panels in one test share a single lock
        // state.
        panel.lockUI = [this] { locked = true; };
        panel.unlockUI = [this] { locked = false; };
        return panel;
    }
    // Opens the panel and waits until it has unlocked the title UI again.
    void Open(RankingPanel& panel) {
        panel.Set();
        panel.LoadData();
        ASSERT_TRUE(Pump([&] { return !locked; }));
    }
    bool locked = false;
};

TEST_F(PanelTest, ABestBelowTheThresholdIsListedWithoutUploadAndTheListIsKept) {
    player.PlayerName = "Below";
    // Level 9 is below what the panel uploads, so the list is fetched without sending a score.
    player.BSLevel = 9;
    player.BS_Time = 100;
    player.BS_Rate = 50;
    RankingPanel& panel = Panel(false);
    Open(panel);
    EXPECT_TRUE(player.PlayerId.empty());
    // True after a successful load, and it makes the next opening reuse the rows. After a failure
    // it is false, and the next opening loads again.
    EXPECT_TRUE(panel.RankingLoading);
    EXPECT_FALSE(panel.LevelCheck);
    EXPECT_TRUE(panel.gridShown);
    EXPECT_TRUE(panel.messageShown[RankingPanel::kNotUploaded]);
    EXPECT_FALSE(panel.messageShown[RankingPanel::kLoading]);
    EXPECT_EQ(panel.MyScores[0], "-");
    EXPECT_EQ(panel.MyScores[2], "9");
    const std::size_t rows = panel.rows.size();

    // Reopening shows the kept list at once, and the rank goes back to "-".
    panel.MyScores[0] = "7";
    panel.Set();
    panel.LoadData();
    // Checked without running a frame: with a kept list LoadData returns with the UI unlocked, so
    // no request is waited for.
    EXPECT_FALSE(locked);
    EXPECT_EQ(panel.rows.size(), rows);
    EXPECT_EQ(panel.MyScores[0], "-");
}

TEST_F(PanelTest, AQualifyingBestIsUploadedThroughTheReplacementAndRankedByEqualValues) {
    player.PlayerName = "Uploader";
    // Higher than the levels other tests of this file upload, the highest being 20, so the record
    // comes first on the shared server.
    player.BSLevel = 40;
    player.BS_Time = 77;
    player.BS_Rate = 66;
    // Leads the upload through the update that fails and the create that follows. The panel must
    // wait for the create before it asks for the list, or the new record would be missing.
    player.PlayerId = "0000000000000000";  // deleted on the backend
    RankingPanel& panel = Panel(false);
    Open(panel);
    EXPECT_TRUE(panel.NetworkSuccess) << panel.failureText;
    EXPECT_EQ(player.PlayerId.size(), 16u);
    EXPECT_NE(player.PlayerId, "0000000000000000");
    ASSERT_FALSE(panel.rows.empty());
    // The only level-40 record is the first row.
    EXPECT_EQ(panel.rows[0].texts[1], "Uploader");
    EXPECT_EQ(panel.rows[0].texts[0], "1");
    EXPECT_EQ(panel.MyScores[0], "1");
    EXPECT_FALSE(panel.messageShown[RankingPanel::kNotUploaded]);
    // Ranks may repeat for records with equal values but must not go down along the list, hence
    // "less or equal".
    for (std::size_t i = 1; i < panel.rows.size(); ++i)
        EXPECT_LE(std::stoi(panel.rows[i - 1].texts[0]), std::stoi(panel.rows[i].texts[0]));
}

TEST_F(PanelTest, QuickUploadsOnceARunIsRecordedAndHidesTheLevel) {
    player.PlayerName = "Survivor";
    // A time of 0 means that no run has been recorded, so nothing is uploaded.
    player.BS_Time_Quick = 0;
    RankingPanel& panel = Panel(true);
    Open(panel);
    EXPECT_FALSE(panel.LevelCheck);
    EXPECT_TRUE(panel.messageShown[RankingPanel::kNotUploaded]);
    EXPECT_TRUE(player.PlayerId_Quick.empty());

    // Far above the other times this file sends, of which 130.5 is the longest, so the expected
    // rank is 1 whatever order the tests run in.
    player.BS_Time_Quick = 50000.5f;
    player.BS_Rate_Quick = 12;
    // A new panel, because the first one has kept its list and would show it again without
    // uploading.
    RankingPanel& again = Panel(true);
    Open(again);
    EXPECT_TRUE(again.LevelCheck);
    EXPECT_EQ(player.PlayerId_Quick.size(), 16u);
    EXPECT_EQ(again.MyScores[0], "1");
    ASSERT_FALSE(again.rows.empty());
    // Index 2 is the level column, as in the Arcade panel, and the Quick board leaves it blank.
    // The rate at index 4 gets a percent sign.
    EXPECT_EQ(again.rows[0].texts[2], "");
    EXPECT_EQ(again.rows[0].texts[4], "12%");
}

TEST_F(PanelTest, AFailureShowsTheFailureTextAndTheNextOpeningTriesAgain) {
    BackendConfig config = *TheServer().config;
    config.apiHost = "127.0.0.1:1";
    Use(config);
    player.BSLevel = 20;
    RankingPanel& panel = Panel(false);
    Open(panel);
    EXPECT_FALSE(panel.NetworkSuccess);
    // False keeps the failed opening from being taken for a loaded list.
    EXPECT_FALSE(panel.RankingLoading);
    EXPECT_TRUE(panel.messageShown[RankingPanel::kFailure]);
    EXPECT_FALSE(panel.messageShown[RankingPanel::kLoading]);
    EXPECT_EQ(panel.failureText.rfind("Error:", 0), 0u) << panel.failureText;
    EXPECT_FALSE(panel.gridShown);

    // The server is back: the next opening uploads and lists.
    BackendSettings settings;
    settings.startLocalServer = false;
    // Changes the backend without calling Use, which would destroy the world and the panel with
    // it.
    Backend::Use(settings, *TheServer().config);
    // The existing controller still holds the old address and has to take over the new settings
    // before the next request.
    board->ncmbRestController->ApplyBackendSettings();
    Open(panel);
    EXPECT_TRUE(panel.NetworkSuccess) << panel.failureText;
    EXPECT_TRUE(panel.RankingLoading);
    EXPECT_TRUE(panel.gridShown);
    EXPECT_FALSE(panel.messageShown[RankingPanel::kFailure]);
    EXPECT_EQ(player.PlayerId.size(), 16u);
}

TEST_F(LoopbackTest, TheScoreBoardSavesListsCountsAndMarksTheLastSavedRecord) {
    // A backend on this machine counts as reachable without any network interface.
    QuickRanking& board = engine::GameObject::Create("QuickRanking").AddComponent<QuickRanking>();
    ASSERT_EQ(QuickRanking::Instance.Get(), &board);
    EXPECT_TRUE(board.CheckNCMBValid());
    EXPECT_EQ(board.GetRankingByText(), "No Ranking Data");
    // Starts an operation with a callback that sets a flag, then pumps frames until the flag is
    // set. False means the callback did not come in time.
    auto wait = [&](auto start) {
        bool done = false;
        start([&] { done = true; });
        return Pump([&] { return done; });
    };
    // The server is shared by the program's tests: count from here, list the top two.
    board.count = 2;
    ASSERT_TRUE(wait([&](auto cb) { board.FetchPlayerCount(cb); }));
    // The starting point for the count, since other tests may have saved records before.
    const int before = board.PlayerCount();
    ASSERT_TRUE(wait([&](auto cb) { board.SaveRanking("Low", 5, cb); }));
    // An empty name is accepted and listed as "No Name".
    ASSERT_TRUE(wait([&](auto cb) { board.SaveRanking("", 70, cb); }));
    // A copy, so that the save with score 0 can be shown to leave the id alone.
    const std::string mine = board.currentObjectid;
    EXPECT_EQ(mine.size(), 16u);
    ASSERT_TRUE(wait([&](auto cb) { board.SaveRanking("Zero", 0, cb); }));  // nothing is sent
    EXPECT_EQ(board.currentObjectid, mine);
    ASSERT_TRUE(wait([&](auto cb) { board.FetchPlayerCount(cb); }));
    // Two and not three: the score of 0 was not sent, although its callback still ran.
    EXPECT_EQ(board.PlayerCount(), before + 2);

    ASSERT_TRUE(board.IsRankingDataValid());
    ASSERT_EQ(board.GetRanking().size(), 2u);
    EXPECT_EQ(board.GetRanking()[0].name, "No Name");
    EXPECT_EQ(board.GetRanking()[0].rankNum, 1);
    EXPECT_EQ(board.GetRanking()[1].score, 5);
    // The red line is the record saved last, found by its id and not by its name. Names and scores
    // are padded to ten characters, so "Low" is followed by seven spaces.
    EXPECT_EQ(board.GetRankingByText(), "<color=red> 1: \tNo Name   : \t70        </color> \n 2: \tLow       : \t5         \n");

    // A second copy removes itself; the holder keeps its flags.
    engine::GameObject::Create("QuickRanking").AddComponent<QuickRanking>();
    // The second copy needs a frame to remove itself, and Instance must still point to the first
    // one afterwards.
    driver->Step();
    EXPECT_EQ(QuickRanking::Instance.Get(), &board);
    NCMBManagerRE& holder = engine::GameObject::Create("NCMBManagerRE").AddComponent<NCMBManagerRE>();
    EXPECT_TRUE(holder.initFlag);
    EXPECT_TRUE(holder.CheckSettingNetwork());
}

TEST_F(LoopbackTest, TheScoreBoardKeepsItsListWhenTheBackendFails) {
    QuickRanking& board = engine::GameObject::Create("QuickRanking").AddComponent<QuickRanking>();
    bool done = false;
    // The score of 1 stays below the 5 and 70 of the test above, so it cannot push them out of the
    // top two on the shared server.
    board.SaveRanking("Kept", 1, [&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    const std::size_t listed = board.GetRanking().size();
    // At least one row is needed, or keeping the list could not be told from having none.
    ASSERT_GE(listed, 1u);
    BackendConfig config = *TheServer().config;
    config.apiHost = "127.0.0.1:1";
    Backend::Use(BackendSettings{}, config);
    done = false;
    board.FetchRanking([&] { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    // The failure marks the data as invalid but leaves the old rows in place. The text goes by the
    // mark, so it says there is no data while GetRanking still returns the rows.
    EXPECT_FALSE(board.IsRankingDataValid());
    EXPECT_EQ(board.GetRanking().size(), listed);
    EXPECT_EQ(board.GetRankingByText(), "No Ranking Data");
}

}  // namespace
