// Helpers of the server tests: a temporary folder, a server on loopback, a client that signs its
// requests the way the game's client does, and the throwaway PostgreSQL of the test run.
#pragma once

#include "server/Server.h"
#include "server/Signature.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zserver::test {

struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

// The client side of the protocol: the game's URL escaping, timestamp and signature headers.
std::string EscapeForUrl(std::string_view text);

struct Reply {
    int status = 0;  // 0: no HTTP answer
    nlohmann::json body;
};

struct SignedClient {
    Settings settings;
    int port = 0;               // where to connect (the signed host is settings.apiHost)
    long timestampOffset = 0;   // seconds added to the current time
    std::optional<std::string> timestampOverride;  // sent and signed instead of the current time
    std::optional<std::string> signatureOverride;

    // `path` follows the API version ("classes/Leaderboard"); `query` is the escaped query
    // without "?", signed as the game signs it.
    Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& query = "") const;
    Reply Get(const std::string& className, const std::string& where = "", const std::string& order = "", int limit = 0) const;
};

// A libpq connection string to a fresh schema of the test run's PostgreSQL, or nothing with the
// reason in `why` when PostgreSQL is not there.
std::optional<std::string> FreshPostgres(std::string& why);

enum class Engine { Sqlite, Postgres };
inline const char* EngineName(Engine e) { return e == Engine::Sqlite ? "Sqlite" : "Postgres"; }

// A server on 127.0.0.1 with its own data folder, serving in the background.
struct RunningServer {
    TempDir dir;
    std::unique_ptr<Server> server;
    int port = 0;
    SignedClient client;
    std::string skipReason;

    // False, with the reason in skipReason, when the engine is not available here.
    bool Start(Engine engine, ServerOptions options = {});
};

// Starts the server of a test, or skips the test with one line saying why.
#define ZS_START_OR_SKIP(running, ...) \
    if (!(running).Start(__VA_ARGS__)) GTEST_SKIP() << (running).skipReason

}  // namespace zserver::test
