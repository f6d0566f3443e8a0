/*
 * Turns the in-memory map into the save file's text and back, and moves that text to and from disk
 * without leaving a partial file. Save goes through Encode, a trial Decode and the content check,
 * then keeps the old file as the backup where that is worthwhile, and last replaces the save file
 * through WriteFileAtomically. Load runs the other way, ReadRegularFile then Decode, and touches
 * the map only when both succeed. The static methods share one instance that holds the map, the
 * path parts and the content check, so a path or check set later applies to the next call. Nothing
 * here takes a lock.
 */
#include "save/SaveData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/SerializableDictionary.h"
#include "engine/platform/Platform.h"
#include "save/Crypt.h"

namespace {

namespace fs = std::filesystem;
using Result = SaveData::Result;
using Kind = SaveData::Result::Kind;

// Encode writes this mark in front of the Base64 text; Decode accepts the text with or without it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Shared by WriteFileAtomically, which builds names with it, and RemoveLeftoverTemporaries, which
// finds them by it; the two must agree or leftovers stay behind.
constexpr const char* kTemporarySuffix = ".tmp-";
// Links are followed this many steps at most; more means a loop.
constexpr int kMaxLinkSteps = 32;

Result Fail(Kind kind, std::string error) { return Result{kind, std::move(error)}; }

// Reads errno, so it has to run before any other system call can overwrite it. That is why callers
// build the message before they close the descriptor.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Reads `path` if it is a regular file. Opened without blocking, so a FIFO cannot hang the game; the
// type is checked on the opened file, so it cannot change between the check and the read.
Result ReadRegularFile(const std::string& path, std::string& out) {
    // O_NOCTTY keeps a terminal device at this path from becoming the process's controlling
    // terminal, and O_CLOEXEC keeps the descriptor out of programs the process starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A file where the folder should be means there is no save file either.
        if (errno == ENOENT || errno == ENOTDIR) return Fail(Kind::Missing, "");
        return Fail(Kind::Unavailable, ErrnoText("cannot open", path));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const Result r = Fail(Kind::Unavailable, ErrnoText("cannot examine", path));
        ::close(fd);
        return r;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* what = S_ISDIR(info.st_mode)    ? "a directory"
                           : S_ISFIFO(info.st_mode) ? "a FIFO (named pipe)"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                            : "not a regular file";
        return Fail(Kind::Unavailable, path + " is " + what + ", not a save file; it is left as it is");
    }
    std::string text;
    // The size is only a hint that saves reallocations. The loop below reads until end of file, so
    // a file that grows or shrinks meanwhile is still read to its actual end.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const Result r = Fail(Kind::Unavailable, ErrnoText("cannot read", path));
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Assigned only after the complete read, so on a failure the caller's string keeps its old
    // content.
    out = std::move(text);
    return {};
}

bool SyncDirectory(const std::string& dir, std::string& error) {
    // An empty name comes from a path without a folder part, which means the current directory.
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
// The temporary file has a name of its own (path.tmp-XXXXXX), so nothing left at a fixed name (a
// stray directory, say) can block saving.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error) {
    // mkostemp needs the six X's at the very end and overwrites them in place, so from here on
    // `tmp` holds the real file name used by the rename and the unlink.
    std::string tmp = path + kTemporarySuffix + "XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot create", tmp);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = true;
    // One write may take fewer bytes than asked. Of 100 bytes, if 60 are taken, the next call
    // starts at offset 60 and offers the remaining 40. Empty content skips the loop and gives an
    // empty file.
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
    // The data must be on disk before the rename. Otherwise a power cut could leave the new name
    // pointing at a file whose content was never written.
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("cannot flush", tmp);
        ok = false;
    }
    // The descriptor is closed even after an earlier failure, but then the first error is the one
    // reported.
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
    // The rename has already taken effect here, so a false from this step means only that its
    // lasting through a power cut is not confirmed.
    return SyncDirectory(fs::path(path).parent_path().string(), error);
}

// Looks at the entry itself without following a link, so a link whose target is gone still counts
// as an existing name.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// `path` with every symbolic link along its last component followed; none for a loop.
std::optional<std::string> FollowLinks(const std::string& path) {
    fs::path p = path;
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        std::error_code ec;
        // A path that does not exist is no link either and is returned as it stands, which lets a
        // first save create the file, even through a link whose target is missing.
        if (!fs::is_symlink(p, ec)) return p.string();
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        // A relative target counts from the link's own folder: /a/save.json pointing to
        // ../b/s.json becomes /a/../b/s.json.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

// Removes the temporary files that saves cut off by a crash left beside `path`.
void RemoveLeftoverTemporaries(const std::string& path) {
    const fs::path file = path;
    const std::string prefix = file.filename().string() + kTemporarySuffix;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Kept apart from `ec`, which ends the loop: one entry that cannot be examined or removed
        // must not stop the scan.
        std::error_code typeError;
        if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(typeError))
            fs::remove(it->path(), typeError);
    }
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
    // std::from_chars takes a minus sign but no plus sign, so one leading plus is dropped here: "
    // +12 " becomes "12".
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

