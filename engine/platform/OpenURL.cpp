// Platform::OpenURL: web addresses to the desktop's link handler, never through a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

extern char** environ;

namespace engine {
namespace {

std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("OpenURL: xdg-open could not be started");
        return false;
    }
    // The handler hands the address on and ends; it is reaped off the frame loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool Platform::IsOpenableURL(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest) return false;
    for (const char c : url)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Error("OpenURL: not an http or https address: \"" + url + "\"");
        return false;
    }
    if (const auto& handler = Handler()) return handler(url);
    return SpawnXdgOpen(url);
}

void Platform::SetURLHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace engine
