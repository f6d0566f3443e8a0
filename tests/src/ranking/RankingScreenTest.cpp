// The title's ranking screens on the real data, driven headless against the server on loopback: the
// name panel before the first ranking, the Arcade and Quick panels uploading and listing, competition
// ranks and the player's own row, the failure text, the back key, the pooled rows of a long list and
// sharing the panel of the selected mode.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlTransport.h"
#include "engine/render/RenderService.h"
#include "engine/net/RequestService.h"
#include "engine/ui/InputField.h"
#include "field/ZintraMaker.h"
#include "engine/ui/ScrollRect.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/RankingButton.h"
#include "ranking/RankingGroup.h"
#include "ranking/RankingNode.h"
#include "ranking/RankingPanel.h"
#include "ranking/SetRankingNameGroup.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "share/ShareButton_Ranking.h"
#include "src/ranking/LoopbackServer.h"
#include "src/title/TitleSceneFixture.h"
#include "title/ChangeNameGroup.h"
#include "title/ConfigButton.h"
#include "title/ConfigGroup.h"

namespace {

class RankingScreenTest : public TitleSceneFixture {
protected:
    // A server of each test's own: every test starts on an empty board.
    ranking_test::Server server;
    ranking_test::Server& TheServer() { return server; }

    void SetUp() override {
        TitleSceneFixture::SetUp();
        ASSERT_TRUE(TheServer().config.has_value()) << "zintra-server did not start";
        UseBackend(*TheServer().config);
    }

    void TearDown() override {
        ShareBridge::Set(nullptr);
        ScreenShare::SetCapturer(nullptr);
        // The world lets go of its connections, so the server stops at once when the test ends.
        driver.GetWorld().Service<engine::RequestService>().SetTransport(std::make_unique<engine::CurlTransport>(engine::CurlSettings{}));
    }

    static void UseBackend(const BackendConfig& config, double timeoutSeconds = 5) {
        BackendSettings settings;
        settings.startLocalServer = false;
        settings.timeoutSeconds = timeoutSeconds;
        Backend::Use(settings, config);
        if (LeaderboardManager::HasInstance()) LeaderboardManager::Instance().ncmbRestController->ApplyBackendSettings();
    }

    // A later entry of the title with the record as `edit` leaves it.
    void EnterWith(const std::function<void(PlayerData&)>& edit) {
        LaunchReady();
        Record().TutorialEnd = 1;
        edit(Record());
    }

    // Steps frames on the real clock (the answers come over the network) until `condition` holds.
    bool Pump(const std::function<bool()>& condition, double seconds = 8) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Taps the ranking button; when a panel opens, waits until it has loaded and unlocked the title.
    void TapRanking() {
        TapOn(Canvas().m_RankingButton->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Pump([] { return !UIManager_Title::Locked(); })) << "the title stays locked";
        driver.Step();
    }

    // Creates a record of its own on the board, as another player's upload would.
    void Seed(const std::string& name, int level, int time, int rate) {
        LeaderboardManager& board = LeaderboardManager::Instance();
        bool done = false;
        board.StartSequence([](engine::Sequence s, bool* flag) -> engine::Sequence {
            co_await std::move(s);
            *flag = true;
        }(board.PostScore(name, level, time, rate), &done));
        ASSERT_TRUE(Pump([&] { return done; }));
        Record().PlayerId.clear();
    }

    // Types a name into the name panel and confirms it.
    void ConfirmName(const std::string& name) {
        NamePanel().m_InputField->SetText(name);
        TapOn(*NamePanel().RegistButton);
        driver.Step();
    }

    // Stores a new name through the settings panel and closes it again.
    void ChangeNameInSettings(const std::string& name) {
        TapOn(Canvas().m_ConfigButton->GetGameObject());
        driver.Step();
        ChangeNameGroup& block = *Canvas().m_ConfigGroup->m_ChangeNameGroup;
        block.m_InputField->SetText(name);
        TapOn(*block.RegistButton);
        driver.Step();
        Back();
        ASSERT_TRUE(Shown(Canvas().m_StartLogoGroup));
    }

