/*
 * Turns a data-store call into a signed HTTPS request, and its answer into the status fields of
 * the LeaderboardManager found through GetComponent. Call leads: it waits for a local server that
 * is starting, takes over missing settings, builds URL and query, stamps the time, signs, sends
 * and sorts the answer. The signing methods read the key and timestamp members, so these must be
 * set before them. NCMBDataStoreParamSet brings the JSON, order and limit of a request and can
 * read the id and dates out of an answer.
 */
#include "ranking/NCMBRestController.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/RequestService.h"
#include "ranking/BackendSettings.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/LocalServer.h"
#include "ranking/NCMBSignature.h"

namespace NCMBRest {

namespace {

// The HTTP layer's words for a failed answer: its status line, also for a 2xx status other than
// 200 and 201, which the HTTP layer itself counts as no failure.
std::string FailureText(const engine::HttpResponse& response) {
    std::string text = response.ErrorText();
    // Without an error text the line is built here: a 204 gives "HTTP/1.1 204 " and its reason
    // phrase.
    if (text.empty())
        text = "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(engine::HttpReasonPhrase(response.status));
    return text;
}

}  // namespace

// Static, so all controllers share one host, while the keys belong to each instance. Empty until
// ApplyBackendSettings finds a configuration.
std::string NCMBRestController::API_DOMAIN;

void NCMBDataStoreParamSet::ReadAnswer(const std::string& body) {
    // With exceptions off, broken JSON gives a discarded value, which is no object, so the fields
    // keep what they had.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return;
    for (auto [key, field] : {std::pair{"objectId", &objectId}, std::pair{"createDate", &createDate},
                              std::pair{"updateDate", &updateDate}}) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) *field = it->get<std::string>();
    }
}

