// A small client library for the backend's data store, for the simple score board: save an object
// of a class, query a class in one order with a limit, count a class. Each call reports back on
// the frame loop with its result and an error that is absent on success.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

namespace NCMB {

struct NCMBException {
    // The HTTP status; 0 when no answer came.
    int status = 0;
    std::string message;
};
using Error = std::optional<NCMBException>;

class NCMBObject {
public:
    explicit NCMBObject(std::string className) : className_(std::move(className)) {}

    // A field of the object; null when it has none.
    const nlohmann::json& operator[](const std::string& key) const;
    void Set(const std::string& key, nlohmann::json value) { fields_[key] = std::move(value); }
    const std::string& ObjectId() const { return objectId_; }
    const std::string& ClassName() const { return className_; }

    // Creates the object on the backend; the callback gets the new object's id on success. The
    // owner, when given, ends the request when it is destroyed. The object need not outlive the call.
    void SaveAsync(std::function<void(Error, const std::string& objectId)> callback, const engine::Component* owner = nullptr) const;

private:
    friend class NCMBQuery;
    std::string className_;
    std::string objectId_;
    nlohmann::json fields_ = nlohmann::json::object();
};

class NCMBQuery {
public:
    explicit NCMBQuery(std::string className) : className_(std::move(className)) {}
    NCMBQuery& OrderByDescending(std::string key) {
        order_ = "-" + std::move(key);
        return *this;
    }
    NCMBQuery& Limit(int limit) {
        limit_ = limit;
        return *this;
    }
    void FindAsync(std::function<void(std::vector<NCMBObject>, Error)> callback, const engine::Component* owner = nullptr);
    void CountAsync(std::function<void(int, Error)> callback, const engine::Component* owner = nullptr);

private:
    std::string className_;
    std::string order_;
    int limit_ = 0;
};

}  // namespace NCMB