    RankingGroup& Arcade() { return *Canvas().m_RankingGroup; }
    RankingGroup& Quick() { return *Canvas().m_RankingGroup_Quick; }
    SetRankingNameGroup& NamePanel() { return *Canvas().m_SetRankingNameGroup; }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    // The rows the list shows, top to bottom, as "rank name".
    static std::vector<std::string> ShownRows(RankingGroup& panel) {
        std::vector<std::pair<int, std::string>> shown;
        for (std::size_t k = 0; k < panel.PooledRows().size(); ++k) {
            const RankingNode& node = *panel.PooledRows()[k];
            if (!node.GetGameObject().ActiveInHierarchy()) continue;
            shown.emplace_back(panel.PooledRowIndices()[k], node.textArray[0]->text + " " + node.textArray[1]->text);
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> out;
        for (auto& [index, text] : shown) out.push_back(text);
        return out;
    }
};

TEST_F(RankingScreenTest, TheFirstOpeningAsksForANameAndConfirmingItOpensTheBoardOfTheMode) {
    EnterWith([](PlayerData& p) {
        p.BSLevel = 14;
        p.BS_Time = 500;
        p.BS_Rate = 60;
    });
    TapRanking();
    ASSERT_TRUE(Shown(Canvas().m_SetRankingNameGroup));
    EXPECT_FALSE(Shown(Canvas().m_RankingGroup));
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_EQ(NamePanel().m_InputField->GetText(), "NoName");

    // Cancelling (the back key here) returns to the start screen and confirms nothing.
    Back();
    EXPECT_FALSE(Shown(Canvas().m_SetRankingNameGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_EQ(Record().FirstSetName, 0);

    // A rejected name keeps the panel open with its message; a long one is cut to 12 and opens the board.
    TapRanking();
    ConfirmName("shit happens");
    EXPECT_TRUE(Shown(NamePanel().ErrorText));
    EXPECT_TRUE(Shown(Canvas().m_SetRankingNameGroup));
    EXPECT_FALSE(UIManager_Title::Locked());
    EXPECT_EQ(Record().PlayerName, "NoName");
    EXPECT_EQ(Record().FirstSetName, 0);

    ConfirmName("ThirteenChars");
    EXPECT_FALSE(Shown(Canvas().m_SetRankingNameGroup));
    ASSERT_TRUE(Shown(Canvas().m_RankingGroup));
    ASSERT_TRUE(Pump([] { return !UIManager_Title::Locked(); }));
    driver.Step();
    EXPECT_EQ(Record().PlayerName, "ThirteenChar");
    EXPECT_EQ(Record().FirstSetName, 1);
    EXPECT_EQ(StoredRecord().FirstSetName, 1) << "the confirmed name is saved";
    // Uploaded under the new name (level 14 qualifies), listed, and found as the player's own row.
    EXPECT_EQ(Record().PlayerId.size(), 16u);
    EXPECT_EQ(ShownRows(Arcade()), std::vector<std::string>{"1 ThirteenChar"});
    EXPECT_EQ(TextOf(Arcade().MyScores[0]), "1");
    EXPECT_EQ(TextOf(Arcade().MyScores[1]), "ThirteenChar");
    EXPECT_EQ(TextOf(Arcade().MyScores[2]), "14");
    EXPECT_EQ(Arcade().PooledRows()[0]->Frame->color, Arcade().PooledRows()[0]->MineColor);
    EXPECT_FALSE(Shown(Arcade().Texts[RankingPanel::kNotUploaded]));
    EXPECT_FALSE(Shown(Arcade().Texts[RankingPanel::kLoading]));

    // Closing brings the start screen back; the next opening skips the name panel.
    Back();
    EXPECT_FALSE(Shown(Canvas().m_RankingGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    TapRanking();
    EXPECT_TRUE(Shown(Canvas().m_RankingGroup));
    EXPECT_FALSE(Shown(Canvas().m_SetRankingNameGroup));
}

TEST_F(RankingScreenTest, EscapeWhileTypingTheNameOnlyEndsTheTyping) {
    EnterWith([](PlayerData&) {});
    TapRanking();
    engine::InputField& field = *NamePanel().m_InputField;
    TapOn(field.GetGameObject());
    driver.Step();
    ASSERT_TRUE(field.IsFocused());
    Back();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(Shown(Canvas().m_SetRankingNameGroup)) << "the name panel stays open";
    driver.Step();
    Back();
    EXPECT_FALSE(Shown(Canvas().m_SetRankingNameGroup)) << "the next press closes it";
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
}

TEST_F(RankingScreenTest, AnEmptyNameIsConfirmedAsNoNameAndQuickModeOpensTheQuickBoard) {
    EnterWith([](PlayerData& p) {
        p.SelectMode = 1;
        p.BS_Time_Quick = 212.5f;
        p.BS_Rate_Quick = 33;
    });
    TapRanking();
    ASSERT_TRUE(Shown(Canvas().m_SetRankingNameGroup));
    ConfirmName("");
    ASSERT_TRUE(Shown(Canvas().m_RankingGroup_Quick));
    EXPECT_FALSE(Shown(Canvas().m_RankingGroup));
    ASSERT_TRUE(Pump([] { return !UIManager_Title::Locked(); }));
    driver.Step();
    EXPECT_EQ(Record().PlayerName, "NoName");
    EXPECT_EQ(Record().PlayerId_Quick.size(), 16u);
    EXPECT_TRUE(Record().PlayerId.empty());
    EXPECT_EQ(ShownRows(Quick()), std::vector<std::string>{"1 NoName"});
    EXPECT_EQ(TextOf(Quick().MyScores[0]), "1");
    EXPECT_FALSE(Shown(Quick().MyScores[2])) << "the Quick board has no level";
    EXPECT_FALSE(Shown(Quick().PooledRows()[0]->textArray[2]));
    EXPECT_EQ(TextOf(Quick().MyScores[4]), "33%");
}

TEST_F(RankingScreenTest, EqualRecordsShareARankAndThePlayerIsFoundByEqualValues) {
    Seed("First", 9, 100, 80);
    Seed("TieA", 9, 110, 90);
    Seed("TieB", 9, 110, 90);
    Seed("Fourth", 8, 50, 99);
    // Level 9 is below the upload threshold: nothing of the player's is sent, yet the player's best
    // equals the tied records, so the player's rank is theirs.
    EnterWith([](PlayerData& p) {
        p.FirstSetName = 1;
        p.PlayerName = "Me";
        p.BSLevel = 9;
        p.BS_Time = 110;
        p.BS_Rate = 90;
    });
    TapRanking();
    ASSERT_TRUE(Shown(Canvas().m_RankingGroup));
    EXPECT_EQ(ShownRows(Arcade()), (std::vector<std::string>{"1 First", "2 TieA", "2 TieB", "4 Fourth"}));
    EXPECT_EQ(TextOf(Arcade().MyScores[0]), "2");
    EXPECT_TRUE(Record().PlayerId.empty()) << "nothing uploaded";
    EXPECT_TRUE(Shown(Arcade().Texts[RankingPanel::kNotUploaded]));
    EXPECT_EQ(TextOf(Arcade().Texts[RankingPanel::kNotUploaded]), "Reach level 10 to put your best on the board");
    // The own row is the last equal record, the one the rank comes from.
    for (std::size_t k = 0; k < 4; ++k) {
        const RankingNode& node = *Arcade().PooledRows()[k];
        const bool mine = Arcade().PooledRowIndices()[k] == 2;
        EXPECT_EQ(node.Frame->color, mine ? node.MineColor : node.OtherColor) << k;
    }
    const RankingNode& row = *Arcade().PooledRows()[0];
    EXPECT_EQ(row.textArray[2]->text, "9");
    EXPECT_EQ(row.textArray[3]->text, ZintraMaker::FormatTime(100));
    EXPECT_EQ(row.textArray[4]->text, "80%");

    // Reopening shows the kept list without asking the server, with "-" as the rank until a load.
    Back();
    ASSERT_FALSE(Shown(Canvas().m_RankingGroup));
    UseBackend(BackendConfig{"127.0.0.1:1", "a", "c", ""});
    TapRanking();
    EXPECT_EQ(ShownRows(Arcade()).size(), 4u);
    EXPECT_EQ(TextOf(Arcade().MyScores[0]), "-");
    EXPECT_FALSE(Shown(Arcade().Texts[RankingPanel::kFailure]));
}

// A loopback port that takes connections and never answers.
struct SilentPort {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(fd); }
};

TEST_F(RankingScreenTest, AServerThatDoesNotAnswerShowsTheFailureTextAndTheNextOpeningTriesAgain) {
    SilentPort silent;
    BackendConfig config = *TheServer().config;
    config.apiHost = "127.0.0.1:" + std::to_string(silent.port);
    UseBackend(config, 0.5);
    EnterWith([](PlayerData& p) {
        p.FirstSetName = 1;
        p.BSLevel = 20;
    });
    TapOn(Canvas().m_RankingButton->GetGameObject());
    driver.Step();
    EXPECT_TRUE(UIManager_Title::Locked());
    EXPECT_TRUE(Shown(Arcade().Texts[RankingPanel::kLoading]));
    // The back key does nothing while the panel is loading.
    Back();
    EXPECT_TRUE(Shown(Canvas().m_RankingGroup));
    ASSERT_TRUE(Pump([] { return !UIManager_Title::Locked(); }));
    driver.Step();
    EXPECT_TRUE(Shown(Arcade().Texts[RankingPanel::kFailure]));
    EXPECT_EQ(TextOf(Arcade().Texts[RankingPanel::kFailure]).rfind("Error:", 0), 0u);
    EXPECT_GT(TextOf(Arcade().Texts[RankingPanel::kFailure]).size(), 6u);
    for (auto message : {RankingPanel::kLoading, RankingPanel::kNoData, RankingPanel::kNotUploaded})
        EXPECT_FALSE(Shown(Arcade().Texts[message])) << message;
    EXPECT_FALSE(Shown(Arcade().GridParent));
    EXPECT_EQ(TextOf(Arcade().MyScores[0]), "-");

    Back();
    EXPECT_FALSE(Shown(Canvas().m_RankingGroup));
    UseBackend(*TheServer().config);
    TapRanking();
    EXPECT_FALSE(Shown(Arcade().Texts[RankingPanel::kFailure]));
    EXPECT_TRUE(Shown(Arcade().GridParent));
    EXPECT_EQ(ShownRows(Arcade()).size(), 1u);

    // A name change makes the board upload again; when that fails, the earlier rows go with it.
    Back();
    ChangeNameInSettings("Renamed");
    UseBackend(config, 0.5);
    TapRanking();
    EXPECT_TRUE(Shown(Arcade().Texts[RankingPanel::kFailure]));
    EXPECT_FALSE(Shown(Arcade().GridParent));
    EXPECT_TRUE(Arcade().Panel().rows.empty());
}

TEST_F(RankingScreenTest, AnEmptyBoardSaysSoAndANameChangeMakesTheArcadeBoardLoadAgain) {
    EnterWith([](PlayerData& p) {
        p.FirstSetName = 1;
        p.BSLevel = 3;
    });
    TapRanking();
    EXPECT_TRUE(Shown(Arcade().Texts[RankingPanel::kNoData]));
    EXPECT_TRUE(Shown(Arcade().GridParent));
    EXPECT_TRUE(ShownRows(Arcade()).empty());
    Back();

    // A qualifying best and a new name in the settings: the next opening uploads under that name.
    Record().BSLevel = 11;
    ChangeNameInSettings("Renamed");
    TapRanking();
    EXPECT_EQ(ShownRows(Arcade()), std::vector<std::string>{"1 Renamed"});
}

TEST_F(RankingScreenTest, ALongListScrollsThroughAFewPooledRows) {
    EnterWith([](PlayerData& p) { p.FirstSetName = 1; });
    TapRanking();
    RankingGroup& panel = Arcade();
    // 300 rows as a list answer would leave them, the player's own the 250th.
    RankingPanel& state = panel.Panel();
    state.rows.clear();
    for (int i = 1; i <= 300; ++i) state.rows.push_back({{std::to_string(i), "P" + std::to_string(i), "5", "00:10:00", "1%"}});
    state.mineRow = 249;
    state.gridShown = true;
    ++state.revision;
    driver.Step();
    const std::size_t pooled = panel.PooledRows().size();
    EXPECT_LE(pooled, 16u) << "only the rows in view exist";
    EXPECT_GE(pooled, 10u);
    std::vector<std::string> top = ShownRows(panel);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), "1 P1");

    // The wheel over the list moves it down; the pooled rows follow.
    const engine::UiRect list = panel.GridParent->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    driver.PointerMove({list.x + list.width / 2, list.y + list.height / 2});
    driver.Scroll(-10);
    driver.Step(3);
    std::vector<std::string> moved = ShownRows(panel);
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(moved.front(), "1 P1");

    // A drag upwards on a row moves the list on as well (the rows leave touches to the list).
    const std::string beforeDrag = moved.front();
    const engine::Vector2 from{list.x + list.width / 2, list.y + list.height / 3};
    driver.PointerDown(from);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
        driver.PointerMove({from.x, from.y + 60.0f * static_cast<float>(i)});
        driver.Step();
    }
    driver.PointerUp({from.x, from.y + 360});
    driver.Step(3);
    ASSERT_FALSE(ShownRows(panel).empty());
    EXPECT_NE(ShownRows(panel).front(), beforeDrag);

    // To the end: the last rows, the player's highlighted, and still no more nodes.
    auto* scroll = panel.GetGameObject().GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0);
    driver.Step(2);
    std::vector<std::string> bottom = ShownRows(panel);
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(bottom.back(), "300 P300");
    EXPECT_EQ(panel.PooledRows().size(), pooled);
    int highlighted = 0;
    for (std::size_t k = 0; k < pooled; ++k) {
        const RankingNode& node = *panel.PooledRows()[k];
        if (!node.GetGameObject().ActiveInHierarchy()) continue;
        const bool mine = panel.PooledRowIndices()[k] == 249;
        highlighted += mine;
        EXPECT_EQ(node.Frame->color, mine ? node.MineColor : node.OtherColor) << panel.PooledRowIndices()[k];
    }
    EXPECT_EQ(highlighted, 0) << "row 250 is not in view at the end of the list";
}

// What the share bridge saw of the two panels when it was handed the picture.
struct SeenPanels {
    bool arcadeCaption, arcadeButtons, quickCaption, quickShown;
};

TEST_F(RankingScreenTest, TheShareTakesTheQuickBoardInMode1AndTheArcadeBoardOtherwise) {
    class Bridge : public ShareBridge {
    public:
        std::function<void()> look;
        std::string Share(const std::string&, const std::string&, const std::string&) override {
            look();
            return "Picture saved";
        }
    };
    std::vector<SeenPanels> seen;
    auto bridge = std::make_unique<Bridge>();
    bridge->look = [&] {
        seen.push_back({Shown(Arcade().SSShowGroup), Shown(Arcade().SSHideGroup), Shown(Quick().SSShowGroup),
                        Shown(Canvas().m_RankingGroup_Quick)});
    };
    ShareBridge::Set(std::move(bridge));
    EnterWith([](PlayerData& p) { p.FirstSetName = 1; });
    // Mode 2 has no ranking button; a record that says 2 while the Arcade board is open shares that board.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        seen.clear();
        Record().SelectMode = mode == 1 ? 1 : 0;
        TapRanking();
        Record().SelectMode = mode;
        RankingGroup& open = mode == 1 ? Quick() : Arcade();
        ASSERT_TRUE(Shown(&open.GetGameObject()));
        TapOn(open.m_ShareButton->GetGameObject());
        driver.Step();
        EXPECT_TRUE(UIManager_Title::Locked());
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, ScreenShare::kWaitBound + 1));
        ASSERT_EQ(seen.size(), 1u);
        if (mode == 1) {
            EXPECT_TRUE(seen[0].quickShown);
            EXPECT_TRUE(seen[0].quickCaption);
        } else {
            EXPECT_TRUE(seen[0].arcadeCaption);
            EXPECT_FALSE(seen[0].arcadeButtons) << "the buttons stay out of the picture";
            EXPECT_FALSE(seen[0].quickShown);
        }
        EXPECT_FALSE(Shown(open.SSShowGroup));
        EXPECT_TRUE(Shown(open.SSHideGroup));
        EXPECT_EQ(TextOf(open.text_notice), "Picture saved");
        Record().SelectMode = mode == 1 ? 1 : 0;
        Back();
        ASSERT_TRUE(Shown(Canvas().m_StartLogoGroup));
    }
}

