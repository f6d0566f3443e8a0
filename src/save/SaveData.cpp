#include "save/SaveData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SerializableDictionary.h"
#include "engine/platform/Platform.h"
#include "save/Crypt.h"

namespace {

namespace fs = std::filesystem;
using Result = SaveData::Result;
using Kind = SaveData::Result::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Result Fail(Kind kind, std::string error) { return Result{kind, std::move(error)}; }

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(text).str();
    return true;
}

bool SyncDirectory(const std::string& dir, std::string& error) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open the folder", dir);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot flush the folder", dir);
    ::close(fd);
    return ok;
}

// Replaces `path` with `content` so that at every moment the path holds either the old or the
// new content in full, also across a crash or a power cut: a temporary file in the same folder,
// flushed to disk, renamed over the path, then the folder flushed so the rename itself lasts.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", tmp);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("cannot write", tmp);
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("cannot flush", tmp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("cannot close", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    return SyncDirectory(fs::path(path).parent_path().string(), error);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Local time to the second, for file names: 20240131-235959.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

template <class T>
T ParseNumberOrZero(std::string_view text) {
    text = Trim(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    return value;
}

}  // namespace

SaveData::SaveData()
    : saveDictionary(std::make_shared<Map>()),
      _path(engine::Platform::PersistentDataPath() + "/"),
      _fileName(engine::Platform::CompanyName() + "." + engine::Platform::ProductName() + ".savedata.json") {}

SaveData& SaveData::Instance() {
    static SaveData instance;
    return instance;
}

std::optional<std::string> SaveData::GetString(const std::string& key) {
    if (const std::string* value = Instance().saveDictionary->Find(key)) return *value;
    return std::nullopt;
}

std::optional<std::int32_t> SaveData::GetInt(const std::string& key) {
    std::optional<std::string> text = GetString(key);
    if (!text) return std::nullopt;
    return ParseNumberOrZero<std::int32_t>(*text);
}

void SaveData::SetFloat(const std::string& key, float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    SetString(key, std::string(text, result.ptr));
}

std::optional<float> SaveData::GetFloat(const std::string& key) {
    std::optional<std::string> text = GetString(key);
    if (!text) return std::nullopt;
    return ParseNumberOrZero<float>(*text);
}

std::optional<std::string> SaveData::Encode(const Map& map, std::string* error) {
    SerializableDictionary<std::string, std::string> dictionary(std::make_shared<Map>(map));
    dictionary.BeforeSerialize();
    std::string json;
    try {
        json = engine::JsonUtility::ToJson(dictionary);
    } catch (const engine::Json::exception& e) {
        if (error) *error = std::string("the content cannot be written as JSON: ") + e.what();
        return std::nullopt;
    }
    std::optional<std::string> base64 = Crypt::Encrypt(json, error);
    if (!base64) return std::nullopt;
    std::string text;
    text.reserve(kByteOrderMark.size() + base64->size() + 1);
    text.append(kByteOrderMark).append(*base64).push_back('\n');
    return text;
}

Result SaveData::Decode(std::string_view fileText, Map& out) {
    if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
    std::string error;
    if (!Crypt::HasKeys(&error)) return Fail(Kind::Unavailable, error);
    std::optional<std::string> plain = Crypt::Decrypt(fileText, &error);
    if (!plain) return Fail(Kind::Damaged, error);
    // The zero padding follows the closing brace; a stream read stops at the end of the value.
    engine::Json root;
    try {
        std::istringstream in(*plain);
        in >> root;
    } catch (const engine::Json::exception&) {
        return Fail(Kind::Damaged, "the decrypted text is not JSON (another key, or a damaged file)");
    }
    if (!root.is_object() || !root.contains("keys") || !root["keys"].is_array() || !root.contains("values") ||
        !root["values"].is_array())
        return Fail(Kind::Damaged, "the decrypted JSON has no \"keys\" and \"values\" lists");
    SerializableDictionary<std::string, std::string> dictionary;
    engine::JsonReader reader(root);
    dictionary.Reflect(reader);
    if (!reader.Error().empty()) return Fail(Kind::Damaged, "the decrypted JSON: " + reader.Error());
    dictionary.Deserialize();
    out = *dictionary.ToObject();
    return {};
}

Result SaveData::Save() {
    SaveData& self = Instance();
    std::string error;
    std::optional<std::string> text = Encode(*self.saveDictionary, &error);
    if (!text) return Fail(Kind::Unavailable, error);
    const std::string path = self.FullPath();
    // The file being replaced becomes the backup, unless it is itself unreadable: a damaged file
    // must never push out a good backup.
    std::string previous;
    Map ignored;
    if (FileExists(path) && ReadWholeFile(path, previous) && Decode(previous, ignored)) {
        if (!WriteFileAtomically(self.BackupPath(), previous, error))
            engine::Log::Warning("セーブデータのバックアップを残せません: " + error);
    }
    if (!WriteFileAtomically(path, *text, error)) return Fail(Kind::Unavailable, error);
    return {};
}

Result SaveData::Load() {
    SaveData& self = Instance();
    const std::string path = self.FullPath();
    if (!FileExists(path)) return Fail(Kind::Missing, "");
    std::string text;
    if (!ReadWholeFile(path, text)) return Fail(Kind::Unavailable, ErrnoText("cannot read", path));
    Map map;
    Result result = Decode(text, map);
    if (!result) return result;
    *self.saveDictionary = std::move(map);
    return {};
}

std::string SaveData::SetAsideDamaged() {
    const std::string path = Instance().FullPath();
    const std::string stem = path + ".damaged-" + TimeStamp();
    std::string target = stem;
    for (int n = 2; FileExists(target); ++n) target = stem + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::Log::Error(ErrnoText("cannot move the damaged save file aside:", path));
        return {};
    }
    std::string error;
    if (!SyncDirectory(Instance().Path(), error)) engine::Log::Warning(error);
    return target;
}

bool SaveData::HasBackup() { return FileExists(Instance().BackupPath()); }

bool SaveData::RestoreBackup(std::string* error) {
    const std::string backup = Instance().BackupPath();
    std::string text;
    if (!ReadWholeFile(backup, text)) {
        if (error) *error = "no readable backup " + backup;
        return false;
    }
    Map map;
    if (Result r = Decode(text, map); !r) {
        if (error) *error = "the backup is unreadable too: " + r.error;
        return false;
    }
    std::string writeError;
    if (!WriteFileAtomically(Instance().FullPath(), text, writeError)) {
        if (error) *error = writeError;
        return false;
    }
    return true;
}
