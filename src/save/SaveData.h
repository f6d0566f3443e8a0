// The save file's content in memory: a map of string keys to string values, written and read as one encrypted file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/OrderedMap.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"

// The file is a UTF-8 byte-order mark, the Base64 text of Crypt's ciphertext of the map's
// {"keys":[...],"values":[...]} JSON, and a line feed. Setters change only the map; nothing
// reaches the file except through Save.
//
// Save never leaves a half-written file: the text goes to a temporary file in the same folder,
// which is flushed to disk and renamed over the save file. Before that the file being replaced,
// if it reads back, is kept as the backup (the file name plus ".bak"), from which a damaged save
// file can be restored.
class SaveData {
public:
    using Map = OrderedMap<std::string, std::string>;

    struct Result {
        enum class Kind {
            Ok,
            // Load: there is no file; the map is unchanged.
            Missing,
            // Load: the file is not a save file (not Base64, no whole blocks, not the expected JSON).
            Damaged,
            // The file cannot be used now (no key settings, a read or write error of the file system);
            // nothing about its content is known.
            Unavailable,
        };
        Kind kind = Kind::Ok;
        std::string error;
        explicit operator bool() const { return kind == Kind::Ok; }
    };

    static SaveData& Instance();

    // Directory of the file, ending in "/".
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    const std::string& FileName() const { return _fileName; }
    void SetFileName(std::string fileName) { _fileName = std::move(fileName); }
    std::string FullPath() const { return _path + _fileName; }
    std::string BackupPath() const { return FullPath() + ".bak"; }

    static void SetString(const std::string& key, std::string value) { Instance().saveDictionary->Set(key, std::move(value)); }
    static std::optional<std::string> GetString(const std::string& key);
    static void SetInt(const std::string& key, std::int32_t value) { SetString(key, std::to_string(value)); }
    // None when absent; 0 when the value is no decimal integer.
    static std::optional<std::int32_t> GetInt(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static std::optional<float> GetFloat(const std::string& key);

    // The record serialiser's JSON of obj; a record that cannot be written (text that is not
    // UTF-8) is logged, leaves the map unchanged and gives false.
    template <class T>
    static bool SetData(const std::string& key, const T& obj) {
        T copy = obj;
        std::string json;
        try {
            json = engine::JsonUtility::ToJson(copy);
        } catch (const engine::Json::exception& e) {
            engine::Log::Error("セーブデータを書けません (" + key + "): " + e.what());
            return false;
        }
        SetString(key, std::move(json));
        return true;
    }
    // None when the key is absent or its value is not a T (the reason goes to `error`).
    template <class T>
    static std::optional<T> GetData(const std::string& key, std::string* error = nullptr) {
        std::optional<std::string> text = GetString(key);
        if (!text) {
            if (error) *error = "no value under \"" + key + "\"";
            return std::nullopt;
        }
        T record{};
        std::string reason;
        if (!engine::JsonUtility::FromJson(*text, record, &reason)) {
            if (error) *error = "\"" + key + "\": " + reason;
            return std::nullopt;
        }
        return record;
    }

    // Writes the whole map to the file.
    static Result Save();
    // Replaces the map with the file's content. When the file is missing, damaged or unavailable
    // the map keeps its content and the file is left as it is.
    static Result Load();
    static void Clear() { Instance().saveDictionary->clear(); }
    static void Remove(const std::string& key) { Instance().saveDictionary->Remove(key); }

    // Recovery from a damaged file. Moves the save file aside under a name that says it is damaged
    // and returns that name (empty if it could not be moved).
    static std::string SetAsideDamaged();
    // Puts the backup in place of the save file if the backup reads back; false otherwise.
    static bool RestoreBackup(std::string* error = nullptr);
    static bool HasBackup();

    // The file's text for a map, and the map of a file's text.
    static std::optional<std::string> Encode(const Map& map, std::string* error = nullptr);
    static Result Decode(std::string_view fileText, Map& out);

    // The in-memory content; enumeration order is insertion order.
    std::shared_ptr<Map> saveDictionary;

private:
    SaveData();

    std::string _path;
    std::string _fileName;
};
