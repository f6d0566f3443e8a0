// The data-store server: signed HTTPS requests to create, update and query the leaderboard
// classes, checked and stored through one store.
#pragma once

#include "server/RateLimiter.h"
#include "server/Schema.h"
#include "server/Setup.h"
#include "server/Store.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace zserver {

struct ServerOptions {
    std::string dataDir;
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: any free port
    std::string apiHost;            // what clients sign; empty: host and port as listened
    std::string postgres;           // a libpq connection string; empty: SQLite in the data folder
    Limits limits;
    RateLimit rateLimit;
    std::size_t maxBodyBytes = 4096;
    int timestampWindowSeconds = 300;  // how far a request's timestamp may lie from now, either way
    int threads = 8;
};

// The Arcade level count of the game's level catalog (its "LevelObjList" entries); nothing when the
// file cannot be read.
std::optional<int> ReadArcadeLevelCount(const std::string& catalogPath);

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Prepares the data folder and the store, binds and writes the settings file; the port bound.
    int Start();
    // Serves on this thread until Stop.
    void Serve();
    // Serves on a thread of its own.
    void ServeInBackground();
    // True once Serve has begun to accept connections; a Stop before that has nothing to stop.
    bool Running() const;
    void Stop();

    const Settings& settings() const { return settings_; }
    Store& store() { return *store_; }
    const std::vector<ClassSchema>& schemas() const { return schemas_; }

private:
    void Routes();

    ServerOptions options_;
    std::vector<ClassSchema> schemas_;
    Settings settings_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RateLimiter> rateLimiter_;
    std::unique_ptr<httplib::SSLServer> http_;
    std::thread thread_;
};

}  // namespace zserver
