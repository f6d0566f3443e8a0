// The game starts the server of this machine when the settings point here and nothing answers.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ranking/LocalServer.h"

namespace {

namespace fs = std::filesystem;

int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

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
    for (const Case& c : cases) {
        const LocalServer::HostPort hp = LocalServer::ParseHostPort(c.text);
        EXPECT_EQ(hp.host, c.host) << c.text;
        EXPECT_EQ(hp.port, c.port) << c.text;
        EXPECT_EQ(LocalServer::IsThisMachine(hp.host), c.local) << c.text;
    }
}

TEST(LocalServer, StartsOnceWhenTheSettingsPointHereAndNothingAnswers) {
    char pattern[] = "/tmp/zintra-launch-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    BackendSettings settings;
    settings.backendFile = (dir / "server" / "backend.json").string();
    settings.localListen = "127.0.0.1:" + std::to_string(FreePort());

    settings.startLocalServer = false;
    Backend::Use(settings, std::nullopt);
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE), LocalServer::Outcome::Disabled);

    settings.startLocalServer = true;
    Backend::Use(settings, BackendConfig{"mbaas.example.com:443", "a", "c", ""});
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE), LocalServer::Outcome::NotLocal);

    Backend::Use(settings, std::nullopt);
    // The started server is stopped and its folder removed whatever the checks find.
    struct Started {
        int pid = 0;
        fs::path dir;
        ~Started() {
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                int status = 0;
                ::waitpid(pid, &status, 0);
            }
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } started{0, dir};
    EXPECT_EQ(LocalServer::EnsureRunning(10, ZINTRA_SERVER_EXE, &started.pid), LocalServer::Outcome::Started);
    ASSERT_GT(started.pid, 0);
    // The game now reads the file the server wrote: this address and fresh keys.
    ASSERT_TRUE(Backend::Config().has_value());
    EXPECT_EQ(Backend::Config()->apiHost, settings.localListen);
    EXPECT_EQ(Backend::Config()->clientKey.size(), 64u);
    EXPECT_TRUE(fs::exists(Backend::Config()->caFile));
    EXPECT_EQ(fs::status(dir / "server").permissions() & fs::perms::others_all, fs::perms::none);

    int again = 0;
    EXPECT_EQ(LocalServer::EnsureRunning(5, ZINTRA_SERVER_EXE, &again), LocalServer::Outcome::AlreadyRunning);
    EXPECT_EQ(again, 0);
}

TEST(LocalServer, WithoutAProgramNothingStarts) {
    BackendSettings settings;
    settings.backendFile = "/nonexistent/zintra/backend.json";
    settings.localListen = "127.0.0.1:" + std::to_string(FreePort());
    Backend::Use(settings, std::nullopt);
    EXPECT_EQ(LocalServer::EnsureRunning(1, "/nonexistent/zintra-server"), LocalServer::Outcome::Failed);
}

}  // namespace
