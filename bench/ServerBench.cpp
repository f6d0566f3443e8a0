// Throughput of zintra-server on loopback (uploads and top-300 lists per second, SQLite and
// PostgreSQL) and the own-rank count with a million stored Arcade records.
#include "server/Server.h"
#include "server/Signature.h"

#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClientThreads = 8;
constexpr double kSeconds = 3.0;
constexpr int kRankRecords = 1000000;
// Enough for a 99th percentile: index 200 * 99 / 100 = 198, the second slowest sample.
constexpr int kRankSamples = 200;

// Holds its own copy of the settings, whose keys, host name and CA file the clients need to sign
// requests and check the certificate.
struct Target {
    zserver::Settings settings;
    int port;
};

// Signed requests from `threads` clients with kept-alive connections for kSeconds; requests
// answered with `expectStatus` per second.
double RequestsPerSecond(const Target& target, const std::string& method, bool upload, int expectStatus) {
    // Shared by all client threads, hence atomic. Failed requests are reported but stay out of the
    // rate.
    std::atomic<long> done{0}, failed{0};
    // One deadline for all clients, set before they start, so connecting counts towards the time.
    // It is checked between requests: one already under way is finished and counted.
    auto until = Clock::now() + std::chrono::duration<double>(kSeconds);
    std::vector<std::thread> clients;
    for (int t = 0; t < kClientThreads; ++t) {
        clients.emplace_back([&, t] {
            // Each thread has a client of its own, so connections are not shared. The certificate
            // is verified against the server's CA file, which keeps the TLS work of a real client
            // in the measurement.
            httplib::SSLClient http("127.0.0.1", target.port);
            http.set_ca_cert_path(target.settings.caFile.c_str());
            http.enable_server_certificate_verification(true);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            // Seeded by thread number, so each client draws its own sequence and repeats it in the
            // next run.
            std::mt19937 random(static_cast<unsigned>(t + 1));
            const std::string target_path = "/2013-09-01/classes/Leaderboard";
            // Level descending, then time ascending, then rate descending. The commas are already
            // percent-encoded because this same text is both signed and sent.
            const std::string list_query = "limit=300&order=-level%2ctime%2c-rate";
            while (Clock::now() < until) {
                auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
                // The signature covers the timestamp as well as the method, host, URL and
                // application key, so the headers are built anew for each request.
                std::string timestamp = zserver::FormatTimestamp(now);
                std::string url = upload ? target_path : target_path + "?" + list_query;
                httplib::Headers headers = {
                    {"X-NCMB-Application-Key", target.settings.applicationKey},
                    {"X-NCMB-Signature", zserver::SignText(target.settings.clientKey,
                                                           zserver::CanonicalString(method, target.settings.apiHost, url,
                                                                                    target.settings.applicationKey, timestamp))},
                    {"X-NCMB-Timestamp", timestamp}};
                // The longest body, such as level 30, rate 999 and time 5999 for bench7, takes 57
                // characters and fits easily. It is built for GET too, but only Post sends it.
                char body[128];
                std::snprintf(body, sizeof body, "{\"playerName\":\"bench%d\",\"level\":%u,\"rate\":%u,\"time\":%u}", t,
                              static_cast<unsigned>(random() % 31), static_cast<unsigned>(random() % 1000),
                              static_cast<unsigned>(random() % 6000));
                httplib::Result result = upload ? http.Post(url.c_str(), headers, body, "application/json") : http.Get(url.c_str(), headers);
                // A result without a response tests false, so the status is read only when an
                // answer came. An answer with another status counts as failed.
                if (result && result->status == expectStatus) ++done;
                else ++failed;
            }
        });
    }
    // The threads use this function's locals by reference, so they must end before the counters
    // are read and the function returns.
    for (auto& c : clients) c.join();
    if (failed > 0) std::printf("  (%ld requests failed)\n", failed.load());
    return static_cast<double>(done) / kSeconds;
}

// Writes the rows directly into the database file through a second connection while the server has
// it in use. The leaderboard table must already exist.
bool SeedSqlite(const std::string& path, int count) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    // Waits up to 5 seconds for a lock held by the server's connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // One transaction for all rows; otherwise SQLite would commit each insert by itself, which is
    // far slower for a million.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO leaderboard (object_id, create_date, update_date, player_name, level, rate, time) "
                       "VALUES (?, '2024-01-01T00:00:00.000Z', '2024-01-01T00:00:00.000Z', ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        std::string id = "seed" + std::to_string(i);
        // The id, seed0 for the first row, also serves as the player name. SQLITE_TRANSIENT makes
        // SQLite copy the text, since id lives only for this pass of the loop.
        sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, static_cast<int>(random() % 31));
        sqlite3_bind_int(insert, 4, static_cast<int>(random() % 1000));
        sqlite3_bind_int(insert, 5, static_cast<int>(random() % 6000));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(insert);
    // ANALYZE gives the query planner statistics for the grown table; it is skipped if the COMMIT
    // fails.
    bool ok = sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The database generates the rows itself in one statement, from seed1 up to the count, so none of
