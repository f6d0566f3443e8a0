// Where a shared picture goes. The desktop has no share sheet, so its bridge keeps the picture in the
// player's pictures folder under the date and time, puts the text on the clipboard, opens the picture
// with the system's viewer, and tells the player where the picture went.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ShareBridge {
public:
    virtual ~ShareBridge() = default;
    // Shares the picture at `imagePath` with `text` and `link` (either may be empty). Returns one short
    // line for the player about what happened; the share goes on whatever it says.
    virtual std::string Share(const std::string& text, const std::string& link, const std::string& imagePath) = 0;

    // The bridge the share buttons use: the desktop one unless another was set (null restores it).
    static ShareBridge& Current();
    static void Set(std::unique_ptr<ShareBridge> bridge);
};

class DesktopShareBridge : public ShareBridge {
public:
    // The time the file name carries; the wall clock unless a test sets another.
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
    // Opens the copied picture (inside `folder`) with the system's handler. The default does so only
    // when the game has a window: headless runs and tests open nothing.
    std::function<bool(const std::string& picture, const std::string& folder)> opener = OpenInWindow;
    // Where the last picture was copied, empty when the copy failed.
    std::string lastCopy;

    std::string Share(const std::string& text, const std::string& link, const std::string& imagePath) override;

    // XDG_PICTURES_DIR, else ~/Pictures, else the game's data folder.
    static std::string PicturesFolder();
    // "Zintra 2026-12-24 06-10-05.png" for that local time.
    static std::string FileName(std::chrono::system_clock::time_point when);
    static bool OpenInWindow(const std::string& picture, const std::string& folder);
};
