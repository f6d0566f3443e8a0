// The record serialiser: plain records to compact JSON with fields in declaration order, and back.
#pragma once

#include <nlohmann/json.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Input nested deeper than this is refused before it is parsed: the JSON library copies, compares
// and prints values by recursion, one stack frame per level, so a hostile file could overflow the
// stack. Far above anything the game writes (the save file nests four levels, data files a few dozen).
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses JSON text, refusing nesting deeper than kMaxJsonDepth. With `firstValueOnly` anything after
// the first value is ignored, as a stream read does (the save file's zero padding follows its JSON).
// False, with the reason in `error`, when the text is no such JSON.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr, bool firstValueOnly = false);

// Writes a record's fields into a JSON value: numbers, strings, arrays, nested objects;
// enumerations as their integer values, vectors and colours as {"x":..} / {"r":..} objects.
class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(Json& root);
    // JSON has no infinity or NaN (the library would write null, which reads back as no number): such a
    // value is written as null and kept here as an error naming its field.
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
    Json& Slot(const char* name);
    double Finite(const char* name, double value);
    std::vector<Json*> stack_;
    std::string error_;
};

// Reads fields that are present; keys the record does not have are ignored, missing keys keep
// the record's value. The first mismatch is kept as an error naming its JSON path.
// Data loaders derive from it to resolve object references and to reject unknown keys.
class JsonReader : public FieldVisitor {
public:
    // `rootPath` names the root in error messages, e.g. "$.components[2]".
    explicit JsonReader(const Json& root, std::string rootPath = "$");
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }
    // Keys of an object that no visited field names become errors (at the end of each nested record,
    // and for the root when CheckRootKeys is called); typing mistakes in editor data then surface.
    void RejectUnknownKeys(bool reject) { rejectUnknown_ = reject; }
    // Reports root keys that no field named; `allowed` lists keys the caller reads itself.
    void CheckRootKeys(std::initializer_list<const char*> allowed = {});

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

protected:
    // The value stored under `name` in the current object, or the next list element; null if absent.
    // `path` receives its JSON path when there is such a value.
    const Json* Take(const char* name, std::string& path);
    // Keeps the first error only: "<path>: expected <expected>".
    void Fail(const std::string& path, std::string_view expected);

private:
    struct Frame {
        const Json* node;
        std::string path;
        std::size_t nextIndex = 0;
        // Field names visited in this object, for the unknown-key check.
        std::vector<std::string_view> visited;
    };
    void CheckKeys(const Frame& frame, std::initializer_list<const char*> allowed);
    template <class T>
    void Number(const char* name, T& value);
    std::vector<Frame> stack_;
    std::string error_;
    bool rejectUnknown_ = false;
};

// "a BulletColors name (one of Red, Blue, ...)", for error messages.
std::string DescribeEnum(const EnumInfo& info);

class JsonUtility {
public:
    template <class T>
    static std::string ToJson(T& record) {
        Json root = Json::object();
        JsonWriter writer(root);
        record.Reflect(writer);
        return root.dump();
    }

    // As ToJson, but false (with the reason in `error`) when the record holds a number JSON cannot
    // carry (infinity, NaN); `json` is then left empty. Throws the library's error for text that is
    // not UTF-8.
    template <class T>
    static bool TryToJson(T& record, std::string& json, std::string* error = nullptr) {
        Json root = Json::object();
        JsonWriter writer(root);
        record.Reflect(writer);
        if (!writer.Error().empty()) {
            if (error) *error = writer.Error();
            json.clear();
            return false;
        }
        json = root.dump();
        return true;
    }

    // Reads into an existing record; returns false (with the reason in `error`) on bad JSON or a field of the wrong kind.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        Json root;
        if (!ParseJson(text, root, error)) return false;
        if (!root.is_object()) {
            if (error) *error = "$: expected an object";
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
