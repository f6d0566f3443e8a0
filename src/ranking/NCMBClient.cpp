/*
 * Turns saves, queries and counts into signed HTTP requests and their answers into objects, ids or
 * numbers. The three public calls build a query or a JSON body and hand it to Send, which signs it
 * with the current backend config and queues it on the world's request service. Each answer passes
 * through Check first, and its content is used only when Check found no error. The callbacks run
 * later, so the lambdas hold copies of what they need and not the object or query itself.
 */
#include "ranking/NCMBClient.h"

#include "engine/core/GameObject.h"
#include "engine/net/RequestService.h"
#include "ranking/BackendSettings.h"
#include "ranking/LocalServer.h"
#include "ranking/NCMBSignature.h"

namespace NCMB {

namespace {

// One signed request to "classes/NAME" with the query (each parameter after an "&", in byte
// order of the names) or the body; answered through `onAnswer`.
void Send(engine::HttpMethod method, const std::string& className, const std::string& query, std::string body,
          std::function<void(engine::HttpResponse&)> onAnswer, const engine::Component* owner) {
    // A server of this machine that has come up since the game started is read in here (one still on
    // its way is not waited for: the answer is then a transport failure).
    LocalServer::Starting();
    // Taken after the Starting call above, which may reload the config.
    const std::optional<BackendConfig>& config = Backend::Config();
    engine::HttpRequest request;
    request.method = method;
    request.timeoutSeconds = Backend::Settings().timeoutSeconds;
    // Without a config the request is still sent, with empty host and keys, so the caller hears of
    // the failure through the usual callback.
    const BackendConfig empty;
    const BackendConfig& c = config ? *config : empty;
    request.url = std::string(NCMBRest::kApiProtocol) + "://" + c.apiHost + "/" + std::string(NCMBRest::kApiVersion) +
                  "/classes/" + className;
    // The leading "&" is dropped for the URL, so "&limit=10&order=-score" becomes
    // "?limit=10&order=-score", while the signature gets the query as it came.
    if (!query.empty()) request.url += "?" + query.substr(1);
    // Read once, because the signed text and the headers must carry the same time.
    const std::string timestamp = NCMBRest::CurrentTimestamp();
    const std::string text =
        NCMBRest::SignatureText(engine::MethodText(method), c.apiHost, request.url, query, c.applicationKey, timestamp);
    request.headers = NCMBRest::RequestHeaders(c.applicationKey, NCMBRest::Sign(c.clientKey, text), timestamp);
    request.body = std::move(body);
    // The client's calls are a facade over the owner's world, or the current one for a call without an owner.
    engine::World& world = owner ? owner->GetWorld() : engine::World::Current();
    Backend::UseCertificate(world);
    world.Service<engine::RequestService>().Send(std::move(request), std::move(onAnswer), owner);
}

// The answer as JSON, or the error it stands for.
Error Check(const engine::HttpResponse& response, nlohmann::json& body) {
    if (response.TransportFailed()) return NCMBException{0, response.ErrorText()};
    body = nlohmann::json::parse(response.body, nullptr, false);
    if (response.status != 200 && response.status != 201) {
        std::string message = response.ErrorText();
        if (body.is_object() && body.contains("error") && body["error"].is_string()) message += ": " + body["error"].get<std::string>();
        return NCMBException{response.status, message};
    }
    if (!body.is_object()) return NCMBException{response.status, "the answer is not a JSON object"};
    return std::nullopt;
}

}  // namespace

const nlohmann::json& NCMBObject::operator[](const std::string& key) const {
    // Static, so the reference returned for a missing key stays valid after the call.
    static const nlohmann::json null;
    auto it = fields_.find(key);
    return it == fields_.end() ? null : *it;
}

void NCMBObject::SaveAsync(std::function<void(Error, const std::string&)> callback, const engine::Component* owner) const {
    // The fields are turned into text before this returns. The replace handler swaps invalid
    // UTF-8, say in a player's name, for the replacement character, where the default would throw.
    Send(engine::HttpMethod::Post, className_, "", fields_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
         [callback = std::move(callback)](engine::HttpResponse& response) {
             nlohmann::json body;
             Error error = Check(response, body);
             std::string id;
             // An accepted save whose answer has no text id still counts as a success, and the
             // callback then gets an empty id.
             if (!error && body.contains("objectId") && body["objectId"].is_string()) id = body["objectId"];
             if (callback) callback(error, id);
         },
         owner);
}

void NCMBQuery::FindAsync(std::function<void(std::vector<NCMBObject>, Error)> callback, const engine::Component* owner) {
    std::string query;
    // "limit" goes before "order" because Send expects the parameters in byte order of their
    // names. A limit of 0 or less is left out.
    if (limit_ > 0) query += "&limit=" + std::to_string(limit_);
    if (!order_.empty()) query += "&order=" + NCMBRest::UrlEscape(order_);
    Send(engine::HttpMethod::Get, className_, query, "",
         [className = className_, callback = std::move(callback)](engine::HttpResponse& response) {
             nlohmann::json body;
             Error error = Check(response, body);
             std::vector<NCMBObject> objects;
             // An error from Check is kept; this one is set only when the request itself
             // succeeded.
             if (!error && !(body.contains("results") && body["results"].is_array()))
                 error = NCMBException{response.status, "the answer has no results"};
             if (!error) {
                 for (const nlohmann::json& item : body["results"]) {
                     // Entries that are not objects are skipped, so the list can be shorter than
                     // the answer's.
                     if (!item.is_object()) continue;
                     NCMBObject object(className);
                     object.fields_ = item;
                     if (item.contains("objectId") && item["objectId"].is_string()) object.objectId_ = item["objectId"];
                     objects.push_back(std::move(object));
                 }
             }
             if (callback) callback(std::move(objects), error);
         },
         owner);
}

void NCMBQuery::CountAsync(std::function<void(int, Error)> callback, const engine::Component* owner) {
    // The limit of 0 asks for no records, as only the number is read from the answer.
    Send(engine::HttpMethod::Get, className_, "&count=1&limit=0", "",
         [callback = std::move(callback)](engine::HttpResponse& response) {
             nlohmann::json body;
             Error error = Check(response, body);
             int count = 0;
             if (!error && body.contains("count") && body["count"].is_number_integer()) count = body["count"].get<int>();
             else if (!error) error = NCMBException{response.status, "the answer has no count"};
             if (callback) callback(count, error);
         },
         owner);
}

}  // namespace NCMB
