/*
 * Runs the HTTPS service over the store. Start must come first: it prepares settings, store and
 * rate limiter, registers the routes and binds the port; Serve or ServeInBackground then accepts
 * requests until Stop. Each request passes the pre-routing check, which either answers with an
 * error or lets it through to a route. The route wrapper finds the class schema, the handler
 * parses the input and calls the store, and ApiError or StoreError thrown on the way becomes a
 * JSON error answer.
 */
#include "server/Server.h"

#include "server/Signature.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zserver {

namespace {

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// 16 letters and digits, uniformly drawn.
std::string NewObjectId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // One draw of 32 bytes is normally enough; the loop draws again if too many were rejected.
    while (id.size() < 16) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for an object id");
        // 248 is 4 times 62, so each character is reached by exactly four byte values; keeping 248
        // to 255 would favour the first eight. A byte of 130 gives 130 % 62 = 6, the letter G.
        for (unsigned char b : bytes)
            if (b < 248 && id.size() < 16) id += kAlphabet[b % 62];
    }
    return id;
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void AnswerError(httplib::Response& res, const ApiError& error) {
    Answer(res, error.status, {{"code", error.code}, {"error", error.message}});
}

// Shared by the route patterns and the Location header, so both stay in step.
const std::string kClassesPath = "/" + std::string(kApiVersion) + "/classes/";

}  // namespace

std::optional<int> ReadArcadeLevelCount(const std::string& catalogPath) {
    std::ifstream in(catalogPath);
    if (!in) return std::nullopt;
    // Parses without exceptions; a malformed file gives a discarded value, which is no object and
    // so ends in nullopt like a missing list.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("LevelObjList") || !json["LevelObjList"].is_array()) return std::nullopt;
    return static_cast<int>(json["LevelObjList"].size());
}

// The schemas are built from options_, not from the parameter, which has been moved from by then;
// options_ must therefore be initialised before schemas_.
Server::Server(ServerOptions options) : options_(std::move(options)), schemas_(MakeSchemas(options_.limits)) {}

// A std::thread destroyed while still joinable ends the process, so the background thread is
// joined here at the latest.
Server::~Server() { Stop(); }

int Server::Start() {
    // A client that hangs up mid-answer must not end the process: TLS writes to its socket.
    std::signal(SIGPIPE, SIG_IGN);
    // A server listening on every address is reached, by default, as localhost.
    const bool wildcard = options_.host == "0.0.0.0" || options_.host == "::";
    const std::string reachedAs = wildcard ? "localhost" : options_.host;
    settings_ = PrepareDataFolder(options_.dataDir, reachedAs);
    store_ = options_.postgres.empty()
                 ? OpenSqliteStore((std::filesystem::path(options_.dataDir) / "store.sqlite").string())
                 : OpenPostgresStore(options_.postgres);
    // The tables must exist before the first request, so the store is prepared before the port is
    // bound.
    store_->Prepare(schemas_);
    rateLimiter_ = std::make_unique<RateLimiter>(options_.rateLimit);

    http_ = std::make_unique<httplib::SSLServer>(settings_.caFile.c_str(), settings_.keyFile.c_str());
    if (!http_->is_valid()) throw std::runtime_error("cannot load the TLS certificate " + settings_.caFile);
    // Zero or a negative setting still gives one worker.
    int threads = std::max(1, options_.threads);
    // httplib takes ownership of the queue and deletes it.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_read_timeout(5, 0);
    // A client keeps its TLS connection for many requests; the handshake costs more than a request.
    http_->set_keep_alive_max_count(100);
    // Answers go out at once instead of waiting on the peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_write_timeout(5, 0);
    Routes();

    int port = options_.port;
    // Port 0 lets the system pick a free port. Both ways of binding report failure as a port that
    // is not positive, so the single check below covers them.
    if (port == 0) port = http_->bind_to_any_port(options_.host);
    else if (!http_->bind_to_port(options_.host, port)) port = -1;
    if (port <= 0) throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));

    // An IPv6 address needs brackets before a port can follow: ::1 with port 8443 becomes
    // [::1]:8443.
    std::string host = reachedAs.find(':') != std::string::npos ? "[" + reachedAs + "]" : reachedAs;
    // The default API host contains the port actually bound, so it can be settled, and the
    // settings written, only after binding. Signatures are computed over this text, so clients
    // must sign with exactly the same host.
    settings_.apiHost = options_.apiHost.empty() ? host + ":" + std::to_string(port) : options_.apiHost;
    WriteSettings(options_.dataDir, settings_);
    spdlog::info("serving https://{}:{} for {} with {}", host, port, settings_.apiHost,
                 options_.postgres.empty() ? "SQLite" : "PostgreSQL");
    return port;
}

