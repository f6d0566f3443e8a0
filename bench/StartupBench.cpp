// Start-up: from launching the game to its first title frame drawn in the window, measured from
// outside over several launches. Needs a display (bench/run starts one under xvfb-run).
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Target.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kLaunches = 9;

std::int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The steady clock reading the journal gives for the first frame; 0 when it has none.
std::int64_t FirstFrameMicros(const fs::path& journal) {
    std::ifstream in(journal);
    const std::string key = "\"steady_us\":";
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"first_frame\"") == std::string::npos) continue;
        const std::size_t at = line.find(key);
        if (at != std::string::npos) return std::strtoll(line.c_str() + at + key.size(), nullptr, 10);
    }
    return 0;
}

struct Launch {
    double firstFrame = 0;  // seconds from the launch to the first frame, 0 when there was none
    double exited = 0;      // seconds from the launch to the process's end
};

Launch Run(const fs::path& game, const fs::path& userDir, const fs::path& journal) {
    fs::remove(journal);
    std::vector<std::string> args = {game.string(), "--journal", journal.string(), "--userdir", userDir.string(),
                                     "--mute",      "--seconds", "0.05",           "--window",  "540x960"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Launch launch;
    const std::int64_t start = SteadyMicros();
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return launch;
    int status = 0;
    waitpid(pid, &status, 0);
    launch.exited = static_cast<double>(SteadyMicros() - start) * 1e-6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return launch;
    const std::int64_t first = FirstFrameMicros(journal);
    if (first > 0) launch.firstFrame = static_cast<double>(first - start) * 1e-6;
    return launch;
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs a display (bench/run starts one with xvfb-run)\n");
        return 1;
    }
    // The game as built, linked into a folder of its own: no ranking server beside it to start,
    // and the checkout's data.
    std::string dir = (fs::temp_directory_path() / "zintra-startup-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = dir;
    const fs::path game = folder / "zintra";
    std::error_code ec;
    fs::create_hard_link(ZINTRA_GAME_BINARY, game, ec);
    if (ec) fs::copy_file(ZINTRA_GAME_BINARY, game, ec);
    if (ec) {
        std::fprintf(stderr, "cannot place the game in %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (!std::getenv("ZINTRA_DATA_DIR")) ::setenv("ZINTRA_DATA_DIR", ZINTRA_CHECKOUT_DATA, 1);
    const fs::path userDir = folder / "user";
    fs::create_directories(userDir);

    // The first launch makes the record; the others start as a returning player does.
    const Launch first = Run(game, userDir, folder / "journal.jsonl");
    std::vector<double> starts, exits;
    for (int i = 0; i < kLaunches; ++i) {
        const Launch l = Run(game, userDir, folder / "journal.jsonl");
        if (l.firstFrame <= 0) {
            std::fprintf(stderr, "launch %d drew no first frame (see the game's log)\n", i + 1);
            fs::remove_all(folder);
            return 1;
        }
        starts.push_back(l.firstFrame);
        exits.push_back(l.exited);
    }
    std::sort(starts.begin(), starts.end());
    std::sort(exits.begin(), exits.end());
    const double median = starts[starts.size() / 2];
    std::printf("Launch to the first title frame in a 540x960 window: first launch %.3f s; then median %.3f s, "
                "fastest %.3f s, slowest %.3f s of %d; to the process's end after 3 frames, median %.3f s\n",
                first.firstFrame, median, starts.front(), starts.back(), kLaunches, exits[exits.size() / 2]);
    bench::Target("startup_to_first_title_frame_s", median, "s", bench::Goal::AtMost, 0.25);
    fs::remove_all(folder);
    return 0;
}
