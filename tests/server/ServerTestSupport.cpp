/*
 * Gives the server tests their surroundings: a scratch folder, an HTTPS client that signs its
 * requests, PostgreSQL schemas and a server running inside the test process. RunningServer::Start
 * ties these together: it picks the store, starts the server, then reads back the settings file
 * from the data folder, so the client holds the same keys, host and CA file as the server. A
 * client is usable only after that, because its port and settings are filled last. One RunPostgres
 * is shared by all callers in the process, and a schema of its own keeps each caller's tables
 * apart.
 */
#include "ServerTestSupport.h"

#include <libpq-fe.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace zserver::test {

namespace fs = std::filesystem;

namespace {

// Maps each of eight random bytes to a letter, so byte 27 becomes 'b' (27 % 26 = 1). With only
// lowercase letters the name can go unquoted into a path, a shell command and a CREATE SCHEMA
// statement.
std::string RandomName() {
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    std::string name;
    for (unsigned char b : bytes) name += static_cast<char>('a' + b % 26);
    return name;
}

// A file that can't be opened yields an empty string, which RunPostgres takes as "nothing shared
// here". Trailing newlines and spaces are cut because FreshPostgres appends further options to the
// text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// PQfinish is due after a failed connection too, since libpq hands back an object to be freed in
// both cases.
bool CanConnect(const std::string& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    PQfinish(conn);
    return ok;
}

// The run's PostgreSQL: the one ctest started for the whole run, or, when this program runs on
// its own, one started here once and stopped at exit.
struct RunPostgres {
    // Empty means there is no database to use; FreshPostgres then reports `why`.
    std::string conninfo;
    std::string why;
    // Set only when this process starts its own PostgreSQL; the destructor decides by it whether
    // there is anything to stop.
    fs::path ownDir;

    // A shared server is used only if it accepts a connection now. A file that says "unavailable"
    // settles the matter without a second attempt, while a missing file or one left by a server
    // that no longer answers leads to a private start.
    RunPostgres() {
        fs::path shared = ZINTRA_TEST_POSTGRES_DIR;
        std::string info = ReadAll(shared / "conninfo");
        if (!info.empty() && info.rfind("unavailable", 0) != 0 && CanConnect(info)) {
            conninfo = info;
            return;
        }
        if (info.rfind("unavailable", 0) == 0) {
            why = info;
            return;
        }
        // Assigned before the helper runs, so the destructor also calls stop after a start that
        // failed halfway.
        ownDir = fs::temp_directory_path() / ("zintra-pg-" + RandomName());
        std::string command = std::string(ZINTRA_SOURCE_DIR) + "/scripts/test-postgres start " + ownDir.string() + " >/dev/null";
        if (std::system(command.c_str()) != 0) {
            why = "unavailable: the PostgreSQL helper failed";
            return;
        }
        info = ReadAll(ownDir / "conninfo");
        // The helper can exit with 0 and still have written "unavailable" as its answer, so the
        // text is checked as well as the exit code.
        if (info.rfind("unavailable", 0) == 0) why = info;
        else conninfo = info;
    }
    ~RunPostgres() {
        if (ownDir.empty()) return;
        std::string command = std::string(ZINTRA_SOURCE_DIR) + "/scripts/test-postgres stop " + ownDir.string();
        [[maybe_unused]] int rc = std::system(command.c_str());
    }
};

}  // namespace

TempDir::TempDir() : path(fs::temp_directory_path() / ("zintra-server-test-" + RandomName())) { fs::create_directories(path); }

TempDir::~TempDir() {
    std::error_code error;
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the test program.
    fs::remove_all(path, error);
}

