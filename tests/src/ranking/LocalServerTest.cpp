// The game starts the server of this machine when the settings point here and nothing answers.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/LocalServer.h"
#include "ranking/RankingPanel.h"
#include "save/PlayerData.h"
#include "src/ranking/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// Finds a port by letting the system choose one: bind with port 0, read the number back, and close
// the socket so that the server can bind it.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero the structure, so sin_port is 0, which asks the system for a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order and has to be turned into the order of the host.
    return ntohs(address.sin_port);
}

using Child = ranking_test::ServerProcess;

TEST(LocalServer, HostsAndPorts) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool local;
    } cases[] = {
        {"127.0.0.1:47443", "127.0.0.1", 47443, true}, {"[::1]:443", "::1", 443, true},
        {"localhost:8443", "localhost", 8443, true},   {"mbaas.example.com:443", "mbaas.example.com", 443, false},
        {"10.0.0.2:99999", "10.0.0.2", 0, false},       {"127.0.0.1", "127.0.0.1", 0, true},
    };
    // The table covers the edges: brackets around an IPv6 address are removed, a port above 65535
    // such as 99999 becomes 0 with the host kept, and a text without a port gives 0 too.
    for (const Case& c : cases) {
        const LocalServer::HostPort hp = LocalServer::ParseHostPort(c.text);
        EXPECT_EQ(hp.host, c.host) << c.text;
        EXPECT_EQ(hp.port, c.port) << c.text;
        EXPECT_EQ(LocalServer::IsThisMachine(hp.host), c.local) << c.text;
    }
}

TEST(LocalServer, StartsOnceWhenTheSettingsPointHereAndNothingAnswers) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/zintra-launch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    BackendSettings settings;
    settings.backendFile = (dir / "server" / "backend.json").string();
    settings.localListen = "127.0.0.1:" + std::to_string(FreePort());

    // Switched off, the start is refused first, even though the address is local and nothing
    // answers there.
    settings.startLocalServer = false;
    Backend::Use(settings, std::nullopt);
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE), LocalServer::Outcome::Disabled);

    settings.startLocalServer = true;
    // A configuration that names another host wins over localListen, so no server is started for
    // it.
    Backend::Use(settings, BackendConfig{"mbaas.example.com:443", "a", "c", ""});
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE), LocalServer::Outcome::NotLocal);

    // Without a configuration the address to listen on comes from localListen.
    Backend::Use(settings, std::nullopt);
    // Created before the start and filled through the pointer below, so its destructor stops the
    // process and removes the folder even when a later check returns early.
    Child started{0, dir};
    EXPECT_EQ(LocalServer::EnsureRunning(10, ZINTRA_SERVER_EXE, &started.pid), LocalServer::Outcome::Started);
    ASSERT_GT(started.pid, 0);
    // The game now reads the file the server wrote: this address and fresh keys.
    ASSERT_TRUE(Backend::Config().has_value());
    EXPECT_EQ(Backend::Config()->apiHost, settings.localListen);
    // The key was made by the server and has 64 characters, so it cannot be one of the short ones
    // used above.
    EXPECT_EQ(Backend::Config()->clientKey.size(), 64u);
    EXPECT_TRUE(fs::exists(Backend::Config()->caFile));
    // The folder holds the keys, so no permission bit may be set for other users.
    EXPECT_EQ(fs::status(dir / "server").permissions() & fs::perms::others_all, fs::perms::none);

    // Stays 0 when no process is started, which shows that the second call found the first server
    // and left it alone.
    int again = 0;
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE, &again), LocalServer::Outcome::AlreadyRunning);
    EXPECT_EQ(again, 0);
}

// The game's start path: a world with the leaderboard, and an Arcade ranking panel opened as soon as
// the server has been asked to start.
class BackgroundStart : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zintra-background-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // Handing the folder to the child makes its destructor remove the folder along with the
        // process.
        child.dir = pattern;
        settings.backendFile = (child.dir / "server" / "backend.json").string();
        settings.localListen = "127.0.0.1:" + std::to_string(FreePort());
        settings.timeoutSeconds = 5;
        Backend::Use(settings, std::nullopt);
    }

    // Opens the panel and steps frames until it has unlocked the UI again.
    RankingPanel& OpenPanel() {
        engine::GameObject& go = engine::GameObject::Create("Leaderboard");
        go.AddComponent<NCMBRest::NCMBRestController>();
        // The board and the panel work on the same player, so an id stored by the upload is
        // visible to the test and to the panel.
        go.AddComponent<LeaderboardManager>().playerRecord = [this]() -> PlayerData& { return player; };
        go.GetComponent<LeaderboardManager>()->savePlayerRecord = [] {};
        RankingPanel& panel = engine::GameObject::Create("RankingGroup").AddComponent<RankingPanel>();
        panel.playerRecord = [this]() -> PlayerData& { return player; };
        panel.lockUI = [this] { locked = true; };
        panel.unlockUI = [this] { locked = false; };
        panel.Set();
        panel.LoadData();
        // The server is a separate process, so the wait follows the real clock. The loop relies on
        // LoadData having locked the UI before it returns; otherwise it would end without a single
        // frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (locked && std::chrono::steady_clock::now() < end) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(locked) << "the panel never unlocked";
        return panel;
    }

    // Stopped after the world has closed its connections to it.
    Child child;
    engine::HeadlessDriver driver;
    BackendSettings settings;
    PlayerData player;
    bool locked = false;
};

