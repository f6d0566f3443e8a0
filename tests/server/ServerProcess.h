// A zintra-server process of a test, spawned from the built program; its port is read from its
// first line of output, and it is stopped with SIGTERM when the test lets it go.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zserver::test {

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

    // Sends SIGTERM and waits at most `seconds` for the process to end; false when it is still there.
    bool StopWithin(double seconds) {
        if (pid <= 0) return true;
        ::kill(pid, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pid = -1;
        return true;
    }

    ~ServerProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

}  // namespace zserver::test