// Works byte by byte: "-level,time" becomes "-level%2ctime", a space becomes '+', and a two-byte
// UTF-8 letter becomes two escapes. The hex digits are lowercase, and that matters because the
// signature covers the escaped text.
std::string EscapeForUrl(std::string_view text) {
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (c < 0x20 || c > 0x7E || kReserved.find(static_cast<char>(c)) != std::string_view::npos) {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Reply SignedClient::Send(const std::string& method, const std::string& path, const std::string& body,
                         const std::string& query) const {
    // The same string is signed and sent; escaping or reordering it between the two steps would
    // break the signature.
    std::string target = "/" + std::string(kApiVersion) + "/" + path + (query.empty() ? "" : "?" + query);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string timestamp = timestampOverride.value_or(FormatTimestamp(now + timestampOffset));
    std::string signature = signatureOverride.value_or(
        SignText(settings.clientKey, CanonicalString(method, settings.apiHost, target, settings.applicationKey, timestamp)));

    // The connection goes to loopback while the signature names settings.apiHost, so a test can
    // sign for a balancer's address and still reach any local port.
    httplib::SSLClient http("127.0.0.1", port);
    http.set_ca_cert_path(settings.caFile.c_str());
    http.enable_server_certificate_verification(true);
    http.set_connection_timeout(5, 0);
    http.set_read_timeout(5, 0);
    httplib::Headers headers = {{std::string(kHeaderApplicationKey), settings.applicationKey},
                                {std::string(kHeaderSignature), signature},
                                {std::string(kHeaderTimestamp), timestamp}};
    // Any method other than GET and POST goes out as PUT, though the signature carries the name
    // that was passed in.
    httplib::Result result = method == "GET"    ? http.Get(target.c_str(), headers)
                             : method == "POST" ? http.Post(target.c_str(), headers, body, "application/json")
                                                : http.Put(target.c_str(), headers, body, "application/json");
    Reply reply;
    // No HTTP answer, such as a refused connection or a failed TLS handshake, leaves status at 0.
    if (!result) return reply;
    reply.status = result->status;
    // With exceptions turned off, a body that isn't JSON becomes a discarded value, and the test
    // can still check the status.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

// Every parameter is added with a leading '&' and the first one is cut at the end: limit 2 and
// order "-level" give "limit=2&order=-level". A limit of 0 or an empty string leaves its parameter
// out.
Reply SignedClient::Get(const std::string& className, const std::string& where, const std::string& order, int limit) const {
    std::string query;
    if (limit > 0) query += "&limit=" + std::to_string(limit);
    if (!order.empty()) query += "&order=" + EscapeForUrl(order);
    if (!where.empty()) query += "&where=" + EscapeForUrl(where);
    return Send("GET", "classes/" + className, "", query.empty() ? "" : query.substr(1));
}

std::optional<std::string> FreshPostgres(std::string& why) {
    // Built on the first call and destroyed at program exit, so tests that never ask for
    // PostgreSQL don't start one.
    static RunPostgres run;
    if (run.conninfo.empty()) {
        why = run.why;
        return std::nullopt;
    }
    std::string schema = "t_" + RandomName();
    PGconn* conn = PQconnectdb(run.conninfo.c_str());
    PGresult* result = PQexec(conn, ("CREATE SCHEMA " + schema).c_str());
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied before PQfinish, which frees the connection's message.
    if (!ok) why = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) return std::nullopt;
    // The search path makes unqualified table names resolve to the new schema on each connection
    // opened with this string.
    return run.conninfo + " options='-csearch_path=" + schema + "'";
}

bool RunningServer::Start(Engine engine, ServerOptions options) {
    // The servers' progress lines stay off the test output unless asked for, as the game's log does.
    if (!std::getenv("ZINTRA_TEST_LOG")) spdlog::set_level(spdlog::level::warn);
    if (engine == Engine::Postgres) {
        auto conninfo = FreshPostgres(skipReason);
        if (!conninfo) {
            skipReason = "PostgreSQL " + skipReason;
            return false;
        }
        options.postgres = *conninfo;
    }
    // These three replace whatever the caller passed. Port 0 lets the system choose a free port,
    // which Start returns, so several servers can run side by side.
    options.dataDir = (dir.path / "data").string();
    options.host = "127.0.0.1";
    options.port = 0;
    server = std::make_unique<Server>(options);
    port = server->Start();
    server->ServeInBackground();
    client.settings = ReadSettings(options.dataDir + "/" + kSettingsFileName);
    client.port = port;
    return true;
}

}  // namespace zserver::test