// Blocks the calling thread until the server is stopped.
void Server::Serve() { http_->listen_after_bind(); }

void Server::ServeInBackground() {
    // The caller gets control back only when the server is running, so it can connect or call Stop
    // at once.
    thread_ = std::thread([this] { Serve(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Before Start there is no HTTP server yet, which counts as not running.
bool Server::Running() const { return http_ && http_->is_running(); }

void Server::Stop() {
    // Stopping comes first because it makes Serve return; joining before that would wait forever.
    // A second call finds no joinable thread, so the destructor may follow an explicit Stop.
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

void Server::Routes() {
    // Every request: within its client's rate, then signed with the known keys and a current time.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string appKey = req.get_header_value(std::string(kHeaderApplicationKey));
        // The checks run from cheap to costly, and the rate limit comes first, so a request
        // refused later has also spent a token.
        try {
            // Unknown keys share one bucket per address, so inventing keys buys no extra requests.
            bool knownKey = ConstantTimeEquals(appKey, settings_.applicationKey);
            if (!rateLimiter_->Allow((knownKey ? "app|" : "other|") + req.remote_addr))
                throw ApiError{429, "E429001", "too many requests; try again in a little while"};
            const std::string timestamp = req.get_header_value(std::string(kHeaderTimestamp));
            const std::string signature = req.get_header_value(std::string(kHeaderSignature));
            if (appKey.empty() || timestamp.empty() || signature.empty())
                throw ApiError{401, "E401001", "the application key, timestamp and signature headers are required"};
            if (!knownKey)
                throw ApiError{401, "E401003", "unknown application key"};
            auto when = ParseTimestamp(timestamp);
            if (!when) throw ApiError{401, "E401004", "the timestamp must be written as yyyy-MM-ddTHH:mm:ssZ"};
            auto now = NowMilliseconds() / 1000;
            // The window reaches equally far both ways: at 300 seconds, a timestamp from 300
            // seconds ago to 300 seconds ahead is accepted, ends included.
            if (*when < now - options_.timestampWindowSeconds || *when > now + options_.timestampWindowSeconds)
                throw ApiError{401, "E401005", "the timestamp is too far from the server's time"};
            // The signed text uses the request target as it was sent, with its query still
            // URL-encoded; signing the decoded parameters would give a different text.
            std::string expected =
                SignText(settings_.clientKey, CanonicalString(req.method, settings_.apiHost, req.target, appKey, timestamp));
            if (!ConstantTimeEquals(signature, expected)) throw ApiError{401, "E401002", "the signature does not match"};
        } catch (const ApiError& error) {
            AnswerError(res, error);
            // Handled ends the request with the answer just written; Unhandled, below, passes it
            // on to the routes.
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // Statuses the HTTP layer sets by itself get a body of the same kind.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for error statuses set by the handlers, whose answers already
        // have a body and must not be replaced.
        if (!res.body.empty()) return;
        switch (res.status) {
            case 404: AnswerError(res, {404, "E404002", "no such route"}); break;
            case 413: AnswerError(res, {413, "E413001", "the request body is too large"}); break;
            case 414: AnswerError(res, {414, "E414001", "the request URL is too long"}); break;
            default: {
                char code[16];
                // The code is built from the status: 405 gives E405000.
                std::snprintf(code, sizeof code, "E%d000", res.status);
                AnswerError(res, {res.status, code, "the request was refused"});
            }
        }
    });

    // Wraps a handler with the class lookup and the error answers. The handler is copied into the
    // returned lambda, which outlives this function inside the HTTP server. The route's first
    // capture group must be the class name.
    auto guarded = [this](auto handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            try {
                const ClassSchema* schema = FindSchema(schemas_, req.matches[1].str());
                if (!schema) throw ApiError{404, "E404003", "no such class: " + req.matches[1].str()};
                handler(*schema, req, res);
            } catch (const ApiError& error) {
                AnswerError(res, error);
            } catch (const StoreError& error) {
                // The full text, which can include the SQL statement, goes to the log only; the
                // client gets a general message.
                spdlog::error("{} {}: {}", req.method, req.path, error.what());
                AnswerError(res, {500, "E500001", "the store could not be reached"});
            }
        };
    };

    // A class name has at most 64 characters and no slash, so this pattern does not match the path
    // of a single object.
    const std::string classPattern = kClassesPath + "([A-Za-z_][A-Za-z0-9_]{0,63})";
    http_->Post(classPattern, guarded([this](const ClassSchema& schema, const httplib::Request& req, httplib::Response& res) {
        // All record fields are required here. ParseRecord leaves the system columns empty, and
        // the lines below fill all three before the object is stored.
        Object object = ParseRecord(schema, req.body, true);
        std::string date = FormatDate(NowMilliseconds());
        object[kColumnObjectId] = NewObjectId();
        object[kColumnCreateDate] = date;
        object[kColumnUpdateDate] = date;
        store_->Create(schema, object);
        const std::string& id = std::get<std::string>(object[kColumnObjectId]);
        res.set_header("Location", "https://" + settings_.apiHost + kClassesPath + schema.name + "/" + id);
        Answer(res, 201, {{"objectId", id}, {"createDate", date}});
    }));

    http_->Put(classPattern + "/([A-Za-z0-9]{1,64})",
               guarded([this](const ClassSchema& schema, const httplib::Request& req, httplib::Response& res) {
        // Fields not in the body stay empty, and so does createDate, because an update sets only
        // the id and the update date of the system columns.
        Object object = ParseRecord(schema, req.body, false);
        std::string date = FormatDate(NowMilliseconds());
        object[kColumnObjectId] = req.matches[2].str();
        object[kColumnUpdateDate] = date;
        // False means that no object has this id, which becomes a 404.
        if (!store_->Update(schema, object))
            throw ApiError{404, "E404001", "no object " + req.matches[2].str() + " in class " + schema.name};
        Answer(res, 200, {{"updateDate", date}});
    }));

    http_->Get(classPattern, guarded([this](const ClassSchema& schema, const httplib::Request& req, httplib::Response& res) {
        auto param = [&](const char* name) -> std::optional<std::string> {
            if (!req.has_param(name)) return std::nullopt;
            // get_param_value would return just the first of several values, so a repeated
            // parameter is refused instead of partly ignored.
            if (req.get_param_value_count(name) > 1) throw ApiError{400, "E400007", std::string(name) + " is given twice"};
            return req.get_param_value(name);
        };
        // A misspelt parameter is refused; otherwise "limits=5" would quietly list the default
        // number of objects.
        for (const auto& [name, value] : req.params)
            if (name != "where" && name != "order" && name != "limit" && name != "count")
                throw ApiError{400, "E400007", "unknown query parameter \"" + name + "\""};
        Query query = ParseQuery(schema, param("where"), param("order"), param("limit"), param("count"));
        nlohmann::json results = nlohmann::json::array();
        // A limit of 0 skips the search, so limit=0 with count=1 asks for the number alone.
        if (query.limit > 0)
            for (const auto& object : store_->Find(schema, query)) results.push_back(ObjectToJson(schema, object));
        nlohmann::json body = {{"results", std::move(results)}};
        // The count takes the conditions but not the limit: with 250 matches and a limit of 100,
        // the answer lists 100 objects and a count of 250.
        if (query.count) body["count"] = store_->Count(schema, query.where);
        Answer(res, 200, body);
    }));
}

}  // namespace zserver
