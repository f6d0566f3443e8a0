// The leaderboard server of the build tree, started once per test program on a free loopback port
// in a temporary data folder, for the tests that upload and list over HTTPS.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ranking/BackendSettings.h"

extern char** environ;

namespace ranking_test {

namespace fs = std::filesystem;

// A server process a test started and its folder: stopped, reaped and removed whatever the checks find.
struct ServerProcess {
    pid_t pid = 0;
    fs::path dir;
    ~ServerProcess() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            // A stop that reaches the server before it serves is lost, so after a while it is killed.
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) ::usleep(10000);
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// A server in a temporary data folder; its port from its first line. TheServer() is one for the
// whole program.
struct Server : ServerProcess {
    std::optional<BackendConfig> config;

    Server() {
        char pattern[] = "/tmp/zintra-ranking-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        dir = pattern;
        const std::string data = (dir / "data").string();
        std::vector<std::string> args{ZINTRA_SERVER_EXE, "--listen",        "127.0.0.1:0", "--data", data,
                                      "--arcade-levels", "50", "--rate-per-second", "0"};
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its log goes to the test's folder: a server left behind by a crashed test must not hold
        // the test runner's output open.
        const std::string log = (dir / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        FILE* stream = ::fdopen(out[0], "r");
        char line[256] = {};
        const bool ok = rc == 0 && std::fgets(line, sizeof line, stream) != nullptr;
        std::fclose(stream);
        if (!ok || std::string(line).rfind("listening on ", 0) != 0) return;
        std::string why;
        config = Backend::ReadConfig(data + "/backend.json", why);
    }
};

inline Server& TheServer() {
    static Server server;
    return server;
}

}  // namespace ranking_test