std::optional<std::chrono::sys_time<std::chrono::milliseconds>> NCMBDataStoreParamSet::createDateTime() const {
    // "yyyy-MM-ddTHH:mm:ss.mmmZ", the milliseconds optional.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, used = 0;
    // %n stores how many characters were read and does not count towards the 6. For
    // "2013-08-28T11:27:16.446Z" used is 19 and rest is ".446Z".
    if (std::sscanf(createDate.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
    std::string_view rest = std::string_view(createDate).substr(static_cast<std::size_t>(used));
    // Five characters are exactly ".mmmZ"; dropping four leaves the "Z" tested below. A fraction
    // of another length keeps its dot and gives no time.
    if (rest.size() == 5 && rest[0] == '.' && std::sscanf(rest.data() + 1, "%3d", &ms) == 1) rest.remove_prefix(4);
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (rest != "Z" || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

void NCMBRestController::Awake() { ApplyBackendSettings(); }

// Runs from Awake, and again from Call while a key is missing. Without a configuration the host
// and keys stay as they are; just the timeout is taken.
void NCMBRestController::ApplyBackendSettings() {
    timeoutSeconds = Backend::Settings().timeoutSeconds;
    if (const std::optional<BackendConfig>& config = Backend::Config()) {
        API_DOMAIN = config->apiHost;
        applicationKey = config->applicationKey;
        clientKey = config->clientKey;
        Backend::UseCertificate(GetWorld());
    }
    if (applicationKey.empty() || clientKey.empty())
        engine::Log::Error("Please Set Application Key and Client Key on Inspector");
}

const char* NCMBRestController::MethodText(RequestType method) {
    switch (method) {
    case RequestType::GET: return "GET";
    case RequestType::POST: return "POST";
    case RequestType::PUT: return "PUT";
    }
    // An enum class can hold a value outside its names, so the function still needs a return here.
    return "GET";
}

std::string NCMBRestController::Endpoint(const std::string& path) const {
    return std::string(API_PROTOCOL) + "://" + API_DOMAIN + "/" + API_VERSION + "/" + path;
}

// Each part starts with "&", because the signed text appends the string right behind the signature
// parameters; Call strips the first "&" for the URL. Limit 10 and order "-Score" give
// "&limit=10&order=-Score".
std::string NCMBRestController::QueryString(const NCMBDataStoreParamSet& set) const {
    std::string query;
    if (set.Limit() > 0) query += "&limit=" + std::to_string(set.Limit());
    if (set.SortColumn() && !set.SortColumn()->empty()) query += "&order=" + UrlEscape(*set.SortColumn());
    if (!set.FieldsAsJson().empty()) query += "&where=" + UrlEscape(set.FieldsAsJson());
    return query;
}

std::string NCMBRestController::ParamString() const { return SignatureParams(applicationKey, timestamp); }

std::string NCMBRestController::SignatureString(const std::string& method, const std::string& endpoint,
                                                const std::string& queryString) const {
    return SignatureText(method, API_DOMAIN, endpoint, queryString, applicationKey, timestamp);
}

std::string NCMBRestController::Signature(const std::string& method, const std::string& endpoint,
                                          const std::string& queryString) const {
    return Sign(clientKey, SignatureString(method, endpoint, queryString));
}

// Path and set come by value so that they live in the coroutine across its waits. `result` is a
// plain pointer and must stay valid until the sequence has ended.
engine::Sequence NCMBRestController::Call(RequestType method, std::string path, NCMBDataStoreParamSet set,
                                          std::function<void(std::int64_t)> errorCallback, CallResult* result) {
    if (LocalServer::Starting()) {
        // The server of this machine is still coming up: the request goes out once it is there, or
        // once it has failed (and then fails itself).
        engine::WaitUntil up{[] { return !LocalServer::Starting(); }};
        co_await up;
    }
    // Keys that were not there when the client was made come from a server that has since written them.
    if ((applicationKey.empty() || clientKey.empty()) && Backend::Config()) ApplyBackendSettings();
    // Built after the wait and the settings above, since the host may have arrived with them.
    std::string url = Endpoint(path);
    const std::string query = QueryString(set);
    // The signature and the timestamp header must carry the same time. No co_await lies between
    // here and the headers, so another Call resumed on this thread cannot change the member in
    // between.
    timestamp = CurrentTimestamp();

    engine::HttpRequest request;
    request.timeoutSeconds = timeoutSeconds;
    if (method == RequestType::GET) {
        request.method = engine::HttpMethod::Get;
        if (!query.empty()) {
            std::string trimmed = query;
            while (!trimmed.empty() && trimmed.front() == '&') trimmed.erase(trimmed.begin());
            while (!trimmed.empty() && trimmed.back() == '&') trimmed.pop_back();
            url += "?" + trimmed;
        }
    } else {
        // A POST or PUT carries its JSON as the body and gets no "?" in the URL, so the signature
        // leaves the query out.
        request.method = method == RequestType::POST ? engine::HttpMethod::Post : engine::HttpMethod::Put;
        request.body = set.FieldsAsJson();
    }
    request.url = url;
    request.headers = RequestHeaders(applicationKey, Signature(MethodText(method), url, query), timestamp);

    engine::HttpResponse response = co_await GetWorld().Service<engine::RequestService>().Fetch(std::move(request));

    // Looked up after the wait, so no pointer to the board is held while the request runs.
    LeaderboardManager* board = GetComponent<LeaderboardManager>();
    // No HTTP status exists here, so errorCallback is not called; the failure shows in the board
    // and in an empty CallResult.
    if (response.TransportFailed()) {
        const std::string text = response.ErrorText();
        engine::Log::Warning(text);
        if (board) {
            board->error = 1;
            board->endNetworking = true;
            board->errorMessage = "Error:" + text;
            board->RePutColFlag = false;
        }
        if (result) *result = CallResult{};
        co_return;
    }
    if (response.status == 200 || response.status == 201) {
        engine::Log::Info("Request succeed");
        if (board) board->endNetworking = true;
    } else {
        engine::Log::Warning("Request Failed" + std::to_string(response.status));
        if (errorCallback) {
            // The callback runs first, so the message and error code set below replace what it may
            // have written to them.
            errorCallback(response.status);
            if (board) {
                board->errorMessage = "Request Failed:" + FailureText(response);
                board->error = 1;
            }
        }
        if (board) {
            board->endNetworking = true;
            // Comes last on purpose: with RePutColFlag set, 3 replaces the 1 from above, and it is
            // set even without a callback.
            if (board->RePutColFlag) board->error = 3;
        }
    }
    // An HTTP failure also counts as answered and hands over its body; Succeeded() tells the two
    // apart.
    if (result) *result = CallResult{true, response.status, response.body};
    co_await engine::NextFrame{};
}

}  // namespace NCMBRest