// Pictures of the ranking screens for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(RankingScreenTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the ranking pictures";
    const char* names[] = {"Aurora", "Kestrel", "Mika", "Nova", "ThirteenChar", "Juniper", "Orion", "Pixel",
                           "Quill", "Rook", "Sable", "Tamsin", "Umber", "Vesper", "Wren"};
    int level = 30;
    for (const char* name : names) {
        Seed(name, level, 900 - level * 10, 40 + level);
        if (level != 26 || std::string(name) == "Juniper") --level;  // two equal records share a rank
    }
    EnterWith([](PlayerData& p) {
        p.PlayerName = "Juniper";
        p.BSLevel = 25;
        p.BS_Time = 650;
        p.BS_Rate = 65;
        p.BS_Time_Quick = 218.37f;
        p.BS_Rate_Quick = 71;
    });
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    const auto shot = [&](const char* name) {
        driver.RunSeconds(0.3);
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/title_" + name + ".png", 1080, 1920));
    };
    TapRanking();
    shot("ranking_name");
    TapOn(*NamePanel().RegistButton);
    ASSERT_TRUE(Pump([] { return !UIManager_Title::Locked(); }));
    shot("ranking_arcade");
    Arcade().SSUI();
    shot("ranking_arcade_picture");
    Arcade().EndSSUI();
    Back();
    Record().SelectMode = 1;
    TapRanking();
    shot("ranking_quick");
    Back();
    Record().SelectMode = 0;
    Arcade().Panel().RankingLoading = false;
    UseBackend(BackendConfig{"127.0.0.1:1", "a", "c", ""});
    TapRanking();
    shot("ranking_failure");
}

}  // namespace
