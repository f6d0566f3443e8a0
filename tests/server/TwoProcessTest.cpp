// Two zintra-server processes on one PostgreSQL database serve one client: it creates its record
// through one and updates it through the other, as behind a load balancer.
#include "ServerTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace zserver::test {
namespace {

// A server process; its port is read from its first line of output.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

    bool Start(const std::vector<std::string>& args, const std::string& log) {
        int out[2];
        if (::pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its log goes to the test's folder: a server left behind by a crashed test must not hold
        // the test runner's output open.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            pid = -1;
            return false;
        }
        FILE* stream = ::fdopen(out[0], "r");
        char line[256] = {};
        bool ok = std::fgets(line, sizeof line, stream) != nullptr;
        std::fclose(stream);
        std::string text = ok ? line : "";
        if (text.rfind("listening on ", 0) != 0) return false;
        port = std::atoi(text.c_str() + text.rfind(':') + 1);
        return port > 0;
    }

    ~ServerProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

TEST(TwoProcesses, OneClientCreatesThroughOneAndUpdatesThroughTheOther) {
    std::string why;
    auto conninfo = FreshPostgres(why);
    if (!conninfo) GTEST_SKIP() << "PostgreSQL " << why;
    TempDir dir;
    std::string data = (dir.path / "data").string();
    // Both sign for the address of the balancer in front of them.
    auto args = [&] {
        return std::vector<std::string>{ZINTRA_SERVER_EXE, "--listen", "127.0.0.1:0", "--data", data, "--postgres", *conninfo,
                                        "--api-host", "127.0.0.1:8443", "--arcade-levels", "30"};
    };
    ServerProcess a, b;
    ASSERT_TRUE(a.Start(args(), (dir.path / "a.log").string()));
    ASSERT_TRUE(b.Start(args(), (dir.path / "b.log").string()));

    SignedClient client;
    client.settings = ReadSettings(data + "/backend.json");
    EXPECT_EQ(client.settings.apiHost, "127.0.0.1:8443");
    client.port = a.port;
    Reply created = client.Send("POST", "classes/Leaderboard", R"({"playerName":"Two","level":4,"rate":70,"time":250})");
    ASSERT_EQ(created.status, 201) << created.body;
    std::string id = created.body["objectId"];

    client.port = b.port;
    Reply updated = client.Send("PUT", "classes/Leaderboard/" + id, R"({"playerName":"Two","level":6,"rate":75,"time":420})");
    ASSERT_EQ(updated.status, 200) << updated.body;

    client.port = a.port;
    Reply list = client.Get("Leaderboard", "", "-level,time,-rate", 300);
    ASSERT_EQ(list.body["results"].size(), 1u) << list.body;
    EXPECT_EQ(list.body["results"][0]["objectId"], id);
    EXPECT_EQ(list.body["results"][0]["level"], 6);
}

}  // namespace
}  // namespace zserver::test
