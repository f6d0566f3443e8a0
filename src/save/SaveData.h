// The save file's content in memory: a map of string keys to string values, written and read as one encrypted file.
#pragma once

#include <cstdint>
#include <functional>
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
// which is flushed to disk and renamed over the save file. The new text is read back first, and
// the file being replaced is kept as the backup (the file name plus ".bak") only when it holds
// content its owner can use, so a damaged file never pushes out a good backup.
//
// Only regular files are read and nothing blocks: a FIFO, a directory or a device at the save path
// is reported as what it is. A symbolic link at the save path is followed: the link stays, and its
// target (with the backup and the temporary file beside it) is read and replaced.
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

    // What a readable file holds, as its owner judges it (the save manager sets the judge): a file
    // without a record yet, a record it can use, or content it cannot use.
    enum class Content { NoRecord, Record, Damaged };
    using ContentCheck = std::function<Content(const Map& map, std::string* why)>;

    static SaveData& Instance();
    // Without a check every readable file counts as a record.
    static void SetContentCheck(ContentCheck check) { Instance().contentCheck_ = std::move(check); }
    // What the check makes of `map`.
    static Content JudgeContent(const Map& map, std::string* why = nullptr) { return Instance().Judge(map, why); }

    // Directory of the file, ending in "/".
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    const std::string& FileName() const { return _fileName; }
    void SetFileName(std::string fileName) { _fileName = std::move(fileName); }
    std::string FullPath() const { return _path + _fileName; }
    // The file that is read and replaced: FullPath, or the final target when FullPath is a symbolic link.
    std::string FilePath() const;
    std::string BackupPath() const { return FilePath() + ".bak"; }

    static void SetString(const std::string& key, std::string value) { Instance().saveDictionary->Set(key, std::move(value)); }
    static std::optional<std::string> GetString(const std::string& key);
    static void SetInt(const std::string& key, std::int32_t value) { SetString(key, std::to_string(value)); }
    // None when absent; 0 when the value is no decimal integer.
    static std::optional<std::int32_t> GetInt(const std::string& key);
    // GetInt's reading of a value: the decimal integer, or 0 when it is none.
    static std::int32_t ParseInt(std::string_view text);
    static void SetFloat(const std::string& key, float value);
    static std::optional<float> GetFloat(const std::string& key);

    // The record serialiser's JSON of obj; a record that cannot be written (text that is not
    // UTF-8) is logged, leaves the map unchanged and gives false.
    // A number JSON cannot carry (infinity, NaN) is refused the same way: written, it would read
    // back as no number and make the file unreadable.
    template <class T>
    static bool SetData(const std::string& key, const T& obj) {
        T copy = obj;
        std::string json;
        std::string error;
        try {
            if (!engine::JsonUtility::TryToJson(copy, json, &error)) {
                engine::Log::Error("セーブデータを書けません (" + key + "): " + error);
                return false;
            }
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
    // Puts the backup in place of the save file if the backup reads back and its content is not
    // damaged; false otherwise.
    static bool RestoreBackup(std::string* error = nullptr);
    static bool HasBackup();
    // The content of the backup; Damaged when there is none or it cannot be read.
    static Content BackupContent(std::string* why = nullptr);

    // The file's text for a map, and the map of a file's text. Decode takes only the file's own
    // form: the keys and values lists of equal length, nested no deeper than the record serialiser allows.
    static std::optional<std::string> Encode(const Map& map, std::string* error = nullptr);
    static Result Decode(std::string_view fileText, Map& out);

    // The in-memory content; enumeration order is insertion order.
    std::shared_ptr<Map> saveDictionary;

private:
    SaveData();
    Content Judge(const Map& map, std::string* why) const;
    // The backup's text and what it holds.
    static Content ReadBackup(std::string& text, std::string* why);

    std::string _path;
    std::string _fileName;
    ContentCheck contentCheck_;
    // Temporary files left by a process that died mid-save are removed by the first save of a run.
    bool leftoversRemoved_ = false;
};
