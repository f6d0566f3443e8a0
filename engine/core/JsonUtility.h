// The record serialiser: plain records to compact JSON with fields in declaration order, and back.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Writes a record's fields into a JSON value: numbers, strings, arrays, nested objects;
// enumerations as their integer values, vectors and colours as {"x":..} / {"r":..} objects.
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(Json& root);
    void Field(const char* name, bool& value) override;
    void Field(const char* name, std::int32_t& value) override;
    void Field(const char* name, std::int64_t& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, double& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void EnumField(const char* name, int& value, const EnumInfo& info) override;
    void ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) override;
    bool BeginList(const char* name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    Json& Slot(const char* name);
    std::vector<Json*> stack_;
};

// Reads fields that are present; keys the record does not have are ignored, missing keys keep
// the record's value. The first mismatch is kept as an error naming its JSON path.
class JsonReader final : public FieldVisitor {
public:
    explicit JsonReader(const Json& root);
    const std::string& Error() const { return error_; }
    void Field(const char* name, bool& value) override;
    void Field(const char* name, std::int32_t& value) override;
    void Field(const char* name, std::int64_t& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, double& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void EnumField(const char* name, int& value, const EnumInfo& info) override;
    void ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) override;
    bool BeginList(const char* name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    struct Frame {
        const Json* node;
        std::string path;
        std::size_t nextIndex = 0;
    };
    // The value stored under `name` in the current object, or the next list element; null if absent.
    const Json* Take(const char* name, std::string& path);
    void Fail(const std::string& path, const char* expected);
    template <class T>
    void Number(const char* name, T& value);
    std::vector<Frame> stack_;
    std::string error_;
};

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(T& record) {
        Json root = Json::object();
        JsonWriter writer(root);
        record.Reflect(writer);
        return root.dump();
    }

    // Reads into an existing record; returns false (with the reason in `error`) on bad JSON or a field of the wrong kind.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            if (error) *error = root.is_discarded() ? "not valid JSON" : "$: expected an object";
            return false;
        }
        JsonReader reader(root);
        record.Reflect(reader);
        if (error) *error = reader.Error();
        return reader.Error().empty();
    }

    template <class T>
    static bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
        out = T{};
        return FromJsonOverwrite(text, out, error);
    }
};

}  // namespace engine