TEST_F(BackgroundStart, TheStartReturnsAtOnceAndThePanelsFirstRequestFindsTheServer) {
    EXPECT_EQ(LocalServer::StartInBackground(10, ZINTRA_SERVER_EXE, &child.pid), LocalServer::Outcome::Starting);
    ASSERT_GT(child.pid, 0);
    EXPECT_FALSE(Backend::Config().has_value()) << "the start did not wait for the server's file";
    player.PlayerName = "EarlyBird";
    // A best of level 12 is high enough to be uploaded, so the panel sends a request before it
    // asks for the list.
    player.BSLevel = 12;
    player.BS_Time = 321;
    player.BS_Rate = 45;
    RankingPanel& panel = OpenPanel();
    EXPECT_TRUE(panel.NetworkSuccess) << panel.failureText;
    EXPECT_FALSE(LocalServer::Starting());
    ASSERT_TRUE(Backend::Config().has_value());
    EXPECT_EQ(Backend::Config()->apiHost, settings.localListen);
    // The id is given by the server, so it proves that the upload arrived there.
    EXPECT_EQ(player.PlayerId.size(), 16u) << "uploaded to the server that came up";
    ASSERT_EQ(panel.rows.size(), 1u);
    EXPECT_EQ(panel.rows[0].texts[1], "EarlyBird");
    EXPECT_EQ(panel.MyScores[0], "1");
}

TEST_F(BackgroundStart, AServerThatNeverComesUpCostsTheStartNothingAndThePanelShowsTheFailure) {
    // A program that runs but never listens or writes its file.
    const fs::path silent = child.dir / "silent-server";
    // exec replaces the shell by sleep, so the pid handed out is the sleeping process itself and
    // the signal of the destructor reaches it directly.
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(silent, fs::perms::owner_all);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(LocalServer::StartInBackground(1.5, silent.string(), &child.pid), LocalServer::Outcome::Starting);
    // The bound has not passed on return, so the start did not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1500));
    EXPECT_TRUE(LocalServer::Starting());
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(child.pid, 0), 0) << "the program is still running";

    player.BSLevel = 20;
    // The panel's request waits for the start to end. The bound of 1.5 s is well within the 10 s
    // that OpenPanel allows, so the failure arrives before the helper gives up.
    RankingPanel& panel = OpenPanel();
    EXPECT_FALSE(LocalServer::Starting());
    EXPECT_FALSE(panel.NetworkSuccess);
    EXPECT_TRUE(panel.messageShown[RankingPanel::kFailure]);
    EXPECT_EQ(panel.failureText.rfind("Error:", 0), 0u) << panel.failureText;
    EXPECT_FALSE(panel.RankingLoading) << "the next opening tries again";
}

TEST_F(BackgroundStart, AServerThatExitsEndsTheWaitBeforeTheBound) {
    const auto asked = std::chrono::steady_clock::now();
    // The program exits at once while the bound is 60 s. An end within 30 s therefore has to come
    // from noticing the exit and not from the bound.
    ASSERT_EQ(LocalServer::StartInBackground(60, "/bin/false", &child.pid), LocalServer::Outcome::Starting);
    player.BSLevel = 20;
    RankingPanel& panel = OpenPanel();
    // With 0 the destructor sends no signal, which matters because the number of a reaped process
    // may be given to another one.
    child.pid = 0;  // reaped by the wait
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30));
    EXPECT_TRUE(panel.messageShown[RankingPanel::kFailure]);
}

TEST(LocalServer, WithoutAProgramNothingStarts) {
    BackendSettings settings;
    settings.backendFile = "/nonexistent/zintra/backend.json";
    settings.localListen = "127.0.0.1:" + std::to_string(FreePort());
    Backend::Use(settings, std::nullopt);
    EXPECT_EQ(LocalServer::EnsureRunning(1, "/nonexistent/zintra-server"), LocalServer::Outcome::Failed);
}

}  // namespace
