// Platform::OpenURL and OpenFile: web addresses and local files to the desktop's handler, never
// through a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

extern char** environ;

namespace engine {
namespace {

// Built on the first call, so a handler can be set even while other statics are being initialized.
// An empty function means xdg-open.
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

std::function<bool(const std::string&)>& FileHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// `argument` is an address or an absolute path, so xdg-open never reads it as an option.
bool SpawnXdgOpen(const std::string& url) {
    // argv takes pointers to writable characters, hence the local copies of both strings.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The p variant looks the program up in PATH. It returns an error number instead of setting
    // errno, so anything but 0 is a failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("xdg-open could not be started for \"" + url + "\"");
        return false;
    }
    // The handler hands the address on and ends; it is reaped off the frame loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // Tells only that xdg-open was started; its exit status is not looked at.
    return true;
}

}  // namespace

bool Platform::IsOpenableURL(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest) return false;
    // Bytes beyond ASCII fail whether char is signed or not: they are either negative, and so
    // below the space, or above '~'.
    for (const char c : url)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Error("OpenURL: not an http or https address: \"" + url + "\"");
        return false;
    }
    // A handler that was set replaces xdg-open entirely, and its result becomes the result of the
    // call.
    if (const auto& handler = Handler()) return handler(url);
    return SpawnXdgOpen(url);
}

void Platform::SetURLHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

std::string Platform::OpenableFile(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    if (path.empty() || folder.empty()) return {};
    std::error_code ec;
    // canonical fails for a path that does not exist, and the error code turns that into an empty
    // result instead of an exception.
    const fs::path file = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(file, ec) || ec) return {};
    const fs::path root = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(root, ec) || ec) return {};
    // Inside: the folder's parts are the file's first parts, and the file has more.
    auto f = file.begin();
    // Whole parts are compared, not text, so /a/bc/file does not count as inside /a/b.
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return {};
    if (f == file.end()) return {};
    const std::string text = file.string();
    // The cast keeps UTF-8 names allowed: where char is signed their bytes are negative and would
    // compare below the space.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) return {};
    return text;
}

bool Platform::OpenFile(const std::string& path, const std::string& folder) {
    // From here on the resolved path is used, so the handler gets the path that was checked and
    // not the caller's spelling of it.
    const std::string file = OpenableFile(path, folder);
    if (file.empty()) {
        Log::Error("OpenFile: not a file inside " + folder + ": \"" + path + "\"");
        return false;
    }
    if (const auto& handler = FileHandler()) return handler(file);
    return SpawnXdgOpen(file);
}

void Platform::SetFileHandler(std::function<bool(const std::string&)> handler) { FileHandler() = std::move(handler); }

}  // namespace engine
