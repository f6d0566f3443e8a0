/*
 * Holds the current bridge and the desktop way of sharing. Share copies the picture into the
 * pictures folder under a free name, and each failure on the way ends in a line for the player
 * instead of an exception. The folder and file name come from static helpers, while the clock and
 * the opener are replaceable members.
 */
#include "share/ShareBridge.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

std::unique_ptr<ShareBridge>& Slot() {
    static std::unique_ptr<ShareBridge> bridge;
    return bridge;
}

// An unset variable and an empty one both come back as an empty string, so callers need a single
// test.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The clipboard is the window system's: only reached when the game has a window.
void ToClipboard(const std::string& text) {
    if (text.empty() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("share: the clipboard did not take the text: ") + SDL_GetError());
}

}  // namespace

// The desktop bridge is made on first use, and again on the first use after Set was given null.
// Set destroys the old bridge, so a reference from here must not be kept across it.
ShareBridge& ShareBridge::Current() {
    std::unique_ptr<ShareBridge>& bridge = Slot();
    if (!bridge) bridge = std::make_unique<DesktopShareBridge>();
    return *bridge;
}

void ShareBridge::Set(std::unique_ptr<ShareBridge> bridge) { Slot() = std::move(bridge); }

std::string DesktopShareBridge::PicturesFolder() {
    if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty()) return dir;
    if (std::string home = Env("HOME"); !home.empty()) return home + "/Pictures";
    return engine::Platform::PersistentDataPath();
}

std::string DesktopShareBridge::FileName(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    // The time is written with dashes because a colon is not allowed in file names on some
    // systems.
    std::strftime(name, sizeof name, "Zintra %Y-%m-%d %H-%M-%S", &local);
    return name;
}

bool DesktopShareBridge::OpenInWindow(const std::string& picture, const std::string& folder) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && engine::Platform::OpenFile(picture, folder);
}

std::string DesktopShareBridge::Share(const std::string& text, const std::string& link, const std::string& imagePath) {
    namespace fs = std::filesystem;
    // Cleared first, so a failed copy does not leave the previous share's path behind.
    lastCopy.clear();
    ToClipboard(link.empty() ? text : text + " " + link);
    const fs::path folder = PicturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Two shares within one second keep both pictures.
    const std::string stem = FileName(clock());
    fs::path target = folder / (stem + ".png");
    // With the plain name taken, the next tries are "(2)", "(3)" and so on up to "(99)". If that
    // is taken too, copy_options::none makes the copy fail rather than overwrite a picture.
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n) target = folder / (stem + " (" + std::to_string(n) + ").png");
    if (ec || !fs::copy_file(imagePath, target, fs::copy_options::none, ec) || ec) {
        engine::Log::Warning("share: cannot copy " + imagePath + " to " + target.string() + ": " + ec.message());
        return "The picture could not be saved";
    }
    lastCopy = target.string();
    engine::Log::Info("share: the picture is in " + lastCopy);
    // The opener's result is not used: the picture is already saved, so the player's line is the
    // same either way.
    if (opener) opener(lastCopy, folder.string());
    return "Picture saved to " + lastCopy;
}