// them travel over the connection.
bool SeedPostgres(const std::string& conninfo, int count) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    std::string sql =
        "INSERT INTO leaderboard SELECT 'seed' || i, '2024-01-01T00:00:00.000Z', '2024-01-01T00:00:00.000Z', 'seed' || i, "
        "(random() * 30)::int, (random() * 999)::int, (random() * 5999)::int FROM generate_series(1, " +
        std::to_string(count) + ") AS i";
    bool ok = true;
    // Sent one by one because VACUUM cannot run inside a transaction, and PQexec treats several
    // statements in one string as a single transaction.
    for (const std::string& statement : {sql, std::string("VACUUM ANALYZE leaderboard")}) {
        PGresult* result = PQexec(conn, statement.c_str());
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) std::printf("  %s\n", PQerrorMessage(conn));
        PQclear(result);
    }
    PQfinish(conn);
    return ok;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The own rank of sampled players, and the top-300 list, straight through the store.
void RankTimes(zserver::Server& server) {
    const auto& schema = *zserver::FindSchema(server.schemas(), "Leaderboard");
    std::mt19937 random(11);
    std::vector<double> times;
    for (int i = 0; i < kRankSamples; ++i) {
        // Values stand in the column order of the seeding INSERT: three empty texts, the name,
        // then level, rate and time within the seeded ranges.
        zserver::Object me = {"", "", "", "me", std::int64_t(random() % 31), std::int64_t(random() % 1000), std::int64_t(random() % 6000)};
        auto start = Clock::now();
        server.store().CountAhead(schema, me);
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    // The worst value in each column: level 0, rate 0 and the longest time, 5999. Nearly every
    // record is ahead of it, which makes this the longest count.
    zserver::Object last = {"", "", "", "", std::int64_t{0}, std::int64_t{0}, std::int64_t{5999}};
    auto start = Clock::now();
    auto ahead = server.store().CountAhead(schema, last);
    double worst = Milliseconds(Clock::now() - start);
    zserver::Query top{{}, schema.rankOrder, 300};
    start = Clock::now();
    // Timed as a block and divided by 20, so this figure is a mean, while the own rank is given as
    // a median.
    for (int i = 0; i < 20; ++i) server.store().Find(schema, top);
    double list = Milliseconds(Clock::now() - start) / 20;
    std::printf("  own rank with %lld records: median %.2f ms, 99th %.2f ms, last place (%lld ahead) %.2f ms; top-300 query %.2f ms\n",
                static_cast<long long>(server.store().Count(schema, {})), times[times.size() / 2],
                times[times.size() * 99 / 100], static_cast<long long>(ahead), worst, list);
}

// Runs one database through all the measurements, on a fresh data folder and a server inside this
// process. An empty conninfo selects SQLite.
void Run(const char* name, const std::string& conninfo) {
    fs::path dir = fs::temp_directory_path() / ("zintra-server-bench-" + std::to_string(::getpid()) + name);
    zserver::ServerOptions options;
    options.dataDir = (dir / "data").string();
    options.postgres = conninfo;
    options.rateLimit.perSecond = 0;
    zserver::Server server(options);
    // Start gives the port the clients connect to, so it comes before Target is filled; serving
    // must be under way before the first request.
    int port = server.Start();
    server.ServeInBackground();
    Target target{server.settings(), port};
    std::printf("== %s (%d clients, %d server threads, %.0f s each)\n", name, kClientThreads, options.threads, kSeconds);
    // Uploads run first, so the list measured next reads the records they left. An upload is
    // answered with 201, a list with 200.
    std::printf("  uploads (POST): %.0f per second\n", RequestsPerSecond(target, "POST", true, 201));
    std::printf("  top-300 lists (GET) of %lld records: %.0f per second\n",
                static_cast<long long>(server.store().Count(*zserver::FindSchema(server.schemas(), "Leaderboard"), {})),
                RequestsPerSecond(target, "GET", false, 200));
    auto seedStart = Clock::now();
    // Seeded only now, with the server already running on the store, and on top of the uploaded
    // records, so the rank count covers somewhat more than a million.
    bool seeded = conninfo.empty() ? SeedSqlite(options.dataDir + "/store.sqlite", kRankRecords) : SeedPostgres(conninfo, kRankRecords);
    if (!seeded) std::printf("  seeding failed\n");
    std::printf("  (seeded %d records in %.1f s)\n", kRankRecords, Milliseconds(Clock::now() - seedStart) / 1000);
    RankTimes(server);
    std::printf("  top-300 lists (GET) of a million records: %.0f per second\n", RequestsPerSecond(target, "GET", false, 200));
    // The server stops before its data folder is deleted. The error_code overload keeps a failed
    // deletion from throwing.
    server.Stop();
    std::error_code error;
    fs::remove_all(dir, error);
}

std::string ReadLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

int main() {
    spdlog::set_level(spdlog::level::warn);
    Run("SQLite", "");
    fs::path pg = fs::temp_directory_path() / ("zintra-server-bench-pg-" + std::to_string(::getpid()));
    std::string helper = std::string(ZINTRA_SOURCE_DIR) + "/scripts/test-postgres";
    // The helper's output is discarded; it passes the connection string through the conninfo file
    // in its folder.
    if (std::system((helper + " start " + pg.string() + " >/dev/null").c_str()) == 0) {
        std::string conninfo = ReadLine(pg / "conninfo");
        // rfind from position 0 tests only the start of the line, which then holds the reason to
        // print instead of a connection string.
        if (conninfo.rfind("unavailable", 0) == 0) std::printf("== PostgreSQL: %s\n", conninfo.c_str());
        else Run("PostgreSQL", conninfo);
    }
    // Runs even when the start failed. Its result does not affect the exit status.
    [[maybe_unused]] int rc = std::system((helper + " stop " + pg.string()).c_str());
    return 0;
}
