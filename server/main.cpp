// zintra-server: the game's leaderboard backend over HTTPS.
#include "server/Server.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

// The game's data folder: the setting, the environment, or the nearest "data" above the program.
std::string FindGameData(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    if (const char* env = std::getenv("ZINTRA_DATA_DIR"); env && *env) return env;
    std::error_code error;
    fs::path at = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (int up = 0; up < 4 && !error && !at.empty(); ++up, at = at.parent_path())
        if (fs::exists(at / "data/catalogs/Levels.json")) return (at / "data").string();
    return "data";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The Zintra leaderboard server: the data-store protocol over HTTPS"};
    std::string listen, postgres, gameData;
    zserver::ServerOptions options;
    int arcadeLevels = 0;
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")->required();
    app.add_option("--data", options.dataDir, "folder of the store, the TLS certificate and backend.json")->required();
    app.add_option("--postgres", postgres, "a PostgreSQL connection string; without it the store is SQLite in the data folder");
    app.add_option("--api-host", options.apiHost, "host and port the clients write (behind a load balancer); default: --listen");
    app.add_option("--game-data", gameData, "the game's data folder, for the Arcade level count");
    app.add_option("--arcade-levels", arcadeLevels, "the Arcade level count, instead of reading the level catalog")->check(CLI::Range(1, 100000));
    app.add_option("--max-quick-seconds", options.limits.maxQuickSeconds, "the longest plausible Quick run")->check(CLI::PositiveNumber);
    app.add_option("--rate-burst", options.rateLimit.burst, "requests a client may send at once")->check(CLI::PositiveNumber);
    app.add_option("--rate-per-second", options.rateLimit.perSecond, "requests per second a client may keep up (0: no limit)")->check(CLI::NonNegativeNumber);
    app.add_option("--threads", options.threads, "request threads")->check(CLI::Range(1, 1024));
    CLI11_PARSE(app, argc, argv);
    // The log goes to stderr; stdout carries only the line that says where the server listens.
    spdlog::set_default_logger(spdlog::stderr_color_mt("zintra-server"));

    auto colon = listen.rfind(':');
    int port = -1;
    if (colon != std::string::npos && colon > 0) {
        try {
            std::size_t used = 0;
            port = std::stoi(listen.substr(colon + 1), &used);
            if (used != listen.size() - colon - 1) port = -1;
        } catch (const std::exception&) {
            port = -1;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "--listen needs HOST:PORT with a port from 0 to 65535, not \"%s\"\n", listen.c_str());
        return 2;
    }
    options.host = listen.substr(0, colon);
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = port;
    options.postgres = postgres;

    if (arcadeLevels > 0) {
        options.limits.arcadeLevels = arcadeLevels;
    } else {
        std::string catalog = FindGameData(gameData) + "/catalogs/Levels.json";
        auto count = zserver::ReadArcadeLevelCount(catalog);
        if (!count || *count <= 0) {
            std::fprintf(stderr, "cannot read the Arcade level count from %s; give --game-data or --arcade-levels\n",
                         catalog.c_str());
            return 2;
        }
        options.limits.arcadeLevels = *count;
    }

    // SIGINT and SIGTERM reach one thread that stops the server; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        zserver::Server server(options);
        int bound = server.Start();
        std::atomic<bool> served{false};
        std::thread waiter([&server, &served, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            // A signal that comes between the "listening" line and the start of serving must not be
            // lost (a stop before serving does nothing): wait until the server runs, then stop it.
            while (!served.load() && !server.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!served.load()) server.Stop();
        });
        std::printf("listening on %s:%d\n", options.host.c_str(), bound);
        std::fflush(stdout);
        server.Serve();
        served = true;
        // Served to the end without a signal: wake the waiter so it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return 1;
    }
    return 0;
}
