// The signed data-store client: builds one HTTPS request (GET, POST or PUT), signs it, sends it
// through the world's request service and writes the outcome into the leaderboard's status fields.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace NCMBRest {

// One request's record: the JSON text (body of a POST or PUT, "where" of a GET), the order and
// limit of a GET, and the id and dates the backend answers with.
class NCMBDataStoreParamSet {
public:
    std::string objectId;
    std::string createDate;
    std::string updateDate;

    // The record's JSON text, or empty for none.
    explicit NCMBDataStoreParamSet(std::string fieldsAsJson = {}) : fieldsAsJson_(std::move(fieldsAsJson)) {}

    const std::string& FieldsAsJson() const { return fieldsAsJson_; }
    void SetFieldsAsJson(std::string json) { fieldsAsJson_ = std::move(json); }
    // Null (none) until set.
    const std::optional<std::string>& SortColumn() const { return sortColumn_; }
    void SetSortColumn(std::optional<std::string> column) { sortColumn_ = std::move(column); }
    int Limit() const { return limit_; }
    void SetLimit(int limit) { limit_ = limit; }

    // Reads objectId, createDate and updateDate of an answer; keys it lacks leave their field.
    void ReadAnswer(const std::string& body);
    // createDate as a time, or none when it is empty or not a date.
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> createDateTime() const;

private:
    std::string fieldsAsJson_;
    std::optional<std::string> sortColumn_;
    int limit_ = 0;
};

// How one Call ended, for the caller that needs more than the shared status fields.
struct CallResult {
    // False after a transport failure: no HTTP answer, no body.
    bool answered = false;
    int status = 0;
    std::string body;
    bool Succeeded() const { return answered && (status == 200 || status == 201); }
};

class NCMBRestController : public engine::Component {
    ENGINE_COMPONENT(NCMBRestController)

    enum class RequestType { GET = 0, POST = 1, PUT = 2 };

    static constexpr const char* API_PROTOCOL = "https";
    static constexpr const char* API_VERSION = "2013-09-01";
    static constexpr const char* KEY_SIGNATURE_METHOD = "SignatureMethod";
    static constexpr const char* KEY_SIGNATURE_VERSION = "SignatureVersion";
    static constexpr const char* KEY_APPLICATION = "X-NCMB-Application-Key";
    static constexpr const char* KEY_TIMESTAMP = "X-NCMB-Timestamp";
    static constexpr const char* KEY_SIGNATURE = "X-NCMB-Signature";
    static constexpr const char* KEY_CONTENT_TYPE = "Content-Type";
    static constexpr const char* VAL_SIGNATURE_METHOD = "HmacSHA256";
    static constexpr const char* VAL_SIGNATURE_VERSION = "2";
    static constexpr const char* VAL_CONTENT_TYPE = "application/json";

    // The backend's host (and port), from the backend settings.
    static std::string API_DOMAIN;

    // Filled from the backend settings when the component is created, never from scene data: the
    // client key is a secret.
    std::string applicationKey;
    std::string clientKey;
    // The timestamp of the request being built.
    std::string timestamp;
    // Seconds each request may take.
    double timeoutSeconds = 10;

    static const char* MethodText(RequestType method);

    // Sends one request to "classes/NAME[/ID]" and writes the outcome into the leaderboard's status
    // fields; `errorCallback` (may be empty) gets the status of an HTTP failure. The outcome and
    // the body also go to `result` when given.
    engine::Sequence Call(RequestType method, std::string path, NCMBDataStoreParamSet ncmbObjectRest,
                          std::function<void(std::int64_t)> errorCallback, CallResult* result = nullptr);

    std::string Endpoint(const std::string& path) const;
    std::string QueryString(const NCMBDataStoreParamSet& ncmbObjectRest) const;
    std::string ParamString() const;
    std::string SignatureString(const std::string& method, const std::string& endpoint, const std::string& queryString) const;
    std::string Signature(const std::string& method, const std::string& endpoint, const std::string& queryString) const;

    // Takes the keys from the backend settings, and says so when there are none.
    void ApplyBackendSettings();

protected:
    void Awake() override;
};

}  // namespace NCMBRest