template <class T>
T ParseNumberOrZero(std::string_view text) {
    text = Trim(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text and fit the type. As an int32, "12a", an empty
    // text and "3000000000" all give 0.
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    return value;
}

}  // namespace

// The map exists from the start, so the accessors need no null check. The folder gets its closing
// slash here because FullPath simply joins the two parts.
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
    return ParseInt(*text);
}

std::int32_t SaveData::ParseInt(std::string_view text) { return ParseNumberOrZero<std::int32_t>(text); }

void SaveData::SetFloat(const std::string& key, float value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes "0.1". It writes no terminator, so the string is built up
    // to `result.ptr`.
    const auto result = std::to_chars(text, text + sizeof text, value);
    SetString(key, std::string(text, result.ptr));
}

std::optional<float> SaveData::GetFloat(const std::string& key) {
    std::optional<std::string> text = GetString(key);
    if (!text) return std::nullopt;
    return ParseNumberOrZero<float>(*text);
}

std::optional<std::string> SaveData::Encode(const Map& map, std::string* error) {
    // The wrapper gets its own copy, so serialising cannot alter the caller's map. BeforeSerialize
    // has to come before ToJson, as Deserialize has to follow Reflect in Decode.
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
    // The extra byte is the closing line feed, which Decode tolerates because the Base64 reader
    // ignores white space.
    text.reserve(kByteOrderMark.size() + base64->size() + 1);
    text.append(kByteOrderMark).append(*base64).push_back('\n');
    return text;
}

Result SaveData::Decode(std::string_view fileText, Map& out) {
    if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
    std::string error;
    // Asked first because Decrypt gives none for missing keys as well as for bad text. Without
    // this check a missing setting would make an intact file count as Damaged.
    if (!Crypt::HasKeys(&error)) return Fail(Kind::Unavailable, error);
    std::optional<std::string> plain = Crypt::Decrypt(fileText, &error);
    if (!plain) return Fail(Kind::Damaged, error);
    // The zero padding follows the closing brace; only the first value is read.
    engine::Json root;
    if (!engine::ParseJson(*plain, root, &error, true))
        return Fail(Kind::Damaged, "the decrypted text is not the file's JSON (another key, or a damaged file): " + error);
    // The order matters: each member is looked up only after the root is known to be an object
    // that contains it.
    if (!root.is_object() || !root.contains("keys") || !root["keys"].is_array() || !root.contains("values") ||
        !root["values"].is_array())
        return Fail(Kind::Damaged, "the decrypted JSON has no \"keys\" and \"values\" lists");
    // Keys and values are paired by position, so lists of different length cannot form a map.
    if (root["keys"].size() != root["values"].size())
        return Fail(Kind::Damaged, "the decrypted JSON has " + std::to_string(root["keys"].size()) + " keys but " +
                                       std::to_string(root["values"].size()) + " values");
    SerializableDictionary<std::string, std::string> dictionary;
    engine::JsonReader reader(root);
    dictionary.Reflect(reader);
    if (!reader.Error().empty()) return Fail(Kind::Damaged, "the decrypted JSON: " + reader.Error());
    dictionary.Deserialize();
    // `out` is set only here, after every check, so a failed Decode leaves it as it was.
    out = *dictionary.ToObject();
    return {};
}

// For a loop of links it falls back to the unresolved path, so callers always get a name. Save and
// Load call FollowLinks themselves in order to report the loop.
std::string SaveData::FilePath() const { return FollowLinks(FullPath()).value_or(FullPath()); }

SaveData::Content SaveData::Judge(const Map& map, std::string* why) const {
    return contentCheck_ ? contentCheck_(map, why) : Content::Record;
}

// A missing backup and an unreadable one both give Damaged; only `why` tells them apart. `text`
// can be filled even then, so go by the returned value.
SaveData::Content SaveData::ReadBackup(std::string& text, std::string* why) {
    const std::string backup = Instance().BackupPath();
    Map map;
    Result r = ReadRegularFile(backup, text);
    if (r) r = Decode(text, map);
    if (!r) {
        if (why) *why = r.kind == Kind::Missing ? "no backup " + backup : "the backup is unreadable: " + r.error;
        return Content::Damaged;
    }
    return Instance().Judge(map, why);
}

SaveData::Content SaveData::BackupContent(std::string* why) {
    std::string text;
    return ReadBackup(text, why);
}

Result SaveData::Save() {
    SaveData& self = Instance();
    std::string error;
    std::optional<std::string> text = Encode(*self.saveDictionary, &error);
    if (!text) return Fail(Kind::Unavailable, error);
    // The new file is read back before anything is replaced.
    Map readBack;
    // Compares the decoded map with the one in memory, so an error in encoding or encryption stops
    // the save while the old file is still untouched.
    if (const Result r = Decode(*text, readBack); !r || readBack != *self.saveDictionary)
        return Fail(Kind::Unavailable, "the new save file does not read back: " + (r ? "its content differs" : r.error));
    if (self.Judge(readBack, &error) == Content::Damaged)
        return Fail(Kind::Unavailable, "the content to be saved cannot be read again: " + error);

    const std::optional<std::string> path = FollowLinks(self.FullPath());
    if (!path) return Fail(Kind::Unavailable, self.FullPath() + " is a loop of symbolic links; nothing is saved");
    // Done once per run, before this save creates a temporary file of its own.
    if (!self.leftoversRemoved_) {
        RemoveLeftoverTemporaries(*path);
        self.leftoversRemoved_ = true;
    }
    // The file being replaced becomes the backup only when its content can be used: a damaged file
    // must never push out a good backup, and nor may a file without a record push out one with.
    std::string previous;
    Map previousMap;
    // False on a first save or when the old file cannot be read or decoded; the existing backup
    // then stays as it is.
    if (ReadRegularFile(*path, previous) && Decode(previous, previousMap)) {
        const Content content = self.Judge(previousMap, nullptr);
        // A previous file with a record always becomes the backup, one without a record only if
        // the backup holds no record, and a damaged one never. So an empty new save does not
        // displace a backup that still has progress in it.
        const bool keep = content == Content::Record ||
                          (content == Content::NoRecord && BackupContent() != Content::Record);
        // The old text is copied as it was, not encoded again. A failure here is only logged,
        // since a missing backup should not keep the player's current state from being saved.
        if (keep && !WriteFileAtomically(*path + ".bak", previous, error))
            engine::Log::Warning("セーブデータのバックアップを残せません: " + error);
    }
    if (!WriteFileAtomically(*path, *text, error)) return Fail(Kind::Unavailable, error);
    return {};
}

Result SaveData::Load() {
    SaveData& self = Instance();
    const std::optional<std::string> path = FollowLinks(self.FullPath());
    if (!path) return Fail(Kind::Unavailable, self.FullPath() + " is a loop of symbolic links; it is left as it is");
    std::string text;
    if (Result r = ReadRegularFile(*path, text); !r) return r;
    // Decoded into a separate map, so a damaged file leaves the current content in place. On
    // success the content is assigned into the existing map object, and holders of the shared
    // pointer see it too.
    Map map;
    Result result = Decode(text, map);
    if (!result) return result;
    *self.saveDictionary = std::move(map);
    return {};
}

std::string SaveData::SetAsideDamaged() {
    const std::string path = Instance().FilePath();
    const std::string stem = path + ".damaged-" + TimeStamp();
    std::string target = stem;
    // rename would silently replace an existing file, so a taken name gets a number: a second
    // damaged file within the same second ends in "-2", the next in "-3".
    for (int n = 2; FileExists(target); ++n) target = stem + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        engine::Log::Error(ErrnoText("cannot move the damaged save file aside:", path));
        return {};
    }
    std::string error;
    // The file has already been moved, so a failed flush is only a warning and the new name is
    // still returned.
    if (!SyncDirectory(fs::path(path).parent_path().string(), error)) engine::Log::Warning(error);
    return target;
}

bool SaveData::HasBackup() { return FileExists(Instance().BackupPath()); }

bool SaveData::RestoreBackup(std::string* error) {
    std::string text;
    // A backup without a record is restored as well; only Damaged is refused. The backup's text is
    // copied unchanged and the backup itself stays. The map in memory is not touched, so Load has
    // to follow to bring the content in.
    if (ReadBackup(text, error) == Content::Damaged) return false;
    std::string writeError;
    if (!WriteFileAtomically(Instance().FilePath(), text, writeError)) {
        if (error) *error = writeError;
        return false;
    }
    return true;
}
